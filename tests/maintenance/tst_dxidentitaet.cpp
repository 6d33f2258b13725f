// The identity dialog without a logger: what it opens with, which port it preselects, and Close
// while idle and while a job holds the link. Its road to the logger is in the end-to-end tests.
#include "forms/control_text.h"
#include "maintenance/dxidentitaet.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"
#include "tables/init_global_array.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cstring>

namespace {

// Replaces the program-wide port table. Port_List_Last is the index of the last entry, not the
// count: four names give 3, and an empty list gives -1. The names must fit into Port_List, as
// nothing here checks their number.
void Set_Ports(const QStringList& names) {
    // Clears the whole table, so that no entry of an earlier, longer list stays behind the new
    // ones.
    std::memset(Port_List, 0, sizeof Port_List);
    for (qsizetype i = 0; i < names.size(); ++i) {
        Port_List[i].Number = static_cast<qint32>(i);
        Put_Text(Port_List[i].Name, names[i]);
    }
    Port_List_Last = static_cast<qint32>(names.size() - 1);
}

QStringList Items(QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Text that is no number gives 0, so an empty edit shows up as a wrong date in the comparison with
// the clock.
int Number(Form* dialog, const char* edit) {
    return dialog->Control<QLineEdit>(QString::fromLatin1(edit))->text().toInt();
}

} // namespace

class Tst_DXIDENTITAET : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Current_Language = QStringLiteral("ENGLISH"); // the dialog has German texts only
        Init_Global_Array();
        Init_Unix_Epoch();
    }

    // The present moment in the six edits, the baud rates with 115200 chosen.
    void opens_on_the_present_moment() {
        Set_Ports({"TCP/IP Communication"});
        // Both flags are set beforehand, so that finding them 0 at the end proves that opening the
        // dialog clears them.
        Link_Busy = 1;
        Busy_Cursor_Flag = 1;
        double before = 0, after = 0, shown = 0;
        QStringList texts, bauds;
        QString title;
        VERIFY_DIALOG(Drive_Dialog(
            [&] {
                // Taken just before the dialog is made; its counterpart is taken first thing once
                // the window is up. The moment shown has to lie between the two.
                before = Date_Now();
                DXIDENTITAET_Show(nullptr, 1, 0);
            },
            [&](Form* dialog) {
                after = Date_Now();
                title = dialog->windowTitle();
                shown = Date_Serial_Time(Number(dialog, "txtYear"), Number(dialog, "txtMonth"),
                                         Number(dialog, "txtDay"), Number(dialog, "txtHour"),
                                         Number(dialog, "txtMinute"), Number(dialog, "txtSecond"));
                for (const char* edit :
                     {"txtDay", "txtMonth", "txtYear", "txtHour", "txtMinute", "txtSecond"})
                    texts.append(dialog->Control<QLineEdit>(QString::fromLatin1(edit))->text());
                auto* baud = dialog->Control<QComboBox>("cbBaud");
                bauds = Items(baud);
                // The chosen rate is added behind the list's own entries, which is why the
                // expected list ends with 115200 twice.
                bauds.append(baud->currentText());
            }));
        // The title is German although the language is set to ENGLISH.
        QCOMPARE(title, QStringLiteral("Einstellung Identitaet"));
        // Dates count in days, so this is half of one of a day's 86400 seconds. The edits hold
        // whole seconds only, and the margin allows for the rounding.
        const double half_second = 0.5 / 86400;
        QVERIFY2(shown > before - half_second && shown < after + half_second,
                 qPrintable(texts.join(' ')));
        // texts[2] is the year, with four digits; the other five must have two, so 7 shows as
        // "07".
        for (const QString& text : texts)
            QCOMPARE(text.size(), text == texts[2] ? 4 : 2);
        QCOMPARE(bauds, (QStringList{"150", "300", "600", "1200", "2400", "4800", "9600", "19200",
                                     "38400", "57600", "115200", "115200"}));
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Busy_Cursor_Flag, 0);
    }

    // The last port whose name holds "KORVEL", as written; else the TCP/IP entry.
    void preselected_port_data() {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<int>("chosen");
        // "korvel" in small letters doesn't count as a match, so the choice falls back to entry 0.
        QTest::newRow("none") << QStringList{"TCP/IP Communication", "COM1  Serial", "COM2  korvel"}
                              << 0;
        // Entries 1 and 3 both hold the name, and the later one wins.
        QTest::newRow("two: the later") << QStringList{"TCP/IP Communication", "COM3  KORVEL A",
                                                       "COM4  Modem", "COM5  USB KORVEL B"}
                                        << 3;
    }
    void preselected_port() {
        QFETCH(QStringList, ports);
        QFETCH(int, chosen);
        Set_Ports(ports);
        QStringList items;
        // No row expects -1, so the comparison fails if the dialog's list was never read.
        int current = -1;
        VERIFY_DIALOG(Drive_Dialog([] { DXIDENTITAET_Show(nullptr, 1, 0); },
                                   [&](Form* dialog) {
                                       auto* list = dialog->Control<QComboBox>("cbPort");
                                       items = Items(list);
                                       current = list->currentIndex();
                                   }));
        QCOMPARE(items, ports);
        QCOMPARE(current, chosen);
    }

    // Close, the button or the system close, only asks for an abort while a job holds the link.
    void close_data() {
        QTest::addColumn<bool>("system_close");
        QTest::newRow("button") << false;
        QTest::newRow("system close") << true;
    }
    // Closes the same window twice: while the link is busy this only sets Abort_Flag and the
    // window stays; once the link is free it really closes.
    void close() {
        QFETCH(bool, system_close);
        Set_Ports({"TCP/IP Communication"});
        Msg_Box_Hook boxes;
        bool closed = false;
        VERIFY_DIALOG(Drive_Dialog(
            [] { DXIDENTITAET_Show(nullptr, 1, 0); },
            [&](Form* dialog) {
                const auto close = [&] {
                    if (system_close)
                        dialog->close();
                    else
                        QTest::mouseClick(dialog->Control<QPushButton>("cmdClose"), Qt::LeftButton);
                };
                // No job runs here; the flag alone makes the dialog believe that one holds the
                // link.
                Link_Busy = 1;
                close();
                QCOMPARE(Abort_Flag, 1);
                QVERIFY(Form_Exists(dialog));
                // Puts both flags back as they stand after a job. With Link_Busy still set, the
                // second close would again only ask for an abort.
                Link_Busy = 0;
                Abort_Flag = 0;
                close();
                closed = !Form_Exists(dialog);
            }));
        QVERIFY(closed);
    }
};

QTEST_MAIN(Tst_DXIDENTITAET)
#include "tst_dxidentitaet.moc"
