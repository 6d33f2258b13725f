/*
 * Opens the run's CSV file in the constructor, which can only report a failure, and passes lines
 * and the close straight through.
 */
#include "datafiles/mean_csv_file.h"

#include "platform/debug_output.h"

Mean_Csv_File::Mean_Csv_File(const QString& procedure, const QString& path)
    : file_(procedure, Chosen_Csv_File::Kind::Run) {
    if (!file_.Open(path))
        Fault_Line(File_Access_Error, procedure);
}

bool Mean_Csv_File::Write(const QString& line) {
    return file_.Write(line);
}

bool Mean_Csv_File::Close() {
    return file_.Close();
}
