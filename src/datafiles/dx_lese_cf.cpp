#include "datafiles/dx_lese_cf.h"

#include "datafiles/dxreadusbstick.h"
#include "datafiles/dxusblw.h"
#include "datafiles/kmh_file.h"
#include "datafiles/mean_columns.h"
#include "datafiles/mean_csv.h"
#include "datafiles/mean_csv_target.h"
#include "forms/colour.h"
#include "forms/control_text.h"
#include "platform/blanks.h"
#include "platform/chosen_csv_file.h"
#include "platform/chosen_path.h"
#include "platform/chosen_path_names.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/debug_output.h"
#include "platform/drives.h"
#include "platform/language_texts.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/str.h"
#include "platform/ttds/ttds.h"
#include "records/station_record.h"
#include "records/usb_stick_file.h"
#include "shell/file_list.h"
#include "shell/settings_files.h"
#include "shell/status_history.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QString Lese_CF_Procedure = QStringLiteral("DX_Lese_CF");

constexpr Message_Def Lese_CF_Messages[] = {
    {6, "Checksummenfehler!", Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
    {7,
     "Der USB Stick wurde ausgelesen.\r\n\r\nSoll der USB Stick gelöscht werden? \r\nAlle Daten "
     "auf "
     "dem USB Stick sind dann verloren!\r\n(Das Löschen wird empfohlen!)\r\n",
     Msg_Buttons::Yes_No, Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::No},
    {8, "Der USB Stick wurde nicht vollständig ausgelesen und wird nicht gelöscht!"},
    {9, "Datensätze mit Checksummenfehler:"},
    {10, "Nicht lesbare Dateien:"},
    {11, "Unvollständige Dateien:"},
    {12, "Die CSV-Datei konnte nicht geschrieben werden!"},
    {13, "Die Station konnte nicht gespeichert werden!"},
};

// The mean-value window's texts: the header's date and time labels, and its word that the user
// stopped the run.
constexpr Message_Def Mean_Window_Texts[] = {
    {5, "Datum"}, {6, "Zeit"}, {13, "Abbruch durch Anwender!"}};
const QString Mean_Window_Section = QStringLiteral("DXMITTELWERT");

QString Stick_Path(const QString& tail) {
    return USB_Drive + QStringLiteral("\\KORVEL") + tail;
}

// A file of the stick's folder as the system names it.
QString Stick_File(const QString& name) {
    return Native_Path(Stick_Path(QLatin1Char('\\') + name));
}

// The run's CSV file, and where it lies, which the stick's emptying spares. Made at its real place
// (Real_File_Path), so that the file written and the file spared are found by one walk of links.
class Csv_File {
public:
    explicit Csv_File(const QString& name)
        : file_(Lese_CF_Procedure, Chosen_Csv_File::Kind::Run), made_(file_.Open(name)),
          end_(name) {
        if (made_)
            id_ = File_Id_Of(end_);
    }

    void Write_Header(const QString& line) { file_.Write_Header(line); }
    void Write(const QString& line) { file_.Write(line); }
    // True when every line landed on the disk and the file closed cleanly: only then may the
    // stick that holds the only other copy be emptied.
    bool Close() { return file_.Close(); }

    // Whether path leads to the file made: the same file, or its real place as a folder that
    // folds names finds it under any spelling, through any link to one of its folders.
    bool Is(const QString& path) const {
        return made_ && ((id_ && File_Id_Of(path) == id_) || Same_File_Path(path, end_));
    }

private:
    Chosen_Csv_File file_;
    bool made_;
    QString end_; // the chosen name's real place: the file written
    std::optional<File_Id> id_;
};

// What keeps a run from being complete; the stick is only offered for deletion without any.
struct Run_Faults {
    bool station_not_stored = false;
    qint32 bad_records = 0;
    QStringList unreadable;
    QStringList cut_short;
    bool csv_not_written = false;
    bool sensor_unreadable = false; // a column's decimals are a guess
    bool cancelled = false;         // the file dialog
    bool stopped = false;

    bool Any() const {
        return station_not_stored || bad_records > 0 || !unreadable.isEmpty() ||
               !cut_short.isEmpty() || csv_not_written || sensor_unreadable || cancelled || stopped;
    }

    QString Report(const QString& section) const {
        const auto line = [&section](const Message_Def& message) {
            return Crlf + Message_Text(section, message);
        };
        QString report = Message_Text(section, Message(Lese_CF_Messages, 8));
        if (bad_records > 0)
            report += line(Message(Lese_CF_Messages, 9)) + Str(bad_records);
        if (!unreadable.isEmpty())
            report += line(Message(Lese_CF_Messages, 10)) + QLatin1Char(' ') +
                      unreadable.join(QStringLiteral(", "));
        if (!cut_short.isEmpty())
            report += line(Message(Lese_CF_Messages, 11)) + QLatin1Char(' ') +
                      cut_short.join(QStringLiteral(", "));
        if (csv_not_written)
            report += line(Message(Lese_CF_Messages, 12));
        if (station_not_stored)
            report += line(Message(Lese_CF_Messages, 13));
        if (cancelled)
            report += Crlf + Message_Text(Mean_Window_Section, Message(Mean_Window_Texts, 13));
        return report;
    }
};

class Stick_Conversion {
public:
    explicit Stick_Conversion(DXREADUSBSTICK& form)
        : form_(form), format_(Mean_Csv_Format_Of(CSV_Options)) {}

    void Run() {
        Stick_Config_File file;
        const Stick_File_Check check = Read_Stick_File(USB_Drive, file);
        if (check == Stick_File_Check::Invalid_Data) {
            form_.Show_Control("cmdCancel", true);
            form_.Show_Control("cmdOK", true);
        }
        if (check != Stick_File_Check::Ok) {
            form_.Set_Info(Stick_File_Text(check));
            return;
        }
        Take_Over(file);
        // A sensor that is missing has the defaults' decimals; one that could not be read may
        // have others, and the stick holds the only copy at full precision.
        const std::vector<Mean_Column> columns =
            Mean_Columns(station_, Extension_Extremes::Short_Name, [this](const QByteArray& key) {
                const Sensor_Decimals read = Read_Sensor_Decimals(key);
                if (read.status != 0 && read.status != Ttds_Key_Not_Found)
                    faults_.sensor_unreadable = true;
                return read.decimals;
            });
        const QString header = Mean_Csv_Header_Line(
            columns, format_, Message_Text(Mean_Window_Section, Message(Mean_Window_Texts, 5)),
            Message_Text(Mean_Window_Section, Message(Mean_Window_Texts, 6)));
        form_.Set_Info(QString());
        QWidget* label = form_.Control("lblCSVDatei");
        Set_Control_Colours(label, Black, Pale_Yellow);
        Set_Control_Text(label, Workplace_Mean_CSV_Name());

        QStringList names;
        qint32 count = 0;
        Get_File_List(Stick_Path(QStringLiteral("\\*.KMH")), names, count);
        names = names.mid(1, count);
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        if (!names.isEmpty())
            Convert(names, columns, header);
        if (faults_.stopped || !Form_Exists(&form_))
            return;
        if (faults_.Any()) {
            form_.Set_Info(faults_.Report(form_.Section()));
            return;
        }
        if (Show_Message(form_.Section(), Message(Lese_CF_Messages, 7), &form_) == Msg_Result::Yes)
            Empty_Stick();
        form_.Set_Info(QStringLiteral("Fertig!"));
    }

private:
    void Take_Over(const Stick_Config_File& file) {
        station_ = StationRecord{};
        faults_.station_not_stored = Take_Over_Stick_File(file, station_) != 0;
        Current_Station = station_;
        Put_Bytes_Of_Key();
        GetSetArbeitsplatz(1);
    }

    // The key as it is, not through a text conversion: its bytes name the stored station.
    void Put_Bytes_Of_Key() {
        char* name = ArbeitsplatzRecord.Station_Name;
        std::fill(name, name + sizeof ArbeitsplatzRecord.Station_Name, ' ');
        std::copy_n(station_.Stationsname, Station_Key_Size, name);
    }

    void Convert(const QStringList& names, const std::vector<Mean_Column>& columns,
                 const QString& header) {
        // Cancel leaves the stored file as it is: the dialog asked before replacing it.
        QStringList stick_files{Stick_File(QStringLiteral("KORVEL.CFG"))};
        for (const QString& name : names)
            stick_files.append(Stick_File(name));
        const QString target = Get_USB_CSV_FileName(form_, stick_files);
        if (target.isEmpty()) {
            faults_.cancelled = true;
            return;
        }
        csv_ = std::make_unique<Csv_File>(Real_File_Path(target));
        Csv_File& csv = *csv_;
        csv.Write_Header(Mean_Csv_Station_Line_Of_Stick());
        csv.Write_Header(header);
        const auto n = static_cast<qint32>(columns.size());
        for (const QString& name : names) {
            if (!Convert_File(name, n, columns, csv))
                break;
        }
        faults_.csv_not_written = !csv.Close();
    }

    QString Mean_Csv_Station_Line_Of_Stick() const {
        const QString number = QStringLiteral("%1").arg(
            qAbs(static_cast<qint64>(station_.Stationsnummer)), 4, 10, QLatin1Char('0'));
        return Trim_Trailing(Get_Text(station_.Stationsname)) + QStringLiteral("    ") +
               (station_.Stationsnummer < 0 ? QLatin1Char('-') + number : number);
    }

    static QString Trim_Trailing(const QString& text) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' '))
            --end;
        return text.left(end);
    }

    // False when the run must stop: the user closed the window.
    bool Convert_File(const QString& name, qint32 n, const std::vector<Mean_Column>& columns,
                      Csv_File& csv) {
        const QString path = Stick_File(name);
        if (!Chosen_Path_Allowed(path, &form_, Chosen_As::Source)) {
            faults_.unreadable.append(name);
            return true;
        }
        QFile in(path);
        QByteArray bytes;
        if (!in.open(QIODevice::ReadOnly)) {
            Fault_Line(File_Not_Found, Lese_CF_Procedure);
            faults_.unreadable.append(name);
            return true;
        }
        bytes = in.readAll();
        if (in.error() != QFileDevice::NoError || bytes.size() != in.size()) {
            Fault_Line(File_Access_Error, Lese_CF_Procedure);
            faults_.unreadable.append(name);
        }
        in.close();
        const KMH_Reading reading = Read_KMH(bytes, n);
        if (reading.trailing != 0)
            faults_.cut_short.append(name);
        faults_.bad_records += reading.bad;
        bool box_shown = false;
        const QPointer<QWidget> info = form_.Control("txtInfo");
        for (const KMH_Record& record : reading.records) {
            if (record.good) {
                last_good_ = Unix_To_Date(record.time);
                if (record.status != 0)
                    DX_Store_Status(record.status, last_good_,
                                    static_cast<quint16>(station_.Stationsnummer), history_);
                if (info)
                    form_.Set_Info(
                        Format_Date24(last_good_, QStringLiteral("DD.MM.YYYY     HH:NN:SS")));
                csv.Write(
                    Mean_Csv_Data_Line(last_good_, record.values, record.status, columns, format_));
            } else if (!box_shown) {
                // One box per file: a file of another column count fails every record.
                box_shown = true;
                const Message_Def& row = Message(Lese_CF_Messages, 6);
                Msg_Box(Message_Text(form_.Section(), row) + Crlf, Msg_Caption, row.buttons,
                        row.icon, &form_, row.kind);
            }
            if (info && last_good_ != 0)
                form_.Set_Info(Format_Date24(last_good_, QStringLiteral("DD.MM.YYYY    HH:NN:SS")));
            Pump_Messages();
            if (!Form_Exists(&form_) || form_.Stop_Requested()) {
                faults_.stopped = true;
                return false;
            }
        }
        return true;
    }

    // The files of the one folder, then the folder: a subfolder makes the removal fail. The CSV
    // file the run wrote there, under whatever name or spelling, stays, and with it the folder.
    void Empty_Stick() {
        const QString folder = Native_Path(Stick_Path(QString()));
        const QDir dir(folder);
        QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        // A drive whose folder holds a data file or a file this workplace keeps is left whole.
        for (const QString& file : files)
            if (!Chosen_Path_Allowed(dir.filePath(file), &form_, Chosen_As::Target))
                return;
        const qsizetype all = files.size();
        files.removeIf([&](const QString& file) { return csv_ && csv_->Is(dir.filePath(file)); });
        for (const QString& file : files) {
            if (!QFile::remove(dir.filePath(file)))
                Fault_Line(File_Access_Error, Lese_CF_Procedure);
        }
        if (files.size() == all && !QDir().rmdir(folder))
            Fault_Line(File_Access_Error, Lese_CF_Procedure);
    }

    DXREADUSBSTICK& form_;
    Mean_Csv_Format format_;
    StationRecord station_{};
    Run_Faults faults_;
    std::unique_ptr<Csv_File> csv_;
    double last_good_ = 0;
    qint32 history_ = 0;
};

} // namespace

