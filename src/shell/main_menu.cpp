/*
 * Builds the main menu from one table and later changes its items by their ids. Create_Main_Menu
 * turns each row into an action that carries its id and passes it to DXSTART_WM_COMMAND when
 * chosen. The later steps find an action again through Main_Window and Main_Menu_Item:
 * Load_Menu_Language replaces the captions, and the Show functions name and enable the items of
 * one mode. Before the window is registered in Main_Window, those steps find nothing and change
 * nothing.
 */
#include "shell/main_menu.h"

#include "forms/form.h"
#include "platform/language_file.h"
#include "platform/program_state.h"
#include "shell/dxstart.h"
#include "shell/menu_commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// A drop-down opens a new menu, an item goes into the latest one, and a command sits directly on
// the bar.
enum class Place { Drop_Down, Item, Command };

// Which mode names and enables a placeholder item.
enum class Mode { None, Power_Switch, Master_Item, Master_Mode };

// One row of the menu. A row with a mode starts as a greyed "---" and gets mode_caption when its
// mode is shown; for the others mode_caption stays null.
struct Menu_Item_Def {
    int id;
    const char* name;
    const char* caption; // German; "---" for a mode item
    const char* key;     // in section "DXMAIN"; nullptr: the same caption in every language
    Mode mode;
    const char* mode_caption = nullptr; // the same in every language
    Place place = Place::Item;          // an item belongs to the drop-down above it
};

// The order of the rows is the order on screen and also decides which drop-down an item falls
// into. Moving a row across a drop-down row therefore moves it to another menu.
constexpr Menu_Item_Def Items[] = {
    {6000, "mnuOnline", "Online", "mnuOnline", Mode::None, nullptr, Place::Drop_Down},
    {6001, "mnuMom", "Momentanwerte", "mnuMom", Mode::None},
    {6002, "mnuMomIP", "Momentanwertversand  UDP", "mnuMomIP", Mode::None},
    {6003, "mnuRoh", "Rohdaten", "mnuRoh", Mode::None},
    {6004, "mnuMittel", "Mittelwerte", "mnuMittel", Mode::None},
    {6005, "mnuLastMW", "Letzter Mittelwert", "mnuLastMW", Mode::None},
    {6006, "mnuUSB", "USB Stick lesen", "mnuUSB", Mode::None},
    {6007, "mnuOnOff", "---", nullptr, Mode::Power_Switch, "Power ON / OFF Test"},
    {6008, "mnuAnzeige", "Anzeige", "mnuAnzeige", Mode::None, nullptr, Place::Drop_Down},
    {6009, "mnuMessdaten", "Messdaten", "mnuMessdaten", Mode::None},
    {6010, "mnuStatusCodes", "---", nullptr, Mode::Master_Mode, "Status-Codes"},
    {6011, "mnuUtil", "Utilities", "nmuUtil", Mode::None, nullptr, Place::Drop_Down},
    {6012, "mnuFR", "KORVEL Factory Reset", "mnuFR", Mode::None},
    {6013, "mnuR", "KORVEL Reboot", "mnuR", Mode::None},
    {6014, "mnuCCF", "KORVEL Clear Memory", "mnuCCF", Mode::None},
    {6015, "mnuCE", "KORVEL Critical Error", "mnuCE", Mode::None},
    {6016, "mnuStationExport", "Station Export", nullptr, Mode::None},
    {6017, "mnuStationImport", "Station Import", nullptr, Mode::None},
    {6018, "mnuSensorExport", "Sensor Export", nullptr, Mode::None},
    {6019, "mnuSensorImport", "Sensor Import", nullptr, Mode::None},
    {6020, "mnuTerminate", "---", nullptr, Mode::Master_Mode, "KORVEL Terminate"},
    {6021, "mnuPowerOn", "---", nullptr, Mode::Power_Switch, "Power ON"},
    {6022, "mnuPowerOff", "---", nullptr, Mode::Power_Switch, "Power OFF"},
    {6023, "mnuSetup", "Einstellungen", "mnuSetup", Mode::None, nullptr, Place::Drop_Down},
    {6024, "mnuWorkstation", "Aktuelle Station", "mnuWorkstation", Mode::None},
    {6025, "mnuTSetup", "KORVEL Konfiguration", "mnuTSetup", Mode::None},
    {6026, "mnuTClock", "KORVEL Uhr", "mnuTClock", Mode::None},
    {6027, "mnuSensor", "Sensor", "mnuSensor", Mode::None},
    {6028, "mnuModem", "Modem", "mnuModem", Mode::None},
    {6029, "mnuCSV", "CSV Format Einstellung", "mnuCSV", Mode::None},
    {6030, "mnuIdentitaet", "---", nullptr, Mode::Master_Mode, "Identität"},
    {6031, "mnuMasterModus", "---", nullptr, Mode::Master_Item, "Master-Modus"},
    {6032, "mnuInfo", "Info", "mnuInfo", Mode::None, nullptr, Place::Command},
    {6033, "mnuSprache", "Sprache", "mnuSprache", Mode::None, nullptr, Place::Command},
    {6034, "mnuHilfe", "Hilfe", "mnuHilfe", Mode::None, nullptr, Place::Command},
    {6035, "mnuEnde", "Exit", "mnuEnde", Mode::None, nullptr, Place::Command},
};
// Checks only the number of rows, not that the ids run without gaps or repeats; with a repeated
// id, Main_Menu_Item would find just one of the two.
static_assert(std::size(Items) == Last_Menu_Item - First_Menu_Item + 1);

