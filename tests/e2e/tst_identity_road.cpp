// The identity dialog of the started program in master mode, against the logger simulator on a
// pseudo-terminal: the identity written and read back, a spoiled sum, a critical error, a logger
// that does not answer, dates that are refused, and a port that does not open. Also the status
// history's menu item.
#include "forms/control_text.h"
#include "identity_road_fixture.h"
#include "maintenance/dxidentitaet.h"
#include "platform/value_format.h"
#include "records/identity_block.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>
#include <optional>

namespace {

constexpr int Status_Codes = 6010;

const QStringList Date_Edits = {"txtDay",  "txtMonth",  "txtYear",
                                "txtHour", "txtMinute", "txtSecond"};
const QStringList Eight_Edits = Date_Edits + QStringList{"txtSerial", "txtComment"};

const QString Set_Done =
    QStringLiteral("Die ID Daten des KORVEL wurde erfolgreich eingestellt!\r\n");
const QString Set_Failed =
    QStringLiteral("Die ID Daten des KORVEL konnte nicht eingestellt werden!\r\n");
const QString Got = QStringLiteral("Die ID Daten des KORVEL wurde erfolgreich abgerufen!\r\n");
const QString Bad_Sum =
    QStringLiteral("Die ID Daten des KORVEL habern eine falsche Checksumme!\r\n");
const QString Get_Failed =
    QStringLiteral("Die ID Daten des KORVEL konnte nicht abgerufen werden!\r\n");
const QString Port_Error =
    QStringLiteral("Die angwählte Schnittstelle kann nicht göffnet werden.\r\n"
                   "Sie ist entweder nicht vorhanden, oder bereits durch "
                   "eine \r\nandere Anwendung geöffnet!\r\n");

QLineEdit* Edit(Form* dialog, const QString& name) {
    return dialog->Control<QLineEdit>(name);
}

void Type(Form* dialog, const QString& name, const QString& text) {
    QLineEdit* edit = Edit(dialog, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// day, month, year, hour, minute, second; set as a program would, beyond the typing limits.
void Set_Date(Form* dialog, const QStringList& parts) {
    for (qsizetype i = 0; i < Date_Edits.size(); ++i)
        Edit(dialog, Date_Edits[i])->setText(parts[i]);
}

QStringList Texts(Form* dialog, const QStringList& names) {
    QStringList texts;
    for (const QString& name : names)
        texts.append(Edit(dialog, name)->text());
    return texts;
}

void Click(Form* dialog, const char* button) {
    QTest::mouseClick(dialog->Control<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
}

} // namespace

class Tst_Identity_Road : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Init_Unix_Epoch(); }

    // Sent: the simulator keeps the block built from the entries, addressed at the number the
    // logger reported, and restarts. Fetched: the date without its time, and the texts.
    void sent_and_fetched_back() {
        Identity_Road road;
        QVERIFY2(road.ok(), qPrintable(road.error()));
        road.start.boxes.expect(2);
        QStringList port_and_baud;
        QStringList fetched;
        VERIFY_DIALOG(road.Choose(Identitaet, [&](Form* dialog) {
            port_and_baud = QStringList{Control_Text(dialog->Control("cbPort")),
                                        Control_Text(dialog->Control("cbBaud"))};
            Type(dialog, "txtSerial", "AB12");
            Set_Date(dialog, {"05", "05", "2024", "14", "30", "00"});
            Type(dialog, "txtComment", " Mast 3 ");
            Click(dialog, "cmdSend");
            Click(dialog, "cmdGet");
            fetched = Texts(dialog, Eight_Edits);
            QVERIFY(Form_Exists(dialog));
        }));
        QCOMPARE(port_and_baud, (QStringList{"COM203  KORVEL Service", "115200"}));

        QCOMPARE(road.start.boxes.boxes.size(), 2);
        QCOMPARE(road.start.boxes.boxes[0].text, Set_Done);
        QCOMPARE(road.start.boxes.boxes[0].icon, Msg_Icon::Information);
        QCOMPARE(road.start.boxes.boxes[0].caption, Msg_Caption);
        QCOMPARE(road.start.boxes.boxes[1].text, Got);
        QCOMPARE(road.start.boxes.boxes[1].icon, Msg_Icon::Information);
        QCOMPARE(fetched, (QStringList{"05", "05", "2024", "00", "00", "00", "AB12", "Mast 3"}));

        const QList<Request> requests = road.Requests();
        QStringList route;
        for (const Request& request : requests)
            route.append(request.to + ':' + QString::number(quint8(request.data.at(0))));
        // Critical error and number at address 0, the rest at the reported number.
        QCOMPARE(route, (QStringList{"0000:24", "0000:4", "0007:1", "0007:0", "0000:24", "0000:4",
                                     "0007:2"}));
        const IdentitatBlock built = Build_Identitat({"AB12", 45417, "Mast 3"});
        COMPARE_BYTES(requests[2].data,
                      QByteArray(1, '\x01') +
                          QByteArray(reinterpret_cast<const char*>(&built), sizeof built));
        QVERIFY(Flags_Cleared());
    }

    // bad-sum spoils the last byte of the replies to the critical error (which still reads as
    // none), the station block (whose number is its first field) and then the identity.
    void wrong_sum_shows_nothing() {
        Identity_Road road;
        QVERIFY2(road.ok(), qPrintable(road.error()));
        QVERIFY(road.Control("fault bad-sum:3"));
        road.start.boxes.expect();
        QStringList shown;
        VERIFY_DIALOG(road.Choose(Identitaet, [&](Form* dialog) {
            Type(dialog, "txtSerial", "keep?");
            Type(dialog, "txtComment", "keep?");
            Click(dialog, "cmdGet");
            shown = Texts(dialog, Eight_Edits);
        }));
        QCOMPARE(road.start.boxes.boxes.size(), 1);
        QCOMPARE(road.start.boxes.boxes[0].text, Bad_Sum);
        QCOMPARE(road.start.boxes.boxes[0].icon, Msg_Icon::Error);
        QCOMPARE(shown, QStringList(8, QString()));
        QCOMPARE(road.Codes(), (QList<int>{24, 4, 2}));
    }

    void critical_error_stops_both_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("ID senden") << "cmdSend";
        QTest::newRow("ID abrufen") << "cmdGet";
    }
    void critical_error_stops_both() {
        QFETCH(QString, button);
        Identity_Road road;
        QVERIFY2(road.ok(), qPrintable(road.error()));
        QVERIFY(road.Control("critical-error 3"));
        road.start.boxes.expect();
        VERIFY_DIALOG(
            road.Choose(Identitaet, [&](Form* dialog) { Click(dialog, qPrintable(button)); }));
        QCOMPARE(road.start.boxes.boxes.size(), 1);
        QCOMPARE(road.start.boxes.boxes[0].text, Critical_Error_Text(3) + "\r\n");
        QCOMPARE(road.start.boxes.boxes[0].icon, Msg_Icon::Error);
        QCOMPARE(road.Codes(), QList<int>{24});
        QVERIFY(Flags_Cleared());
    }

