#pragma once

// How a file the user chose is written, on every road. It is written where its symbolic links end,
// and the links stay. Its name may be one of several of the same bytes (a hard link, a short name,
// a name the folder maps), and whoever keeps the file under another name must keep its bytes; and
// others may rely on what the file has besides its bytes. So a new file is made beside it, given
// the old one's owner, group, mode, extended attributes (its access list among them) and file flags
// before its first byte, and takes the name only once it reads them back as the old one has them.
// A file its flags keep from being written (immutable, append-only) is refused. Where the
// folder makes no new file, or the new one cannot have all of it (the user may not give the file
// back to its owner, an attribute cannot be read or set), the old file is written in place, keeping
// all of it, and only where it has no other name; with one, it is refused and every name keeps its
// bytes. Nothing is cut or replaced before the file to be written is open, and it is written
// through that very handle. Where a new file that took the name cannot be opened, the old one takes
// the name back, or where the folder no longer lets it, its bytes; a name left behind is told on
// the debug output.
//
// On Windows a new file always takes the name: it has the access list its folder gives, not the
// old file's, nor its owner, attributes or alternate data streams, and nothing is written in
// place. Other names keep their bytes, and a file the user may not write is refused as it is. A
// whole file takes the name once written; for lines the old name goes before the new file is made,
// and stays gone where that then fails.

#include "platform/service.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

// Opens file, its name set, as the chosen file made empty, with mode (written to). A device or
// pipe, which holds no bytes of its own, is opened as it is. False when nothing could be opened
// (the file is left as it was): no file could be made there, or the file there may not be
// written, or it must be written in place and shares its bytes with another name.
bool Open_Chosen_File(QFile& file, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Writes bytes as the whole chosen file: a new file made beside it takes them and goes to the
// disk, and only then its name, so that a failed write leaves the old file as it was. In place,
// the room for the bytes is taken first where the file system can, then they are written over the
// old ones and the file cut to their length, so that a full disk leaves the old bytes whole. False
// when any of it failed.
bool Save_Chosen_File(const QString& path, const QByteArray& bytes);

// Hands what was written to the system and has it put on the disk, the file and the folder that
// holds its name; false when any of it failed.
bool Sync_Chosen_File(QFile& file);

// Runs in place of the system's flush to the disk while set, so that tests can watch it or make it
// fail.
using Sync_Chosen_File_Hook_Fn = std::function<bool(const QString& path)>;
Service<Sync_Chosen_File_Hook_Fn>& Sync_Chosen_File_Hook();
