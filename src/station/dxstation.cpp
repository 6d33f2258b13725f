/*
 * Builds the station window with its ten tab pages and keeps the pages and Current_Station in step
 * as the user moves between tabs. The constructor creates controls and pages, fills the lists and
 * then loads the workplace's station. After that a tab change reads the page being left into
 * Current_Station before it shows the page being entered, with Station_Page remembering which one
 * was left. Set_Betriebsart applies the operating mode across pages, and closing goes through one
 * path that respects running actions and a busy link.
 */
#include "station/dxstation.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/page_host.h"
#include "forms/tab_strip.h"
#include "forms/window_action.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/flag_guard.h"
#include "platform/language_file.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/cfg_build.h"
#include "records/record_lists.h"
#include "shell/port_list.h"
#include "shell/settings_files.h"
#include "shell/workplace_station.h"
#include "station/pages/tmallgemein.h"
#include "station/pages/tmdac.h"
#include "station/pages/tmkommunikation.h"
#include "station/pages/tmmessen0140.h"
#include "station/pages/tmmessen4160.h"
#include "station/pages/tmnmea.h"
#include "station/pages/tmnmea2.h"
#include "station/pages/tmoc1.h"
#include "station/pages/tmoc2.h"
#include "station/pages/tmschiff.h"
#include "station/station_channels.h"
#include "station/station_globals.h"
#include "station/station_nmea.h"
#include "station/station_oc.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr Form_Def DXSTATION_Form{.form = "DXSTATION",
                                  .caption = "KORVEL  konfigurieren",
                                  .place = {0, 0, 1001, 734},
                                  .style = Window_Style::Close_Box | Window_Style::Sizable |
                                           Window_Style::Minimize_Box,
                                  .help_context = 1100,
                                  .background = System_Button_Face,
                                  .icon = "IMAGE_KONSTRUKTION"};

constexpr Control_Look Large{.font = "Segoe UI,14,0"};

// clang-format off
constexpr Control_Def DXSTATION_Controls[] = {
    {1000, "cmdClose", Kind::Button, "Schließen", {900, 668, 80, 24}},
    {1001, "cmdCFGSchreiben", Kind::Button, "CFG auf USB Stick schreiben", {232, 668, 155, 24}, {.key = "cmdPrint"}},
    {1002, "imgSchlossZu", Kind::Picture, "", {944, 0, 37, 33}, {.style = Style::Hidden | Style::Disabled}},
    {1003, "chkWerksdefinition", Kind::Check_Box, "Werksdefinition", {824, 6, 104, 20}, {.style = Style::Disabled | Style::No_Key}},
    {1004, "cbStation", Kind::Combo, "", {104, 4, 380, 21}},
    {1005, "txtStationName", Kind::Edit, "", {104, 4, 380, 21}, {.style = Style::Hidden | Style::Disabled, .max_chars = 32}},
    {1006, "imgSchiff", Kind::Picture, "", {772, 0, 38, 33}, {.style = Style::Hidden}},
    {1007, "cmdSave", Kind::Button, "Speichern", {814, 668, 80, 24}},
    {1008, "cmdErase", Kind::Button, "Löschen", {728, 668, 80, 24}},
    {1009, "cmdCopy", Kind::Button, "Kopieren", {644, 668, 80, 24}},
    {1010, "cmdNew", Kind::Button, "Neu", {560, 668, 80, 24}},
    {1011, "tabStation", Kind::Tab, "", {4, 36, 980, 624}, {.resize = "FL,FT,FR,FB"}},
    {1012, "cmdSend", Kind::Button, "CFG senden", {392, 668, 80, 24}, {.key = "cmdSend_CFG"}},
    {1013, "lbl1", Kind::Label, "Station:", {8, 4, 92, 20}},
    {1014, "cmdRetrieve", Kind::Button, "CFG abrufen", {476, 668, 80, 24}, {.key = "cmdRequest_CFG "}},
    {1015, "cmdID", Kind::Button, "ID ?", {192, 668, 35, 24}},
    {1016, "lblNeu", Kind::Label, "Neu", {508, 3, 108, 24}, {.style = Style::Hidden | Style::Centre, .look = Large}},
    {1017, "lblSave", Kind::Label, "Speichern ....", {0, 668, 126, 24}, {.style = Style::Hidden | Style::Disabled | Style::Centre, .look = Large}},
    {1018, "imgSchlossAuf", Kind::Picture, "", {944, 1, 37, 33}, {.style = Style::Hidden | Style::Disabled}},
    {1019, "pbProgress", Kind::Progress_Bar, "", {0, 668, 899, 24}, {.style = Style::Hidden}},
};
// clang-format on

