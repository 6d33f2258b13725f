#pragma once

// The lines of a CSV file the user chose, written one way on every road: opened as every chosen
// file is (src/platform/chosen_file.h), each line handed to the system whole as soon as it is
// built, in code page 1252 and ended by CR LF, so that the file is the only buffer.
//
// The one rule for the header: no data line lands without every header line above it. A header
// line that fails is kept and tried again, in its place, before each next line; a data line that
// comes while one is still kept is lost, with the header's fault line. So a run's file, which
// takes nothing after a failure, holds no data line at all, and a recording's file begins with
// its header as soon as the disk has room for it.

#include <QFile>
#include <QString>
#include <QStringList>

class Chosen_Csv_File {
public:
    // What a file does after a line that failed, and when its lines go to the disk besides at
    // the close. A run's file is one whole: a line lost from its middle would go unseen by its
    // reader, so it takes no further line and its run is reported failed. A recording stays open
    // while its lines come as they happen, takes each next line as it comes (a full disk may
    // have room again), and goes to the disk also after its header and every 60th data line.
    enum class Kind { Run, Recording };

    // procedure names the road in the fault lines.
    Chosen_Csv_File(const QString& procedure, Kind kind);
    ~Chosen_Csv_File();
    Chosen_Csv_File(const Chosen_Csv_File&) = delete;
    Chosen_Csv_File& operator=(const Chosen_Csv_File&) = delete;

    // False, with the road's fault line, when the file could not be opened; the road tells the
    // user its own way, and the file takes no line.
    bool Open(const QString& path);
    // A line of the header, given before the first data line; true when it landed now.
    bool Write_Header(const QString& line);
    // A data line; true when it landed. The one rule for a line that fails: it is taken back
    // whole, so that the file holds whole lines only, and told with the road's fault line; then
    // the kind decides (above). A line that cannot be taken back ends the file's lines.
    bool Write(const QString& line);
    // On the disk and closed; true when every line landed there. A header still kept is tried
    // once more, so that a recording stopped before its first data line holds its header.
    bool Close();

    bool Is_Open() const { return file_.isOpen(); }
    // Whether a line was lost, or the file was never opened.
    bool Failed() const { return failed_; }

private:
    bool Takes_Lines() const;
    bool Land_Header();
    bool Land(const QString& line);
    bool Sync();
    bool Fail();

    QString procedure_;
    Kind kind_;
    QFile file_;
    QStringList header_kept_; // header lines not on the file yet, in their order
    qint64 data_lines_ = 0;
    bool failed_ = false;
    bool cut_ = false; // a line failed that could not be taken back
};
