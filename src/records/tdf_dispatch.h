#pragma once

#include "records/tdf_files.h"

#include <QByteArray>

#include <span>

// Runs one operation code on a data file with its retries and writes the data-store trace.
// Only the access operations call it, while they hold TTDS_Mutex. It never touches more of the
// record than the entry's record length, nor more than the buffer holds.
void TTDS_Dispatch(qint32 op, TDF_File& entry, std::span<char> record, const QByteArray& key,
                   qint32& status);

bool TDF_Is_Quiet_Status(qint32 status); // 0, 4 and 9: no trace, no error line

// After a reconnect: the files' current records are gone with the old handles; an Update or
// Delete first finds its record again.
void TDF_Files_Reopened();
