/*
 * Records polled values to a CSV file the user picks, with the buttons and the polling loop
 * working through Record_State. Start opens the file and asks for a recording; the loop's call of
 * Momentan_CSV_Transition writes the header, and from then on Momentan_CSV_Line adds a line per
 * answer. Stop only asks, and the next transition closes the file. Momentan_CSV_End closes
 * whatever is still open.
 */
#include "live/momentan_csv.h"

#include "forms/control_text.h"
#include "forms/form.h"
#include "platform/blanks.h"
#include "platform/chosen_file.h"
#include "platform/chosen_path.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/services.h"
#include "platform/str.h"
#include "shell/settings_files.h"

#include <QDir>

// -1 no recording, 1 start asked for, 3 recording, 0 stop asked for. The buttons set 1 and 0; the
// transition turns them into 3 and -1.
qint32 Record_State = -1;
std::unique_ptr<Chosen_Csv_File> Momentan_CSV_File;

namespace {

constexpr char Loop_Procedure[] = "Do_IPMomentanWert";

const QString Mark = QStringLiteral("  |   Datenspeicherung: ");
const QString Invalid_File = QStringLiteral("Invalid file name | Could not create file");
// Beside the count from the first line lost: a count that only stands still says nothing.
const QString Lost_Label = QStringLiteral("  verloren:");

// Quotes inside are doubled, as CSV wants: 5" pipe becomes "5"" pipe".
QString Quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// A line that fails leaves its fault line, and the loop goes on.
bool Write_Line(const QString& line, bool header) {
    if (!Momentan_CSV_File) {
        Fault_Line(File_IO_Error, QString::fromLatin1(Loop_Procedure));
        return false;
    }
    return header ? Momentan_CSV_File->Write_Header(line) : Momentan_CSV_File->Write(line);
}

QString Count_Text(const Momentan_Recording& recording) {
    QString text = Str(recording.line_count);
    if (recording.lost_count > 0)
        text += Lost_Label + Str(recording.lost_count);
    return text;
}

void Close_File() {
    if (Momentan_CSV_File) {
        Momentan_CSV_File->Close();
        Momentan_CSV_File.reset();
    }
}

void Set_Buttons(Form& host, bool recording) {
    if (QWidget* start = host.Control("cmdStart"))
        start->setEnabled(!recording);
    if (QWidget* stop = host.Control("cmdStop"))
        stop->setEnabled(recording);
}

} // namespace

// Cuts at the start of Mark, so a caption can be marked again without the file names piling up;
// one without a mark comes back whole.
QString Caption_Without_Mark(const QString& caption) {
    const qsizetype at = caption.indexOf(QStringLiteral("  |"));
    return at < 0 ? caption : caption.left(at);
}

// Asks until a file can be created or the user cancels; path is empty after a cancel and the
// stored name unchanged.
void Get_Momentan_CSV_FileName(Form& host, QString& path) {
    GetSetArbeitsplatz(0);
    const QString directory = QDir::currentPath();
    for (;;) {
        path.clear();
        File_Dialog_Request request;
        request.save = true;
        request.title = QStringLiteral("Momentanwerte  CSV");
        request.file_name = Trim_Blanks(Get_Text(ArbeitsplatzRecord.IPMomentan_CSV_FileName));
        request.filters = {QStringLiteral("Momentanwerte (*.[Cc][Ss][Vv])")};
        request.default_suffix = QStringLiteral("CSV");
        request.owner = &host;
        const QString chosen = Trim_Blanks(File_Dialog(request));
        if (chosen.isEmpty())
            return;
        // Opened and closed once as a trial, so that only a name that works reaches the caption
        // and the settings.
        QFile trial(chosen);
        const bool created = Open_Chosen_File(trial);
        trial.close();
        // A file dialog can move the current directory; it is put back so that names without a
        // directory still mean the same place.
        QDir::setCurrent(directory);
        if (!created) {
            Msg_Box(Invalid_File, Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, &host,
                    Msg_Kind::Failure);
            continue;
        }
        path = chosen;
        host.setWindowTitle(Caption_Without_Mark(host.windowTitle()) + Mark + chosen);
        Put_Text(ArbeitsplatzRecord.IPMomentan_CSV_FileName, path);
        GetSetArbeitsplatz(1);
        return;
    }
}

