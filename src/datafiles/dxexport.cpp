/*
 * Lists the stored stations or sensors with a tick box each and writes the ticked records into one
 * file the user chooses. Exchange_Mode picks the kind, 1 for stations and any other value for
 * sensors; it is read anew for the title, the list, the dialog and each record, so it must stay
 * the same while the window is open. Each list item carries its tick and its stored key, and the
 * export reads the record again by that key. Ticks change through an event filter on the list,
 * which the button for all rows uses too.
 */
#include "datafiles/dxexport.h"

#include "datafiles/tick_list.h"
#include "platform/blanks.h"
#include "platform/chosen_file.h"
#include "platform/chosen_path.h"
#include "platform/language_file.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/record_lists.h"
#include "records/tdf_access.h"
#include "records/tdf_dispatch.h"
#include "records/tdf_files.h"
#include "shell/menu_commands.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include <optional>

namespace {

constexpr Form_Def DXEXPORT_Form{.form = "DXEXPORT",
                                 .caption = "Export ",
                                 .place = {0, 0, 378, 462},
                                 .style = Window_Style::Sizable | Window_Style::Minimize_Box,
                                 .background = System_Button_Face,
                                 .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def DXEXPORT_Controls[] = {
    {1000, "cmdExport", Kind::Button, "Export", {135, 392, 85, 25}},
    {1001, "cmdClose", Kind::Button, "Schließen", {269, 392, 85, 25}},
    {1002, "cmdAll", Kind::Button, "Alle / Keine", {8, 392, 85, 25}},
    {1003, "lstExport", Kind::List_Box, "", {8, 8, 346, 379}, {.look = Window_Text_On_Window}},
};
// clang-format on

// Beside the tick value: the stored key, which may begin with a blank.
constexpr int Key_Role = Tick_Role + 1;

// Always German, whatever the language.
const QString Export_Done = QStringLiteral("Der Export wurde erfolgreich durchgeführt!");
const QString Export_Failed = QStringLiteral("Der Export konnte nicht durchgeführt werden!\r\n");

// What differs between the two exports apart from the records: window title, help page and the
// file dialog's texts. german_title is read as UTF-8 and may hold umlauts; the dialog's texts are
// read as Latin-1.
struct Export_Kind {
    const char* title_key;
    const char* german_title;
    int help_context;
    const char* dialog_title;
    const char* proposed_file;
    const char* filter;
    const char* suffix;
};

constexpr Export_Kind Sensor_Export{"Title_SEN",  "Export Sensor",
                                    2530,         "Sensor export file",
                                    "SENSOR.SEN", "Sensor export files (*.SEN)",
                                    "SEN"};
constexpr Export_Kind Station_Export{"Title_STAT",  "Export Station",
                                     2510,          "Station export file",
                                     "STATION.STA", "Station export files (*.STA)",
                                     "STA"};

const Export_Kind& Export_Kind_Now() {
    return Exchange_Mode == 1 ? Station_Export : Sensor_Export;
}

// The stored record under key: empty when the data file has none, nothing when the data store
// failed to answer.
std::optional<QByteArray> Stored_Record(const QByteArray& key) {
    // Starts at a value other than 0, so that a call leaving it untouched would not pass for a
    // found record.
    qint32 status = -1;
    QByteArray record;
    if (Exchange_Mode == 1) {
        // The exported bytes are the record's memory image, so a change to the layout of
        // StationRecord or SensorRecord changes the export file as well.
        StationRecord station{};
        TDF_Station(TDF_GetEqual, station, key, status);
        if (status == 0)
            record = QByteArray(reinterpret_cast<const char*>(&station), sizeof station);
    } else {
        SensorRecord sensor{};
        TDF_Sensor(TDF_GetEqual, sensor, key, status);
        if (status == 0)
            record = QByteArray(reinterpret_cast<const char*>(&sensor), sizeof sensor);
    }
    // A quiet status other than 0 leaves record empty, and the export then adds nothing for it; a
    // status that is not quiet gives nullopt, which ends the export.
    if (!TDF_Is_Quiet_Status(status))
        return std::nullopt;
    return record;
}

} // namespace

const Route<DXEXPORT> DXEXPORT::Routes[] = {
    {"cmdExport", Event::Clicked, &DXEXPORT::DXEXPORT_CMDEXPORT_BN_CLICKED},
    {"cmdClose", Event::Close_Clicked, &DXEXPORT::DXEXPORT_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXEXPORT::No_Close},
    {"cmdAll", Event::Clicked, &DXEXPORT::DXEXPORT_CMDALL_BN_CLICKED},
};

// Build comes first because List() and Control() look up the controls it makes; the list is
// prepared for ticks before DXEXPORT_WM_CREATE fills it.
DXEXPORT::DXEXPORT(QWidget* owner) : Form(owner, DXEXPORT_Form) {
    Build(this, DXEXPORT_Controls, Routes);
    Make_Tick_List(List());
    // Qt delivers an item view's mouse events to its viewport and its key events to the view
    // itself, so the filter sits on both.
    List()->installEventFilter(this);
    List()->viewport()->installEventFilter(this);
    DXEXPORT_WM_CREATE();
    Control("cmdExport")->setFocus();
}

QListWidget* DXEXPORT::List() const {
    return Control<QListWidget>(QStringLiteral("lstExport"));
}

int DXEXPORT::Help_Context() const {
    return Export_Kind_Now().help_context;
}

void DXEXPORT::DXEXPORT_WM_CREATE() {
    const Export_Kind& kind = Export_Kind_Now();
    setWindowTitle(Is_German() ? QString::fromUtf8(kind.german_title)
                               : Read_Caption(Section(), QLatin1String(kind.title_key)));
    QListWidget* list = List();
    list->clear();
    const QList<Definition_Key> definitions = Exchange_Mode == 1 ? LoadStatKeys() : LoadSenKeys();
    for (const Definition_Key& definition : definitions) {
        // The item shows the name only; the key goes into its own role, as the export needs its
        // exact bytes to find the record.
        auto* item = new QListWidgetItem(definition.name, list);
        item->setData(Tick_Role, 0);
        item->setData(Key_Role, definition.key);
    }
    list->setCurrentRow(-1);
}

bool DXEXPORT::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* list = List();
    if (list && (watched == list || watched == list->viewport()))
        return DXEXPORT_LIST_CLICK(event);
    return Form::eventFilter(watched, event);
}