// No device-change message here: the port list is compared now and then instead.
constexpr int Port_Check_Timer = 1;
constexpr int Port_List_Refresh_Ms = 3000;

// Set by the constructor. The destructor clears it only while it still names the window being
// destroyed, so the end of an older window can't wipe out the pointer to a newer one.
DXSTATION* DXSTATION_Window = nullptr;

struct Tab_Page {
    const char* caption; // German text of the tab item; "Tab_<n>" of "DXSTATION" otherwise
    QWidget* (*show)(QWidget* parent, qint32 modal, qint32 user_value);
};

// The index is both the tab item and the Station_Page_Item value, because the creation loop fills
// pages_ and the tab strip from it. A page moved here must move in the enum as well, or Page_Of
// casts the wrong window and gives null.
constexpr Tab_Page Station_Pages[Station_Page_Count] = {
    {"Allgemein", &TMALLGEMEIN_Show},
    {"Kommunikation", &TMKOMMUNIKATION_Show},
    {"Messkanäle  1...40", &TMMESSEN0140_Show},
    {"Messkanäle  41...60  /  Winddaten", &TMMESSEN4160_Show},
    {"Schaltausgänge  1/2", &TMOC1_Show},
    {"Schaltausgänge 3", &TMOC2_Show},
    {"DAC Ausgabe", &TMDAC_Show},
    {"NMEA  Ausgabe 1", &TMNMEA_Show},
    {"NMEA Ausgabe 2", &TMNMEA2_Show},
    {"Schiffseinstellungen", &TMSCHIFF_Show},
};

// In German the caption comes from the table as UTF-8; in other languages item 3, for example, is
// looked up as "Tab_3" under "DXSTATION".
QString Tab_Caption(int item) {
    return Is_German()
               ? QString::fromUtf8(Station_Pages[item].caption)
               : Read_Caption(QStringLiteral("DXSTATION"), QStringLiteral("Tab_%1").arg(item));
}

} // namespace

const Route<DXSTATION> DXSTATION::Routes[] = {
    {"cmdID", Event::Clicked, &DXSTATION::DXSTATION_CMDID_BN_CLICKED},
    {"cmdSend", Event::Clicked, &DXSTATION::DXSTATION_CMDSEND_BN_CLICKED},
    {"cmdRetrieve", Event::Clicked, &DXSTATION::DXSTATION_CMDRETRIEVE_BN_CLICKED},
    {"cmdCFGSchreiben", Event::Clicked, &DXSTATION::DXSTATION_CMDCFGSCHREIBEN_BN_CLICKED},
    {"cmdClose", Event::Close_Clicked, &DXSTATION::DXSTATION_CMDCLOSE_BN_CLICKED},
    {"cmdSave", Event::Clicked, &DXSTATION::DXSTATION_CMDSAVE_BN_CLICKED},
    {"cmdErase", Event::Clicked, &DXSTATION::DXSTATION_CMDERASE_BN_CLICKED},
    {"cmdCopy", Event::Clicked, &DXSTATION::DXSTATION_CMDCOPY_BN_CLICKED},
    {"cmdNew", Event::Clicked, &DXSTATION::DXSTATION_CMDNEW_BN_CLICKED},
    {"cbStation", Event::Sel_Change, &DXSTATION::DXSTATION_CBSTATION_CBN_SELCHANGE},
    {"imgSchlossZu", Event::Clicked, &DXSTATION::Unlock_Configuration},
    {"imgSchlossAuf", Event::Clicked, &DXSTATION::Lock_Configuration},
    {"tabStation", Event::Sel_Change, &DXSTATION::Tab_Changed},
    {Port_Check_Timer, &DXSTATION::Port_List_Refresh},
    {Event::Close, &DXSTATION::DXSTATION_CMDCLOSE_BN_CLICKED},
};