void Momentan_CSV_Start(Form& host) {
    QString path;
    Get_Momentan_CSV_FileName(host, path);
    // Only a recording that starts keeps the mark; a cancelled choice changes nothing else.
    if (Trim_Blanks(path).size() < 5) {
        host.setWindowTitle(Caption_Without_Mark(host.windowTitle()));
        return;
    }
    auto file = std::make_unique<Chosen_Csv_File>(QString::fromLatin1(Loop_Procedure),
                                                  Chosen_Csv_File::Kind::Recording);
    // Closed before the new file is opened, since both may have the same path.
    Close_File(); // one whose stop the loop has not carried out yet
    if (!file->Open(path)) {
        Msg_Box(Invalid_File, Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, &host,
                Msg_Kind::Failure);
        host.setWindowTitle(Caption_Without_Mark(host.windowTitle()));
        Record_State = -1;
        Set_Buttons(host, false);
        return;
    }
    // The file is in place before the state turns 1, so the transition finds it open for the
    // header.
    Momentan_CSV_File = std::move(file);
    Record_State = 1;
    Set_Buttons(host, true);
}

void Momentan_CSV_Stop(Form& host) {
    // The file is left open here; the loop closes it at its next transition, between two lines.
    Record_State = 0;
    host.setWindowTitle(Caption_Without_Mark(host.windowTitle()));
    Set_Buttons(host, false);
}

void Momentan_CSV_Line(Momentan_Recording& recording, quint32 time, const QStringList& texts,
                       QWidget* record_count) {
    // Values that arrive before the header is written or after a stop was asked for are left out.
    if (Record_State != 3)
        return;
    const double date = Unix_To_Date(time);
    QString line = Quoted(Format_Date(date, recording.date_mask)) + recording.separator +
                   Quoted(Format_Date(date, QStringLiteral("HH:NN:SS")));
    // Each text is a copy, so the caller's list keeps its points while 12.5 goes to the file as
    // 12,5 when the sign is a comma.
    for (QString text : texts) {
        if (recording.decimal != QLatin1Char('.'))
            text.replace(QLatin1Char('.'), recording.decimal);
        line += recording.separator + text;
    }
    if (Write_Line(line, false))
        ++recording.line_count;
    else
        ++recording.lost_count;
    if (record_count)
        Set_Control_Text(record_count, Count_Text(recording));
}

void Momentan_CSV_Transition(Momentan_Recording& recording, const Live_Slots& slot_table) {
    if (Record_State == 1) {
        // The signs and the date mask are fixed for the whole recording, so a change of
        // CSV_Options cannot mix two formats in one file.
        recording.separator = CSV_Separator(CSV_Options);
        recording.decimal = CSV_Decimal_Sign(CSV_Options);
        recording.date_mask = CSV_Date_Mask(CSV_Options);
        QString header =
            Quoted(QStringLiteral("Datum")) + recording.separator + Quoted(QStringLiteral("Zeit"));
        for (const Live_Slot& slot : slot_table)
            header += recording.separator + Quoted(slot.name);
        Write_Line(header, true);
        // Zeroed after the header, which is thus not counted as a line.
        recording.line_count = 0;
        recording.lost_count = 0;
        Record_State = 3;
    } else if (Record_State == 0) {
        Close_File();
        Record_State = -1;
    }
}

void Momentan_CSV_End() {
    // Covers a loop that ends with a start or stop not yet carried out as well as one in full
    // recording.
    if (Record_State != -1) {
        Close_File();
        Record_State = -1;
    }
}
