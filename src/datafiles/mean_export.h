#pragma once

// The reading of a period of mean values from an open link into a CSV file, free of windows: the
// caller shows the progress, dispatches messages where asked and says whether the user stopped.

#include "datafiles/mean_columns.h"
#include "datafiles/mean_csv.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

struct KVKommunikationsStruktur;

struct Mean_Export_Request {
    double start = 0; // without seconds, before the adjustment to the interval
    double end = 0;   // with its seconds
    qint32 minutes = 1;
    qint32 station_number = 0;
    std::vector<Mean_Column> columns;
    Mean_Csv_Format format;
    QString station_line;
    QString header_line;
    QString file_name;
};

struct Mean_Export_Hooks {
    std::function<void(double t)> record_taken; // before its line is written
    std::function<void()> pump;                 // dispatch pending messages
    std::function<bool()> aborted;              // the user asked to stop
};

struct Mean_Export_Result {
    qint32 code = 0;    // the logger's code; 4 when the period or the data ended
    qint32 records = 0; // as counted for the result line
    bool aborted = false;
    bool write_failed = false;
};

// A start inside an hour but hour 0, not on the full hour, moves back one interval, so that the
// record that covers it is read too.
double Mean_Export_Start(double start, qint32 minutes);

// Writes lines 1 and 2, then one line per record until the logger's code, the end of the period,
// a stop, a logger that stops answering or the first file error. Only a record identical to the
// one just written is left out.
Mean_Export_Result Run_Mean_Export(KVKommunikationsStruktur& link,
                                   const Mean_Export_Request& request,
                                   const Mean_Export_Hooks& hooks);
