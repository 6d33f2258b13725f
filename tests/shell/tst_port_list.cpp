// The port list: the merge of the two device tables, and a build from the machine with a port
// mapped by KORVEL_COM<n>.
#include "shell/port_list.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Devices = QList<Port_Device>;
using Map = QList<Port_Map_Entry>;

// Entries 1 .. last as the lists show them: number and name without its blanks.
QStringList Ports(const Port_Table& list, qint32 last) {
    QStringList ports;
    // Entry 0 is skipped because it holds the TCP/IP line, which merge() compares on its own. With
    // last at 0 the loop does not run, giving the empty list that the rows without ports expect.
    for (qint32 i = 1; i <= last; ++i)
        ports.append(QString::number(list[i].Number) + QLatin1Char('=') +
                     Get_Text(list[i].Name).trimmed());
    return ports;
}

// An entry is free when its number is 999 and its name is 40 blanks; both must hold. The check
// runs to the end of the table, so a stale entry far behind the last port is found as well.
bool Free_From(const Port_Table& list, qint32 first) {
    for (qint32 i = first; i < Port_List_Size; ++i) {
        if (list[i].Number != 999 || Get_Text(list[i].Name) != QString(40, QLatin1Char(' ')))
            return false;
    }
    return true;
}

} // namespace

// The test columns carry their values through QVariant, which has to know both list types. The
// macro must stand outside a namespace.
Q_DECLARE_METATYPE(Devices)
Q_DECLARE_METATYPE(Map)

class Tst_Port_List : public QObject {
    Q_OBJECT

private slots:
    void merge_data() {
        QTest::addColumn<Devices>("devices");
        QTest::addColumn<Map>("map");
        QTest::addColumn<QStringList>("ports");

        QTest::newRow("no serial port") << Devices{} << Map{} << QStringList{};
        QTest::newRow("sorted by number")
            << Devices{{"Ten", "COM10"}, {"Two", "COM2"}, {"One", "COM1"}} << Map{}
            << QStringList{"1=COM1  One", "2=COM2  Two", "10=COM10  Ten"};
        // With no friendly name to show, the target from the map takes its place.
        QTest::newRow("only the map knows it") << Devices{} << Map{{"COM1", "\\Device\\Serial0"}}
                                               << QStringList{"1=COM1  \\Device\\Serial0"};
        // COM3 is in both tables: the device's name wins over "\Device\VCP0", and its "(COM3)"
        // goes because the entry already begins with the port. COM1 comes from the map alone and
        // still sorts to the front.
        QTest::newRow("both know it: the friendly name, once")
            << Devices{{"USB Serial Port (COM3)", "COM3"}}
            << Map{{"COM3", "\\Device\\VCP0"}, {"COM1", "\\Device\\Serial0"}}
            << QStringList{"1=COM1  \\Device\\Serial0", "3=COM3  USB Serial Port"};
        // " COM 4 " is port 4 once its blanks are ignored, so the second row is a duplicate and
        // the first one stays.
        QTest::newRow("a port twice in the map, once in the list")
            << Devices{} << Map{{"COM4", "first"}, {" COM 4 ", "second"}}
            << QStringList{"4=COM4  first"};
        QTest::newRow("VOLD PRAX is the service port")
            << Devices{{"VOLD PRAX USB (COM5)", "COM5"}} << Map{}
            << QStringList{"5=COM5  QUISTERAL Service Port"};
        QTest::newRow("so is the KORVEL serial service port")
            << Devices{{"  KORVEL Serial Service Port  ", "COM6"}} << Map{}
            << QStringList{"6=COM6  QUISTERAL Service Port"};
        // "com7" is left out too: the prefix counts only in capitals.
        QTest::newRow("a printer port is no serial port")
            << Devices{{"Printer Port (LPT1)", "LPT1"}, {"Modem", "com7"}} << Map{}
            << QStringList{};
        QTest::newRow("without a friendly name")
            << Devices{{"", "COM9"}} << Map{} << QStringList{"9=COM9"};
        QTest::newRow("blanks in the port name")
            << Devices{{"Spaced", " COM 12 "}} << Map{} << QStringList{"12=COM12  Spaced"};
        // 0 is the number of the TCP/IP entry and 999 that of a free one, so neither can be a
        // port. "COM" and "COMX" give no number at all.
        QTest::newRow("numbers that pass for TCP/IP or a free entry are left out")
            << Devices{{"Zero", "COM0"}, {"None", "COM"}, {"Free", "COM999"}, {"Big", "COM12345"}}
            << Map{{"COMX", "x"}} << QStringList{};
    }

