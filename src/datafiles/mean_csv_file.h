#pragma once

// The mean-value CSV file a run writes, from the logger or from a stick: opened with the run, and
// one that cannot be opened has failed from the start, with the road's fault line. Its lines go as
// a run's (Chosen_Csv_File::Kind::Run).

#include "platform/chosen_csv_file.h"

#include <QString>

class Mean_Csv_File {
public:
    // procedure names the road in the fault lines.
    Mean_Csv_File(const QString& procedure, const QString& path);

    bool Write(const QString& line);
    // True when every line landed on the disk and the file closed cleanly.
    bool Close();
    bool Failed() const { return file_.Failed(); }

private:
    Chosen_Csv_File file_;
};