    // The identity command goes unanswered on all four tries. The clock steps a quarter second
    // a reading, so a try's time-out passes in some forty polls.
    void no_answer_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("code");
        QTest::newRow("ID senden") << "cmdSend" << Set_Failed << 1;
        QTest::newRow("ID abrufen") << "cmdGet" << Get_Failed << 2;
    }
    void no_answer() {
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(int, code);
        Identity_Road road;
        QVERIFY2(road.ok(), qPrintable(road.error()));
        // Harmless on the critical error and the station block (see wrong_sum_shows_nothing).
        QVERIFY(road.Control("fault bad-sum:2"));
        QVERIFY(road.Control("fault no-reply:4"));
        road.start.boxes.expect();
        VERIFY_DIALOG(road.Choose(Identitaet, [&](Form* dialog) {
            const Stepping_Clock clock(250);
            Click(dialog, qPrintable(button));
        }));
        QCOMPARE(road.start.boxes.boxes.size(), 1);
        QCOMPARE(road.start.boxes.boxes[0].text, box);
        QCOMPARE(road.start.boxes.boxes[0].icon, Msg_Icon::Error);
        QCOMPARE(road.Codes(), (QList<int>{24, 4, code, code, code, code}));
        QVERIFY(Flags_Cleared());
    }

    // The first part, second first, that the date conversion does not keep gets the focus with its
    // characters selected; nothing is sent and no box shown.
    void refused_dates_data() {
        QTest::addColumn<QStringList>("date");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("selected");
        QTest::newRow("second 60")
            << QStringList{"05", "05", "2024", "14", "30", "60"} << "txtSecond"
            << "60";
        QTest::newRow("31.04.2024") << QStringList{"31", "04", "2024", "00", "00", "00"} << "txtDay"
                                    << "31";
        QTest::newRow("a year the platform refuses")
            << QStringList{"05", "05", "0099", "14", "30", "00"} << "txtYear"
            << "0099";
        // Getting the focus selects the whole text: the selection must come after it.
        QTest::newRow("a longer text: its first two characters")
            << QStringList{"05", "05", "2024", "14", "30", "600"} << "txtSecond"
            << "60";
    }
    void refused_dates() {
        QFETCH(QStringList, date);
        QFETCH(QString, focus);
        QFETCH(QString, selected);
        Identity_Road road;
        QVERIFY2(road.ok(), qPrintable(road.error()));
        QWidget* focused = nullptr;
        QString selection;
        VERIFY_DIALOG(road.Choose(Identitaet, [&](Form* dialog) {
            Set_Date(dialog, date);
            Click(dialog, "cmdSend");
            focused = dialog->focusWidget();
            selection = Edit(dialog, focus)->selectedText();
            QCOMPARE(focused, static_cast<QWidget*>(Edit(dialog, focus)));
        }));
        QCOMPARE(selection, selected);
        QVERIFY(road.start.boxes.boxes.isEmpty());
        QCOMPARE(road.Codes(), QList<int>{});
    }

    // The TCP/IP entry has no host: the port error box, and nothing goes anywhere.
    void tcp_entry_does_not_open() {
        Identity_Road road;
        QVERIFY2(road.ok(), qPrintable(road.error()));
        road.start.boxes.expect();
        VERIFY_DIALOG(road.Choose(Identitaet, [&](Form* dialog) {
            dialog->Control<QComboBox>("cbPort")->setCurrentIndex(0);
            Click(dialog, "cmdSend");
        }));
        QCOMPARE(road.start.boxes.boxes.size(), 1);
        QCOMPARE(road.start.boxes.boxes[0].text, Port_Error);
        QCOMPARE(road.Codes(), QList<int>{});
        QVERIFY(Flags_Cleared());
    }

    void status_history_item_opens_its_window() {
        Identity_Road road;
        QVERIFY2(road.ok(), qPrintable(road.error()));
        QString caption;
        VERIFY_DIALOG(road.Choose(Status_Codes, [&](Form* window) {
            caption = window->windowTitle();
            Close_Form(window, 0);
        }));
        QCOMPARE(caption, QStringLiteral("Statuscode anzeigen"));
        Abort_Flag = 0;
    }
};

QTEST_MAIN(Tst_Identity_Road)
#include "tst_identity_road.moc"
