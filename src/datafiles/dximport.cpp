/*
 * Reads a file of raw, fixed-size records and stores each as a station or sensor definition;
 * Exchange_Mode 1 means stations, another value sensors. The constructor runs the open dialog and
 * leaves the path in Import_FileName, and DXIMPORT_Show drops the window again when no path came
 * back. "Import" leads to Do_Import, which checks the whole file first and then gives one record
 * after another to Import_Record. That looks up the key, refuses or asks where a definition
 * exists, and writes through Store_Definition. Exchange_Mode is read anew at each step, so it must
 * stay the same while the window lives.
 */
#include "datafiles/dximport.h"

#include "datafiles/exchange_file.h"
#include "forms/window_action.h"
#include "link/stop_request.h"
#include "platform/chosen_path.h"
#include "platform/cp1252.h"
#include "platform/language_file.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "shell/menu_commands.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <cstring>

QString Import_FileName;
qint32 DXIMPORT_Busy = 0;

namespace {

constexpr Form_Def DXIMPORT_Form{.form = "DXIMPORT",
                                 .caption = "Import",
                                 .place = {0, 0, 444, 525},
                                 .style = Window_Style::Sizable | Window_Style::Minimize_Box,
                                 .background = System_Button_Face,
                                 .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def DXIMPORT_Controls[] = {
    {1000, "chkSicherheit", Kind::Check_Box, "Import auf lokale HD ohne Überprüfung auf vorhandene Definitionen", {8, 16, 409, 22}},
    {1006, "lblImportDatei", Kind::Label, "Import Datei:", {10, 63, 72, 21}, {.style = Style::No_Key}},
    {1005, "lblFileName", Kind::Label, "", {10, 95, 409, 21}},
    {1003, "cmdImport", Kind::Button, "Import", {319, 120, 101, 30}},
    {1004, "lblDatensaetze", Kind::Label, "Datensätze:", {10, 161, 72, 21}, {.style = Style::Hidden | Style::No_Key}},
    {1002, "txtLog", Kind::Multi_Edit, "", {10, 190, 409, 252}, {.style = Style::Read_Only | Style::Horizontal_Only}},
    {1001, "cmdClose", Kind::Button, "Schließen", {319, 451, 101, 30}},
};
// clang-format on
constexpr int DXIMPORT_Close_Id = 1001;

// The factory refusal and the overwrite question share their keys between the two kinds.
constexpr Message_Def Sensor_Messages[] = {
    {1, "Werkseinstellung!\r\nDer bereits vorhandene Sensor kann nicht überschrieben werden!",
     Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
    {2,
     "Ein Sensor mit diesem Namen ist bereits vorhanden.\r\nWollen Sie den Sensor überschreiben?",
     Msg_Buttons::Yes_No, Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::Yes},
};
constexpr Message_Def DXIMPORT_Messages[] = {
    {1, "Werkseinstellung!\r\nDie bereits vorhandene Station kann nicht überschrieben werden!",
     Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
    {3,
     "Eine Station mit diesem Namen ist bereits vorhanden.\r\nWollen Sie die Station "
     "überschreiben?",
     Msg_Buttons::Yes_No, Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::Yes},
};
// Refusals and failures; 4 and 6 are followed by a number.
constexpr Message_Def File_Messages[] = {
    {4, "Die Datei ist keine gültige Exportdatei!\r\nDatensatz: ", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
    {5, "Die Datei kann nicht gelesen werden!", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
    {6, "Nicht alle Definitionen konnten gespeichert werden!\r\nNicht gespeichert: ",
     Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
};

// What differs between the two kinds apart from the messages. record_size cuts the file into
// records and must be the size of the struct that Store_Definition copies them into.
struct Import_Kind {
    const char* title_key;
    const char* german_title;
    int help_context;
    const char* dialog_title;
    const char* filter;
    const char* suffix;
    qsizetype record_size;
};

constexpr Import_Kind Sensor_Import{
    "Title_SEN", "Import Sensor",     2540, "Sensor import file", "Sensor import files (*.SEN)",
    "SEN",       sizeof(SensorRecord)};
constexpr Import_Kind Station_Import{
    "Title_STAT", "Import Station",     2520, "Station import file", "Station import files (*.STA)",
    "STA",        sizeof(StationRecord)};

const Import_Kind& Import_Kind_Now() {
    return Exchange_Mode == 1 ? Station_Import : Sensor_Import;
}

// The German lines as they stand; a language file's text is followed by CR LF. A number, when
// given, comes last.
Msg_Result Import_Message(QWidget* owner, const Message_Def& message, qint32 number = -1) {
    QString text = Message_Text(QStringLiteral("DXIMPORT"), message);
    if (!Is_German())
        text += Crlf;
    // The default of -1 means no number, while 0 would be shown. Message 4 with number 3 ends in
    // "Datensatz: 3" in German; with a language file's text the 3 stands on a line of its own.
    if (number >= 0)
        text += QString::number(number);
    return Msg_Box({text, Msg_Caption, message.buttons, message.icon,
                    message.default_button.value_or(Default_Button_For(message.buttons)), owner,
                    message.kind});
}

// The stored definition's factory flag, or the find's status when there is none.
struct Found {
    // Starts as a failure: only a lookup that reports 0 counts as found.
    qint32 status = -1;
    bool factory = false;
};

// Looks the key up in the file of the current mode. The record itself is dropped; the status, the
// factory flag and the position in the data file are what Import_Record needs from it.
Found Find_Definition(const QByteArray& key) {
    Found found;
    if (Exchange_Mode == 1) {
        StationRecord station{};
        TDF_Station(TDF_GetEqual, station, key, found.status);
        found.factory = station.Werksdefinition != 0;
    } else {
        SensorRecord sensor{};
        TDF_Sensor(TDF_GetEqual, sensor, key, found.status);
        found.factory = sensor.Werksdefinition != 0;
    }
    return found;
}

// Insert or Update of the whole imported record; the status.
qint32 Store_Definition(qint32 op, const QByteArray& bytes) {
    // The key is not passed separately: it is the start of the record, so the stored record and
    // its key cannot disagree.
    const QByteArray key = bytes.first(Exchange_Key_Size);
    qint32 status = -1;
    if (Exchange_Mode == 1) {
        StationRecord station{};
        // A plain byte copy, as the file holds the struct's own bytes. The record must be at least
        // this long, which holds because Do_Import splits the file by the same size.
        std::memcpy(&station, bytes.constData(), sizeof station);
        TDF_Station(op, station, key, status);
    } else {
        SensorRecord sensor{};
        std::memcpy(&sensor, bytes.constData(), sizeof sensor);
        TDF_Sensor(op, sensor, key, status);
    }
    return status;
}

} // namespace

const Route<DXIMPORT> DXIMPORT::Routes[] = {
    {"cmdImport", Event::Clicked, &DXIMPORT::DXIMPORT_CMDIMPORT_BN_CLICKED},
    {"cmdClose", Event::Close_Clicked, &DXIMPORT::DXIMPORT_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXIMPORT::No_Close},
};

// Build has to come first, since DXIMPORT_WM_CREATE writes to the controls. The open dialog runs
// in here too, so the constructor returns only after the user has chosen or cancelled.
DXIMPORT::DXIMPORT(QWidget* owner) : Form(owner, DXIMPORT_Form) {
    Build(this, DXIMPORT_Controls, Routes);
    Control<QPlainTextEdit>("txtLog")->document()->setDocumentMargin(0);
    Control("chkSicherheit")->setFocus();
    DXIMPORT_WM_CREATE();
}

// The form definition carries no help context, because it depends on the mode: 2520 for stations,
// 2540 for sensors.
int DXIMPORT::Help_Context() const {
    return Import_Kind_Now().help_context;
}

void DXIMPORT::DXIMPORT_WM_CREATE() {
    const Import_Kind& kind = Import_Kind_Now();
    setWindowTitle(Is_German() ? QString::fromUtf8(kind.german_title)
                               : Read_Caption(Section(), QLatin1String(kind.title_key)));
    // Emptied before the dialog: after a cancel File_Chosen would otherwise see the path of the
    // previous import and the window would be shown.
    Import_FileName.clear();
    File_Dialog_Request request;
    request.title = QString::fromLatin1(kind.dialog_title);
    request.filters = {QString::fromLatin1(kind.filter)};
    request.default_suffix = QString::fromLatin1(kind.suffix);
    request.owner = this;
    const QString chosen = File_Dialog(request);
    if (chosen.isEmpty())
        return;
    // Keeps what stands before the first NUL; a path without one stays whole.
    Import_FileName = chosen.section(QChar(u'\0'), 0, 0);
    Control<QLabel>("lblFileName")->setText(Import_FileName);
    Control("cmdImport")->setFocus();
}

QList<QWidget*> DXIMPORT::Action_Inputs() const {
    return Input_Controls(*this, DXIMPORT_Controls, DXIMPORT_Close_Id);
}

void DXIMPORT::DXIMPORT_CMDIMPORT_BN_CLICKED() {
    // A named local, so that it lives until Do_Import has returned. Without ownership the click is
    // dropped before any control is changed.
    const Window_Action action(this, DXIMPORT_Busy, Action_Inputs());
    if (!action.Owns())
        return;
    // The import runs once per opening and reads the check box as it starts: neither takes a
    // click from here on.
    Set_Input_Enabled(Control("cmdImport"), false);
    Set_Input_Enabled(Control("chkSicherheit"), false);
    Do_Import();
}

void DXIMPORT::DXIMPORT_CMDCLOSE_BN_CLICKED() {
    // During the import the loop ends after its current record and the window closes then.
    if (Window_Action::Defer_Close(this))
        return;
    Close_Form(this, 0);
}

// A file that cannot be read or has a bad record ends the import before the first write. From then
// on each record is written on its own, and nothing here takes back earlier ones when a later one
// fails or the user stops.
void DXIMPORT::Do_Import() {
    const bool unchecked = Control<QCheckBox>("chkSicherheit")->isChecked();
    auto* log_box = Control<QPlainTextEdit>("txtLog");
    log_box->clear();

    QFile file(Import_FileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Two cases: the file did not open, or reading broke off, which readAll does not report by
    // itself. The test has to stand before the close, after which isOpen is false.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        Import_Message(this, Message(File_Messages, 5));
        return;
    }
    file.close();
    // The whole file is checked before anything is stored.
    const Exchange_Records split = Split_Exchange_File(bytes, Import_Kind_Now().record_size);
    // 0 means that no record was bad; otherwise it is the record's number, shown behind the
    // message.
    if (split.first_bad != 0) {
        Import_Message(this, Message(File_Messages, 4), split.first_bad);
        return;
    }

    Control("lblDatensaetze")->show();
    log_box->show();
    qint32 not_stored = 0;
    for (const QByteArray& record : split.records) {
        // One line per record, the name as stored with its blanks; appended, not set whole,
        // so that a long file does not grow slower with every line.
        log_box->appendPlainText(From_Cp1252(QByteArrayView(record).first(Exchange_Key_Size)));
        // The name is visible before any question about it.
        Pump_Messages();
        // The messages just handled may have destroyed the window, and then neither its members
        // nor log_box may be touched.
        if (!Form_Exists(this))
            return; // the program is ending
        if (!Import_Record(record, unchecked))
            ++not_stored;
        // Records skipped by a stop are not counted as failures.
        if (Stop_Was_Requested())
            break;
    }
    // Counts failed writes only: with ten records, three declined by the user and two that could
    // not be written, the message says 2.
    if (not_stored > 0)
        Import_Message(this, Message(File_Messages, 6), not_stored);
}

// The order of the tests is the rule. The ticked check box comes before the factory flag, so on a
// local data file it replaces factory definitions too, without a question. Only after that does a
// factory definition refuse, and any other one ask.
bool DXIMPORT::Import_Record(const QByteArray& record, bool unchecked) {
    const Found found = Find_Definition(record.first(Exchange_Key_Size));
    // Each status other than 0 leads to an insert, not just "not found". If the lookup failed for
    // another reason, the insert's own status decides whether the record counts as stored.
    if (found.status != 0)
        return Store_Definition(TDF_Insert, record) == 0;
    // With Server_Mode other than 0 the check box has no effect, and existing definitions go
    // through the refusal or the question.
    if (Server_Mode == 0 && unchecked)
        return Store_Definition(TDF_Update, record) == 0;
    const bool stations = Exchange_Mode == 1;
    if (found.factory) {
        Import_Message(this,
                       stations ? Message(DXIMPORT_Messages, 1) : Message(Sensor_Messages, 1));
        // True although nothing was written: a refusal is no failed write and must not be counted
        // in Do_Import. The same holds for a "No" below.
        return true;
    }
    const Msg_Result answer = Import_Message(this, stations ? Message(DXIMPORT_Messages, 3)
                                                            : Message(Sensor_Messages, 2));
    if (answer != Msg_Result::Yes)
        return true;
    // The update replaces the record the find just positioned on.
    Find_Definition(record.first(Exchange_Key_Size));
    return Store_Definition(TDF_Update, record) == 0;
}

// A close event alone does nothing; the window goes only when a close was kept from the time of
// the import.
void DXIMPORT::No_Close() {
    if (Window_Action::Closing_Kept(this))
        Close_Form(this, 0);
}

qint32 DXIMPORT_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    // The window must be built before the question below can be asked, as its constructor runs the
    // dialog. On a cancel the pointer destroys it unshown.
    auto form = std::make_unique<DXIMPORT>(owner);
    if (!form->File_Chosen())
        return 0;
    return Show_Form(std::move(form));
}
