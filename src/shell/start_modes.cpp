/*
 * Derives the start modes from the environment variable ID and from Command_Line, which has to be
 * filled before Read_Start_Modes runs. The modes go into global flags, and marks for them are
 * added to the window title. The marks pile up in Base_Title, so a second call would repeat them.
 */
#include "shell/start_modes.h"

#include "platform/file_helpers.h"
#include "platform/program_state.h"
#include "shell/dxstart.h"

#include <QWidget>

namespace {

const char* const In_House_Token = "QUISTERAL";
const char* const Super_User_Token = "VEZEDAVIR";

// The in-house network folder whose presence means the record server; KORVEL_NETWORK_DIR
// stands in for it elsewhere.
const QString Network_Folder = QStringLiteral("\\\\KORVEL-SRV\\TTDS");

// For example, "/mnt/ttds//" gives "/mnt/ttds", while a lone "/" keeps its one character.
QString In_House_Folder() {
    QString folder = qEnvironmentVariable("KORVEL_NETWORK_DIR");
    if (folder.isEmpty())
        folder = Network_Folder;
    // A trailing separator would test the folder's contents, and an empty folder has none.
    while (folder.size() > 1 &&
           (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

void Append_Mark(QWidget* window, const char* mark) {
    Base_Title += QLatin1String(mark);
    window->setWindowTitle(Base_Title);
}

} // namespace

QString Command_Line;
qint32 No_Splash = 0;

// Finds word anywhere in the command line, whatever the case there; word itself has to be in
// capitals.
bool Has_Switch(const char* word) {
    return Command_Line.toUpper().contains(QLatin1String(word));
}

void Read_Start_Modes(QWidget* window) {
    const QString id = qEnvironmentVariable("ID").toUpper();
    if (id.contains(QLatin1String(In_House_Token))) {
        InHouse_Mode = 1;
        if (id.contains(QLatin1String(Super_User_Token)))
            SuperUser_Mode = 1;
        // The HD switch wins over the network folder, which is then not looked for.
        if (Has_Switch("HD")) {
            Server_Mode = 0;
            Append_Mark(window, " - HD - ");
        } else if (Dir_Exists(In_House_Folder()) == 1) {
            Server_Mode = 1;
            Append_Mark(window, " - LAN - ");
        } else {
            Server_Mode = 0;
            Append_Mark(window, " - HD - ");
        }
        // The super-user mark comes after the HD or LAN mark, as in " - LAN -  - SU - ".
        if (SuperUser_Mode == 1)
            Append_Mark(window, " - SU - ");
    } else {
        Server_Mode = 0;
    }
    if (Has_Switch("LABOR")) {
        Lab_Mode = 1;
        Append_Mark(window, " - LABOR - ");
    }
    if (Has_Switch("EXTDAC")) {
        ExtDAC_Mode = 1;
        Append_Mark(window, " - EXTDAC - ");
    }
    if (Has_Switch("NOSS"))
        No_Splash = 1;
    if (Has_Switch("ALL3075")) {
        PowerSwitch_Mode = 1;
        Append_Mark(window, " - ALL3075 - ");
    }
}