// Toggles ticks beside the list's own handling: it returns false on every path, so the list still
// gets the event and moves its selection as usual. toggled_by_press_ holds the item whose tick the
// last press changed, until a release or double-click clears it.
bool DXEXPORT::DXEXPORT_LIST_CLICK(QEvent* event) {
    QListWidget* list = List();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a plain left press can tick; one with Ctrl, Shift or a second button held is left
        // to the list.
        if (mouse->button() != Qt::LeftButton || mouse->buttons() != Qt::LeftButton ||
            mouse->modifiers() != Qt::NoModifier)
            break;
        const QPoint at = mouse->position().toPoint();
        QListWidgetItem* item = list->itemAt(at);
        if (!item)
            break;
        const QRect place = list->visualItemRect(item);
        // Measured from the item's left edge, so the box is still hit when the list is scrolled
        // sideways: with the edge at -10, a press at 5 gives x = 15. Tick_Box_Left itself counts
        // as inside, Tick_Box_Right does not.
        const int x = at.x() - place.left();
        if (x >= Tick_Box_Left && x < Tick_Box_Right) {
            Toggle_Tick(item);
            // repaint draws at once, where update would wait for the event loop.
            list->viewport()->repaint(place);
            toggled_by_press_ = item;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        // The platform delivers the second press of a double-click as a press too, right before
        // this: that press does not toggle.
        if (toggled_by_press_) {
            // Takes back the second press's toggle. An unticked item is ticked by the first press,
            // unticked by the second and ticked again here, so a double-click counts as one click.
            Toggle_Tick(toggled_by_press_);
            list->viewport()->repaint(list->visualItemRect(toggled_by_press_));
        }
        toggled_by_press_ = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        toggled_by_press_ = nullptr;
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Needs a current row; without one the key changes no tick.
        if (key->key() == Qt::Key_Space && list->currentItem()) {
            Toggle_Tick(list->currentItem());
            list->viewport()->repaint(list->visualItemRect(list->currentItem()));
        }
        break;
    }
    default:
        break;
    }
    return false;
}

