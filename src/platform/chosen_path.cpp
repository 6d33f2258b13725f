// The door of a chosen path, and File_Dialog, whose every answer passes it.
#include "platform/chosen_path.h"

#include "platform/blanks.h"
#include "platform/chosen_path_kept.h"
#include "platform/chosen_path_names.h"
#include "platform/flag_guard.h"
#include "platform/language_texts.h"
#include "platform/services.h"
#include "platform/ttds/ttds.h"

#include <algorithm>

namespace {

constexpr Message_Def Chosen_Path_Messages[] = {
    {1,
     "Die Datei\r\n%1\r\nist eine Datendatei des Programms und kann hier nicht verwendet "
     "werden!\r\n",
     Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
};

bool Path_Refused(const QString& name, Chosen_As use, const QStringList& run_reads) {
    if (Ttds_Names_Open_File(name))
        return true;
    return use == Chosen_As::Target &&
           (Names_Kept_File(name) ||
            std::any_of(run_reads.begin(), run_reads.end(),
                        [&name](const QString& read) { return Same_File_Path(name, read); }));
}

qint32 File_Dialog_Open = 0;

} // namespace

bool Chosen_Path_Allowed(const QString& path, QWidget* owner, Chosen_As use,
                         const QStringList& run_reads) {
    // The system reads a name up to its first NUL, and callers drop the blanks around a typed
    // name: each form the path may take on its way is looked at.
    const QString name = path.left(path.indexOf(QChar(u'\0')));
    if (!Path_Refused(name, use, run_reads) && !Path_Refused(Trim_Blanks(name), use, run_reads))
        return true;
    const Message_Def& row = Message(Chosen_Path_Messages, 1);
    Msg_Box({Message_Text(QString(), row).arg(name), Msg_Caption, row.buttons, row.icon,
             Default_Button_For(row.buttons), owner, row.kind});
    return false;
}

QString File_Dialog(const File_Dialog_Request& request, const QStringList& run_reads) {
    const File_Dialog_Fn service = File_Dialog_Service().get();
    if (!service)
        return {};
    const Chosen_As use = request.save ? Chosen_As::Target : Chosen_As::Source;
    // A refused file leaves the window as it was and the dialog comes back for another.
    for (;;) {
        QString chosen;
        {
            const Flag_Guard asking(File_Dialog_Open);
            chosen = service(request);
        }
        if (chosen.isEmpty() || Chosen_Path_Allowed(chosen, request.owner, use, run_reads))
            return chosen;
    }
}

bool File_Dialog_Asking() {
    return File_Dialog_Open != 0;
}
