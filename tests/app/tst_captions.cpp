// Every caption of every window shows whole, in German, in the face the program draws with: a
// caption wider or taller than the room its control gives it is cut on the screen. So does every
// item of every drop-down list, in its open list and chosen in the closed field.
#include "app/install_program.h"
#include "forms/caption_button.h"
#include "forms/control_text.h"
#include "forms/drop_down_style.h"
#include "forms/font_text.h"
#include "forms/form_def.h"
#include "forms/tab_strip.h"
#include "shell/tst_start_fixture.h"
#include "shell/window_registry.h"
#include "support/dialog_driver.h"
#include "support/drop_down_room.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace {
struct Window_Row {
    const char* form;
    int boxes = 0;               // message boxes the window shows while it opens
    const char* later = nullptr; // a label the window fills only after it opens
};

// The registered windows; a line per library keeps merges apart.
// clang-format off
constexpr Window_Row Windows[] = {
    {"DXARBEITSPLATZ"}, {"DXCSV"}, {"DXMASTERMODUS"}, {"DXINFO"},
    {"DXCLEARCF"}, {"DXRESET"}, {"DXRESTART"}, {"DXTERMINATE"}, {"DXCLOCK"}, {"DXCRITICALERROR"},
    {"DXMODEM"}, {"DXIDENTITAET"}, {"DXSTATUSCODE"},
    {"DXCONFIGMSG", 0, "lblCountdown"},
    {"DXEXPORT"}, {"DXSHOWCSV"}, {"DXMITTELWERT"}, {"DXGETLASTMW"}, {"DXUSBLW", 1},
    {"DXREADUSBSTICK"},
    {"DXSENSOR"},
    {"DXMOMENTAN"}, {"DXROHWERT"}, {"DXIPMOMENTAN"}, {"DXONOFF"},
    {"DXSTATION"},
};
// clang-format on
constexpr int Station_Pages = 10;

// What a caption needs and the room its control gives it.
struct Fit {
    QSize needed;
    QSize room;
};

QString Plain(const QString& caption) {
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

// A label draws inside its frame, its margin and, framed without an indent, half an "x" in from
// the edges it is aligned to.
std::optional<Fit> Label_Fit(const QLabel& label) {
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return std::nullopt;
    const QFontMetrics metrics = label.fontMetrics();
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                               -label.margin());
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2 - label.margin();
    const Qt::Alignment align = label.alignment();
    if (indent > 0)
        room.adjust(align & Qt::AlignLeft ? indent : 0, align & Qt::AlignTop ? indent : 0,
                    align & Qt::AlignRight ? -indent : 0, align & Qt::AlignBottom ? -indent : 0);
    const int flags = label.wordWrap() ? Qt::TextWordWrap : 0;
    return Fit{metrics.boundingRect(room, flags, label.text()).size(), room.size()};
}

// A button draws its caption inside its frame, on one line unless it wraps it.
std::optional<Fit> Button_Fit(const QPushButton& button) {
    if (button.text().isEmpty() || !button.icon().isNull())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const auto* wrapping = qobject_cast<const Caption_Button*>(&button);
    const int flags = wrapping && wrapping->Wraps() ? Qt::TextWordWrap : 0;
    return Fit{button.fontMetrics().boundingRect(room, flags, Plain(button.text())).size(),
               room.size()};
}