DXSTATION::DXSTATION(QWidget* owner) : Form(owner, DXSTATION_Form) {
    // Both pointers are set before anything is built, because procedures reached from the
    // creation, such as Load_Show_Station, work on the open station window and do nothing without
    // one.
    DXSTATION_Window = this;
    Station_Window = this;
    DXSTATION_CreateControls();
    Run_With_Fault_Line(QStringLiteral("DXSTATION_WM_CREATE"), [this] { DXSTATION_WM_CREATE(); });
    Set_Timer(Port_Check_Timer, Port_List_Refresh_Ms);
}

DXSTATION::~DXSTATION() {
    if (DXSTATION_Window == this)
        DXSTATION_Window = nullptr;
    if (Station_Window == this)
        Station_Window = nullptr;
}

DXSTATION* Open_Station_Window() {
    return DXSTATION_Window;
}

Tab_Strip* DXSTATION::Tabs() const {
    return Control<Tab_Strip>("tabStation");
}

void DXSTATION::DXSTATION_CreateControls() {
    Build(this, DXSTATION_Controls, Routes);
    Control<QLabel>("imgSchlossZu")->setPixmap(QPixmap(QStringLiteral(":/IMAGE_SCHLOSS_ZU")));
    Control<QLabel>("imgSchlossAuf")->setPixmap(QPixmap(QStringLiteral(":/IMAGE_SCHLOSS_AUF")));
    Control<QLabel>("imgSchiff")->setPixmap(QPixmap(QStringLiteral(":/IMAGE_SCHIFF")));

    Tab_Strip* tabs = Tabs();
    for (int item = 0; item < Station_Page_Count; ++item) {
        // The entries are QPointers, so a page that gets destroyed reads as null instead of
        // dangling.
        pages_.at(item) = Station_Pages[item].show(this, 0, 0);
        tabs->insertTab(item, Tab_Caption(item));
        if (item == 0)
            tabs->setCurrentIndex(0);
    }
    // This has to follow the loop: the pages are looked up through Page_Of, which gives null for
    // an entry not yet filled.
    Connect_Pages();
    // The one change notification of the creation, for item 0.
    Tab_Selected(tabs->currentIndex());

    auto* progress = Control<QProgressBar>("pbProgress");
    progress->setRange(1, 100);
    progress->setValue(1);
    Control<QWidget>("cmdClose")->setFocus();
}

void DXSTATION::DXSTATION_WM_CREATE() {
    DAC_Wind_Channels = {99, 99, 99, 99};
    Station_Help_Context = 1100;
    Busy_Cursor_Flag = 0;
    New_Mode = 0;
    if (Master_Mode == 1)
        setWindowTitle(windowTitle() + QStringLiteral("   *** MASTERMODE ***"));
    Station_Busy = 0;
    Filling_Controls = 0;
    {
        // The guard lasts to the end of this block only. The choice of the station and
        // Load_Show_Station come after it and so run without it.
        const Fill_Guard filling;
        // Asking the platform for its devices takes longer than all the rest of the opening: the
        // list the start built serves, and the periodic check brings in what changed since.
        if (Port_List[0].Name[0] == '\0')
            Build_Port_List();
        Fill_Page_Lists();
        Fill_cbKanalSensor();
        QStringList names;
        qint32 count = 0;
        LoadStatArray(names, count);
        ShowStatArray_DXSTATION(names, count);
    }

    // The workplace's station is looked up with blanks trimmed and case ignored, in the list that
    // ShowStatArray_DXSTATION has just filled. The combo gets its index before Load_Show_Station
    // runs.
    auto* stations = Control<QComboBox>("cbStation");
    const QString workplace = Trim_Blanks(Get_Text(ArbeitsplatzRecord.Station_Name));
    const int found = Find_Combo_Name(stations, workplace, Name_Match::Any_Case);
    Pump_Messages();
    stations->setCurrentIndex(found);
    Load_Show_Station();
}