const QString Master_Mode_Mark = QStringLiteral("   *** MASTERMODE ***");

void Set_Up(QAction* action, const Menu_Item_Def& item) {
    action->setObjectName(QLatin1String(item.name));
    // The id stored here is what Main_Menu_Item searches for.
    action->setData(item.id);
    // A mode item is greyed until its mode enables it; any item whose window is not registered.
    action->setEnabled(item.mode == Mode::None &&
                       (item.place == Place::Drop_Down || Has_Menu_Command(item.id)));
}

// Once enabled, a mode item stays so for the run; its window must be registered to be chosen.
void Show_Mode_Items(Mode mode) {
    for (const Menu_Item_Def& item : Items) {
        // With Mode::Power_Switch this picks 6007, 6021 and 6022; the last two change from "---"
        // to "Power ON" and "Power OFF".
        if (item.mode != mode)
            continue;
        if (QAction* action = Main_Menu_Item(item.id)) {
            action->setText(QString::fromUtf8(item.mode_caption));
            // The item gets its name in any case, but stays grey when no window is registered for
            // it.
            if (Has_Menu_Command(item.id))
                action->setEnabled(true);
        }
    }
}

} // namespace

QMenuBar* Create_Main_Menu(QWidget* window) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("DXSTART_TOPMENU"));
    bar->setNativeMenuBar(false); // part of the window on every platform
    // Null until the first drop-down row, so the table must not start with an item.
    QMenu* drop_down = nullptr;
    for (const Menu_Item_Def& item : Items) {
        const QString caption = QString::fromUtf8(item.caption);
        QAction* action = nullptr;
        switch (item.place) {
        case Place::Drop_Down:
            drop_down = bar->addMenu(caption);
            action = drop_down->menuAction();
            break;
        case Place::Item:
            action = drop_down->addAction(caption);
            break;
        case Place::Command:
            action = bar->addAction(caption);
            break;
        }
        Set_Up(action, item);
        const int id = item.id;
        // The id is captured by value, as the loop variable is gone when the action fires. With
        // the bar as context object, the connection ends together with the bar.
        QObject::connect(action, &QAction::triggered, bar, [id] { DXSTART_WM_COMMAND(id); });
    }
    return bar;
}

QAction* Main_Menu_Item(int id) {
    if (!Main_Window)
        return nullptr;
    const auto* bar = Main_Window->findChild<QMenuBar*>(QStringLiteral("DXSTART_TOPMENU"));
    if (!bar)
        return nullptr;
    // The search goes through all levels, since items belong to the drop-down menus and only
    // commands belong to the bar itself.
    const QList<QAction*> actions = bar->findChildren<QAction*>();
    // An action without data would read as id 0, so the data is tested for validity first.
    for (QAction* action : actions)
        if (action->data().isValid() && action->data().toInt() == id)
            return action;
    return nullptr;
}

// Rows without a key keep their text. The mode items are among them, so loading a language does
// not overwrite a name that Show_Mode_Items has already set.
void Load_Menu_Language() {
    for (const Menu_Item_Def& item : Items)
        if (item.key)
            if (QAction* action = Main_Menu_Item(item.id))
                action->setText(Read_Caption(Main_Section, QLatin1String(item.key)));
}

void Show_PowerSwitch_Menu() {
    Show_Mode_Items(Mode::Power_Switch);
}

// Leaves master mode before offering the item that leads into it: the flag is cleared and the
// title goes back to the one without the mark. Items that master mode has enabled earlier stay
// enabled.
void Show_mnuMasterModus() {
    Master_Mode = 0;
    if (Main_Window)
        Main_Window->setWindowTitle(Base_Title);
    Show_Mode_Items(Mode::Master_Item);
}

void Show_MasterMode_Menu() {
    // The title is built from Base_Title each time, so repeated calls do not add the mark twice.
    if (Master_Mode == 1 && Main_Window)
        Main_Window->setWindowTitle(Base_Title + Master_Mode_Mark);
    Show_Mode_Items(Mode::Master_Mode);
}
