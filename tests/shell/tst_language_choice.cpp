// The language choice: the choice file, the dialog's list from the program folder, storing the
// choice, and the forced end after a choice at the first start and after the command "Sprache".
#include "tst_start_fixture.h"

#include "shell/dxsprache.h"
#include "support/dialog_driver.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

namespace {

// One record of KORVEL.LNG: the name filled up with blanks to 32 bytes. "ENGLISH" gets 25 blanks;
// a name over 32 bytes would pass uncut, since leftJustified does not truncate here.
QByteArray Padded(const QByteArray& name) {
    return name.leftJustified(32, ' ');
}

// Keeps the order and the duplicates of the box, because dialog_list checks both.
QStringList Entries(const DXSPRACHE& dialog) {
    const auto* list = dialog.Control<QComboBox>("cbLanguage");
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->itemText(i));
    return entries;
}

// Chooses language in the dialog and clicks Close.
std::function<void(DXSPRACHE*)> Choose(const QString& language, QStringList* listed = nullptr) {
    // The language is captured by value, as the function runs later, inside Drive_Dialog. What
    // listed points to has to live until then.
    return [language, listed](DXSPRACHE* dialog) {
        if (listed)
            *listed = Entries(*dialog);
        // The entries are copied above, before the click, because Close ends the dialog. A
        // language that is not listed gives index -1, which clears the selection.
        auto* list = dialog->Control<QComboBox>("cbLanguage");
        list->setCurrentIndex(list->findText(language));
        dialog->Control<QPushButton>("cmdClose")->click();
    };
}

// Qt's own text of a Yes button, as its message boxes show it.
QString Qt_Yes() {
    // The box is never shown. Its button text comes from the Qt translation installed at that
    // moment, which tells whether Qt's own texts follow the chosen language: "&Ja" or "&Yes".
    const QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes);
    return box.button(QMessageBox::Yes)->text();
}

// Compared character by character, so line breaks, double blanks and punctuation are part of the
// expectation.
const QString Restart_Text = QStringLiteral(
    "KORVEL_Zentaro wird beendet!\r\n"
    "Starten Sie das Programm erneut um die Spracheinstellungen zu aktivieren!\r\n\r\n\r\n"
    "KORVEL_Zentaro will be terminated.\r\n"
    "Please  restart the program to activate the language settings\"\r\n");

} // namespace

class Tst_Language_Choice : public QObject {
    Q_OBJECT

private slots:
    void read_choice_data() {
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<QStringList>("language_files");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("language");

        QTest::newRow("no file") << QByteArray() << QStringList() << 0 << "DEUTSCH";
        // Seven bytes are less than one record, so the choice is refused although its language
        // file is there.
        QTest::newRow("shorter than a record")
            << QByteArray("ENGLISH") << QStringList{"ENGLISH.INI"} << 0 << "DEUTSCH";
        // Blanks are trimmed on both sides and the name is put in upper case. German needs no
        // language file, hence the empty list with result 1.
        QTest::newRow("German in any case")
            << Padded("  deutsch") << QStringList() << 1 << "DEUTSCH";
        QTest::newRow("language file in another letter case")
            << Padded("english") << QStringList{"English.ini"} << 1 << "ENGLISH";
        QTest::newRow("language file missing")
            << Padded("FRANCAIS") << QStringList{"ENGLISH.INI"} << 0 << "DEUTSCH";
        // 64 bytes: the first 32 hold SVENSKA, and the second record is not looked at.
        QTest::newRow("only the first record counts")
            << Padded("SVENSKA") + Padded("ENGLISH") << QStringList{"SVENSKA.INI"} << 1
            << "SVENSKA";
    }