// The lists each page fills once, in tab order; the channel pages' sensor lists are
// Fill_cbKanalSensor.
void DXSTATION::Fill_Page_Lists() {
    Fill_TMALLGEMEIN_Lists();
    Fill_TMKOMMUNIKATION_Lists();
    Fill_TMMESSEN4160_Lists();
    Fill_TMDAC_Lists();
    Fill_TMNMEA_Lists();
    Fill_TMNMEA2_Lists();
}

// What a page's own handler changes beyond the page: the operating mode, the channel names in
// the wind-pair lists and the erase buttons of the blocks that span pages.
void DXSTATION::Connect_Pages() {
    connect(Page_Of<TMALLGEMEIN>(Page_Allgemein), &TMALLGEMEIN::Betriebsart_Chosen, this,
            &Set_Betriebsart);
    for (const Station_Page_Item rows : {Page_Messen0140, Page_Messen4160})
        connect(Page_Of<Channel_Page>(rows), &Channel_Page::Channel_Sensor_Changed, this,
                &Fill_cbWindKanal);
    // The two switching-output pages show parts of one block, and so do the two NMEA pages. An
    // erase on either page of a pair therefore shows the whole block again, or the other page
    // would keep values that are gone.
    connect(Page_Of<TMOC1>(Page_OC1), &TMOC1::OC_Settings_Erased, this, &Show_Temp_OC12);
    connect(Page_Of<TMOC2>(Page_OC2), &TMOC2::OC_Settings_Erased, this, &Show_Temp_OC12);
    connect(Page_Of<TMNMEA>(Page_NMEA), &TMNMEA::NMEA_Settings_Erased, this, &Show_Temp_NMEA);
    connect(Page_Of<TMNMEA2>(Page_NMEA2), &TMNMEA2::NMEA_Settings_Erased, this, &Show_Temp_NMEA);
}

void DXSTATION::Tab_Changed() {
    Tab_Selected(Tabs()->currentIndex());
}

void DXSTATION::Tab_Selected(int item) {
    // The pages are fitted and the right one is shown before the data moves, since
    // DXSTATION_TAB_SELCHANGE works from the tab strip's current item and not from the argument.
    Fit_Pages(*Tabs(), pages_);
    Show_Selected_Page(pages_, item);
    Tabs()->setFocus();
    DXSTATION_TAB_SELCHANGE();
}

qint32 DXSTATION::DXSTATION_TAB_SELCHANGE() {
    const int p = Tabs()->currentIndex();
    // Items 0 to 7 give 1100 to 1107, and items 8 and 9 give 1107 and 1108. Both NMEA pages, items
    // 7 and 8, thus share help context 1107.
    if (p >= 0 && p <= 7)
        Station_Help_Context = 1100 + p;
    else if (p == 8 || p == 9)
        Station_Help_Context = 1099 + p;

    // Station_Page still names the page being left, because it is set only at the end. Going from
    // Page_DAC to Page_NMEA, for example, stores the DAC controls in Current_Station and then
    // shows the NMEA and ship values. The general, communication and channel pages exchange
    // nothing here, so their edits are not in Current_Station after a mere tab change.
    const int q = Station_Page;
    if (q == Page_OC1 || q == Page_OC2) {
        OC_Settings block{};
        Read_Temp_OC12(block);
        Current_Station.OC_Settings = block;
    } else if (q == Page_DAC) {
        DAC_Settings block{};
        Read_Temp_DAC(block);
        Current_Station.DAC_Settings = block;
    } else if (q == Page_NMEA || q == Page_NMEA2 || q == Page_Schiff) {
        // The two NMEA pages and the ship page form one group: leaving any of them reads the
        // controls of both kinds, and entering any of them shows both again.
        Read_Temp_Schiff();
        NMEA_Settings block{};
        Read_Temp_NMEA(block);
        Current_Station.NMEA_Settings = block;
    }

    // Showing must come after the read above. In a step from Page_OC1 to Page_OC2 the block is
    // read and shown again at once, and the reverse order would overwrite fresh input with older
    // values.
    if (p == Page_OC1 || p == Page_OC2)
        Show_Temp_OC12();
    else if (p == Page_DAC)
        Show_Temp_DAC();
    else if (p == Page_NMEA || p == Page_NMEA2 || p == Page_Schiff) {
        Show_Temp_NMEA();
        Show_Temp_Schiff();
    }
    Station_Page = p;
    return 0;
}