std::optional<Fit> Check_Fit(const QAbstractButton& button, QStyle::SubElement contents) {
    if (button.text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    const QFontMetrics metrics = button.fontMetrics();
    return Fit{QSize(metrics.horizontalAdvance(Plain(button.text())), metrics.height()),
               room.size()};
}

// The title starts the style's indent in from the left edge and keeps as far from the right one.
std::optional<Fit> Group_Fit(const QGroupBox& box) {
    if (box.title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const QFontMetrics metrics = box.fontMetrics();
    return Fit{QSize(metrics.horizontalAdvance(Plain(box.title())), metrics.height()),
               QSize(box.width() - 2 * label.left(), label.height())};
}

QString Describe(const QWidget& control, const QString& text, const Fit& fit) {
    return QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
        .arg(control.objectName(), text)
        .arg(fit.needed.width())
        .arg(fit.needed.height())
        .arg(fit.room.width())
        .arg(fit.room.height());
}

struct Walk {
    QStringList cut; // one line for each caption cut
    int captions = 0;
    int pages = 0;
};

void Check(Walk& walk, const QWidget& control, const QString& text, const std::optional<Fit>& fit) {
    if (!fit)
        return;
    ++walk.captions;
    if (fit->needed.width() > fit->room.width() || fit->needed.height() > fit->room.height())
        walk.cut.append(Describe(control, text, *fit));
}

// Every tab lies inside the strip, no part of it scrolled away or off the edge, and holds its
// caption in the room the style draws it in.
void Check_Tabs(Walk& walk, const QTabBar& tabs) {
    for (int tab = 0; tab < tabs.count(); ++tab) {
        const QRect place = tabs.tabRect(tab);
        if (!tabs.rect().contains(place))
            walk.cut.append(QStringLiteral("%1 tab \"%2\": at %3..%4 of 0..%5")
                                .arg(tabs.objectName(), tabs.tabText(tab))
                                .arg(place.left())
                                .arg(place.right())
                                .arg(tabs.width() - 1));
        QStyleOptionTab option;
        option.initFrom(&tabs);
        option.rect = place;
        option.shape = tabs.shape();
        option.text = tabs.tabText(tab);
        const QRect room = tabs.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &tabs);
        const QFontMetrics metrics = tabs.fontMetrics();
        Check(walk, tabs, option.text,
              Fit{metrics.size(Qt::TextShowMnemonic, option.text), room.size()});
    }
}

// Each item in the room its open list gives it, and in the room of the closed field, condensed
// where the field draws it so. Measured, not drawn: the lists hold thousands of items.
void Check_List(Walk& walk, const QComboBox& list) {
    const QFontMetrics metrics = list.fontMetrics();
    const QSize open(Open_Item_Room(list), metrics.height());
    const QRect chosen = Chosen_Item_Room(list);
    for (int item = 0; item < list.count(); ++item) {
        const QString text = list.itemText(item);
        if (text.isEmpty())
            continue;
        Check(walk, list, QStringLiteral("open: ") + text,
              Fit{QSize(metrics.horizontalAdvance(text), metrics.height()), open});
        const QFontMetrics drawn(Chosen_Item_Font(list.font(), text, chosen.width()));
        Check(walk, list, QStringLiteral("chosen: ") + text,
              Fit{QSize(drawn.horizontalAdvance(text), drawn.height()), chosen.size()});
    }
}

void Check_Captions(Walk& walk, QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window))
            continue;
        if (const auto* label = qobject_cast<QLabel*>(control))
            Check(walk, *label, label->text(), Label_Fit(*label));
        else if (const auto* button = qobject_cast<QPushButton*>(control))
            Check(walk, *button, button->text(), Button_Fit(*button));
        else if (const auto* check = qobject_cast<QCheckBox*>(control))
            Check(walk, *check, check->text(), Check_Fit(*check, QStyle::SE_CheckBoxContents));
        else if (const auto* option = qobject_cast<QRadioButton*>(control))
            Check(walk, *option, option->text(),
                  Check_Fit(*option, QStyle::SE_RadioButtonContents));
        else if (const auto* box = qobject_cast<QGroupBox*>(control))
            Check(walk, *box, box->title(), Group_Fit(*box));
        else if (const auto* tabs = qobject_cast<QTabBar*>(control))
            Check_Tabs(walk, *tabs);
        else if (const auto* list = qobject_cast<QComboBox*>(control))
            Check_List(walk, *list);
    }
}