    void read_choice() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, language_files);
        Start_Home start(QString{});
        if (!file.isNull())
            start.Write(QStringLiteral("KORVEL.LNG"), file);
        for (const QString& name : language_files)
            start.Write(name, "[DXMAIN]\r\n");

        // The call has to come before the check of Current_Language, which it sets. Result 0 goes
        // with the fallback to DEUTSCH, result 1 with an accepted choice.
        QTEST(int(GetSetLanguage(0)), "result");
        QTEST(Current_Language, "language");
        if (file.isNull()) // made empty, so that the next write has a file
            QCOMPARE(Read_File(start.File(QStringLiteral("KORVEL.LNG"))), QByteArray());
    }

    // Only a plain name of a file in the program folder is a choice; each of these files exists.
    void a_path_is_no_choice() {
        Start_Home start(QString{});
        QVERIFY(QDir(start.home.path()).mkpath(QStringLiteral("PROGRAM/SUB")));
        start.Write(QStringLiteral("OUTSIDE.INI"), "[DXMAIN]\r\n");
        start.Write(QStringLiteral("PROGRAM/SUB/INSIDE.INI"), "[DXMAIN]\r\n");
        start.Write(QStringLiteral("PROGRAM/ENGLISH.INI"), "[DXMAIN]\r\n");
        const QString program = start.File(QStringLiteral("PROGRAM"));
        // The program folder is moved one level down, so that "../OUTSIDE" leads to a file that
        // really exists above it. Init_App_Info has to run again afterwards to take over the new
        // folder.
        Env_Var home("KORVEL_HOME", program);
        Init_App_Info();
        for (const QByteArray& name : {QByteArray("../OUTSIDE"), QByteArray("..\\OUTSIDE"),
                                       QByteArray("SUB/INSIDE"), QByteArray("./ENGLISH")}) {
            start.Write(QStringLiteral("PROGRAM/KORVEL.LNG"), Padded(name));
            // Set to another language first, so that the fallback to DEUTSCH shows as a change and
            // is not just a leftover of the round before.
            Current_Language = QStringLiteral("ENGLISH");
            QCOMPARE(GetSetLanguage(0), 0);
            QCOMPARE(Current_Language, QStringLiteral("DEUTSCH"));
        }
        // The cross-check: the same ENGLISH.INI that "./ENGLISH" did not reach is accepted under
        // its plain name, so the refusals above come from the path and not from the folder.
        start.Write(QStringLiteral("PROGRAM/KORVEL.LNG"), Padded("english"));
        QCOMPARE(GetSetLanguage(0), 1);
        QCOMPARE(Current_Language, QStringLiteral("ENGLISH"));
    }

    void store_choice() {
        Start_Home start(QString{});
        // 36 bytes: one record and four more. Storing replaces the first 32 in place and must
        // leave "tail" behind them.
        start.Write(QStringLiteral("KORVEL.LNG"), Padded("SVENSKA") + "tail");
        Current_Language = QStringLiteral("ENGLISH");
        QCOMPARE(GetSetLanguage(1), 1);
        QCOMPARE(Read_File(start.File(QStringLiteral("KORVEL.LNG"))), Padded("ENGLISH") + "tail");

        // A name longer than a record is cut, and then its file is not found.
        const QString long_name = QStringLiteral("A").repeated(40);
        // The file has 40 letters before .INI, but only 32 fit the record. Reading back looks for
        // a name of 32 letters, finds no such file and falls back to DEUTSCH.
        start.Write(long_name + QStringLiteral(".INI"), "[DXMAIN]\r\n");
        Current_Language = long_name;
        QCOMPARE(GetSetLanguage(1), 1);
        QCOMPARE(Read_File(start.File(QStringLiteral("KORVEL.LNG"))), QByteArray(32, 'A') + "tail");
        QCOMPARE(GetSetLanguage(0), 0);
        QCOMPARE(Current_Language, QStringLiteral("DEUTSCH"));
    }

    void dialog_list() {
        Start_Home start;
        for (const char* name : {"english.ini", "FRANCAIS.INI", "setup.Ini", "UNWISE.INI",
                                 "DEUTSCH.INI", "SVENSKA.INI.INI", "dansk.ini", "notes.txt"})
            start.Write(QLatin1String(name), "[DXMAIN]\r\n");
        QVERIFY(QDir(start.home.path()).mkdir(QStringLiteral("ORDNER.INI")));
        // The current directory is not where the start-up looks: its files are not offered.
        QTemporaryDir elsewhere;
        QFile(elsewhere.filePath(QStringLiteral("ITALIANO.INI"))).open(QIODevice::WriteOnly);
        QDir::setCurrent(elsewhere.path());

        DXSPRACHE dialog(nullptr);

        // DEUTSCH comes twice, once built in and once from DEUTSCH.INI. SVENSKA.INI.INI gives
        // SVENSKA, and setup.Ini is offered like a language. UNWISE.INI, notes.txt and the folder
        // ORDNER.INI are left out.
        QCOMPARE(Entries(dialog), QStringList({"DANSK", "DEUTSCH", "DEUTSCH", "ENGLISH", "FRANCAIS",
                                               "SETUP", "SVENSKA"}));
        QCOMPARE(dialog.Control<QComboBox>("cbLanguage")->currentText(), QStringLiteral("DANSK"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Language"));
    }

    void dialog_without_language_files() {
        Start_Home start;
        DXSPRACHE dialog(nullptr);
        QCOMPARE(Entries(dialog), QStringList{"DEUTSCH"});
        // Enter and Escape are no commands of it; Close stores the selected entry.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(Form_Exists(&dialog));
        // Differs from the selected entry, so the DEUTSCH found in the file below has to come from
        // the list and not from the old language.
        Current_Language = QStringLiteral("ENGLISH");
        dialog.Control<QPushButton>("cmdClose")->click();
        QVERIFY(!Form_Exists(&dialog));
        QCOMPARE(Read_File(start.File(QStringLiteral("KORVEL.LNG"))), Padded("DEUTSCH"));
    }

    void no_choice_due() {
        Start_Home start;
        DXSTART* window = start.Start(QStringLiteral("NOSS"));
        QCOMPARE(Language_Change, 0);
        // Stands before the timer call, which would open the dialog if a choice were due. With
        // Language_Change at 0 the timer leaves the window open and shows no box.
        const Dialog_Refused<DXSPRACHE> dialog;

        window->DXSTART_TIMER_1004();

        QVERIFY(Form_Exists(window));
        QVERIFY(start.boxes.boxes.isEmpty());
    }

    void first_start() {
        // A null language leaves the home without a choice file, which makes this a first start:
        // it runs in German and marks a choice as due.
        Start_Home start(QString{});
        start.Write(QStringLiteral("ENGLISH.INI"), "[DXMAIN]\r\nmnuEnde=Quit\r\n");
        DXSTART* window = start.Start(QStringLiteral("NOSS"));
        QCOMPARE(Language_Change, 1);
        QCOMPARE(Current_Language, QStringLiteral("DEUTSCH"));
        QCOMPARE(Main_Menu_Item(6035)->text(), QStringLiteral("Exit"));
        QCOMPARE(Qt_Yes(), QStringLiteral("&Ja"));
        QStringList listed;
        // The answer is queued before the timer runs, because the restart box comes up inside that
        // call, after the dialog has closed.
        start.boxes.expect();

        VERIFY_DIALOG(Drive_Dialog<DXSPRACHE>([window] { window->DXSTART_TIMER_1004(); },
                                              Choose(QStringLiteral("ENGLISH"), &listed)));

        QCOMPARE(listed, QStringList({"DEUTSCH", "ENGLISH"}));
        QCOMPARE(start.boxes.boxes.size(), 1);
        const Msg_Box_Request& box = start.boxes.boxes[0];
        QCOMPARE(box.text, Restart_Text);
        QCOMPARE(box.caption, QStringLiteral("KORVEL_Cmd"));
        QCOMPARE(box.icon, Msg_Icon::Information);
        QCOMPARE(box.buttons, Msg_Buttons::Ok);
        QCOMPARE(box.owner, static_cast<QWidget*>(window));
        // The program has ended, as by Exit.
        QVERIFY(!Form_Exists(window));
        QCOMPARE(Wait_Named_Mutex(TTDS_Mutex, 0), Mutex_Wait::Failed);
        QCOMPARE(Read_File(start.File(QStringLiteral("KORVEL.LNG"))), Padded("ENGLISH"));

        // The next start runs in the chosen language.
        start.Start(QStringLiteral("NOSS"));
        QCOMPARE(Language_Change, 0);
        QCOMPARE(Current_Language, QStringLiteral("ENGLISH"));
        QCOMPARE(Main_Menu_Item(6035)->text(), QStringLiteral("Quit"));
        QCOMPARE(Qt_Yes(), QStringLiteral("&Yes"));
    }

    void command_sprache() {
        Start_Home start;
        DXSTART* window = start.Start(QStringLiteral("NOSS"));

        // The command only marks the change and notes the timer that is to handle it. Here that is
        // the keep-alive timer, handled by DXSTART_TIMER_1002, while the first start uses
        // DXSTART_TIMER_1004.
        Main_Menu_Item(6033)->trigger();
        QCOMPARE(Language_Change, 1);
        QCOMPARE(Language_Timer_Id, Keep_Alive_Timer);
        QVERIFY(Form_Exists(window)); // nothing more until the timer fires

        // The same language: the end all the same.
        start.boxes.expect();
        VERIFY_DIALOG(Drive_Dialog<DXSPRACHE>([window] { window->DXSTART_TIMER_1002(); },
                                              Choose(QStringLiteral("DEUTSCH"))));

        QCOMPARE(start.boxes.boxes.size(), 1);
        QCOMPARE(start.boxes.boxes[0].text, Restart_Text);
        QVERIFY(!Form_Exists(window));
        QCOMPARE(Exit_Active, 1);
        QCOMPARE(Read_File(start.File(QStringLiteral("KORVEL.LNG"))), Padded("DEUTSCH"));
    }
};

QTEST_MAIN(Tst_Language_Choice)
#include "tst_language_choice.moc"