    void merge() {
        QFETCH(Devices, devices);
        QFETCH(Map, map);
        QFETCH(QStringList, ports);
        Port_Table list;
        list.fill(Port_Entry{1, {}}); // anything the merge must overwrite
        const qint32 last = Merge_Port_List(devices, map, list);

        QCOMPARE(last, ports.size());
        QCOMPARE(list[0].Number, 0);
        QCOMPARE(Get_Text(list[0].Name), QStringLiteral("TCP/IP Communication").leftJustified(40));
        QCOMPARE(Ports(list, last), ports);
        // With three ports, last is 3 and the entries from 4 on must be free; one the merge had
        // not touched would still hold the 1 filled in above.
        QVERIFY(Free_From(list, last + 1));
    }

    // "COM3" and its two blanks take 6 of the 40 characters, leaving 34 for the friendly name:
    // exactly "Very Long Multiport Serial Adapter".
    void long_friendly_names_data() {
        QTest::addColumn<QString>("friendly");
        QTest::addColumn<QString>("name");

        // Cut to 40 before the "(COM" test, which then finds none; 40 characters in all.
        QTest::newRow("(COM cut off") << "Very Long Multiport Serial Adapter Port A (COM3)"
                                      << "COM3  Very Long Multiport Serial Adapter";
        // The cut begins at "(COM" and takes everything behind it, so " Port" goes as well.
        QTest::newRow("(COM dropped, blank kept")
            << "Serial Adapter (COM3) Port" << QString("COM3  Serial Adapter ").leftJustified(40);
    }

    void long_friendly_names() {
        QFETCH(QString, friendly);
        Port_Table list;
        QCOMPARE(Merge_Port_List({{friendly, "COM3"}}, {}, list), 1);
        QTEST(Get_Text(list[1].Name), "name");
    }

    // 300 devices and one mapped port are more than the list takes: ports 1 to 256 fill it, and
    // COM257 and up, COM500 included, are dropped without an error.
    void bounded_by_the_list() {
        Devices devices;
        for (int n = 1; n <= 300; ++n)
            devices.append({QStringLiteral("Port %1").arg(n), QStringLiteral("COM%1").arg(n)});
        Port_Table list;
        const qint32 last = Merge_Port_List(devices, {{"COM500", "mapped"}}, list);
        QCOMPARE(last, 256);
        QCOMPARE(list[256].Number, 256);
        QCOMPARE(Get_Text(list[256].Name).trimmed(), QStringLiteral("COM256  Port 256"));
    }

    void port_compare_data() {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("b");
        QTest::addColumn<qint32>("order");

        // The order is by number: compared as text, "10" would come before "2".
        QTest::newRow("smaller") << 2 << 10 << -1;
        QTest::newRow("equal") << 3 << 3 << 0;
        QTest::newRow("greater") << 999 << 0 << 1;
    }

    void port_compare() {
        QFETCH(qint32, a);
        QFETCH(qint32, b);
        QTEST(Port_Compare(Port_Entry{a, {}}, Port_Entry{b, {}}), "order");
    }

    void build_from_the_machine() {
        QTemporaryDir dir;
        const QString device = dir.filePath(QStringLiteral("tty"));
        QFile file(device);
        // An empty file is enough as a device, since the mapped path only has to exist. "absent"
        // is never created, so COM201 must not show up in the list.
        QVERIFY(file.open(QIODevice::WriteOnly));
        qputenv("KORVEL_COM200", device.toUtf8());
        qputenv("KORVEL_COM201", dir.filePath(QStringLiteral("absent")).toUtf8());
        Build_Port_List();
        // Both variables go before the first check, because a failing check leaves the function at
        // once and would leave them set.
        qunsetenv("KORVEL_COM200");
        qunsetenv("KORVEL_COM201");

        QCOMPARE(Port_List[0].Number, 0);
        QCOMPARE(Get_Text(Port_List[0].Name).trimmed(), QStringLiteral("TCP/IP Communication"));
        // The machine may have serial ports of its own, so only a lower bound is certain.
        QVERIFY(Port_List_Last >= 1);
        const Port_Entry* mapped = nullptr;
        for (qint32 i = 1; i <= Port_List_Last; ++i) {
            // Strictly ascending numbers prove the sorting and the absence of duplicates in one
            // go; the first step compares with the 0 of the TCP/IP entry.
            QVERIFY(Port_List[i - 1].Number < Port_List[i].Number);
            QVERIFY(Port_List[i].Number != 201);
            if (Port_List[i].Number == 200)
                mapped = &Port_List[i];
        }
        QVERIFY(mapped);
        // "COM200" and two blanks take 8 characters, so 32 are left for the path. A longer one is
        // cut and a shorter one filled with blanks.
        QCOMPARE(Get_Text(mapped->Name), ("COM200  " + device).left(40).leftJustified(40));
        QCOMPARE(Port_List[Port_List_Last + 1].Number, 999);
    }
};

QTEST_GUILESS_MAIN(Tst_Port_List)
#include "tst_port_list.moc"
