#pragma once

// The lines of a CSV file the user chose, written one way on every road: opened as every chosen
// file is (src/platform/chosen_file.h), each line handed to the system whole as soon as it is
// built, in code page 1252 and ended by CR LF, so that the file is the only buffer.

#include <QFile>
#include <QString>

class Chosen_Csv_File {
public:
    // When the lines go to the disk besides at the close: a recording, which stays open while
    // its lines come as they happen, also after its first line (the header) and every 60th
    // line after it.
    enum class Kind { Run, Recording };

    // procedure names the road in the fault lines.
    Chosen_Csv_File(const QString& procedure, Kind kind);
    ~Chosen_Csv_File();
    Chosen_Csv_File(const Chosen_Csv_File&) = delete;
    Chosen_Csv_File& operator=(const Chosen_Csv_File&) = delete;

    // False when the file could not be opened; the road tells the user its own way.
    bool Open(const QString& path);
    // A line that fails makes the file a failed one: it and every later line are refused, each
    // with the road's fault line, so that no line goes missing unseen from a file's middle.
    bool Write(const QString& line);
    // On the disk and closed; true when every line landed there.
    bool Close();

    bool Is_Open() const { return file_.isOpen(); }
    bool Failed() const { return failed_; }

private:
    bool Fail();

    QString procedure_;
    Kind kind_;
    QFile file_;
    qint64 lines_ = 0;
    bool failed_ = false;
};