// Sends the list a space key for each row, so ticks are flipped, not set: from none ticked it goes
// to all, from all to none. The row is made current first because the key handler toggles the
// current item.
void DXEXPORT::DXEXPORT_CMDALL_BN_CLICKED() {
    QListWidget* list = List();
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(list, &space);
    }
}

QString DXEXPORT::Get_Export_FileName() {
    const QString before = QDir::currentPath();
    const Export_Kind& kind = Export_Kind_Now();
    File_Dialog_Request request;
    request.save = true;
    request.title = QString::fromLatin1(kind.dialog_title);
    request.folder = before;
    request.file_name = QString::fromLatin1(kind.proposed_file);
    request.filters = {QString::fromLatin1(kind.filter)};
    request.default_suffix = QString::fromLatin1(kind.suffix);
    request.owner = this;
    const QString chosen = File_Dialog(request);
    if (chosen.isEmpty())
        return {};
    // Puts back the folder noted before the dialog, so that a change of the current folder made
    // while choosing does not outlast it.
    QDir::setCurrent(before);
    // A name of blanks alone becomes empty only here, and the caller then treats it like a
    // cancelled dialog.
    return Trim_Blanks(chosen);
}

// Gathers the ticked records in memory in list order and saves them in one go. With rows 0 and 2
// ticked, the file holds the record of row 0 directly followed by that of row 2, with no header or
// separator.
void DXEXPORT::DXEXPORT_CMDEXPORT_BN_CLICKED() {
    QListWidget* list = List();
    if (list->count() == 0)
        return;
    const QString path = Get_Export_FileName();
    if (path.isEmpty())
        return;
    // A chosen file is replaced only once the new one is whole: a failed export leaves an
    // existing file as it was.
    QByteArray bytes;
    bool written = true;
    for (int row = 0; written && row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (Tick_Value(item) == 0)
            continue;
        // A definition gone meanwhile is left out; one the data store failed to read is not.
        const std::optional<QByteArray> record = Stored_Record(item->data(Key_Role).toByteArray());
        // The first record the data store fails to give ends the loop; Save_Chosen_File is then
        // not called and the failure box appears.
        written = bool(record);
        if (record)
            bytes += *record;
    }
    if (written && Save_Chosen_File(path, bytes)) {
        Msg_Box({.text = Export_Done,
                 .caption = Msg_Caption,
                 .buttons = Msg_Buttons::Ok,
                 .icon = Msg_Icon::Information,
                 .owner = this});
    } else {
        Msg_Box({.text = Export_Failed,
                 .caption = Msg_Caption,
                 .buttons = Msg_Buttons::Ok,
                 .icon = Msg_Icon::Error,
                 .owner = this,
                 .kind = Msg_Kind::Failure});
    }
}

void DXEXPORT::DXEXPORT_CMDCLOSE_BN_CLICKED() {
    Close_Form(this, 0);
}

// Bound to the form's Close event in Routes and does nothing there; Close_Form is called by the
// cmdClose handler.
void DXEXPORT::No_Close() {}

// Both numbers are ignored; they are there so that the function fits the window registry's table.
// Show_Form takes over ownership of the new form.
qint32 DXEXPORT_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXEXPORT>(owner));
}
