#pragma once

#include <QChar>
#include <QList>
#include <QString>

// A drive letter and the folder it stands for.
struct Drive {
    QChar letter; // upper case
    QString root;
};

// The drives in letter order: KORVEL_DRIVES ("E=/path;F=/path", malformed entries skipped) when
// set, else the removable mounts, sorted by mount point and lettered from D upwards.
QList<Drive> Drive_Table();

// A path as the data and the user write it ("E:\KORVEL\X.CFG") as a path of this machine: a
// mapped letter becomes its root, backslashes become slashes, and names are matched without
// regard to case. Unchanged on Windows.
QString Native_Path(const QString& path);
