/*
 * Chooses between the built-in German text and the one in the language file, then hands it to the
 * message box. Only text from the file has its "|" and "_" replaced; German text is shown as it is
 * written in the code.
 */
#include "platform/language_texts.h"

#include "platform/language_file.h"
#include "platform/program_state.h"

QString Get_Lng_Text(const QString& section, const QString& key) {
    // A missing text arrives here as the marker, which then goes through the same replacements.
    QString text = Read_Caption(section, key);
    // In this order: a blank never turns back into a line break.
    text.replace(QLatin1Char('|'), Crlf);
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

QString Message_Text(const QString& section, const Message_Def& message) {
    if (Is_German() || section.isEmpty())
        return QString::fromUtf8(message.german);
    // Row 12 is looked up under the key "msgText_12", so a row's number ties it to its
    // translations.
    return Get_Lng_Text(section, QStringLiteral("msgText_%1").arg(message.number));
}

Msg_Result Show_Message(const QString& section, const Message_Def& message, QWidget* owner) {
    return Msg_Box({Message_Text(section, message), Msg_Caption, message.buttons, message.icon,
                    message.default_button.value_or(Default_Button_For(message.buttons)), owner,
                    message.kind});
}

void COM_Port_Error_MsgBox(QWidget* owner) {
    const QString text =
        Is_German()
            ? QStringLiteral("Die angwählte Schnittstelle kann nicht göffnet werden.\r\n"
                             "Sie ist entweder nicht vorhanden, oder bereits durch eine \r\n"
                             "andere Anwendung geöffnet!\r\n")
            : Get_Lng_Text(QStringLiteral("FELDINIT"), QStringLiteral("COM_Port_Error"));
    Msg_Box({text, Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, Msg_Result::Ok, owner,
             Msg_Kind::Failure});
}
