// Message texts from real language files, and the message rule answered through the box hook.
#include "platform/language_texts.h"

#include "language_fixture.h"
#include "platform/language_file.h"
#include "support/service_hooks.h"

#include <QWidget>
#include <QtTest>

namespace {

// Shared by nearly all tests. msgText_2 and the sections DXOTHER and DXNONE are left out on
// purpose, since the tests for missing texts name them; msgText_8 is present but empty.
const QString English_File =
    QStringLiteral("[DXTEST]\n"
                   "msgText_1=Line one|line_two\n"
                   "msgText_7=Seven\n"
                   "msgText_8=\n"
                   "msgText_9=\"  quoted_text  \"\n"
                   "Label1=as|stored_caption\n"
                   "[FELDINIT]\n"
                   "COM_Port_Error=Port busy.|Close_the_other program.|\n");

const QString Section = QStringLiteral("DXTEST");
// The 7 picks msgText_7 in a language file, and the German text is used without one. The default
// button Yes differs from the answer No in message_rule, so the two cannot be mixed up.
constexpr Message_Def Question{
    7, "Sieben?\r\n", Msg_Buttons::Yes_No, Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::Yes};

} // namespace

// Checks two layers. Get_Lng_Text and Read_Caption fetch a value from the current language file,
// the first translating its marks, the second leaving them. Show_Message and COM_Port_Error_MsgBox
// choose between the built-in German text and such a value and then ask through Msg_Box_Hook,
// which records the request and gives the queued answer. So the language fixture and the expected
// answer have to be in place before a message is shown.
class Tst_Language_Texts : public QObject {
    Q_OBJECT

private slots:
    void get_lng_text_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");

