#pragma once

// What the program says about itself: fixed texts, versions and the folder it works in.

#include <QString>
#include <QtGlobal>

#include <array>

struct App_Info_Record {
    QString Company_Name;
    QString File_Description;
    QString Product_Name; // shown by the information window
    QString Copyright;
    QString Program_Folder; // ends in a separator: settings, language, help and local data files
    std::array<qint32, 4> Product_Version{};
    std::array<qint32, 4> File_Version{};
};

extern App_Info_Record App_Info;

void Init_App_Info();
