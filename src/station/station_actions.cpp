/*
 * Carries out the station window's commands: load, save, erase, copy, start a new station, lock
 * and unlock. The button handlers run a worker method through Run_Alone. The worker takes the name
 * from cbStation, or for a save in new mode from txtStationName, collects the pages' edits with
 * Read_Data_DXSTATION and passes the record on to the file, the copy dialog or the display.
 * New_Mode selects the name control in use, and Current_Station supplies the flags that can forbid
 * an erase. A successful store or an erase ends with the station list read again.
 */
#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/window_action.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/flag_guard.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/timeouts.h"
#include "records/named_record.h"
#include "records/record_lists.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "shell/port_choice.h"
#include "station/dxstation.h"
#include "station/dxstationcopy.h"
#include "station/pages/tmallgemein.h"
#include "station/station_globals.h"
#include "station/station_messages.h"
#include "station/station_transfer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <cstring>

namespace {

// Everything but the name is zero, so the record serves both as a search key and as the blank
// start for reading the pages.
StationRecord Named_Record(const QString& name) {
    StationRecord record{};
    Put_Text(record.Stationsname, name);
    return record;
}

// The status starts at -1 and only 0 counts as found, so a lookup that fails for another reason
// also answers false.
bool Stored(const QString& name) {
    StationRecord found = Named_Record(name);
    qint32 status = -1;
    TDF_Station(TDF_GetEqual, found, Key_Of(found), status);
    return status == 0;
}

StationRecord Defaults() {
    StationRecord record{};
    Init_Station(record);
    return record;
}

} // namespace

Msg_Result Show_Station_Box(const Message_Def& message, QWidget* owner) {
    Msg_Box_Request request;
    request.text = Message_Text(Station_Section, message);
    if (!Is_German())
        request.text += Crlf;
    request.caption = Msg_Caption;
    request.buttons = message.buttons;
    // The language-file text of this box comes with the stop icon.
    request.icon = message.number == 3 && !Is_German() ? Msg_Icon::Error : message.icon;
    // A default button named by the message wins over the one derived from its button set.
    request.default_button = message.default_button.value_or(Default_Button_For(message.buttons));
    request.owner = owner;
    request.kind = message.kind;
    return Msg_Box(request);
}

// Looks the key up first and then updates or inserts, so the caller need not know whether the
// station exists. The result is the status of the second call, 0 when the record was stored; a
// failure is reported here, so callers show no message of their own for it.
qint32 Save_Data_DXSTATION(StationRecord& record) {
    DXSTATION* window = Open_Station_Window();
    // Events are handled while this function runs, and the window can go away in them. The guarded
    // pointer then turns null and the later hide is skipped.
    QPointer<QWidget> label = window ? window->Control(QStringLiteral("lblSave")) : nullptr;
    if (label)
        label->show();
    Pump_Messages();
    // The lookup reads into this scratch record; reading into the caller's record would replace
    // the edits about to be stored.
    StationRecord scratch{};
    qint32 status = -1;
    const QByteArray key = Key_Of(record);
    TDF_Station(TDF_GetEqual, scratch, key, status);
    TDF_Station(status == 0 ? TDF_Update : TDF_Insert, record, key, status);
    // A plain Save leaves Current_Station as loaded, but the port it stored is the station's now.
    if (status == 0)
        Station_PC_Port = record.PC_Port;
    else
        Show_Message(Station_Section, Message(DXSTATION_Messages, 18), window);
    Pump_Messages();
    Wait_MSec(500);
    if (label)
        label->hide();
    return status;
}

// Returns 0 with a port chosen and 1 after the notice. Save_Station goes on in both cases, so
// there the box does not stop the store.
qint32 Check_Port_Selected() {
    if (Port_Chosen())
        return 0;
    Msg_Box_Request request;
    request.text = QStringLiteral("Es ist kein Kommunikationsport ausgewählt!");
    request.caption = QString();
    request.owner = Open_Station_Window();
    request.kind = Msg_Kind::Failure;
    Msg_Box(request);
    return 1;
}

void DXSTATION::Enter_New_Mode() {
    New_Mode = 1;
    Control("lblNeu")->show();
    Control("cbStation")->hide();
    Control("txtStationName")->show();
    Set_Input_Enabled(Control("cbStation"), false);
    Set_Input_Enabled(Control("txtStationName"), true);
}

