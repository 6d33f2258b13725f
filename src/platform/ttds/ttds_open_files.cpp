// Which paths lead to an open data file: Ttds_Names_Open_File.
#include "platform/chosen_path_names.h"
#include "platform/data_file_names.h"
#include "platform/paths.h"
#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_session.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// An open file as a path may meet it: by id, or beside it by folder and name.
struct Open_File {
    std::vector<File_Id> ids; // as opened, as its name leads now, and its side files'
    std::optional<File_Id> folder;
    QString name;
};

std::vector<Open_File> Open_Local_Files() {
    std::vector<Open_File> open;
    for (const auto& [handle, file] : Ttds_Files()) {
        if (file->backend != Ttds_Backend::Local || file->path.isEmpty())
            continue;
        // SQLite names its side files after the file its path leads to.
        const QFileInfo real(Link_End(file->path));
        Open_File entry{{}, File_Id_Of(real.path()), real.fileName()};
        if (file->id)
            entry.ids.push_back(*file->id);
        for (const QString& side : With_Side_Files(real.filePath()))
            if (const std::optional<File_Id> id = File_Id_Of(side))
                entry.ids.push_back(*id);
        open.push_back(std::move(entry));
    }
    return open;
}

} // namespace

bool Ttds_Names_Open_File(const QString& path) {
    if (path.isEmpty())
        return false;
    const std::vector<Open_File> open = Open_Local_Files();
    if (const std::optional<File_Id> id = File_Id_Of(path)) {
        for (const Open_File& file : open)
            if (std::find(file.ids.begin(), file.ids.end(), *id) != file.ids.end())
                return true;
    }
    // By folder and name too, as the strictest folder compares names: SQLite finds the file beside
    // the data file once it is made, and a disk that ignores case may give each spelling of a name
    // an inode of its own.
    const QFileInfo end(Link_End(path));
    const std::optional<File_Id> folder = File_Id_Of(end.path());
    if (!folder)
        return false;
    for (const Open_File& file : open) {
        if (file.folder != folder)
            continue;
        for (const QString& side : With_Side_Files(file.name))
            if (Same_File_Name(end.fileName(), side))
                return true;
    }
    return false;
}
