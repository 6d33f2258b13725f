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

// The palette with the colours set, built from the control's own. The controls of a table's
// rows come one after another with the same colours on the same palette, and building a palette
// costs as much as setting it: the last one built serves again for the same start and colours.
QPalette With_Colours(const QPalette& from, const Roles& roles, const QColor& text,
                      const QColor& background) {
    struct Built {
        QPalette from;
        Roles roles{};
        QColor text;
        QColor background;
        QPalette palette;
    };
    static Built last;
    if (last.from == from && last.from.resolveMask() == from.resolveMask() &&
        last.roles.text == roles.text && last.roles.background == roles.background &&
        last.text == text && last.background == background)
        return last.palette;
    QPalette palette = from;
    if (text.isValid())
        palette.setColor(roles.text, text);
    if (background.isValid())
        palette.setColor(roles.background, background);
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
    const QColor back = To_QColor(background);
    const QPalette palette =
        With_Colours(control->palette(), Roles_Of(control), To_QColor(text), back);
    if (back.isValid())
        control->setAutoFillBackground(true);
    control->setPalette(palette);
    control->update();
}
