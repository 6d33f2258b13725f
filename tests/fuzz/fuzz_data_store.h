#pragma once

// A local data store of empty files in a folder of its own, as a program instance opens it, for
// the targets whose readers store what they read.

#include "fuzz_support.h"
#include "platform/dates.h"
#include "platform/named_mutex.h"
#include "platform/program_state.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"
#include "tables/init_global_array.h"

#include <QTemporaryDir>

#include <cstdlib>

#include <unistd.h>

// The folder, which lives as long as the run; the data files are in it.
inline const QTemporaryDir& Open_Fuzz_Data_Store() {
    static QTemporaryDir home(Temp_Template());
    Require(home.isValid());
    Current_Language = QStringLiteral("DEUTSCH");
    Init_Global_Array();
    Init_Unix_Epoch();
    Data_Directory = home.path() + QLatin1Char('/');
    TTDS_Mutex = Create_Named_Mutex(QStringLiteral("TTDS_Mutex_fuzz_%1").arg(getpid()));
    // Closed at the run's end, so that its lock file goes too.
    std::atexit([] { Close_Named_Mutex(TTDS_Mutex); });
    Init_TDF_Table();
    qint32 op = 0;
    qint32 err = -1;
    Open_Close_TDF(op, err);
    Require(err == 0);
    return home;
}
