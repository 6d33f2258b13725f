#pragma once

// How a file the user chose is written: never cut in place. Its name may be one of several of the
// same bytes (a hard link, a short name, a name the folder maps), and whoever keeps the file under
// another name must keep its bytes; so the chosen name is dropped and a new, empty file made under
// it, which the caller then fills.

#include "platform/service.h"

#include <QFile>
#include <QString>
#include <functional>

// Opens file, its name set, as a new empty file under that name with mode (written to). A file or
// symbolic link of that name loses only the name; a device or pipe, which holds no bytes of its
// own, is opened as it is. False when no new file could be made there, or the file there may not
// be written (the name is left as the system left it).
bool Open_Chosen_File(QFile& file, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Hands what was written to the system and has it put on the disk, the file and the folder that
// holds its name; false when any of it failed.
bool Sync_Chosen_File(QFile& file);

// Runs in place of the system's flush to the disk while set, so that tests can watch it or make it
// fail.
using Sync_Chosen_File_Hook_Fn = std::function<bool(const QString& path)>;
Service<Sync_Chosen_File_Hook_Fn>& Sync_Chosen_File_Hook();
