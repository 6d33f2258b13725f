/*
 * Works out the program's folder anew on each call, converting separators first so that a closing
 * backslash on Windows gains no second slash.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>

QString Program_Folder() {
    QString folder = qEnvironmentVariable("KORVEL_HOME");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
