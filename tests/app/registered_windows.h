#pragma once

// The windows the program registers, each as the main menu opens it.

#include <QString>
#include <QtTest>

struct Window_Row {
    const char* form;
    int boxes = 0; // message boxes the window shows while it opens
};

// The registered windows; a line per library keeps merges apart.
// clang-format off
constexpr Window_Row Registered_Windows[] = {
    {"DXARBEITSPLATZ"}, {"DXCSV"}, {"DXMASTERMODUS"}, {"DXINFO"},
    {"DXCLEARCF"}, {"DXRESET"}, {"DXRESTART"}, {"DXTERMINATE"}, {"DXCLOCK"}, {"DXCRITICALERROR"},
    {"DXMODEM"}, {"DXIDENTITAET"}, {"DXSTATUSCODE"},
    {"DXCONFIGMSG"},
    {"DXEXPORT"}, {"DXSHOWCSV"}, {"DXMITTELWERT"}, {"DXGETLASTMW"}, {"DXUSBLW", 1},
    {"DXREADUSBSTICK"},
    {"DXSENSOR"},
    {"DXMOMENTAN"}, {"DXROHWERT"}, {"DXIPMOMENTAN"}, {"DXONOFF"},
    {"DXSTATION"},
};
// clang-format on

// A data row for each: the columns "form" and "boxes".
inline void Add_Registered_Window_Rows() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("boxes");
    for (const Window_Row& row : Registered_Windows)
        QTest::newRow(row.form) << QString::fromLatin1(row.form) << row.boxes;
}
