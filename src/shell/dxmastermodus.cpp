#include "shell/dxmastermodus.h"

#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "shell/main_menu.h"

#include <QLineEdit>

QString Master_Password_Text;

namespace {
constexpr Form_Def DXMASTERMODUS_Form{.form = "DXMASTERMODUS",
                                      .caption = "Mastermodus",
                                      .place = {0, 0, 194, 97},
                                      .style = Window_Style::Sizable,
                                      .section = "",
                                      .background = System_Button_Face};

// clang-format off
constexpr Control_Def DXMASTERMODUS_Controls[] = {
    {1000, "Label1", Kind::Label, "Passwort:", {4, 8, 56, 20}},
    {1001, "txtPasswort", Kind::Edit, "", {64, 2, 108, 20}, {.style = Style::Password}},
    {1, "cmdOK", Kind::Button, "OK", {112, 28, 60, 24}},
};
// clang-format on

constexpr Message_Def DXMASTERMODUS_Messages[] = {
    {1, "Ungültiges Passwort!\r\n", Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
};

// Joined from single character codes only when it is compared. The codes are kept masked and
// the mask is read at run time, so that the compiler cannot fold them into a readable text.
QString Master_Password() {
    static volatile unsigned char mask = 0x5A;
    constexpr unsigned char Masked[] = {0x11, 0x6D, 0x0C, 0x08, 0x69, 0x16, 0x63, 0x0E, 0x02};
    QString password;
    for (const unsigned char code : Masked)
        password.append(QChar(static_cast<char16_t>(code ^ mask)));
    return password;
}

// Only a to z: the kept text holds nothing above code 127.
QString Upper_Ascii(QString text) {
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return text;
}
} // namespace

const Route<DXMASTERMODUS> DXMASTERMODUS::Routes[] = {
    {"txtPasswort", &DXMASTERMODUS::Password_Edit_WM_CHAR},
    {"cmdOK", Event::Clicked, &DXMASTERMODUS::DXMASTERMODUS_CMDOK_BN_CLICKED},
};

DXMASTERMODUS::DXMASTERMODUS(QWidget* owner) : Form(owner, DXMASTERMODUS_Form) {
    Build(this, DXMASTERMODUS_Controls, Routes);
    auto* edit = Control<QLineEdit>("txtPasswort");
    edit->setTextMargins(0, 0, 0, 0);
    edit->setFocus();
    DXMASTERMODUS_WM_CREATE();
    // Every edit changes what OK compares as it changes what the field shows.
    connect(edit, &QLineEdit::textChanged, this,
            [](const QString& text) { Master_Password_Text = text; });
}

void DXMASTERMODUS::DXMASTERMODUS_WM_CREATE() {
    Master_Password_Text.clear();
}

Key_Outcome DXMASTERMODUS::Password_Edit_WM_CHAR(int, const Typed_Text& typed) const {
    return Every_Character(typed.text,
                           [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 127; });
}

void DXMASTERMODUS::DXMASTERMODUS_CMDOK_BN_CLICKED() {
    if (Upper_Ascii(Master_Password_Text) == Master_Password()) {
        Master_Mode = 1;
        Show_MasterMode_Menu();
    } else {
        Master_Mode = 0;
        Show_Message(Section(), Message(DXMASTERMODUS_Messages, 1), this);
    }
    Close_Form(this, 0);
}

qint32 DXMASTERMODUS_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXMASTERMODUS>(owner));
}
