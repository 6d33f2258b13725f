/*
 * Opens and closes the data files in TDF_Files and brings them back after a lost server
 * connection. Open_Close_TDF works under a named mutex and lets op choose between Open_All and
 * Close_All. TTDS_Reconnect calls it in a loop and reads from the changed op whether another
 * attempt makes sense. The connection, the file handles and TTDS_Quiet are global state shared by
 * these steps.
 */
#include "records/tdf_open.h"

#include "platform/debug_output.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/timeouts.h"
#include "platform/ttds/ttds.h"
#include "records/tdf_files.h"

namespace {

constexpr int Open_Wait_MSec = 500;
constexpr int Open_Order[] = {TDF_Station_Entry, TDF_Sensor_Entry, TDF_Modem_Entry};
constexpr qint32 Connect_Failed = 98;
constexpr qint32 Open_Failed = 99;

const QString Application_Name = QStringLiteral("KORVEL_Cmd");
const QString Server_Login = QStringLiteral("QMVX"); // user name and password alike
const QString No_Caption;                            // empty: the box takes the platform's caption

void Open_All(qint32& op, qint32& err) {
    if (Server_Mode == 1) {
        TTDS_Connection = ttds_Connect(Server_Address, Server_Port, Application_Name, Server_Login,
                                       Server_Login, 0);
        if (TTDS_Connection < 1) {
            if (TTDS_Quiet != 1)
                Msg_Box(ttds_ErrorMessage(TTDS_Connection), No_Caption, Msg_Buttons::Ok,
                        Msg_Icon::None, nullptr, Msg_Kind::Failure);
            err = 1;
            op = Connect_Failed;
            return;
        }
    } else {
        TTDS_Connection = 0;
    }
    for (const int index : Open_Order) {
        TDF_File& entry = TDF_Files[static_cast<std::size_t>(index)];
        entry.File_Handle = ttds_Open(TTDS_Connection, entry.File_Name, 1);
        // The first file that fails ends the loop and leaves those before it open; TTDS_Reconnect
        // closes them with op 1.
        if (entry.File_Handle <= 0) {
            err = 1;
            Msg_Box(QStringLiteral("Dateien können nicht geöffnet werden!"), No_Caption,
                    Msg_Buttons::Ok, Msg_Icon::None, nullptr, Msg_Kind::Failure);
            op = Open_Failed;
            return;
        }
    }
}

void Close_All() {
    ttds_CloseAll(TTDS_Connection);
    if (Server_Mode == 1)
        ttds_Disconnect(TTDS_Connection);
}

void Drop_Connection() {
    ttds_CloseAll(TTDS_Connection);
    ttds_Disconnect(TTDS_Connection);
}

} // namespace

void Open_Close_TDF(qint32& op, qint32& err) {
    err = 0;
    // A failed wait counts as a time-out: at Exit the mutex handle is closed first, and the
    // files must close all the same.
    const bool locked = Wait_Named_Mutex(TTDS_Mutex, Open_Wait_MSec) != Mutex_Wait::Failed;
    if (op == 0)
        Open_All(op, err);
    else
        Close_All();
    if (locked)
        Release_Named_Mutex(TTDS_Mutex);
}

void TTDS_Reconnect() {
    Drop_Connection();
    TTDS_Connection = 0;
    TimeOutRec limit;
    limit.Seconds = TDF_Waits.Reconnect_Limit_Sec;
    TimeOut_Start(limit);
    Debug_Output(QStringLiteral("z.Z keine Verbindung zum Server.  Bitte warten!"));
    Pump_Messages();
    bool connected = false;
    // The limit is tested only before the pause: with a limit of 60 and a pause of 10 seconds, a
    // round begun at second 59 still tries at about 69.
    while (!TimeOut_Expired(limit)) {
        Wait_Sec(TDF_Waits.Reconnect_Pause_Sec);
        Init_TDF_Table();
        // Keeps Open_All from showing a box for each failed connect; a file that does not open
        // still shows one.
        TTDS_Quiet = 1;
        // Fresh in each round: a failed open leaves 98 or 99 in op, and anything but 0 would close
        // instead.
        qint32 op = 0;
        qint32 err = 0;
        Open_Close_TDF(op, err);
        if (err == 0) {
            TTDS_Quiet = 0;
            connected = true;
            break;
        }
        // The server answered but a file did not open, which ends the attempts; a failed connect
        // (98) goes round again.
        if (op == Open_Failed) {
            qint32 close = 1;
            Open_Close_TDF(close, err);
            Drop_Connection();
            break;
        }
    }
    if (!connected)
        Msg_Box(QStringLiteral("Keine Verbindung möglich! Programm bitte abbrechen!"), No_Caption,
                Msg_Buttons::Ok, Msg_Icon::None, nullptr, Msg_Kind::Failure);
}
