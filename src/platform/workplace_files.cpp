/*
 * Tells whether a path leads to one of the files the program keeps for a workplace, by the file's
 * identity first and by folder and name second. The current directory is looked up at each call,
 * so the answer can change with it.
 */
#include "platform/workplace_files.h"

#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/ttds/ttds_session.h"

#include <QDir>
#include <QFileInfo>

namespace {

enum class Kept_In { Program_Folder, Current_Directory };

struct Workplace_File {
    const char* name;
    Kept_In folder;
};

constexpr Workplace_File Workplace_Files[] = {
    {Arbeitsplatz_File, Kept_In::Program_Folder},
    {Language_Choice_File, Kept_In::Program_Folder},
    {CSV_Options_File, Kept_In::Current_Directory},
    {Status_History_File, Kept_In::Current_Directory},
    {Status_History_Trim_File, Kept_In::Current_Directory},
};

QString Folder_Of(Kept_In folder) {
    return folder == Kept_In::Program_Folder ? Program_Folder() : QDir::currentPath();
}

} // namespace

bool Names_Workplace_File(const QString& path) {
    if (path.isEmpty())
        return false;
    // A hard link is the file under another name.
    const std::optional<Ttds_File_Id> id = Ttds_Id_Of(path);
    const QFileInfo end(Link_End(path));
    const std::optional<Ttds_File_Id> folder = Ttds_Id_Of(end.path());
    for (const Workplace_File& file : Workplace_Files) {
        const QString kept_in = Folder_Of(file.folder);
        const QString name = QLatin1String(file.name);
        // Two empty ids would compare equal, so id has to hold a value first.
        if (id && id == Ttds_Id_Of(Resolve_Case(QDir(kept_in).filePath(name))))
            return true;
        // Needs no id of the file itself: korvel.wrk in the program folder counts as KORVEL.WRK.
        if (folder && folder == Ttds_Id_Of(kept_in) &&
            end.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    // Language files are told by their ending alone, so they have no row in the table.
    return folder && folder == Ttds_Id_Of(Program_Folder()) &&
           end.fileName().endsWith(QLatin1String(Language_File_Ending), Qt::CaseInsensitive);
}
