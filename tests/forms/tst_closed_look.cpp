// What is closed looks closed: a disabled field of every kind, whatever colours its row gives,
// draws with the system's disabled colours like the check box beside it, and takes its own
// colours back when it opens again. A label's chosen colours stay, so a note on a closed window
// stays readable.
#include "forms/colour.h"
#include "forms/form.h"
#include "forms/program_look.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

constexpr Colour Dark_Digits = RGB(21, 0, 0);
constexpr Colour Own_Yellow = RGB(255, 255, 128);
constexpr Control_Look Time_Digits{.text_colour = Dark_Digits, .back_colour = System_Window};
constexpr Control_Look Own_Colours{.text_colour = RGB(0, 0, 128), .back_colour = Own_Yellow};
constexpr Control_Look Banner{.text_colour = RGB(255, 255, 0), .back_colour = RGB(255, 0, 0)};

class Field_Form : public Form {
public:
    Field_Form() : Form(nullptr, Window) {
        Build(this, Controls);
        Control<QComboBox>("cbList")->addItems({QStringLiteral("Analog")});
        Control<QComboBox>("cbList")->setCurrentIndex(0);
    }

private:
    static constexpr Form_Def Window{
        .form = "FIXLOOK", .caption = "Felder", .place = {10, 10, 420, 300}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "txtHH", Kind::Edit, "00", {8, 8, 24, 20}, {.style = Style::No_Key, .max_chars = 2, .look = Time_Digits}},
        {1001, "txtPlain", Kind::Edit, "Text", {40, 8, 120, 20}, {.style = Style::No_Key}},
        {1002, "txtOwn", Kind::Edit, "Text", {168, 8, 120, 20}, {.style = Style::No_Key, .look = Own_Colours}},
        {1003, "txtNumber", Kind::Numeric, "", {8, 36, 80, 20}, {.format = "6 2 YYNNN"}},
        {1004, "cbList", Kind::Combo, "", {96, 36, 160, 21}, {.look = Window_Text_On_Window}},
        {1005, "lstItems", Kind::List_Box, "", {8, 64, 160, 60}, {.look = Window_Text_On_Window}},
        {1006, "txtNotes", Kind::Multi_Edit, "Notiz", {176, 64, 160, 60}, {.style = Style::No_Key, .look = Own_Colours}},
        {1007, "txtAddress", Kind::Ip_Address, "", {8, 132, 160, 21}},
        {1008, "chkOn", Kind::Check_Box, "Aktiv", {176, 132, 120, 20}, {.style = Style::No_Key}},
        {1009, "lblCaption", Kind::Label, "Kanal:", {8, 160, 120, 20}, {.style = Style::No_Key, .look = Window_Text_On_Face}},
        {1010, "lblBanner", Kind::Label, "Deaktiviert!", {8, 188, 300, 24}, {.style = Style::No_Key, .look = Banner}},
    };
    // clang-format on
};

bool Is_Field(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

// Every field inside form, the parts of compound fields (numeric, address) included.
QList<QWidget*> Fields(QWidget& form) {
    QList<QWidget*> fields;
    for (QWidget* widget : form.findChildren<QWidget*>())
        if (Is_Field(widget) && widget->isVisible())
            fields.append(widget);
    return fields;
}

QString Name(const QWidget* widget) {
    const QWidget* named = widget;
    while (named && named->objectName().isEmpty())
        named = named->parentWidget();
    // The toolkit's kind of the field, whatever the forms derive from it.
    const QMetaObject* kind = widget->metaObject();
    while (kind->superClass() && !QByteArrayView(kind->className()).startsWith('Q'))
        kind = kind->superClass();
    return named ? named->objectName() + " " + kind->className() : QString();
}

// The colour a role draws in for that group, and the system's for the same kind of widget.
QColor Drawn(const QWidget* widget, QPalette::ColorGroup group, QPalette::ColorRole role) {
    return widget->palette().color(group, role);
}
QColor System(const QWidget* widget, QPalette::ColorRole role) {
    return QApplication::palette(widget).color(QPalette::Disabled, role);
}

// The ground of a line edit right of its text, inside the frame.
QColor Ground(QWidget* edit) {
    const QImage image = edit->grab().toImage();
    return image.pixelColor(image.width() - 4, image.height() / 2);
}

} // namespace

class Tst_Closed_Look : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Program_Look(QStringLiteral("DEUTSCH")); }

    void a_closed_window_draws_every_field_in_the_disabled_colours() {
        Field_Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QList<QWidget*> fields = Fields(form);
        QStringList kinds;
        for (const QWidget* field : fields)
            kinds.append(Name(field));
        QCOMPARE(kinds,
                 QStringList({"txtHH QLineEdit", "txtPlain QLineEdit", "txtOwn QLineEdit",
                              "txtNumber QLineEdit", "cbList QComboBox", "lstItems QListWidget",
                              "txtNotes QPlainTextEdit", "txtAddress QLineEdit"}));

        form.setEnabled(false);
        for (QWidget* field : fields) {
            for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
                QVERIFY2(Drawn(field, QPalette::Disabled, role) == System(field, role),
                         qPrintable(Name(field)));
        }
        // And drawn so: the ground of the time edit is the system's disabled ground.
        auto* hours = form.Control<QLineEdit>(QStringLiteral("txtHH"));
        QCOMPARE(Ground(hours), System(hours, QPalette::Base));
        auto* own = form.Control<QLineEdit>(QStringLiteral("txtOwn"));
        QCOMPARE(Ground(own), System(own, QPalette::Base));

        // Like the check box and the caption beside them.
        auto* check = form.Control(QStringLiteral("chkOn"));
        QCOMPARE(Drawn(check, QPalette::Disabled, QPalette::WindowText),
                 System(check, QPalette::WindowText));
        auto* caption = form.Control(QStringLiteral("lblCaption"));
        QCOMPARE(Drawn(caption, QPalette::Disabled, QPalette::WindowText),
                 System(caption, QPalette::WindowText));
        // A note in colours of its own stays readable.
        auto* banner = form.Control(QStringLiteral("lblBanner"));
        QCOMPARE(Drawn(banner, QPalette::Disabled, QPalette::WindowText),
                 To_QColor(Banner.text_colour));
        QCOMPARE(Drawn(banner, QPalette::Disabled, QPalette::Window),
                 To_QColor(Banner.back_colour));
    }

    void an_open_field_keeps_its_own_colours() {
        Field_Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.setEnabled(false);
        form.setEnabled(true);
        struct Own {
            const char* name;
            Colour text;
            Colour back;
        };
        for (const Own& own : {Own{"txtHH", Dark_Digits, System_Window},
                               Own{"txtOwn", Own_Colours.text_colour, Own_Yellow},
                               Own{"txtNotes", Own_Colours.text_colour, Own_Yellow}}) {
            QWidget* field = form.Control(QString::fromLatin1(own.name));
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                QCOMPARE(Drawn(field, group, QPalette::Text), To_QColor(own.text));
                QCOMPARE(Drawn(field, group, QPalette::Base), To_QColor(own.back));
            }
        }
        QCOMPARE(Ground(form.Control(QStringLiteral("txtHH"))), To_QColor(System_Window));
        QCOMPARE(Ground(form.Control(QStringLiteral("txtOwn"))), To_QColor(Own_Yellow));
    }
};

QTEST_MAIN(Tst_Closed_Look)
#include "tst_closed_look.moc"
