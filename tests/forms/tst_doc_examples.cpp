// The examples of HACKING.md and src/forms/README.md, cut from the notes by the build: each
// compiles, and the binding example shows a record and reads it back as the notes say.
#include "forms/colour.h"
#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/field_binding.h"
#include "forms/form.h"
#include "forms/link_guard.h"
#include "link/clock_commands.h"
#include "link/link_record.h"
#include "maintenance/command_frame.h"
#include "platform/cp1252.h"
#include "platform/language_texts.h"
#include "platform/services.h"
#include "records/modem_record.h"
#include "records/nmea_settings.h"
#include "records/oc_settings.h"
#include "records/station_record.h"

#include <QComboBox>
#include <QtTest>

#include <memory>

namespace Hacking_Controls {
#include "hacking_controls.inc"
} // namespace Hacking_Controls

namespace Hacking_Bindings {
#include "hacking_bindings.inc"
} // namespace Hacking_Bindings

namespace Readme {
#include "forms_readme_bindings.inc"

// A page with the three controls the example binds.
class General_Page : public Form {
public:
    General_Page() : Form(nullptr, Window) {
        Build<General_Page>(this, Controls);
        // The rows must be there before a record is shown: the binding test expects a Betriebsart
        // of 2 to select row 2, here "Schiff 1Hz". Build comes first because it makes the combo
        // these items go into.
        for (const char* mode : {"Standard 1Hz", "Standard 2Hz", "Schiff 1Hz", "Schiff 2 Hz"})
            Add_Combo_Item(Control<QComboBox>(QStringLiteral("cbBetriebsart")),
                           QString::fromLatin1(mode));
    }

private:
    static constexpr Form_Def Window{.form = "FIXDOC", .caption = "", .place = {0, 0, 300, 120}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "txtStation", Kind::Edit, "", {8, 8, 80, 21}},
        {1001, "cbBetriebsart", Kind::Combo, "", {8, 36, 150, 21}},
        {1002, "txtTelefon", Kind::Edit, "", {8, 64, 150, 21}},
    };
    // clang-format on
};
} // namespace Readme

namespace Readme_Window {
#include "forms_readme_window.inc"

// The parts the example leaves out.
void DXCLOCK::DXCLOCK_WM_CREATE() {}
void DXCLOCK::DXCLOCK_CMDCLOSE_BN_CLICKED() {
    Close_Form(this, 0);
}
// Always false and without any effect, so a window built in this test sets no clock.
bool DXCLOCK::Set_Logger_Clock() {
    return false;
}
} // namespace Readme_Window

namespace Hacking_Link_Job {
// The window around the job example: its controls, its boxes and the handler it is the body of.
class Clock_Window : public Form {
public:
    Clock_Window() : Form(nullptr, Window) { Build<Clock_Window>(this, Controls); }

    // The included text is compiled as the body of this function, so the parameter's name and the
    // class's members, also those declared further down, are in scope for it. Renaming one of them
    // can stop the example from compiling.
    void Set_Clock(double value) {
#include "hacking_link_job.inc"
    }

private:
    static constexpr Form_Def Window{.form = "FIXJOB", .caption = "", .place = {0, 0, 242, 127}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "dtpDate", Kind::Date_Picker, "", {68, 5, 111, 20}},
        {1001, "dtpTime", Kind::Time_Picker, "", {68, 29, 111, 20}},
        {1005, "cmdSet_Clock", Kind::Button, "Uhr stellen", {46, 56, 80, 24}},
    };
    // clang-format on
    static constexpr Message_Def DXCLOCK_Messages[] = {
        {1, "eingestellt\r\n", Msg_Buttons::Ok, Msg_Icon::Information},
        {2, "nicht eingestellt\r\n", Msg_Buttons::Ok, Msg_Icon::Error},
    };
};
} // namespace Hacking_Link_Job

// The tables, the readme window and the bindings are checked at run time. The job example is
// checked by compiling alone, since no slot makes a Clock_Window.
class Tst_Doc_Examples : public QObject {
    Q_OBJECT

private slots:
    void hacking_tables_hold_their_rows() {
        using namespace Hacking_Controls;
        // The cast gives both sides of the comparison the same type.
        QCOMPARE(std::size(DXCLOCK_Controls), std::size_t(3));
        QCOMPARE(DXCLOCK_Controls[1].max_chars, 5);
        QCOMPARE(DXCLOCK_Controls[2].look.back_colour, RGB(255, 0, 0));

        using namespace Hacking_Bindings;
        QCOMPARE(TMNMEA_Port_Bindings.size(), std::size_t(NMEA_Port_Count));
        // Row 1 must point one qint32 past the start of TXT_COM, at the second port's element. A
        // table whose rows all named the first element would fail here.
        QCOMPARE(TMNMEA_Port_Bindings[1].field.offset,
                 offsetof(NMEA_Settings, TXT_COM) + sizeof(qint32));
        // As byte arrays the two masks are compared by their characters, not by address.
        QCOMPARE(QByteArray(TMOC1_Bindings[1].mask), QByteArray("00"));
    }

    void readme_window_builds_from_its_tables() {
        Readme_Window::DXCLOCK window(nullptr);
        QVERIFY(window.Control(QStringLiteral("dtpDate")));
        // DXCLOCK_WM_CREATE has an empty body in this file, so the button's disabled state cannot
        // come from that handler.
        QVERIFY(!window.Control(QStringLiteral("cmdSet_Clock"))->isEnabled());
        QVERIFY(window.Control(QStringLiteral("cmdClose")));
    }

    // Goes both ways through the controls of a page that is never shown: record to page, two
    // controls changed, page to a second record.
    void readme_bindings_show_and_read_a_station() {
        auto page = std::make_unique<Readme::General_Page>();
        StationRecord record{};
        record.Stationsnummer = 42;
        record.Betriebsart = 2;
        Put_Text(record.Telefonnummer, QStringLiteral("  0815 4711"));

        Readme::Show_General(*page, record);
        // The number is padded to four digits, so 42 reads "0042"; the phone number below loses
        // its two leading blanks.
        QCOMPARE(Control_Text(page->Control(QStringLiteral("txtStation"))), QStringLiteral("0042"));
        QCOMPARE(page->Control<QComboBox>(QStringLiteral("cbBetriebsart"))->currentIndex(), 2);
        QCOMPARE(Control_Text(page->Control(QStringLiteral("txtTelefon"))),
                 QStringLiteral("0815 4711"));

        // Only the station and the mode change; the phone number stays as shown, so reading it
        // back covers an untouched control.
        Set_Control_Text(page->Control(QStringLiteral("txtStation")), QStringLiteral("1234"));
        page->Control<QComboBox>(QStringLiteral("cbBetriebsart"))->setCurrentIndex(0);
        // Starting from a zeroed record, 1234 and the phone number can only have come from the
        // page.
        StationRecord read{};
        Readme::Read_General(*page, read);
        QCOMPARE(read.Stationsnummer, 1234);
        QCOMPARE(read.Betriebsart, 0);
        // Trimmed, so blanks around the stored number do not matter here.
        QCOMPARE(Get_Text(read.Telefonnummer).trimmed(), QStringLiteral("0815 4711"));
    }
};

// Makes the QApplication that must exist before any of these widgets is built.
QTEST_MAIN(Tst_Doc_Examples)
#include "tst_doc_examples.moc"
