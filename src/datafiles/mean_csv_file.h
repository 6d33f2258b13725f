#pragma once

// The mean-value CSV file a run writes, from the logger or from a stick: opened with the run, and
// one that cannot be opened has failed from the start, with the road's fault line. A file that
// failed takes no further line, so that it says so once.

#include "platform/chosen_csv_file.h"

#include <QString>

class Mean_Csv_File {
public:
    // procedure names the road in the fault lines.
    Mean_Csv_File(const QString& procedure, const QString& path);

    bool Write(const QString& line);
    // True when every line landed on the disk and the file closed cleanly.
    bool Close();
    bool Failed() const { return !opened_ || file_.Failed(); }

private:
    Chosen_Csv_File file_;
    bool opened_ = false;
};