// Undoes Enter_New_Mode control by control: visibility and input state of the two name controls
// change together, so that exactly one of them takes input.
void DXSTATION::Leave_New_Mode() {
    New_Mode = 0;
    Control("lblNeu")->hide();
    Control("cbStation")->show();
    Control("txtStationName")->hide();
    Set_Input_Enabled(Control("cbStation"), true);
    Set_Input_Enabled(Control("txtStationName"), false);
    Set_Input_Focus(Control("cbStation"));
}

// The list read again; select: the name as stored, none when empty. A name that differs in case
// is another station: picking it would let the next Save overwrite that one.
void DXSTATION::Reload_Station_List(const QString& select) {
    QStringList names;
    qint32 count = 0;
    LoadStatArray(names, count);
    auto* stations = Control<QComboBox>("cbStation");
    int found = -1;
    {
        const Fill_Guard filling;
        ShowStatArray_DXSTATION(names, count);
        found = Find_Combo_Name(stations, select, Name_Match::Exact);
    }
    stations->setCurrentIndex(found);
}

void DXSTATION::DXSTATION_CBSTATION_CBN_SELCHANGE() {
    Run_Alone(Action_Inputs(*this), [] { Load_Show_Station(); });
}

void DXSTATION::DXSTATION_CMDSAVE_BN_CLICKED() {
    // The store runs to its end: a close during its waits closes the window after it.
    Run_Alone(Action_Inputs(*this), [this] { Save_Station(); });
}

// Every early return comes before the store, so it leaves the file unchanged and, in new mode, the
// typed name in place.
void DXSTATION::Save_Station() {
    Check_Port_Selected();
    QString name;
    if (New_Mode == 1) {
        auto* edit = Control<QLineEdit>("txtStationName");
        name = Trim_Blanks(edit->text());
        if (name.isEmpty()) {
            Set_Input_Focus(edit);
            return;
        }
        // Save_Data_DXSTATION would update a station already on file, so a new station under a
        // taken name must be refused here or it would replace that one.
        if (Stored(name)) {
            Show_Station_Box(Message(DXSTATION_Messages, 1), this);
            Set_Input_Focus(edit);
            return;
        }
    } else {
        name = Trim_Blanks(Control_Text(Control("cbStation")));
        if (name.isEmpty())
            return;
    }
    // The record holds nothing but the name until the pages are read into it; a failed read
    // therefore must not reach the store.
    StationRecord record = Named_Record(name);
    if (!Read_Data_DXSTATION(record)) {
        Show_Message(Station_Section, Message(DXSTATION_Messages, 18), this);
        return;
    }
    const qint32 status = Save_Data_DXSTATION(record);
    if (New_Mode == 1) {
        auto* edit = Control<QLineEdit>("txtStationName");
        // Nothing was stored: the new station stays as typed for another try, as leaving new
        // mode would leave it without a name to store it under.
        if (status != 0) {
            Set_Input_Focus(edit);
            return;
        }
        edit->clear();
        Leave_New_Mode();
    }
    // The key holds what code page 1252 kept of the typed name.
    Reload_Station_List(Trim_Blanks(Get_Text(record.Stationsname)));
}

void DXSTATION::DXSTATION_CMDERASE_BN_CLICKED() {
    Run_Alone(Action_Inputs(*this), [this] { Erase_Station(); });
}

// In new mode the command only discards the entry and goes back to the list, with no question and
// no file access. Otherwise it asks first and then checks the protection, so a protected station
// is refused even after Yes.
void DXSTATION::Erase_Station() {
    if (New_Mode == 1) {
        StationRecord defaults = Defaults();
        Show_Data_DXSTATION(defaults);
        Leave_New_Mode();
    } else {
        if (Show_Station_Box(Message(DXSTATION_Messages, 2), this) != Msg_Result::Yes)
            return;
        const QString name = Trim_Blanks(Control_Text(Control("cbStation")));
        if (name.isEmpty())
            return;
        if (Current_Station.Schreibschutz != 0) {
            Show_Station_Box(Message(DXSTATION_Messages, 47), this);
            return;
        }
        // Unlike the write protection above, this refusal is lifted by a Master_Mode other than 0.
        if (Current_Station.Werksdefinition != 0 && Master_Mode == 0) {
            Show_Station_Box(Message(DXSTATION_Messages, 31), this);
            return;
        }
        // The record is fetched before the delete, which runs only if the fetch succeeded. A name
        // not on file goes straight on to the reload and the defaults.
        StationRecord found = Named_Record(name);
        qint32 status = -1;
        TDF_Station(TDF_GetEqual, found, Key_Of(found), status);
        if (status == 0)
            TDF_Station(TDF_Delete, found, Key_Of(found), status);
    }
    Reload_Station_List(QString());
    StationRecord defaults = Defaults();
    Show_Data_DXSTATION(defaults);
    Set_Input_Focus(Control("cbStation"));
}

