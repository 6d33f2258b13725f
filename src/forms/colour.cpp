#include "forms/colour.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>

#include <array>

namespace {
struct System_Role {
    quint32 index;
    QPalette::ColorRole role;
};

constexpr std::array System_Roles{
    System_Role{5, QPalette::Base},        System_Role{8, QPalette::Text},
    System_Role{13, QPalette::Highlight},  System_Role{14, QPalette::HighlightedText},
    System_Role{15, QPalette::Button},     System_Role{17, QPalette::PlaceholderText},
    System_Role{18, QPalette::ButtonText},
};

struct Roles {
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};

Roles Roles_Of(const QWidget* control) {
    const bool button = qobject_cast<const QAbstractButton*>(control) &&
                        !qobject_cast<const QCheckBox*>(control) &&
                        !qobject_cast<const QRadioButton*>(control);
    if (button)
        return {QPalette::ButtonText, QPalette::Button};
    const bool field = qobject_cast<const QLineEdit*>(control) ||
                       qobject_cast<const QPlainTextEdit*>(control) ||
                       qobject_cast<const QComboBox*>(control) ||
                       qobject_cast<const QAbstractItemView*>(control) ||
                       qobject_cast<const QAbstractSpinBox*>(control);
    if (field)
        return {QPalette::Text, QPalette::Base};
    return {QPalette::WindowText, QPalette::Window};
}

// One colour as a control's palette takes it; kept_disabled: it holds while the control is
// disabled too, else the disabled control shows the system's disabled colour.
struct Role_Colour {
    QColor colour;
    bool kept_disabled = false;
    bool operator==(const Role_Colour&) const = default;
};

// A field's own colours say that it takes input, so a disabled field shows the system's disabled
// colours, as the platform's edits and lists do. A system colour is the system's in every state.
// Only a chosen colour of a label, box or button stays when it is disabled: a note on a closed
// page stays readable.
Role_Colour Colour_For(Colour colour, bool field) {
    return {To_QColor(colour), !field && !(colour & System_Colour_Flag)};
}

void Set_Role(QPalette& palette, QPalette::ColorRole role, const Role_Colour& colour) {
    if (!colour.colour.isValid())
        return;
    if (colour.kept_disabled) {
        palette.setColor(role, colour.colour);
        return;
    }
    palette.setColor(QPalette::Active, role, colour.colour);
    palette.setColor(QPalette::Inactive, role, colour.colour);
}

// The palette with the colours set, built from the control's own. The controls of a table's
// rows come one after another with the same colours on the same palette, and building a palette
// costs as much as setting it: the last one built serves again for the same start and colours.
QPalette With_Colours(const QPalette& from, const Roles& roles, const Role_Colour& text,
                      const Role_Colour& background) {
    struct Built {
        QPalette from;
        Roles roles{};
        Role_Colour text;
        Role_Colour background;
        QPalette palette;
    };
    static Built last;
    if (last.from == from && last.from.resolveMask() == from.resolveMask() &&
        last.roles.text == roles.text && last.roles.background == roles.background &&
        last.text == text && last.background == background)
        return last.palette;
    QPalette palette = from;
    Set_Role(palette, roles.text, text);
    Set_Role(palette, roles.background, background);
    last = {from, roles, text, background, palette};
    return palette;
}
} // namespace

QColor To_QColor(Colour colour) {
    if (colour == Colour_Default)
        return {};
    if (colour & System_Colour_Flag) {
        for (const auto& entry : System_Roles)
            if (entry.index == (colour & ~System_Colour_Flag))
                return QApplication::palette().color(entry.role);
        return {};
    }
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                  static_cast<int>(colour >> 16 & 0xFF));
}

void Set_Control_Colours(QWidget* control, Colour text, Colour background) {
    if (!control || (text == Colour_Default && background == Colour_Default))
        return;
    const Roles roles = Roles_Of(control);
    const bool field = roles.background == QPalette::Base;
    const Role_Colour back = Colour_For(background, field);
    const QPalette palette = With_Colours(control->palette(), roles, Colour_For(text, field), back);
    if (back.colour.isValid())
        control->setAutoFillBackground(true);
    control->setPalette(palette);
    control->update();
}
