/*
 * Lets the user pick a measurement CSV file and shows it as a table. A one-shot timer set by the
 * constructor opens the file dialog the first time and cmdBrowse opens it again later; both go
 * through Open_CSV_File, which empties the table, asks for a path and passes it to ML_Load_CSV.
 * That reads the whole file into memory, has Read_CSV_Table parse it and hands the result to the
 * view's model. A file that can't be read ends in a fault line, with the table left empty.
 */
#include "datafiles/dxshowcsv.h"

#include "datafiles/csv_table_model.h"
#include "forms/box/box_loop.h"
#include "forms/wait_cursor.h"
#include "platform/chosen_path.h"
#include "platform/debug_output.h"
#include "platform/program_state.h"
#include "platform/services.h"

#include <QFile>
#include <QLabel>
#include <QTableView>

namespace {

constexpr int Open_Timer = 1008;
constexpr int Open_Delay_MSec = 250;
constexpr const char* Scaled = "S,S,S,S";

constexpr Form_Def DXSHOWCSV_Form{.form = "DXSHOWCSV",
                                  .caption = "Messdaten anzeigen",
                                  .place = {0, 0, 1010, 768},
                                  .style = Window_Style::Close_Box | Window_Style::Sizable |
                                           Window_Style::Minimize_Box | Window_Style::Maximize_Box,
                                  .help_context = 3000,
                                  .background = System_Button_Face};

// clang-format off
constexpr Control_Def DXSHOWCSV_Controls[] = {
    {1000, "lblStation", Kind::Label, "", {480, 4, 506, 20}, {.style = Style::No_Key, .resize = Scaled}},
    {1001, "lblFile", Kind::Label, "", {56, 4, 360, 20}, {.style = Style::No_Key, .resize = Scaled}},
    {1002, "Label1", Kind::Label, "Datei:", {7, 4, 41, 20}, {.resize = Scaled}},
    {1003, "Label2", Kind::Label, "Station:", {424, 4, 48, 20}, {.resize = Scaled}},
    {1004, "cmdBrowse", Kind::Button, "Browse", {808, 699, 84, 24}, {.resize = Scaled}},
    {1005, "lvwData", Kind::Custom, "", {4, 28, 988, 664}, {.resize = Scaled, .make = &Make_CSV_Table_View}},
    {1006, "cmdClose", Kind::Button, "Schließen", {904, 698, 84, 24}, {.resize = Scaled}},
};
// clang-format on
} // namespace

const Route<DXSHOWCSV> DXSHOWCSV::Routes[] = {
    {"cmdBrowse", Event::Clicked, &DXSHOWCSV::Open_CSV_File},
    {"cmdClose", Event::Close_Clicked, &DXSHOWCSV::DXSHOWCSV_CMDCLOSE_BN_CLICKED},
    {Open_Timer, &DXSHOWCSV::DXSHOWCSV_TIMER1_WM_TIMER},
    {Event::Close, &DXSHOWCSV::DXSHOWCSV_CMDCLOSE_BN_CLICKED},
};

DXSHOWCSV::DXSHOWCSV(QWidget* owner) : Form(owner, DXSHOWCSV_Form) {
    Build(this, DXSHOWCSV_Controls, Routes);
    Set_Language_DXSHOWCSV();
    Control("cmdBrowse")->setFocus();
    // The file choice goes on with the command that opened the viewer: what was typed since is
    // the dialog's.
    Wait_For_Start_Step(*this);
    Set_Timer(Open_Timer, Open_Delay_MSec);
}

// The cast is unchecked: it rests on Make_CSV_Table_View giving lvwData a CSV_Table_Model
// directly. A proxy model put in between would break it.
CSV_Table_Model* DXSHOWCSV::Model() const {
    return static_cast<CSV_Table_Model*>(Control<QTableView>(QStringLiteral("lvwData"))->model());
}

void DXSHOWCSV::Set_Language_DXSHOWCSV() {
    // The captions came with the controls; the flags are cleared in every language.
    Busy_Cursor_Flag = 0;
    Abort_Flag = 0;
}

void DXSHOWCSV::DXSHOWCSV_TIMER1_WM_TIMER() {
    Kill_Timer(Open_Timer);
    // Lives until the method returns, so it spans the file dialog and the load as well.
    const Start_Step start(*this);
    Open_CSV_File();
}

void DXSHOWCSV::Open_CSV_File() {
    QWidget* browse = Control("cmdBrowse");
    // Keeps the button from starting a second dialog while this one is open; it is enabled again
    // below whether or not a file was chosen.
    browse->setEnabled(false);
    // Emptied before the dialog, so cancelling leaves an empty table and not the rows of the
    // previous file.
    Model()->Set_Table({});
    File_Dialog_Request request;
    request.title = QStringLiteral("Open KORVEL DataFile");
    request.filters = {QStringLiteral("KORVEL Data files (*.csv)")};
    request.default_suffix = QStringLiteral("csv");
    request.owner = this;
    const QString chosen = File_Dialog(request);
    if (!chosen.isEmpty())
        ML_Load_CSV(chosen.section(QChar(u'\0'), 0, 0));
    browse->setEnabled(true);
}

void DXSHOWCSV::ML_Load_CSV(const QString& path) {
    const Wait_Cursor loading(this);
    Control<QLabel>("lblFile")->setText(path);
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // The error is tested after readAll too, since a read can fail on a file that opened; the
    // bytes read up to then are not shown.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        // A file held by another program, or gone: the list stays empty and no box is shown.
        Fault_Line(file.exists() ? File_Access_Error : File_Not_Found,
                   QStringLiteral("ML_Load_CSV"));
    } else {
        Run_With_Fault_Line(QStringLiteral("ML_Load_CSV"), [&] {
            CSV_Table table = Read_CSV_Table(bytes);
            if (table.has_station)
                Control<QLabel>("lblStation")->setText(table.station_text);
            // The move comes last because table may be empty afterwards, and the station text is
            // still needed from it above.
            Model()->Set_Table(std::move(table));
        });
    }
    Abort_Flag = 0;
}

void DXSHOWCSV::DXSHOWCSV_CMDCLOSE_BN_CLICKED() {
    Abort_Flag = 1;
    Close_Form(this, 0);
}

qint32 DXSHOWCSV_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXSHOWCSV>(owner));
}
