#pragma once

// Services that code below the windows calls and that the program fills at start with the real
// widgets. Tests put their own hooks in with Scoped_Service.

#include "platform/service.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// ---- Message boxes ----------------------------------------------------------------------------

enum class Msg_Buttons { Ok, Ok_Cancel, Yes_No, Yes_No_Cancel, Retry_Cancel };
enum class Msg_Icon { None, Information, Warning, Error, Question };
// Values as the platform's box returns them.
enum class Msg_Result { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

inline const QString Msg_Caption = QStringLiteral("KORVEL_Cmd");

// What a box tells, said where it is asked for: a failure shows even after the user's Close,
// which answers any other box unshown (Box_Gate_Fn).
enum class Msg_Kind { Plain, Failure };

struct Msg_Box_Request {
    QString text;    // raw, CR LF kept
    QString caption; // empty: the platform's default caption
    Msg_Buttons buttons = Msg_Buttons::Ok;
    Msg_Icon icon = Msg_Icon::None;
    Msg_Result default_button = Msg_Result::Ok;
    QWidget* owner = nullptr;
    Msg_Kind kind = Msg_Kind::Plain;
};

// The default button is No for questions, Cancel where offered, else the first button.
Msg_Result Default_Button_For(Msg_Buttons buttons);

// Shows a box and returns the answer. The user's input that came before it reaches its windows
// first, and once the user has closed the box's window (or the innermost running action's, for a
// box without owner) the box answers unshown, a question with No or Cancel, unless its call says
// with Msg_Kind::Failure that it tells a failure, which always shows.
Msg_Result Msg_Box(const QString& text, const QString& caption = Msg_Caption,
                   Msg_Buttons buttons = Msg_Buttons::Ok, Msg_Icon icon = Msg_Icon::None,
                   QWidget* owner = nullptr, Msg_Kind kind = Msg_Kind::Plain);
Msg_Result Msg_Box(const Msg_Box_Request& request);

using Msg_Box_Fn = std::function<Msg_Result(const Msg_Box_Request&)>;
Service<Msg_Box_Fn>& Msg_Box_Service();
// Installs service and returns the one it replaced.
Msg_Box_Fn Set_Msg_Box_Service(Msg_Box_Fn service);

// Asked before every box: the answer it gives without being shown, or none, and it shows. The
// windows fill it (src/forms/window_action.h): what the user gave before the box reaches its
// window first, and a box for a window the user closed answers unshown.
using Box_Gate_Fn = std::function<std::optional<Msg_Result>(const Msg_Box_Request&)>;
Service<Box_Gate_Fn>& Box_Gate_Service();

// ---- Message pump -----------------------------------------------------------------------------

// One pass that dispatches every pending message, then returns.
void Pump_Messages();
// The one stop test of a running job: dispatches, so that a Stop or Close pressed meanwhile is
// handled now, then tells whether a stop was asked for (Abort_Flag).
bool Stop_Requested();

// While one lives, Stop_Requested still dispatches but answers false: the step it covers runs to
// its end (a command the logger may already have carried out), and the stop is seen at the first
// test after it.
class Stop_Deferred {
public:
    Stop_Deferred();
    ~Stop_Deferred();
    Stop_Deferred(const Stop_Deferred&) = delete;
    Stop_Deferred& operator=(const Stop_Deferred&) = delete;
};

using Pump_Fn = std::function<void()>;
Service<Pump_Fn>& Pump_Service();

// ---- Help -------------------------------------------------------------------------------------

// Opens the help file at a context number; a missing file is no error.
void Show_Help(const QString& help_file, int context);

using Help_Fn = std::function<void(const QString& help_file, int context)>;
Service<Help_Fn>& Help_Service();

// ---- File dialogs -----------------------------------------------------------------------------

struct File_Dialog_Request {
    bool save = false;
    QString title;
    QString folder;
    QString file_name;
    QStringList filters; // "CSV (*.csv)", ...
    QString default_suffix;
    QWidget* owner = nullptr;
};

// Asked only through File_Dialog (src/platform/chosen_path.h), whose every answer passes the door.
using File_Dialog_Fn = std::function<QString(const File_Dialog_Request&)>;
Service<File_Dialog_Fn>& File_Dialog_Service();
