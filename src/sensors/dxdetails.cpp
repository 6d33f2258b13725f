/*
 * Shows and edits the values of one channel straight from Channel_Tables. The constructor fixes
 * the channel number, builds the controls and lets DXDETAILS_WM_CREATE fill them and lock those
 * that do not apply to the channel. The OK handler reads the controls back, locked ones included,
 * so what the filling step puts into a locked field matters. Extension channels have tables of
 * their own, counted from First_Extension_Channel.
 */
#include "sensors/dxdetails.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/field_binding.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/leading_number.h"
#include "records/channel_tables.h"
#include "sensors/channel_key_filters.h"
#include "station/dxstation.h"
#include "station/station_channels.h"
#include "tables/serial_protocols.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr Form_Def DXDETAILS_Form{.form = "DXDETAILS",
                                  .caption = "Einstellungen Details",
                                  .place = {2, 2, 521, 390},
                                  .style = Window_Style::Sizable,
                                  .help_context = 1110,
                                  .background = System_Button_Face};

// clang-format off
constexpr Control_Def DXDETAILS_Controls[] = {
    {1000, "txtOffset", Kind::Numeric, "", {48, 104, 112, 21}, {.format = "8 4 YYNNN"}},
    {1001, "txtEMK", Kind::Numeric, "", {260, 104, 116, 21}, {.format = "106 YYNNN"}},
    {1002, "Frame1", Kind::Group_Box, "Strahlungssensoren   individuelle EMK", {224, 75, 269, 70}},
    {1003, "txtKurzbezeichnung", Kind::Edit, "", {136, 43, 150, 20}, {.style = Style::Select_All, .max_chars = 16}},
    {1004, "cbSchnittstelle", Kind::Combo, "", {134, 297, 172, 21}},
    {1005, "cbVektorpartner", Kind::Combo, "", {32, 188, 372, 21}},
    {1006, "cmdOK", Kind::Button, "OK", {411, 311, 81, 24}},
    {1007, "Label4", Kind::Label, "Achtung!  Eingeschränkter Zeichensatz!", {294, 44, 209, 20}},
    {1008, "frOffset", Kind::Group_Box, "Offset", {16, 75, 192, 70}},
    {1009, "frVektor", Kind::Group_Box, "Windsensoren Vektorpartner", {16, 156, 480, 70}},
    {1010, "frSeriell", Kind::Group_Box, "Serieller Sensor", {16, 237, 325, 94}},
    {1011, "Label3", Kind::Label, "Protokoll", {32, 267, 85, 20}},
    {1012, "lblSensorName", Kind::Label, "", {136, 12, 363, 20}},
    {1013, "Label5", Kind::Label, "Schnittstelle", {32, 297, 88, 20}},
    {1014, "lblProtokollName", Kind::Label, "", {134, 267, 196, 20}, {.style = Style::Sunken}},
    {1015, "Label1", Kind::Label, "Sensor:", {16, 12, 113, 20}},
    {1016, "Label2", Kind::Label, "Kurzbezeichnung:", {16, 43, 116, 20}},
};
// clang-format on

constexpr qint32 Radiation = 19;
constexpr qint32 Kind_Serial = 3;

// The protocol chosen now for logger port p (1..6) on the serial-ports page; empty while that
// page does not exist or shows no choice.
QString Port_Protocol(int p) {
    // Reads the list on the open station window and not a stored value, so a choice made there
    // shows up here at once. Ports count from 1 and the controls from 0: port 3 is cbProtokoll
    // with index 2.
    DXSTATION* window = Open_Station_Window();
    if (!window)
        return {};
    const auto* page = dynamic_cast<const Control_Host*>(window->Page_Window(Page_Kommunikation));
    const auto* list =
        page ? page->Control<QComboBox>(QStringLiteral("cbProtokoll"), p - 1) : nullptr;
    if (!list || list->currentIndex() < 0)
        return {};
    return Seriell_Protokoll.at(list->currentIndex());
}

} // namespace

const Route<DXDETAILS> DXDETAILS::Routes[] = {
    {"cmdOK", Event::Clicked, &DXDETAILS::DXDETAILS_CMDOK_BN_CLICKED},
    {"txtKurzbezeichnung", &DXDETAILS::Short_Name_Key},
};

DXDETAILS::DXDETAILS(QWidget* owner) : Form(owner, DXDETAILS_Form) {
    // Clamped so that the channel tables are not read outside their channels: -1 becomes 0. The
    // number is kept for the life of the dialog, so OK writes to the channel that was shown even
    // if Selected_Channel has changed since.
    ch_ = qBound(0, Selected_Channel, Channel_Count - 1);
    Build(this, DXDETAILS_Controls, Routes);
    Control("txtOffset")->setFocus();
    DXDETAILS_WM_CREATE();
}

