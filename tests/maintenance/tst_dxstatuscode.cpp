// The status history window: its listing of "DX.DAT" for the workplace station, deleting the
// history, and closing.
#include "forms/control_text.h"
#include "maintenance/dxstatuscode.h"
#include "maintenance/status_listing.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "records/station_record.h"
#include "shell/status_history.h"
#include "support/debug_capture.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace {

// Copies the struct's bytes as they lie in memory, so the test history follows the layout of
// StatusHistoryRecord by itself if that changes.
QByteArray Record(double time, qint32 station, qint32 status, qint32 first) {
    const StatusHistoryRecord record{time, station, status, first};
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// Two runs of station 42 with a record of station 7 between them, a status 0, a record at
// midnight, and the first half of a record at the end.
QByteArray History() {
    // A first value of 1 opens a run, which the listing starts with a rule; the 14:40 record has 0
    // and so follows the 14:30 one directly. 0x41 sets bits 0 and 6, which Listing_Of_42 expects
    // as the two names POWER_ON and CONFIG.
    QByteArray file = Record(Date_Serial_Time(2024, 5, 5, 14, 30, 0), 42, 0x41, 1);
    file += Record(Date_Serial_Time(2024, 5, 5, 14, 40, 0), 42, 0, 0);
    file += Record(Date_Serial_Time(2024, 5, 5, 14, 40, 0), 7, 0x41, 1);
    // Bits 7 and 31 are set, and the listing is expected to show them as bare bit numbers.
    // Midnight at the start of 6 May must be listed as 24:00 on 5 May. The constant is unsigned
    // because it does not fit a positive qint32.
    file += Record(Date_Serial_Time(2024, 5, 6, 0, 0, 0), 42, qint32(0x80000080u), 1);
    // Cut to 10 bytes, less than the fields of one record take up, so no line for 00:10 may appear
    // in the listing.
    file += Record(Date_Serial_Time(2024, 5, 6, 0, 10, 0), 42, 0x01, 0).left(10);
    return file;
}

const QString Rule = QStringLiteral("\r\n") + QString(96, '-') + QStringLiteral("\r\n\r\n");
// Built from Rule when the program starts, so Rule has to stay defined above it in this file. The
// status 0 record still gets its line, with nothing after the time.
const QString Listing_Of_42 =
    Rule +
    QStringLiteral("0042  05.05.2024   14:30    POWER_ON     CONFIG     \r\n"
                   "0042  05.05.2024   14:40    \r\n") +
    Rule + QStringLiteral("0042  05.05.2024   24:00    7     31     \r\n");

const QString Delete_Question = QStringLiteral("Wollen Sie wirklich den Statusfile löschen?\r\n");

QString Shown(Form* window) {
    return Control_Text(window->Control("txtStatus"));
}

// The click is handled before this returns, so a caller can look at the window's text, or whether
// it still exists, on the next line.
void Click(Form* window, const char* button) {
    QTest::mouseClick(window->Control<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
}

} // namespace

// The tests share the global Current_Station, whose number selects the records the window lists.
// It is saved once, set to 42 before each test and each data row, and put back at the end.
class Tst_DXSTATUSCODE : public QObject {
    Q_OBJECT

    StationRecord saved{};

private slots:
    void initTestCase() {
        Current_Language = QStringLiteral("ENGLISH"); // the window has German texts only
        // Has to be taken here, since init() overwrites the station number before the first test.
        saved = Current_Station;
    }
    void init() { Current_Station.Stationsnummer = 42; }
    void cleanupTestCase() { Current_Station = saved; }

    void listing_data() {
        QTest::addColumn<qint32>("station");
        QTest::addColumn<QString>("listing");
        QTest::newRow("station 42") << 42 << Listing_Of_42;
        // 65536 + 42 is 65578, whose low 16 bits are 42, so it must match the records stored under
        // 42 and print as 0042.
        QTest::newRow("a number beyond 16 bits, as stored") << 65536 + 42 << Listing_Of_42;
        // Without a matching record not even a rule is written.
        QTest::newRow("only other stations' records") << 8 << QString();
    }
    void listing() {
        QFETCH(qint32, station);
        QFETCH(QString, listing);
        QCOMPARE(Status_Listing(History(), station), listing);
    }

    // Shown once, a moment after the window opens; the window reads the file and leaves it.
    void window_lists_the_workplace_station() {
        Work_Folder folder;
        QVERIFY(Write_File(folder.file("DX.DAT"), History()));
        QString shown;
        VERIFY_DIALOG(Drive_Dialog([] { DXSTATUSCODE_Show(nullptr, 1, 0); },
                                   [&](Form* window) {
                                       QCOMPARE(window->windowTitle(), "Statuscode anzeigen");
                                       QVERIFY(!window->windowIcon().isNull());
                                       // The listing arrives after the window has opened, so this
                                       // polls for it instead of reading at once.
                                       QTRY_VERIFY(!Shown(window).isEmpty());
                                       // Copied while the window is open, for the comparison after
                                       // it has closed.
                                       shown = Shown(window);
                                   }));
        // The control hands its line breaks back as \n, while the listing is written with \r\n.
        QCOMPARE(shown, QString(Listing_Of_42).replace("\r\n", "\n"));
        COMPARE_BYTES(Read_File(folder.file("DX.DAT")), History());
        QCOMPARE(Busy_Cursor_Flag, 0);
    }

    void no_history_file() {
        Work_Folder folder;
        // The wait gives the delayed listing time to run; looking for a missing file must not
        // create one.
        VERIFY_DIALOG(Drive_Dialog([] { DXSTATUSCODE_Show(nullptr, 1, 0); },
                                   [&](Form*) { QTest::qWait(400); }));
        QVERIFY(!QFile::exists(folder.file("DX.DAT")));
    }

    // Yes (the default) empties the list and deletes the file; No keeps both.
    void deleting_the_history_data() {
        QTest::addColumn<Msg_Result>("answer");
        QTest::newRow("Yes") << Msg_Result::Yes;
        QTest::newRow("No") << Msg_Result::No;
    }
    void deleting_the_history() {
        QFETCH(Msg_Result, answer);
        Work_Folder folder;
        QVERIFY(Write_File(folder.file("dx.dat"), History())); // any case
        Msg_Box_Hook boxes;
        // The answer has to be queued before the click, because the question comes up while the
        // click is being handled.
        boxes.expect(answer);
        QString shown;
        VERIFY_DIALOG(Drive_Dialog([] { DXSTATUSCODE_Show(nullptr, 1, 0); },
                                   [&](Form* window) {
                                       // Without this wait an empty text after the click could
                                       // just mean that the listing had not run yet.
                                       QTRY_VERIFY(!Shown(window).isEmpty());
                                       Click(window, "cmdClear");
                                       shown = Shown(window);
                                   }));
        QCOMPARE(boxes.boxes.size(), 1);
        const Msg_Box_Request& box = boxes.boxes.front();
        QCOMPARE(box.text, Delete_Question);
        QCOMPARE(box.caption, Msg_Caption);
        QCOMPARE(box.buttons, Msg_Buttons::Yes_No);
        QCOMPARE(box.icon, Msg_Icon::Question);
        QCOMPARE(box.default_button, Msg_Result::Yes);
        // One value drives both checks: Yes expects an empty list and no file, No expects the text
        // and the file still there.
        const bool deleted = answer == Msg_Result::Yes;
        QCOMPARE(shown.isEmpty(), deleted);
        QCOMPARE(QFile::exists(folder.file("dx.dat")), !deleted);
    }

    // Nothing to delete: the fault line, and the list is empty all the same.
    void deleting_a_missing_history() {
        Work_Folder folder;
        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::Yes);
        // Set up before the window opens, so that it catches what the click writes; the comparison
        // below allows exactly one line.
        Debug_Capture debug;
        VERIFY_DIALOG(Drive_Dialog([] { DXSTATUSCODE_Show(nullptr, 1, 0); },
                                   [&](Form* window) { Click(window, "cmdClear"); }));
        QCOMPARE(debug.lines, QStringList{"***  Runtime Error : 53 in KORVEL_Cmd   procedure: "
                                          "DXSTATUSCODE_CMDCLEAR"});
        QVERIFY(!QFile::exists(folder.file("DX.DAT")));
    }

    // Closing leaves the abort request set, by the button and by the system close alike.
    void closing_data() {
        QTest::addColumn<bool>("system_close");
        QTest::newRow("button") << false;
        QTest::newRow("system close") << true;
    }
    void closing() {
        QFETCH(bool, system_close);
        Work_Folder folder;
        // Cleared first, so that the 1 found afterwards can only come from this run of the window.
        Abort_Flag = 0;
        bool closed = false;
        VERIFY_DIALOG(Drive_Dialog([] { DXSTATUSCODE_Show(nullptr, 1, 0); },
                                   [&](Form* window) {
                                       if (system_close)
                                           window->close();
                                       else
                                           Click(window, "cmdClose");
                                       // After the close the window may be gone, so it is only
                                       // asked whether it exists and not used further.
                                       closed = !Form_Exists(window);
                                   }));
        QVERIFY(closed);
        QCOMPARE(Abort_Flag, 1);
        // Reset so that the abort request does not carry over into the next row.
        Abort_Flag = 0;
    }
};

// Supplies the main function with the QApplication that the widgets need. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(Tst_DXSTATUSCODE)
#include "tst_dxstatuscode.moc"
