/*
 * Lets the user pick the interface language and puts the choice into effect by ending the program.
 * Creating the dialog fills its list from the language files in the program folder; Close copies
 * the selected name into Current_Language and has GetSetLanguage store it. Check_Language_Restart,
 * which the main window's timers call, wraps this in a fixed order of dialog, message and exit,
 * and does so only while Language_Change is not 0.
 */
#include "shell/dxsprache.h"

#include "platform/blanks.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/workplace_files.h"
#include "shell/app_info.h"
#include "shell/file_list.h"
#include "shell/language_choice.h"
#include "shell/menu_commands.h"

#include <QComboBox>

#include <algorithm>

namespace {

constexpr Form_Def DXSPRACHE_Form{.form = "DXSPRACHE",
                                  .caption = "Select Language",
                                  .place = {2, 2, 232, 239},
                                  .style = Window_Style::Sizable | Window_Style::Topmost,
                                  .section = ""};

// clang-format off
constexpr Control_Def DXSPRACHE_Controls[] = {
    {1000, "cbLanguage", Kind::Combo, "", {4, 8, 208, 21}},
    {1001, "cmdClose", Kind::Button, "Close", {128, 168, 84, 24}},
};
// clang-format on

// The same in every language: the language file is not read for it.
constexpr Message_Def DXSPRACHE_Messages[] = {
    {1,
     "KORVEL_Zentaro wird beendet!\r\n"
     "Starten Sie das Programm erneut um die Spracheinstellungen zu aktivieren!\r\n"
     "\r\n"
     "\r\n"
     "KORVEL_Zentaro will be terminated.\r\n"
     "Please  restart the program to activate the language settings\"\r\n",
     Msg_Buttons::Ok, Msg_Icon::Information},
};

// Some installers leave their own "UNWISE.INI" beside the program.
const QString Installer_File = QStringLiteral("UNWISE");

// The list is sorted, as the platform sorts it: without regard to case.
bool Before(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

const Route<DXSPRACHE> DXSPRACHE::Routes[] = {
    {"cmdClose", Event::Close_Clicked, &DXSPRACHE::DXSPRACHE_CMDCLOSE_BN_CLICKED},
};

DXSPRACHE::DXSPRACHE(QWidget* owner) : Form(owner, DXSPRACHE_Form) {
    Build(this, DXSPRACHE_Controls, Routes);
    DXSPRACHE_WM_CREATE();
}

void DXSPRACHE::DXSPRACHE_WM_CREATE() {
    // The folder where the start-up looks the stored language up.
    QStringList names;
    qint32 count = 0;
    Get_File_List(App_Info.Program_Folder + QLatin1Char('*') + QLatin1String(Language_File_Ending),
                  names, count);
    // German needs no language file, so it is put in by hand; this also keeps the list from ever
    // being empty.
    QStringList languages{QStringLiteral("DEUTSCH")};
    // Get_File_List stores its results from index 1, so names[0] is no entry and count itself is
    // included.
    for (qint32 i = 1; i <= count; ++i) {
        // "english.ini" becomes "ENGLISH": with upper case, the test against Installer_File holds
        // for any spelling of the file name.
        const QString name =
            names[i].toUpper().remove(QLatin1String(Language_File_Ending), Qt::CaseInsensitive);
        if (name != Installer_File)
            languages.append(name);
    }
    std::stable_sort(languages.begin(), languages.end(), Before);
    auto* list = Control<QComboBox>("cbLanguage");
    list->clear();
    list->addItems(languages);
    // Selects the first name in sorted order, not the stored language.
    list->setCurrentIndex(0);
}

void DXSPRACHE::DXSPRACHE_CMDCLOSE_BN_CLICKED() {
    Current_Language = Trim_Blanks(Control<QComboBox>("cbLanguage")->currentText());
    // Mode 1 writes whatever Current_Language holds, so the selection must be copied there first.
    GetSetLanguage(1);
    Close_Form(this, 0);
}

qint32 DXSPRACHE_Show(QWidget* owner, qint32, qint32) {
    return Show_Form(std::make_unique<DXSPRACHE>(owner));
}

qint32 Check_Language_Restart(Form* window, qint32 timer_id) {
    // Stopped before the dialog opens, or the timer could fire again while it is open and bring up
    // a second one.
    if (window)
        window->Kill_Timer(timer_id);
    if (Language_Change == 0)
        return 0;
    DXSPRACHE_Show(window, 1, 0);
    Show_Message(QString::fromUtf8(DXSPRACHE_Form.section), Message(DXSPRACHE_Messages, 1), window);
    Exit_Program();
    return 0;
}
