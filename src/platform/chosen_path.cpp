#include "platform/chosen_path.h"

#include "platform/blanks.h"
#include "platform/language_texts.h"
#include "platform/ttds/ttds.h"

namespace {

constexpr Message_Def Chosen_Path_Messages[] = {
    {1,
     "Die Datei\r\n%1\r\nist eine Datendatei des Programms und kann hier nicht verwendet "
     "werden!\r\n",
     Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
};

} // namespace

bool Chosen_Path_Allowed(const QString& path, QWidget* owner) {
    // The system reads a name up to its first NUL, and callers drop the blanks around a typed
    // name: each form the path may take on its way is looked at.
    const QString name = path.left(path.indexOf(QChar(u'\0')));
    if (!Ttds_Names_Open_File(name) && !Ttds_Names_Open_File(Trim_Blanks(name)))
        return true;
    const Message_Def& row = Message(Chosen_Path_Messages, 1);
    Msg_Box({Message_Text(QString(), row).arg(name), Msg_Caption, row.buttons, row.icon,
             Default_Button_For(row.buttons), owner, row.kind});
    return false;
}
