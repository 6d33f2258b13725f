/*
 * Exports the mean values of a chosen period from the station's logger to a CSV file. The request
 * button checks the period, has a file chosen and calls Do_Get_Station; the work procedure
 * Do_MittelWert then comes back into the window through DXMITTELWERT_Window, gathers a
 * Mean_Export_Request and runs it with hooks for progress, messages and stopping. The file name is
 * handed over through the workplace record: the dialog step stores it and the export reads it
 * back. During a job Close only sets Abort_Flag, and the export ends through its stop hook.
 */
#include "datafiles/dxmittelwert.h"

#include "datafiles/mean_csv_target.h"
#include "datafiles/mean_export.h"
#include "forms/colour.h"
#include "forms/control_text.h"
#include "forms/dtp.h"
#include "forms/link_guard.h"
#include "link/station_checks.h"
#include "link/station_jobs.h"
#include "link/stop_request.h"
#include "platform/blanks.h"
#include "platform/chosen_file.h"
#include "platform/chosen_path.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/str.h"
#include "records/station_record.h"
#include "shell/settings_files.h"
#include "tables/output_vocabulary.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <cmath>
#include <optional>

// 1 from the accepted period to the end of the job, the time in the file dialog included. It keeps
// a second request from starting meanwhile.
qint32 Mean_Export_Running = 0;

