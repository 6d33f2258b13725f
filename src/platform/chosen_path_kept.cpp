#include "platform/chosen_path_kept.h"

#include "platform/chosen_path_names.h"
#include "platform/data_file_names.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/workplace_files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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

// A hard link is the file under another name.
bool Is_Workplace_File(const QString& path) {
    const std::optional<File_Id> id = File_Id_Of(path);
    if (!id)
        return false;
    for (const Workplace_File& file : Workplace_Files) {
        const QString kept = QDir(Folder_Of(file.folder)).filePath(QLatin1String(file.name));
        if (id == File_Id_Of(Resolve_Case(kept)))
            return true;
    }
    return false;
}

QStringList Kept_Names() {
    QStringList kept;
    for (const char* data : Data_File_Names)
        kept += With_Side_Files(QLatin1String(data));
    for (const Workplace_File& file : Workplace_Files)
        kept.append(QLatin1String(file.name));
    return kept;
}

bool Kept_Name(const QString& name) {
    static const QStringList folded = [] {
        QStringList names;
        for (const QString& kept : Kept_Names())
            names.append(Folded_File_Name(kept));
        return names;
    }();
    return folded.contains(Folded_File_Name(name));
}

// Whether the folder of path answers for the file path leads to under a kept name: a short name
// or a name whose trailing dots the folder drops, which the folder maps to the kept one, or a hard
// link beside the kept file. A hard link may meet the kept file stored in other letters, so the
// folder's entries are listed for one.
bool Same_As_Kept_Beside(const QString& path, const File_Id& id) {
    const QDir folder = QFileInfo(path).dir();
    QStringList names = Kept_Names();
    if (Has_Hard_Links(path)) {
        const QStringList entries = folder.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& entry : entries)
            if (Kept_Name(entry))
                names.append(entry);
    }
    return std::any_of(names.begin(), names.end(), [&](const QString& name) {
        return File_Id_Of(folder.filePath(name)) == id;
    });
}

// Its names are listed, never looked up: whether the folder ignores case is not asked.
bool Holds_Workplace(const QString& folder) {
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    return std::any_of(entries.begin(), entries.end(), [](const QString& entry) {
        return Same_File_Name(entry, QString::fromLatin1(Arbeitsplatz_File)) ||
               Same_File_Name(entry, QString::fromLatin1(Language_Choice_File));
    });
}

bool Kept_Language_File(const QFileInfo& file) {
    if (!Folded_File_Name(file.fileName())
             .endsWith(Folded_File_Name(QString::fromLatin1(Language_File_Ending))))
        return false;
    const std::optional<File_Id> folder = File_Id_Of(file.path());
    return folder && (folder == File_Id_Of(Program_Folder()) || Holds_Workplace(file.path()));
}

} // namespace

bool Names_Kept_File(const QString& path) {
    if (path.isEmpty())
        return false;
    if (Is_Workplace_File(path))
        return true;
    const std::optional<File_Id> id = File_Id_Of(path);
    // The name given, and the one its symbolic links end at, which is the file written.
    QStringList names{path};
    if (const QString end = Link_End(path); end != path)
        names.append(end);
    for (const QString& name : names) {
        const QFileInfo file(name);
        if (Kept_Name(file.fileName()) || Kept_Language_File(file))
            return true;
        if (id && Same_As_Kept_Beside(name, *id))
            return true;
    }
    return false;
}