void DXDETAILS::DXDETAILS_WM_CREATE() {
    const Station_Channels& tables = Channel_Tables;
    const bool extension = ch_ >= First_Extension_Channel;
    // Negative for the channels below the extension; use it as an index only where extension is
    // true.
    const qint32 x = ch_ - First_Extension_Channel;

    auto* partners = Control<QComboBox>(QStringLiteral("cbVektorpartner"));
    partners->clear();
    // Takes row 0, which makes the row equal to the channel number counted from 1: a stored
    // partner of 5 selects the fifth channel, and 0 selects "---".
    Add_Combo_Item(partners, QStringLiteral("---"));
    for (qint32 n = 1; n <= Channel_Count; ++n)
        Add_Combo_Item(partners, Channel_Item_Text(n));
    // A stored partner beyond the list leaves it without a selection instead of pointing to a
    // wrong channel.
    partners->setCurrentIndex(tables.Channel_Vector_Partner[ch_] < partners->count()
                                  ? tables.Channel_Vector_Partner[ch_]
                                  : -1);

    auto* ports = Control<QComboBox>(QStringLiteral("cbSchnittstelle"));
    ports->clear();
    Add_Combo_Item(ports, QStringLiteral("---"));
    for (int p = 1; p <= Logger_Port_Count; ++p)
        Add_Combo_Item(ports, QStringLiteral("COM%1  |  %2").arg(p).arg(Port_Protocol(p)));
    // Shows COM1 for a channel outside the extension, where the list stays locked and OK does not
    // store it. An extension channel replaces it below with its own port, row 0 being "---" here
    // too.
    ports->setCurrentIndex(1);

    Set_Control_Text(Control("lblSensorName"), Trim_Blanks(Get_Text(tables.Channel_Sensor[ch_])));
    Set_Control_Text(Control("txtKurzbezeichnung"), Trim_Blanks(Get_Text(tables.Channel_LCD[ch_])));
    Set_Control_Text(Control("txtOffset"),
                     Format_Number(tables.Channel_Offset[ch_], "#####0.000000"));

    QWidget* emk = Control("txtEMK");
    // OK reads this field for every analog channel, so one without a radiation sensor gets an EMK
    // of 0.
    Set_Control_Text(emk, QStringLiteral("0.000000"));
    emk->setEnabled(false);
    if (ch_ < Analog_Channel_Count && tables.Channel_Sensor_Type[ch_] == Radiation) {
        emk->setEnabled(true);
        Set_Control_Text(emk, Format_Number(tables.Channel_EMK[ch_], "##0.000000"));
    }

    if (extension) {
        Set_Control_Text(Control("lblProtokollName"),
                         Seriell_Protokoll.at(tables.Channel_Protocol[x]));
        const qint32 port = tables.Channel_Interface[x];
        ports->setCurrentIndex(port >= 0 && port < ports->count() ? port : -1);
    }
    // The test of extension has to stand first: it keeps Channel_Kind from being read with a
    // negative x.
    ports->setEnabled(extension && tables.Channel_Kind[x] == Kind_Serial);

    const qint32 processing = tables.Channel_Processing[ch_];
    // Offset and vector partner exclude each other: processing 2 or 3 opens the partner list and
    // locks the offset, and other values do the reverse.
    const bool vector_mean = processing == 2 || processing == 3;
    Control("txtOffset")->setEnabled(!vector_mean);
    partners->setEnabled(vector_mean);
}

void DXDETAILS::DXDETAILS_CMDOK_BN_CLICKED() {
    Station_Channels& tables = Channel_Tables;
    Put_Text(tables.Channel_LCD[ch_], Control_Text(Control("txtKurzbezeichnung")));
    tables.Channel_Offset[ch_] = Leading_Number(Control_Text(Control("txtOffset")));
    if (ch_ >= First_Extension_Channel) {
        // A reference into the table, so the assignment stores the port. The old value goes along
        // because the list may have no selection.
        qint32& port = tables.Channel_Interface[ch_ - First_Extension_Channel];
        port = Chosen_Or_Kept(Control<QComboBox>(QStringLiteral("cbSchnittstelle")), port);
    }
    tables.Channel_Vector_Partner[ch_] = Chosen_Or_Kept(
        Control<QComboBox>(QStringLiteral("cbVektorpartner")), tables.Channel_Vector_Partner[ch_]);
    // The label is set from the table and not from the field, so it shows the name as it was
    // stored. There may be no label for the channel.
    if (QLabel* label = Channel_LCD_Label(ch_))
        label->setText(Get_Text(tables.Channel_LCD[ch_]));
    if (ch_ < Analog_Channel_Count)
        tables.Channel_EMK[ch_] = Leading_Number(Control_Text(Control("txtEMK")));
    Close_Form(this, 0);
}

Key_Outcome DXDETAILS::Short_Name_Key(int, const Typed_Text& typed) const {
    return Checked_Key(&DXDETAILS_Check_Key, typed);
}

// modal and user_value are ignored; ownership of the new dialog passes to Show_Form.
qint32 DXDETAILS_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXDETAILS>(parent));
}
