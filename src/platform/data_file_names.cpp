/*
 * Builds the list by appending each side-file ending to the given name.
 */
#include "platform/data_file_names.h"

QStringList With_Side_Files(const QString& file) {
    QStringList files{file};
    for (const char* ending : Side_File_Endings)
        files.append(file + QLatin1String(ending));
    return files;
}
