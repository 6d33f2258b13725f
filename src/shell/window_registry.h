#pragma once

// The windows that the menu and other windows open by their form names. Each window library
// registers its own at start, so that a library opens another's window without linking it, and
// the menu greys what nobody registered.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <span>

class QWidget;

// A form's show operation: (owner, modal, user value) as every `_Show` takes them.
using Show_Window_Fn = std::function<qint32(QWidget* owner, qint32 modal, qint32 user_value)>;

// Replaces what the name opened before; an empty show removes the name.
void Register_Window(const QString& form, Show_Window_Fn show);
bool Window_Registered(const QString& form);
// Every name registered now, in no order.
QStringList Registered_Window_Names();

// A library's table of its windows.
struct Window_Def {
    const char* form;
    qint32 (*show)(QWidget* owner, qint32 modal, qint32 user_value);
};
void Register_Windows(std::span<const Window_Def> windows);

// Opens the form; false, opening nothing, when it is not registered.
bool Open_Window(const QString& form, QWidget* owner, qint32 modal = 1, qint32 user_value = 0);