int DXSTATION::Help_Context() const {
    return Station_Help_Context;
}

void DXSTATION::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The test covers a resize that arrives while there is no tab strip.
    if (Tab_Strip* tabs = Tabs())
        Fit_Pages(*tabs, pages_);
}

void DXSTATION::DXSTATION_CMDCLOSE_BN_CLICKED() {
    // When Defer_Close returns true the window is not closed here; a running action is asked to
    // stop first.
    if (!Window_Action::Defer_Close(this))
        Close_Window();
}

void DXSTATION::Close_Window() {
    const QString name = Control_Text(Control<QComboBox>("cbStation"));
    const bool chosen = !Trim_Blanks(name).isEmpty();
    // The chosen station is stored as the workplace's before the link is looked at, so the choice
    // is kept even when the close is put off below.
    if (chosen) {
        Put_Text(ArbeitsplatzRecord.Station_Name, name);
        GetSetArbeitsplatz(1);
    }
    // A job on the link is still using the connection. The close only raises Abort_Flag for it and
    // returns with the window open.
    if (Link_Busy == 1) {
        Abort_Flag = 1;
        return;
    }
    // With none chosen the workplace stays, and so must its station as stored: the commands
    // and value windows would otherwise reach a logger through the defaults or edits shown last.
    if (!chosen)
        Load_Workplace_Station();
    Close_Form(this, 0);
}

void DXSTATION::Run_Alone(const QList<QWidget*>& inputs, const std::function<void()>& action) {
    // job lives until the function returns, so it spans the whole action. If another action
    // already holds Station_Busy, Owns is false and this one is dropped, not queued.
    const Window_Action job(this, Station_Busy, inputs);
    if (job.Owns())
        action();
}

void DXSTATION::Port_List_Refresh() {
    // A port that went gives way to the station's port as last shown or saved.
    Refresh_Port_List(Station_PC_Port);
}

void Set_Betriebsart(qint32 ship, qint32 variant) {
    const bool ship_mode = ship != 0;
    // A locked station's data and closed pages stay as they are; what marks its mode is its own.
    if (Write_Protected != 1) {
        if (ship_mode) {
            // Entering a ship mode replaces the switching outputs in Current_Station with the
            // defaults of Init_OC and shows them. A later return to a standard mode opens the
            // pages again but does not bring the earlier settings back.
            OC_Settings block{};
            Init_OC(block);
            Current_Station.OC_Settings = block;
            Show_Temp_OC12();
        }
        Enable_TMOC1(Switching_Outputs_Open(ship_mode));
        Enable_TMOC2(Switching_Outputs_Open(ship_mode));
        Set_Schiff_Mode(ship_mode);
    }
    Show_TMOC1_Info(ship_mode);
    Show_TMOC2_Info(ship_mode);
    Show_Schiff_Info(ship_mode);
    // The variant counts only in a ship mode: ship 0 with variant 1 passes false.
    Colour_Variant_Labels(ship_mode && variant != 0);
    // This is a free function that can be called with no station window open, hence the test.
    if (DXSTATION_Window)
        DXSTATION_Window->Control(QStringLiteral("imgSchiff"))->setVisible(ship_mode);
}

// The two unnamed arguments have no effect. The new window is handed to Show_Form as a unique_ptr,
// so its ownership passes on and nothing here has to delete it.
qint32 DXSTATION_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXSTATION>(parent));
}
