#pragma once

// The windows the program registers, each as the main menu opens it, and their closing controls.

#include <QString>
#include <QtTest>

struct Window_Row {
    const char* form;
    int boxes = 0; // message boxes the window shows while it opens
    // Its closing controls, blank-separated. An "Ok" or "Übernehmen" that keeps what was chosen
    // is no Close.
    const char* closing = "";
};

// The registered windows; a line per library keeps merges apart.
// clang-format off
constexpr Window_Row Registered_Windows[] = {
    {"DXARBEITSPLATZ"}, {"DXCSV"}, {"DXMASTERMODUS"}, {"DXINFO", 0, "cmdClose"},
    {"DXCLEARCF", 0, "cmdCancel"}, {"DXRESET", 0, "cmdCancel"}, {"DXRESTART", 0, "cmdCancel"},
    {"DXTERMINATE", 0, "cmdCancel"}, {"DXCLOCK", 0, "cmdClose"},
    {"DXCRITICALERROR", 0, "cmdCancel"},
    {"DXMODEM", 0, "cmdClose"}, {"DXIDENTITAET", 0, "cmdClose"}, {"DXSTATUSCODE", 0, "cmdClose"},
    {"DXCONFIGMSG"},
    {"DXEXPORT", 0, "cmdClose"}, {"DXSHOWCSV", 0, "cmdClose"}, {"DXMITTELWERT", 0, "cmdClose"},
    {"DXGETLASTMW", 0, "cmdClose"}, {"DXUSBLW", 1},
    {"DXREADUSBSTICK", 0, "cmdCancel cmdClose"},
    {"DXSENSOR", 0, "cmdClose"},
    {"DXMOMENTAN", 0, "cmdClose"}, {"DXROHWERT", 0, "cmdClose"}, {"DXIPMOMENTAN", 0, "cmdClose"},
    {"DXONOFF", 0, "cmdClose"},
    {"DXSTATION", 0, "cmdClose"},
};
// clang-format on

// A data row for each: the columns "form" and "boxes".
inline void Add_Registered_Window_Rows() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("boxes");
    for (const Window_Row& row : Registered_Windows)
        QTest::newRow(row.form) << QString::fromLatin1(row.form) << row.boxes;
}