void DXSTATION::DXSTATION_CMDCOPY_BN_CLICKED() {
    Run_Alone(Action_Inputs(*this), [this] { Copy_Station(); });
}

// The copy dialog works on what the pages show, edits included, and not on the stored record: the
// pages are read into Current_Station before it opens. An empty result means that there is no copy
// to select, and the list stays as it is.
void DXSTATION::Copy_Station() {
    if (New_Mode == 1) {
        Show_Station_Box(Message(DXSTATION_Messages, 3), this);
        return;
    }
    const QString name = Trim_Blanks(Control_Text(Control("cbStation")));
    if (name.isEmpty())
        return;
    StationRecord record = Named_Record(name);
    if (!Read_Data_DXSTATION(record)) {
        Show_Message(Station_Section, Message(DXSTATION_Messages, 18), this);
        return;
    }
    Current_Station = record;
    const QString copy = DXSTATIONCOPY_Show(this);
    if (!copy.isEmpty())
        Reload_Station_List(copy);
    // A separate record is shown because the operating-mode rule can write to Current_Station
    // during the show.
    StationRecord shown = Current_Station;
    Show_Data_DXSTATION(shown);
}

void DXSTATION::DXSTATION_CMDNEW_BN_CLICKED() {
    Run_Alone(Action_Inputs(*this), [this] { Toggle_New_Mode(); });
}

// Entering presents the defaults under an empty name; leaving drops them and loads a station
// again, then applies that station's protection.
void DXSTATION::Toggle_New_Mode() {
    if (New_Mode == 0) {
        Enter_New_Mode();
        StationRecord defaults = Defaults();
        Show_Data_DXSTATION(defaults);
        // Nothing is stored yet: the defaults' port is no port the user gave, so neither a port
        // that goes nor a Save without one may fall back to it.
        Station_PC_Port = No_Port;
        Set_Input_Focus(Control("txtStationName"));
    } else {
        Leave_New_Mode();
        Load_Show_Station();
        Apply_Protection(Current_Station);
    }
}

// Changes the protection of the shown record and shows it again; this method itself stores
// nothing. Any answer but Yes, or a failed read of the pages, leaves everything as it was.
void DXSTATION::Change_Protection(bool lock) {
    const Message_Def& question = lock ? Message(Lock_Messages, 48) : Message(Lock_Messages, 47);
    if (Show_Message(Station_Section, question, this) != Msg_Result::Yes)
        return;
    // The pages' edits are read first: the show below would drop them otherwise.
    StationRecord record{};
    // The key is copied as raw bytes, so it stays identical without a pass through text
    // conversion.
    std::memcpy(record.Stationsname, Current_Station.Stationsname, Station_Key_Size);
    if (!Read_Data_DXSTATION(record))
        return;
    record.Schreibschutz = lock ? 1 : 0;
    // Must be set before the show, because Set_Betriebsart_Rule does nothing while this flag is 1:
    // after an unlock the rule can run again, after a lock it holds still.
    Write_Protected = lock ? 1 : 0;
    // Both values are kept across the show and put back, so that a change of the lock leaves the
    // station number state untouched.
    const qint32 loaded = Loaded_Station_Number;
    const qint32 change = Station_Number_Change;
    Show_Data_DXSTATION(record);
    Loaded_Station_Number = loaded;
    Station_Number_Change = change;
}

void DXSTATION::Unlock_Configuration() {
    Run_Alone(Action_Inputs(*this), [this] { Change_Protection(false); });
}

void DXSTATION::Lock_Configuration() {
    Run_Alone(Action_Inputs(*this), [this] { Change_Protection(true); });
}