void DX_Lese_CF(DXREADUSBSTICK& form) {
    Stick_Conversion conversion(form);
    Run_With_Fault_Line(Lese_CF_Procedure, [&] { conversion.Run(); });
}

QString Get_USB_CSV_FileName(DXREADUSBSTICK& form, const QStringList& stick_files) {
    const QString folder = QDir::currentPath();
    QString stored = Workplace_Mean_CSV_Name();
    if (stored.isEmpty())
        stored = Default_Mean_CSV_Name;
    const QString chosen =
        Trim_Blanks(File_Dialog({.save = true,
                                 .title = QStringLiteral("KORVEL Data"),
                                 .folder = {},
                                 .file_name = stored,
                                 .filters = {QStringLiteral("KORVEL files (*.CSV)")},
                                 .default_suffix = QStringLiteral("CSV"),
                                 .owner = &form},
                                stick_files));
    if (chosen.isEmpty())
        return QString();
    QDir::setCurrent(folder);
    // A name the workplace record cannot hold whole is used for this run only.
    if (Workplace_Holds_Mean_CSV_Name(chosen)) {
        Put_Text(ArbeitsplatzRecord.Mean_CSV_FileName, chosen);
        GetSetArbeitsplatz(1);
    }
    QWidget* label = form.Control("lblCSVDatei");
    Set_Control_Text(label, chosen);
    label->setVisible(true);
    return chosen;
}
