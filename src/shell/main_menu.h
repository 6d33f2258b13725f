#pragma once

// The main window's menu bar "DXSTART_TOPMENU": four drop-down menus and four commands, items
// 6000 to 6035 in menu order, German captions built in, and the mode items that start greyed as
// "---" until a mode names and enables them.

#include <QString>

class QAction;
class QMenuBar;
class QWidget;

// The language section of the main window's texts.
inline const QString Main_Section = QStringLiteral("DXMAIN");

constexpr int First_Menu_Item = 6000;
constexpr int Last_Menu_Item = 6035;

// The menu bar of window; every item carries its identifier as data and runs its command
// (DXSTART_WM_COMMAND) when chosen. An item whose window is not registered starts greyed.
QMenuBar* Create_Main_Menu(QWidget* window);

// The item of Main_Window's menu; nullptr when there is none.
QAction* Main_Menu_Item(int id);

// The captions of section "DXMAIN" of Language_File for the items that have a key; a missing key
// shows Missing_Text_Marker. Called once per run, only when the language is not "DEUTSCH".
void Load_Menu_Language();

// Name and enable the mode items: the power-socket items; the master-mode item (this also ends
// master mode); the master-mode items, with the mark in the caption while Master_Mode is 1.
void Show_PowerSwitch_Menu();
void Show_mnuMasterModus();
void Show_MasterMode_Menu();
