// What a form is made of: names and lookup, option groups, fonts, colours, resize rules, the
// captions of a language file and F1 help.
#include "fixture_forms.h"
#include "forms/control_factory.h"
#include "forms/control_text.h"
#include "forms/font_text.h"
#include "forms/form_help.h"
#include "forms/program_look.h"
#include "platform/program_state.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Stretches with the form, keeps its place, sticks to the lower right corner, scales.
class Layout_Form : public Form {
public:
    // The base constructor runs first with the window definition, and the controls are made in the
    // body. Both tables are static constexpr, so they exist before the first form is built and
    // outlast it.
    Layout_Form() : Form(nullptr, Window) { Build(this, Controls); }

private:
    // The place is the outer size. In the resize test a frame of 16 by 39 comes off it, which
    // leaves a client area of 400 by 200. Changing these numbers shifts the fractions that
    // lblScaled is checked against.
    static constexpr Form_Def Window{.form = "FIXLAYOUT",
                                     .caption = "Layout",
                                     .place = {0, 0, 416, 239},
                                     .style = Window_Style::Close_Box | Window_Style::Sizable};
    // The negative second field is a height in pixels and 700 the weight, so this text gives a
    // bold font with a pixel size of 19. The two colours are kept apart from the font and end up
    // in the label's palette.
    static constexpr Control_Look Banner{.font = "MS Sans Serif,-19,0,0,0,700,0,0,0,0,1,2,1,34",
                                         .text_colour = RGB(255, 255, 0),
                                         .back_colour = RGB(255, 0, 0)};

    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "lstStretch", Kind::List_Box, "", {8, 8, 200, 100}, {.resize = "FL,FT,FR,FB"}},
        {1001, "lblFixed", Kind::Label, "Fest", {220, 8, 100, 20}, {.resize = "FL,FT,FL,FT"}},
        {1002, "cmdCorner", Kind::Button, "OK", {300, 160, 80, 24}, {.resize = "FR,FB,FR,FB"}},
        {1003, "lblInfo", Kind::Label, "Info", {8, 120, 200, 32}, {.style = Style::Centre, .look = Banner}},
        {1004, "lblScaled", Kind::Label, "", {100, 160, 100, 20}, {.resize = "S,S,S,S"}},
    };
    // clang-format on
};

// Makes a widget of its own before its controls, as the main window makes its menu bar.
class Early_Widget_Form : public Form {
public:
    // The label is made in the initialiser list, so it is already a child of the form when Build
    // runs in the body. Moving it below Build would lose the case that this class exists for.
    Early_Widget_Form() : Form(nullptr, Window), early(new QLabel(QStringLiteral("Datei"), this)) {
        Build(this, Controls);
    }

    // Owned by the form as its Qt parent; the pointer is public so that the font test can compare
    // the label's face with the application's.
    QLabel* early;

private:
    // With no look given here or in the control's row, the control has to come out in the default
    // control font, while the early label has to keep its own.
    static constexpr Form_Def Window{
        .form = "FIXEARLY", .caption = "Früh", .place = {0, 0, 316, 239}};
    static constexpr Control_Def Controls[] = {
        {1000, "lblText", Kind::Label, "Text", {8, 30, 100, 20}},
    };
};

