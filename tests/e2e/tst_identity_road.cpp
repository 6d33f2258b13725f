// The identity dialog of the started program in master mode, against the logger simulator on a
// pseudo-terminal: the identity written and read back, a spoiled sum, a critical error, a logger
// that does not answer, dates that are refused, and a port that does not open. Also the status
// history's menu item.
#include "e2e_fixture.h"
#include "forms/control_text.h"
#include "link/link_fixtures.h"
#include "maintenance/dxidentitaet.h"
#include "platform/value_format.h"
#include "records/identity_block.h"
#include "support/pty_pair.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>
#include <optional>

namespace {

constexpr int Identitaet = 6030;
constexpr int Status_Codes = 6010;
constexpr int Pty_Port = 203;
constexpr qint32 Logger_Number = 7;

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

void Set_Ports(const QList<std::pair<qint32, QString>>& ports) {
    std::memset(Port_List, 0, sizeof Port_List);
    for (qsizetype i = 0; i < ports.size(); ++i) {
        Port_List[i].Number = ports[i].first;
        Put_Text(Port_List[i].Name, ports[i].second);
    }
    Port_List_Last = static_cast<qint32>(ports.size() - 1);
}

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

// A request as the simulator logged it: where it went and its data.
struct Request {
    QString to;
    QByteArray data;
};

// The program in master mode, its service port the simulator's line.
class Identity_Road : Installed_Program {
public:
    explicit Identity_Road() {
        if (!pty.ok()) {
            problem = pty.error();
            return;
        }
        device.emplace("KORVEL_COM203", pty.a());
        sim.emplace(QStringList{"--serial", pty.b(), "--address", QString::number(Logger_Number)});
        if (!sim->ok()) {
            problem = sim->error();
            return;
        }
        window = start.Start(QStringLiteral("NOSS"));
        if (!Form_Exists(window)) {
            problem = QStringLiteral("the program did not start");
            return;
        }
        Master_Mode = 1;
        Show_MasterMode_Menu();
        Set_Ports({{0, "TCP/IP Communication"}, {Pty_Port, "COM203  KORVEL Service"}});
    }
    ~Identity_Road() { Master_Mode = 0; }

    bool ok() const { return problem.isEmpty(); }
    QString error() const { return problem; }

    bool Control(const QString& line) { return sim->control(line) == QLatin1String("ok"); }

    Dialog_Run Choose(int item, const std::function<void(Form*)>& action) {
        QAction* menu_item = Main_Menu_Item(item);
        if (!menu_item || !menu_item->isEnabled())
            return {QStringLiteral("menu item %1 is missing or greyed").arg(item)};
        return Drive_Dialog([menu_item] { menu_item->trigger(); }, action);
    }

    // Every request the simulator received since the last call.
    QList<Request> Requests() {
        sim->control(QStringLiteral("status 0")); // a round trip: every earlier line is in
        const QStringList lines = sim->received();
        QList<Request> requests;
        for (qsizetype i = seen; i < lines.size(); ++i)
            requests.append(
                {lines[i].section(' ', 3, 3),
                 QByteArray::fromHex(lines[i].section(QStringLiteral(" data "), 1).toLatin1())});
        seen = lines.size();
        return requests;
    }
    QList<int> Codes() {
        QList<int> codes;
        for (const Request& request : Requests())
            codes.append(request.data.isEmpty() ? -1 : static_cast<quint8>(request.data.front()));
        return codes;
    }

    Start_Home start;
    Pty_Pair pty;
    std::optional<Env_Var> device;
    std::optional<Logger_Sim_Process> sim;
    DXSTART* window = nullptr;

private:
    QString problem;
    qsizetype seen = 0;
};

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
