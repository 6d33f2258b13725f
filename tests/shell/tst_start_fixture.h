#pragma once

// A program start in a folder of its own: KORVEL_HOME and the current directory are a fresh
// temporary folder, App_Info is filled from it, and the main window is made the way the entry
// makes it. Message boxes and help are answered by hooks. The end puts the program-wide state
// back, so that the next start begins like a new process.

#include "forms/form.h"
#include "forms/qt_translation.h"
#include "platform/cp1252.h"
#include "platform/named_mutex.h"
#include "platform/program_state.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"
#include "shell/app_info.h"
#include "shell/dxstart.h"
#include "shell/language_choice.h"
#include "shell/main_menu.h"
#include "shell/menu_commands.h"
#include "shell/start_modes.h"
#include "support/dialog_driver.h"
#include "support/env_var.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

class Start_Home {
public:
    // language: what KORVEL.LNG holds; empty writes no file.
    explicit Start_Home(const QString& language = QStringLiteral("DEUTSCH"))
        : home_env("KORVEL_HOME", home.path()), start_folder(QDir::currentPath()) {
        QDir::setCurrent(home.path());
        if (!language.isEmpty())
            Write(QStringLiteral("KORVEL.LNG"), To_Cp1252(language).leftJustified(32, ' '));
        Init_App_Info();
    }
    ~Start_Home() {
        window.reset();
        End_Run();
        QDir::setCurrent(start_folder);
    }
    Start_Home(const Start_Home&) = delete;
    Start_Home& operator=(const Start_Home&) = delete;

    QString File(const QString& name) const { return home.filePath(name); }

    void Write(const QString& name, const QByteArray& bytes) const {
        if (!Write_File(File(name), bytes))
            qFatal("test file not written");
    }

    // Creates the main window, which runs the start-up; its timers are stopped, so that a test
    // drives them itself.
    DXSTART* Start(const QString& command_line) {
        Command_Line = command_line;
        Init_App_Info();
        window = std::make_unique<DXSTART>(nullptr);
        window->Kill_Timer(Keep_Alive_Timer);
        window->Kill_Timer(Language_Check_Timer);
        return window.get();
    }

    QTemporaryDir home;
    Env_Var home_env;
    Msg_Box_Hook boxes;
    Help_Hook help;
    std::unique_ptr<DXSTART> window;

private:
    // What a process end would release.
    static void End_Run() {
        qint32 op = 1;
        qint32 err = 0;
        Open_Close_TDF(op, err);
        Close_Named_Mutex(TTDS_Mutex);
        TTDS_Mutex = 0;
        TDF_Files = {};
        TTDS_Connection = 0;
        Server_Mode = 0;
        Debug_Mode = 0;
        Master_Mode = 0;
        Language_Change = 0;
        Language_Timer_Id = 0;
        Current_Language.clear();
        Load_Qt_Translation(Current_Language);
        Command_Line.clear();
    }

    QString start_folder;
};