// The window, and each page of its tab strip chosen in turn as the user chooses them.
Walk Walk_Window(QWidget* window) {
    Walk walk;
    auto* tabs = window->findChild<Tab_Strip*>();
    if (!tabs) {
        Check_Captions(walk, window);
        walk.pages = 1;
        return walk;
    }
    tabs->setFocus();
    for (int page = 0; page < tabs->count(); ++page) {
        if (page > 0)
            QTest::keyClick(tabs, Qt::Key_Right);
        Walk on_page;
        Check_Captions(on_page, window);
        walk.captions += on_page.captions;
        for (const QString& line : on_page.cut)
            walk.cut.append(QStringLiteral("%1: %2").arg(tabs->tabText(page), line));
        ++walk.pages;
    }
    return walk;
}
} // namespace

class Tst_Captions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Program(); }

    // The forms were measured in this face; without it the program falls back to a wider one.
    void the_measured_face_draws() {
        const QFontInfo face(Font_From_Text(QString::fromLatin1(Default_Font)));
        QVERIFY2(face.family() == QLatin1String("Carlito"),
                 qPrintable(face.family() + QStringLiteral(" draws; scripts/setup installs "
                                                           "Carlito")));
    }

    // What Qt draws by itself shows in the forms' face: the menu bar and its menus, a message box.
    void one_face_on_every_screen() {
        const QString face = QFontInfo(Default_Control_Font()).family();
        Start_Home start;
        DXSTART* main_window = start.Start(QStringLiteral("NOSS"));
        auto* bar = main_window->findChild<QMenuBar*>();
        QVERIFY(bar);
        QCOMPARE(QFontInfo(bar->font()).family(), face);
        QCOMPARE(bar->font().pointSize(), Default_Control_Font().pointSize());
        const QList<QMenu*> menus = bar->findChildren<QMenu*>();
        QVERIFY(!menus.isEmpty());
        for (const QMenu* menu : menus)
            QCOMPARE(QFontInfo(menu->font()).family(), face);
        const QMessageBox box(QMessageBox::Question, QStringLiteral("KORVEL_Cmd"),
                              QStringLiteral("Frage"), QMessageBox::Yes | QMessageBox::No);
        for (const QWidget* part : box.findChildren<QWidget*>())
            QCOMPARE(QFontInfo(part->font()).family(), face);
        QString label_face;
        VERIFY_DIALOG(Drive_Dialog([&] { Open_Window(QStringLiteral("DXINFO"), main_window); },
                                   [&](Form* window) {
                                       label_face =
                                           QFontInfo(window->findChild<QLabel*>()->font()).family();
                                   },
                                   Form_Window_Name(QStringLiteral("DXINFO"))));
        QCOMPARE(label_face, face);
    }

    void every_caption_shows_whole_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("later");
        for (const Window_Row& row : Windows)
            QTest::newRow(row.form)
                << QString::fromLatin1(row.form) << row.boxes << QString::fromLatin1(row.later);
    }

    void every_caption_shows_whole() {
        QFETCH(QString, form);
        QFETCH(int, boxes);
        QFETCH(QString, later);
        QVERIFY(Window_Registered(form));
        Start_Home start;
        start.boxes.expect(boxes);
        DXSTART* main_window = start.Start(QStringLiteral("NOSS"));
        Walk walk;
        VERIFY_DIALOG(Drive_Dialog(
            [&] { Open_Window(form, main_window); },
            [&](Form* window) {
                if (!later.isEmpty())
                    QTRY_VERIFY(!Control_Text(window->findChild<QWidget*>(later)).isEmpty());
                walk = Walk_Window(window);
            },
            Form_Window_Name(form)));
        QVERIFY(walk.captions > 0);
        if (form == QLatin1String("DXSTATION"))
            QCOMPARE(walk.pages, Station_Pages);
        for (const QString& line : walk.cut)
            qWarning("cut: %s", qPrintable(line));
        QCOMPARE(walk.cut.size(), 0);
    }
};

QTEST_MAIN(Tst_Captions)
#include "tst_captions.moc"
