#pragma once

// How a file the user chose is written, on every road. It is written where its symbolic links end,
// and the links stay. There it is never cut in place while its folder lets a new file be made:
// its name may be one of several of the same bytes (a hard link, a short name, a name the folder
// maps), and whoever keeps the file under another name must keep its bytes. So a new file takes
// the name, with the old one's permission bits and, where the user may set them, its group and
// owner, before its first byte. Only where the folder lets no file be made or dropped is a file
// written in place, and only one that may be written and has no other name there.

#include "platform/service.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

// Opens file, its name set, as the chosen file made empty, with mode (written to). A device or
// pipe, which holds no bytes of its own, is opened as it is. False when nothing could be opened
// (the name is left as it was): no file could be made there, or the file there may not be
// written, or it must be written in place and shares its bytes with another name.
bool Open_Chosen_File(QFile& file, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Writes bytes as the whole chosen file: a new file made beside it takes them and goes to the
// disk, and only then its name, so that a failed write leaves the old file as it was (in place,
// where the folder makes no new file, it is cut first). False when any of it failed.
bool Save_Chosen_File(const QString& path, const QByteArray& bytes);

// Hands what was written to the system and has it put on the disk, the file and the folder that
// holds its name; false when any of it failed.
bool Sync_Chosen_File(QFile& file);

// Runs in place of the system's flush to the disk while set, so that tests can watch it or make it
// fail.
using Sync_Chosen_File_Hook_Fn = std::function<bool(const QString& path)>;
Service<Sync_Chosen_File_Hook_Fn>& Sync_Chosen_File_Hook();