namespace {
constexpr Form_Def DXMITTELWERT_Form{.form = "DXMITTELWERT",
                                     .caption = "Mittelwerte",
                                     .place = {0, 0, 428, 334},
                                     .style = Window_Style::Close_Box | Window_Style::Sizable |
                                              Window_Style::Minimize_Box,
                                     .help_context = 4100,
                                     .background = System_Button_Face,
                                     .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def DXMITTELWERT_Controls[] = {
    {1000, "dtpEndDate", Kind::Date_Picker, "", {276, 31, 111, 20}},
    {1001, "dtpEndTime", Kind::Time_Picker, "", {276, 56, 111, 20}, {.style = Style::Disabled | Style::No_Tab_Stop}},
    {1002, "dtpStartTime", Kind::Time_Picker, "", {72, 56, 111, 20}},
    {1003, "dtpStartDate", Kind::Date_Picker, "", {72, 32, 111, 20}},
    {1004, "cmdClose", Kind::Button, "Schließen", {320, 264, 84, 24}},
    {1005, "Frame1", Kind::Group_Box, "Startdatum / Startzeit", {4, 12, 196, 96}},
    {1006, "lblResult", Kind::Label, "", {8, 264, 216, 20}},
    {1007, "Label1", Kind::Label, "Datum:", {16, 32, 52, 20}, {.frame = "Frame1"}},
    {1008, "Label2", Kind::Label, "Zeit:", {16, 57, 52, 20}, {.frame = "Frame1"}},
    {1009, "Frame2", Kind::Group_Box, "Enddatum / Endzeit", {208, 11, 196, 96}},
    {1010, "Label1", Kind::Label, "Datum:", {220, 32, 52, 20}, {.frame = "Frame2"}},
    {1011, "Label2", Kind::Label, "Zeit:", {220, 60, 52, 20}, {.frame = "Frame2"}},
    {1012, "Frame3", Kind::Group_Box, "Info", {4, 110, 400, 136}},
    {1013, "lblProgress", Kind::Label, "", {12, 130, 384, 20}, {.style = Style::Centre}},
    {1014, "Label3", Kind::Label, "Datenablage:", {12, 162, 144, 20}},
    {1015, "lblTarget", Kind::Label, "", {12, 191, 384, 20}, {.style = Style::Centre}},
    {1016, "cmdRequest", Kind::Button, "Abruf", {232, 264, 80, 24}},
};
// clang-format on

constexpr Message_Def DXMITTELWERT_Messages[] = {
    {1,
     "Der von Ihnen ausgewählte Zeitraum \r\nkann mehr Datensätze enthalten als Excel verarbeiten "
     "kann.\r\n\r\nBitte wählen Sie einen kürzeren Zeitraum!\r\n",
     Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
    {5, "Datum"},
    {6, "Zeit"},
    {7, "Keine CF im KORVEL!"},
    {8, "Fehler CF Initialisierung!"},
    {9, "Keine Dateien gefunden!"},
    {10, "Alle verfügbaren Daten wurden gelesen!"},
    {11, "Copmact Flash Karte wurde gewechselt!"},
    {12, "CF Zugriffsfehler"},
    {13, "Abbruch durch Anwender!"},
    {14, "Die CSV-Datei konnte nicht geschrieben werden!"},
};

const QString Invalid_File_Name = QStringLiteral("Invalid file name | Could not create file");

// The record estimate of a period takes a day's minute as this decimal, not as 1/1440.
constexpr double Minute_In_Days = 0.0006944444444;
// More rows than a spreadsheet of the time took.
constexpr double Most_Records = 65535;
// 23:59:59 as a part of a day, about 0.999988.
constexpr double End_Of_Day = 59.0 / 1440 + 23.0 / 24 + 59.0 / 86400;

// The end texts of the logger's codes; other codes leave the last record's time.
struct End_Text {
    // The logger's result code. The two single rows below carry 0, since they are chosen by a flag
    // of the result and not by their code.
    qint32 code;
    const Message_Def* message;
    bool success = false;
};
// Only code 4 is a success and turns the progress line green. The rows point to the messages, so
// the language is chosen when the text is shown.
constexpr End_Text End_Texts[] = {
    {1, &Message(DXMITTELWERT_Messages, 7)},  {2, &Message(DXMITTELWERT_Messages, 8)},
    {3, &Message(DXMITTELWERT_Messages, 9)},  {4, &Message(DXMITTELWERT_Messages, 10), true},
    {6, &Message(DXMITTELWERT_Messages, 11)}, {7, &Message(DXMITTELWERT_Messages, 12)},
};
constexpr End_Text Aborted_End{0, &Message(DXMITTELWERT_Messages, 13)};
constexpr End_Text Write_Failed_End{0, &Message(DXMITTELWERT_Messages, 14)};

// The order matters because a result can carry several of these at once. A failed write goes
// first: with code 4 beside it, the green "all data read" would hide that the file is incomplete.
// A stop likewise goes before the logger's code.
std::optional<End_Text> End_Of(const Mean_Export_Result& result) {
    if (result.write_failed)
        return Write_Failed_End;
    if (result.aborted)
        return Aborted_End;
    for (const End_Text& row : End_Texts) {
        if (row.code == result.code)
            return row;
    }
    return std::nullopt;
}

// Null once the window is gone; the free Do_MittelWert then does nothing.
QPointer<DXMITTELWERT> DXMITTELWERT_Window;

// The station holds an index into the table. The estimate of the period and the export both take
// the minutes from here, so they go by the same rule.
qint32 Interval_Minutes() {
    return Intervall_Array.at(Current_Station.Mittelwert_Intervall);
}

} // namespace

const Route<DXMITTELWERT> DXMITTELWERT::Routes[] = {
    {"cmdRequest", Event::Clicked, &DXMITTELWERT::DXMITTELWERT_CMDSTART_BN_CLICKED},
    {"cmdClose", Event::Close_Clicked, &DXMITTELWERT::DXMITTELWERT_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXMITTELWERT::DXMITTELWERT_CMDCLOSE_BN_CLICKED},
};

DXMITTELWERT::DXMITTELWERT(QWidget* owner) : Form(owner, DXMITTELWERT_Form) {
    Build(this, DXMITTELWERT_Controls, Routes);
    DXMITTELWERT_Window = this;
    DXMITTELWERT_WM_CREATE();
}

DXMITTELWERT::~DXMITTELWERT() = default;

void DXMITTELWERT::DXMITTELWERT_WM_CREATE() {
    // Read once for year, month and day: separate readings around midnight could mix two dates.
    const double now = Date_Now();
    const double today = Date_Serial(Date_Year(now), Date_Month(now), Date_Day(now));
    DTP_Set_Date(Control<QDateTimeEdit>("dtpStartDate"), today);
    DTP_Set_Date(Control<QDateTimeEdit>("dtpEndDate"), today);
    // The time pickers hold day 0 of the date scale, so that their value is a time of day.
    DTP_Set_DateTime(Control<QDateTimeEdit>("dtpStartTime"), 0);
    // This picker is disabled in the control table, so the user cannot change it and a period runs
    // to the end of its last day.
    DTP_Set_DateTime(Control<QDateTimeEdit>("dtpEndTime"), End_Of_Day);
    // Opened from the menu, which a job's modal window keeps out of reach: no job holds the link.
    Link_Busy = 0;
    Busy_Cursor_Flag = 0;
    Mean_Export_Running = 0;
    // The record is loaded with 0 and stored with 1. The default name goes in between, and only
    // where none is set, so an earlier choice survives.
    GetSetArbeitsplatz(0);
    if (Workplace_Mean_CSV_Name().isEmpty())
        Put_Text(ArbeitsplatzRecord.Mean_CSV_FileName, Default_Mean_CSV_Name);
    GetSetArbeitsplatz(1);
    Set_Control_Colours(Control("lblTarget"), Black, Pale_Yellow);
}

// The period is checked before Mean_Export_Running is set, so those early returns need not clear
// it. Once it is 1, both the cancelled file dialog and the finished job must set it back, or the
// button would stay without effect until the window is opened anew.
void DXMITTELWERT::DXMITTELWERT_CMDSTART_BN_CLICKED() {
    Set_Control_Text(Control("lblResult"), QString());
    Set_Control_Text(Control("lblProgress"), QString());
    // The date picker gives the day and the time picker the part of a day; their sum is the
    // moment, cut to the minute.
    const double start =
        Date_Trunc_Minute(DTP_Get_DateTime(Control<QDateTimeEdit>("dtpStartTime")) +
                          DTP_Get_Date(Control<QDateTimeEdit>("dtpStartDate")));
    const double end = Date_Trunc_Minute(DTP_Get_DateTime(Control<QDateTimeEdit>("dtpEndTime")) +
                                         DTP_Get_Date(Control<QDateTimeEdit>("dtpEndDate")));
    // Equal times pass and count as one record. A reversed period gives no message; only the focus
    // moves to the start date.
    if (start > end) {
        Control("dtpStartDate")->setFocus();
        return;
    }
    // The 1 counts the record at the start itself. One whole day at 10 minutes runs from 00:00 to
    // 23:59, which is 143.9 intervals, and gives 144. At 1 minute, 45 days give 64800 and pass,
    // while 46 days give 66240 and are refused.
    const double records = std::floor((end - start) / (Interval_Minutes() * Minute_In_Days) + 1);
    // The negated form also refuses a result that is not a number, as 0 divided by 0 would give; a
    // plain >= would let it through.
    if (!(records < Most_Records)) {
        Show_Message(Section(), Message(DXMITTELWERT_Messages, 1), this);
        return;
    }
    if (Mean_Export_Running == 1)
        return;
    Mean_Export_Running = 1;
    if (Get_MittelWert_CSV_FileName() == 0) {
        Mean_Export_Running = 0;
        return;
    }
    {
        // The block ends the guard, and with it the hold on the link and the inputs, before
        // Mean_Export_Running goes back to 0.
        const Link_Guard guard(this, Export_Inputs(), Busy_Cursor::Shown);
        Do_Get_Station(this, Mode_MittelWert);
    }
    Mean_Export_Running = 0;
}

// dtpEndTime is not listed, as it is disabled from the start.
QList<QWidget*> DXMITTELWERT::Export_Inputs() {
    // The period the job reads once its checks passed, and the button that would ask again.
    return {Control("dtpStartDate"), Control("dtpStartTime"), Control("dtpEndDate"),
            Control("cmdRequest")};
}

// Repeats the dialog until a usable name is chosen, which gives 1, or the user cancels, which
// gives 0. On 1 the name stands in the workplace record, where Do_MittelWert picks it up.
qint32 DXMITTELWERT::Get_MittelWert_CSV_FileName() {
    GetSetArbeitsplatz(0);
    // Taken before the dialog, as its starting folder and to set the working directory back after
    // a choice.
    const QString folder = QDir::currentPath();
    for (;;) {
        const QString chosen = File_Dialog({.save = true,
                                            .title = QStringLiteral("KORVEL  CSV"),
                                            .folder = folder,
                                            .file_name = Workplace_Mean_CSV_Name(),
                                            .filters = {QStringLiteral("KORVEL files (*.CSV)")},
                                            .default_suffix = QStringLiteral("CSV"),
                                            .owner = this});
        const QString name = Trim_Blanks(chosen);
        // A name of blanks only counts as a cancel.
        if (name.isEmpty())
            return 0;
        // A name the workplace record cannot hold whole would send the export elsewhere.
        QFile file(name);
        // The record's limit is tested first, so a name that does not fit is refused without its
        // file being opened.
        if (Workplace_Holds_Mean_CSV_Name(name) && Open_Chosen_File(file)) {
            // Opened only as a trial: the export gets the name, not this file object.
            file.close();
            QDir::setCurrent(folder);
            Put_Text(ArbeitsplatzRecord.Mean_CSV_FileName, name);
            GetSetArbeitsplatz(1);
            Set_Control_Text(Control("lblTarget"), name);
            return 1;
        }
        Msg_Box(Invalid_File_Name, Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, this,
                Msg_Kind::Failure);
    }
}

void DXMITTELWERT::DXMITTELWERT_CMDCLOSE_BN_CLICKED() {
    if (Link_Busy == 1)
        Abort_Flag = 1;
    else
        Close_Form(this, 0);
}

// Runs inside the job started by the request button, on a link that is already open. The period is
// read from the pickers again, which is sound only while Export_Inputs keeps them closed to the
// user.
void DXMITTELWERT::Do_MittelWert(KVKommunikationsStruktur& link) {
    const auto* start_date = Control<QDateTimeEdit>("dtpStartDate");
    const auto* end_date = Control<QDateTimeEdit>("dtpEndDate");
    Mean_Export_Request request;
    request.format = Mean_Csv_Format_Of(CSV_Options);
    request.minutes = Interval_Minutes();
    request.start = Date_Trunc_Minute(DTP_Get_Date(start_date) +
                                      DTP_Get_DateTime(Control<QDateTimeEdit>("dtpStartTime")));
    // Not cut to the minute, unlike in the check before: the end stays at 23:59:59, while the
    // start falls on a whole minute in both places.
    request.end = DTP_Get_Date(end_date) + DTP_Get_DateTime(Control<QDateTimeEdit>("dtpEndTime"));
    request.station_number = Current_Station.Stationsnummer;
    // The same columns go into the request and into the header line, so that headings and values
    // keep one order.
    request.columns = Mean_Columns(Current_Station, Extension_Extremes::Short_Name);
    request.station_line = Mean_Csv_Station_Line(Get_Text(Current_Station.Stationsname),
                                                 Current_Station.Stationsnummer, CSV_Options);
    request.header_line = Mean_Csv_Header_Line(
        request.columns, request.format, Message_Text(Section(), Message(DXMITTELWERT_Messages, 5)),
        Message_Text(Section(), Message(DXMITTELWERT_Messages, 6)));
    request.file_name = Workplace_Mean_CSV_Name();

    const double job_start = Date_Now();
    // The export handles messages while it runs, so the window and its labels can be gone when it
    // returns. These pointers are then null, and the code after the export tests them before it
    // touches the window.
    const QPointer<QWidget> progress = Control("lblProgress");
    const QPointer<QWidget> result_line = Control("lblResult");
    Set_Control_Colours(progress, Black, Pale_Yellow);
    Set_Control_Text(progress, QString());
    Set_Control_Colours(Control("lblTarget"), Black, Pale_Yellow);
    Set_Control_Text(Control("lblTarget"), request.file_name);

    // The hooks hold references to locals and to the window, so they must not outlive this call.
    const Mean_Export_Hooks hooks{
        .record_taken =
            [&progress](double t) {
                if (progress)
                    Set_Control_Text(progress, Format_Date(t, QStringLiteral("DD.MM.YYYY     "
                                                                             "HH:NN:SS")));
            },
        .pump = [] { Pump_Messages(); },
        // A program that ends meanwhile closes the window under the export.
        .aborted = [this] { return Stop_Was_Requested() || !Form_Exists(this); },
    };
    const Mean_Export_Result result = Run_Mean_Export(link, request, hooks);
    // The difference is in days, as the date scale is: 90 seconds are about 0.00104 and show as
    // 00:01:30.
    const double job_end = Date_Now();

    // Without an end text the line keeps the time of the last record.
    if (const std::optional<End_Text> end = End_Of(result); end && progress) {
        Set_Control_Text(progress, Message_Text(Section(), *end->message));
        if (end->success)
            Set_Control_Colours(progress, Black, Light_Green);
        else
            Set_Control_Colours(progress, Flagged_Value_Text, Flagged_Value_Back);
    }
    // The window's own loop dispatches next, once the link is given back: a Close then closes.
    if (result_line)
        Set_Control_Text(result_line,
                         Format_Date(job_end - job_start, QStringLiteral(" HH:NN:SS   ")) +
                             Str(result.records) + QStringLiteral(" Records"));
}

qint32 DXMITTELWERT_Show(QWidget* parent, qint32 /*modal*/) {
    return Show_Form(std::make_unique<DXMITTELWERT>(parent));
}

void Do_MittelWert(KVKommunikationsStruktur& link) {
    if (DXMITTELWERT_Window)
        DXMITTELWERT_Window->Do_MittelWert(link);
}