        // A bar becomes a line break and an underscore a blank, so "Line one|line_two" comes back
        // as two lines with "line two" as the second.
        QTest::newRow("| first, then _") << "DXTEST"
                                         << "msgText_1"
                                         << "Line one\r\nline two";
        QTest::newRow("section and key ignore case") << "dxtest"
                                                     << "MSGTEXT_7"
                                                     << "Seven";
        // An empty value is a valid text and comes back empty. Only a key or section that is not
        // there gives the § marks.
        QTest::newRow("empty value") << "DXTEST"
                                     << "msgText_8"
                                     << "";
        // The quotes protect the outer blanks: both pairs of blanks remain, and the underscore
        // between the words still becomes a blank.
        QTest::newRow("quotes stripped, blanks inside kept") << "DXTEST"
                                                             << "msgText_9"
                                                             << "  quoted text  ";
        QTest::newRow("missing key") << "DXTEST"
                                     << "msgText_2"
                                     << "§§§§§§";
        QTest::newRow("missing section") << "DXOTHER"
                                         << "msgText_1"
                                         << "§§§§§§";
    }

    void get_lng_text() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        Language_Fixture english(QStringLiteral("ENGLISH"), English_File);
        QTEST(Get_Lng_Text(section, key), "text");
    }

    void captions_keep_bar_and_underscore() {
        Language_Fixture english(QStringLiteral("ENGLISH"), English_File);
        // The same kind of value that Get_Lng_Text would translate: a caption keeps the bar and
        // the underscore as stored.
        QCOMPARE(Read_Caption(QStringLiteral("DXTEST"), QStringLiteral("Label1")),
                 QStringLiteral("as|stored_caption"));
    }

    void long_value_is_cut() {
        const QString value(600, QLatin1Char('x'));
        // 600 letters and two marks are stored, and the first 511 letters come back. The marks lie
        // beyond the cut, so neither a blank nor a line break may show at the end.
        Language_Fixture english(QStringLiteral("ENGLISH"), QStringLiteral("[DXTEST]\nmsgText_1=") +
                                                                value + QStringLiteral("_|\n"));
        QCOMPARE(Get_Lng_Text(QStringLiteral("DXTEST"), QStringLiteral("msgText_1")),
                 value.left(511));
    }

    void missing_language_file() {
        // A null text stands for a language without a file. The lookup then gives the same § marks
        // as for an unknown key.
        Language_Fixture missing(QStringLiteral("ENGLISH"), QString());
        QCOMPARE(Get_Lng_Text(QStringLiteral("DXTEST"), QStringLiteral("msgText_1")),
                 QStringLiteral("§§§§§§"));
    }

    void message_rule_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");

        // The file of this row holds "Seven" too, so getting "Sieben?" shows that it was passed
        // over.
        QTest::newRow("DEUTSCH: built in, the file unread") << "DEUTSCH"
                                                            << "Sieben?\r\n";
        QTest::newRow("another language: msgText_7") << "ENGLISH"
                                                     << "Seven";
        // Only the exact "DEUTSCH" means German.
        QTest::newRow("Deutsch reads a file") << "Deutsch"
                                              << "Seven";
    }

    void message_rule() {
        QFETCH(QString, language);
        Language_Fixture fixture(language, English_File);
        Msg_Box_Hook boxes;
        // The hook answers No although Yes is the default button, so the No returned below has to
        // be the user's answer.
        boxes.expect(Msg_Result::No);
        QWidget owner;

        QCOMPARE(Show_Message(Section, Question, &owner), Msg_Result::No);
        QCOMPARE(boxes.boxes.size(), 1);
        const Msg_Box_Request& box = boxes.boxes[0];
        QTEST(box.text, "text");
        QCOMPARE(box.caption, QStringLiteral("KORVEL_Cmd"));
        QCOMPARE(box.buttons, Msg_Buttons::Yes_No);
        QCOMPARE(box.icon, Msg_Icon::Question);
        QCOMPARE(box.default_button, Msg_Result::Yes);
        QCOMPARE(box.owner, &owner);
    }

    void message_default_button_of_the_platform() {
        Language_Fixture german(QStringLiteral("DEUTSCH"), QString());
        Msg_Box_Hook boxes;
        boxes.expect();
        // A copy without a default button. For a Yes/No box the request then carries No.
        Message_Def message = Question;
        message.default_button.reset();
        Show_Message(Section, message, nullptr);
        // value(0) gives an empty request if no box was shown, so the test fails in the comparison
        // instead of reading past the end of the list.
        QCOMPARE(boxes.boxes.value(0).default_button, Msg_Result::No);
    }

    void message_section_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("text");

        // The language is English in both rows. A section that the file lacks gives the § marks
        // and not the German text; an empty section name skips the file and takes the built-in
        // text.
        QTest::newRow("missing section") << "DXNONE"
                                         << "§§§§§§";
        QTest::newRow("a window without one: German always") << ""
                                                             << "Sieben?\r\n";
    }

    void message_section() {
        QFETCH(QString, section);
        Language_Fixture english(QStringLiteral("ENGLISH"), English_File);
        Msg_Box_Hook boxes;
        boxes.expect();
        Show_Message(section, Question, nullptr);
        QTEST(boxes.boxes.value(0).text, "text");
    }

    void com_port_error_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");

        QTest::newRow("German: three lines, one break after them")
            << "DEUTSCH"
            << "Die angwählte Schnittstelle kann nicht göffnet werden.\r\n"
               "Sie ist entweder nicht vorhanden, oder bereits durch eine \r\n"
               "andere Anwendung geöffnet!\r\n";
        // The bar at the end of the stored value gives the closing line break, so both languages
        // end alike.
        QTest::newRow("from FELDINIT") << "ENGLISH"
                                       << "Port busy.\r\nClose the other program.\r\n";
    }

    void com_port_error() {
        QFETCH(QString, language);
        Language_Fixture fixture(language, English_File);
        Msg_Box_Hook boxes;
        boxes.expect();
        QWidget owner;
        // Takes no section: the English text is found in FELDINIT, whatever window owns the box.
        COM_Port_Error_MsgBox(&owner);

        QCOMPARE(boxes.boxes.size(), 1);
        const Msg_Box_Request& box = boxes.boxes[0];
        QTEST(box.text, "text");
        QCOMPARE(box.caption, QStringLiteral("KORVEL_Cmd"));
        QCOMPARE(box.buttons, Msg_Buttons::Ok);
        QCOMPARE(box.icon, Msg_Icon::Error);
        QCOMPARE(box.owner, &owner);
    }
};

QTEST_MAIN(Tst_Language_Texts)
#include "tst_language_texts.moc"