// Captions with and without language keys.
class Caption_Form : public Form {
public:
    // A null section makes the form look up its captions under its own name, so FIXCAPTION here
    // must match the section header that the captions test writes. The other argument used by that
    // test turns the lookup off and leaves the built-in texts.
    explicit Caption_Form(const char* section)
        : Form(nullptr, {"FIXCAPTION",
                         "Uhrzeit und Datum einstellen",
                         {0, 0, 316, 239},
                         Window_Style::Close_Box,
                         0,
                         section}) {
        Build(this, Controls);
    }

private:
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "Label1", Kind::Label, "Datum:", {8, 8, 80, 20}},
        {1001, "Label2", Kind::Label, "Zeit:", {8, 32, 80, 20}},
        {1002, "Label3", Kind::Label, "a|b", {8, 56, 80, 20}},
        {1003, "lblFixed", Kind::Label, "Achtung!", {8, 80, 80, 20}, {.style = Style::No_Key}},
        {1004, "lblValue", Kind::Label, "", {8, 104, 80, 20}},
        {1005, "txtValue", Kind::Edit, "123", {100, 8, 80, 21}},
        {1006, "chkActive", Kind::Check_Box, "Aktiv", {100, 32, 80, 20}},
        {1007, "cmdClose", Kind::Button, "Schließen", {100, 56, 80, 24}},
        {1008, "cmdCFGSchreiben", Kind::Button, "CFG schreiben", {100, 84, 80, 24}, {.key = "cmdPrint"}},
    };
    // clang-format on
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the one named before the suffix. The tests share the program's language
// settings as global state, so a test that changes them relies on cleanup to put them back. The
// temporary directory holds the language files and goes away with the object.
class Tst_Form_Build : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Runs once before the tests. The language is set first because the program look is installed
    // for it. If the directory could not be made, the failed check here keeps the tests from
    // running.
    void initTestCase() {
        QVERIFY(dir.isValid());
        Current_Language = QStringLiteral("DEUTSCH");
        Install_Program_Look(Current_Language);
    }

    // Runs after each test and after each data row, also when one has failed. Without it the last
    // row of captions would leave another language and its file path in force for the forms built
    // by later tests.
    void cleanup() {
        Current_Language = QStringLiteral("DEUTSCH");
        Language_File.clear();
    }

    void names_and_lookup() {
        Events_Form form;
        QCOMPARE(form.objectName(), QStringLiteral("FORM_KORVEL_CMD_FIXEVENTS_CLASS"));

        // One control is reached by its number and by its name, and both ways must give the same
        // widget pointer, not merely an equal one.
        QWidget* name = form.Control(1005);
        QVERIFY(name);
        QCOMPARE(form.Control(QStringLiteral("txtName")), name);
        QCOMPARE(name->objectName(), QStringLiteral("txtName"));

        // The chkRow controls share a name and the id 1004, so the index tells them apart. It
        // counts from 0: 2 finds a control, while 3 lies past the last one and gives null.
        QWidget* row = form.Control(QStringLiteral("chkRow"), 2);
        QCOMPARE(form.Control_Id(row), 1004);
        QCOMPARE(form.Control_Index(row), 2);
        QVERIFY(!form.Control(QStringLiteral("chkRow"), 3));

        // A repeated name is found through its frame; the object name stays the language key.
        QWidget* framed = form.Control(QStringLiteral("FRAME2.Label1"));
        QCOMPARE(form.Control_Id(framed), 1012);
        QCOMPARE(framed->objectName(), QStringLiteral("Label1"));
        // Without the frame in front the name fits more than one control, and the lookup gives
        // null instead of choosing one of them.
        QVERIFY(!form.Control(QStringLiteral("Label1")));
        QVERIFY(!form.Control<QPushButton>(1005)); // wrong kind

        // Creation order is the Tab order.
        QWidget* next = form.Control(1000)->nextInFocusChain();
        // The focus chain is compared by id, so the control with id 1001 has to be the one made
        // directly after 1000.
        QCOMPARE(form.Control_Id(next), 1001);
    }

    // A and B form one group and C starts another. Clicking A and then C leaves A checked, which
    // shows that C is outside A's group; clicking B then clears A but not C.
    void option_groups_start_where_the_table_says() {
        Events_Form form;
        form.show();
        // Gives null if the name is missing or belongs to another kind of control, so a renamed
        // option would show up at the first click.
        const auto option = [&](const char* name) {
            return form.Control<QRadioButton>(QLatin1String(name));
        };

        // On the round box: past a one-letter caption the row takes no click.
        const auto click = [&](const char* name) {
            QRadioButton* button = option(name);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        };

        click("optA");
        click("optC");
        QVERIFY(option("optA")->isChecked());
        click("optB");
        QVERIFY(!option("optA")->isChecked());
        QVERIFY(option("optC")->isChecked());
    }

    // A font has its size either in points or in pixels, and Qt reports -1 for the unit that was
    // not used. A positive size in the text means points, as 8 gives 8 and -1; a negative one
    // means pixels, as -19 gives -1 and 19.
    void font_texts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");

        QTest::newRow("default") << QStringLiteral("Segoe UI,8,0") << 8 << -1 << false;
        QTest::newRow("large") << QStringLiteral("Segoe UI,14,0") << 14 << -1 << false;
        QTest::newRow("pixel height, bold")
            << QStringLiteral("MS Sans Serif,-19,0,0,0,700,0,0,0,0,1,2,1,34") << -1 << 19 << true;
        QTest::newRow("pixel height, regular")
            << QStringLiteral("Tahoma,-11,0,0,0,400,0,0,0,0,3,2,1,34") << -1 << 11 << false;
        QTest::newRow("unreadable: the default") << QStringLiteral("Arial") << 8 << -1 << false;
    }

    void font_texts() {
        QFETCH(QString, text);
        const QFont font = Font_From_Text(text);
        QTEST(font.pointSize(), "points");
        QTEST(font.pixelSize(), "pixels");
        QTEST(font.bold(), "bold");
        // The family must come out the same whatever face the text names: Segoe UI, MS Sans Serif
        // and Tahoma all have to give what Arial gives. Size and weight are taken from the text,
        // the face name is not.
        QCOMPARE(font.family(), Font_From_Text(QStringLiteral("Arial,10,0")).family());
    }

    // The form's face reaches its controls and a list's drop-down; a row with its own font keeps
    // it, and a control made outside a form still has its row's face. A control whose face is the
    // one it inherits gets no font of its own, which would make a list build its open list at once.
    void controls_draw_in_the_face_of_their_row() {
        // Fonts are compared as text, which covers family, size and weight together and shows both
        // values when a comparison fails.
        const QString standard = Default_Control_Font().toString();
        Layout_Form layout;
        for (const char* name : {"lstStretch", "lblFixed", "cmdCorner", "lblScaled"}) {
            QWidget* control = layout.Control(QLatin1String(name));
            QCOMPARE(control->font().toString(), standard);
            // Qt sets this attribute on a widget that was given a font through setFont. Being
            // clear, it shows that the right face was inherited from the form and not set a second
            // time.
            QVERIFY2(!control->testAttribute(Qt::WA_SetFont), name);
        }
        // This text stops after the weight while the one in the table goes on, and both must give
        // the same font. The fields behind the weight therefore make no difference here.
        QCOMPARE(layout.Control(QStringLiteral("lblInfo"))->font().toString(),
                 Font_From_Text(QStringLiteral("MS Sans Serif,-19,0,0,0,700")).toString());

        Events_Form events;
        events.show();
        auto* combo = events.Control<QComboBox>(QStringLiteral("cbKind"));
        // A combo box creates its list view on the first call of view() or when it opens. This
        // check has to stay ahead of the next line, which creates the view itself.
        QVERIFY(!combo->findChild<QAbstractItemView*>());
        QCOMPARE(combo->view()->font().toString(), standard);

        // A plain widget stands in for the form, so the face cannot come from a form's font. It
        // owns the control made below and deletes it at the end of the test.
        QWidget bare;
        const Control_Def row{1000, "lblBare", Kind::Label, "Text", {0, 0, 80, 20}};
        QCOMPARE(Make_Control(row, &bare)->font().toString(), standard);

        // A widget the window made before its controls keeps the face it had.
        Early_Widget_Form early;
        // QApplication::font with a widget gives the font the application holds for that widget's
        // class, which is what the label had before Build set the form's face.
        QCOMPARE(early.early->font().toString(), QApplication::font(early.early).toString());
        QCOMPARE(early.Control(1000)->font().toString(), standard);
    }

    // The lowest byte is red: 0x00332211 splits into red 0x11, green 0x22 and blue 0x33. Reading
    // it as a Qt colour value would swap red and blue. Colour_Default has no such reading and
    // gives an invalid QColor.
    void colours_are_bbggrr() {
        QCOMPARE(To_QColor(0x00332211), QColor(0x11, 0x22, 0x33));
        QCOMPARE(To_QColor(RGB(194, 48, 78)), QColor(194, 48, 78));
        QVERIFY(!To_QColor(Colour_Default).isValid());

        Layout_Form form;
        auto* info = form.Control<QLabel>(QStringLiteral("lblInfo"));
        QCOMPARE(info->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QCOMPARE(info->palette().color(QPalette::Window), QColor(255, 0, 0));
        // A child widget does not paint its own Window colour unless this flag is set; the palette
        // entry alone would leave the label looking like the form behind it.
        QVERIFY(info->autoFillBackground());
        QCOMPARE(info->font().pixelSize(), 19);

        // Colour_Default means leave as it is, not back to standard: the text stays yellow from
        // the table while the background changes to the new green.
        Set_Control_Colours(info, Colour_Default, RGB(128, 255, 128));
        QCOMPARE(info->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QCOMPARE(info->palette().color(QPalette::Window), QColor(128, 255, 128));
    }

    void resize_rules() {
        Layout_Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(400, 200)); // the table's outer size less the frame
        // The rectangles are copied before the form grows, because geometry() afterwards would
        // give the new places.
        const QRect stretch = form.Control(1000)->geometry();
        const QRect fixed = form.Control(1001)->geometry();
        const QRect corner = form.Control(1002)->geometry();
        const QRect plain = form.Control(1003)->geometry();

        form.resize(form.width() + 100, form.height() + 50);

        // The left and top edges hold and the right and bottom edges follow, so the list grows by
        // exactly what the form gains. The corner button has its four edges tied to the right and
        // bottom, so it moves by 100 and 50 and keeps its size.
        QCOMPARE(form.Control(1000)->geometry(), stretch.adjusted(0, 0, 100, 50));
        QCOMPARE(form.Control(1001)->geometry(), fixed);
        QCOMPARE(form.Control(1002)->geometry(), corner.translated(100, 50));
        QCOMPARE(form.Control(1003)->geometry(), plain);
        // Every edge at the same fraction of the client size: 5/4 wide, 5/4 high.
        QCOMPARE(form.Control(1004)->geometry(), QRect(125, 200, 125, 25));
        // Now half the original 400 by 200, although the form stands at 500 by 250 at this point.
        // The result is exactly half of the table's 100, 160, 100, 20, so the two resizes leave no
        // rounding behind.
        form.resize(200, 100);
        QCOMPARE(form.Control(1004)->geometry(), QRect(50, 80, 50, 10));
    }

    void captions_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("has_section");
        QTest::addColumn<QStringList>("expected"); // title, then the controls 1000 to 1008

        // Shown in place of a caption whose key is not found, so that a gap in a language file is
        // noticed. In the English row Label2 and chkActive have no entry and get it.
        const QString marker = QStringLiteral("§§§§§§");
        const QStringList german{"Uhrzeit und Datum einstellen",
                                 "Datum:",
                                 "Zeit:",
                                 "a|b",
                                 "Achtung!",
                                 "",
                                 "123",
                                 "Aktiv",
                                 "Schließen",
                                 "CFG schreiben"};
        QTest::newRow("from the language file")
            << QStringLiteral("ENGLISCH") << true
            << QStringList{"Set clock", "Date:", marker, "a|b_c", "Achtung!",
                           "",          "123",   marker, "Close", "Write CFG"};
        QTest::newRow("German: built in, the file is not read")
            << QStringLiteral("DEUTSCH") << true << german;
        QTest::newRow("a language without a file: every caption the marker")
            << QStringLiteral("ITALIANO") << true
            << QStringList{marker, marker, marker, marker, "Achtung!",
                           "",     "123",  marker, marker, marker};
        QTest::newRow("a form without a language section")
            << QStringLiteral("ENGLISCH") << false << german;
    }

    // The texts hold entries that must not be used. lblFixed has one but its style says No_Key,
    // txtValue is an edit and keeps 123, and cmdCFGSchreiben is looked up under its row's key
    // cmdPrint. cmdClose is found under BUTTONS, not in the form's own section.
    void captions() {
        QFETCH(QString, language);
        QFETCH(bool, has_section);
        QFETCH(QStringList, expected);
        const QByteArray texts = "[FIXCAPTION]\r\nTitle=Set clock\r\nLabel1=Date:\r\n"
                                 "Label3=a|b_c\r\nlblFixed=Caution!\r\nlblValue=Value\r\n"
                                 "txtValue=456\r\n[BUTTONS]\r\ncmdClose=Close\r\n"
                                 "cmdPrint=Write CFG\r\ncmdCFGSchreiben=wrong key\r\n";
        QVERIFY(Write_File(dir.filePath(QStringLiteral("ENGLISCH.INI")), texts));
        // The German file holds the same English texts, so reading it by mistake would show up as
        // Set clock in the title. No file is written for ITALIANO, which leaves its path pointing
        // at nothing.
        QVERIFY(Write_File(dir.filePath(QStringLiteral("DEUTSCH.INI")), texts));
        // Language and file must be set before the form is built, because the captions are taken
        // while its controls are made and nothing here refreshes them later.
        Current_Language = language;
        Language_File = dir.filePath(language + QStringLiteral(".INI"));

        Caption_Form form(has_section ? nullptr : "");

        QStringList shown{form.windowTitle()};
        // The title goes in first and the ids follow without gaps, so position n + 1 in the list
        // belongs to control 1000 + n. A control added to the form needs an entry in the expected
        // lists.
        for (int id = 1000; id <= 1008; ++id)
            shown.append(Control_Text(form.Control(id)));
        QCOMPARE(shown, expected);
    }

    // The expected list holds the help contexts in the order they are asked for, innermost form
    // first. A context of 0 means that a form has no help and adds nothing.
    void help_data() {
        QTest::addColumn<int>("host_context");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QList<int>>("contexts");

        QTest::newRow("form") << 2200 << QStringLiteral("host") << QList<int>{2200};
        QTest::newRow("page, then on to the host")
            << 2200 << QStringLiteral("page") << QList<int>{1108, 2200};
        QTest::newRow("host without help") << 0 << QStringLiteral("page") << QList<int>{1108};
        QTest::newRow("no help at all") << 0 << QStringLiteral("host") << QList<int>{};
    }

    void help() {
        QFETCH(int, host_context);
        QFETCH(QString, focus);
        // Must be in place before F1 is pressed: it records the help calls, and the checks below
        // read them from it.
        Help_Hook hook;
        Help_File = QStringLiteral("/opt/korvel/ENGLISCH.CHM");
        Host_Form form(host_context);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Host and page both have a control 1000, so the form that is asked decides where the key
        // press starts.
        QWidget* target =
            focus == QLatin1String("page") ? form.page->Control(1000) : form.Control(1000);
        target->setFocus();

        QTest::keyClick(target, Qt::Key_F1);

        QList<int> contexts;
        // The file is compared on each call, so a request passed on from the page to its host has
        // to name the same help file as the first.
        for (const Help_Hook::Call& call : hook.calls) {
            QCOMPARE(call.file, Help_File);
            contexts.append(call.context);
        }
        QTEST(contexts, "contexts");
    }
};

// Creates the QApplication before the test object, which widgets need. The class has Q_OBJECT and
// is declared in a source file, so the moc output is included below.
QTEST_MAIN(Tst_Form_Build)
#include "tst_form_build.moc"
