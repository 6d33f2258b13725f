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
    QPalette palette = control->palette();
    if (const QColor colour = To_QColor(text); colour.isValid())
        palette.setColor(roles.text, colour);
    if (const QColor colour = To_QColor(background); colour.isValid()) {
        palette.setColor(roles.background, colour);
        control->setAutoFillBackground(true);
    }
    control->setPalette(palette);
    control->update();
}
