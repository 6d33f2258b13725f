#pragma once

// A window with a numeric input between two plain edits, which records what the field tells it
// and what keys reach it.

#include "forms/numeric_input/vevedarozoz.h"
#include "support/typing.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

class Numeric_Host : public QWidget {
public:
    explicit Numeric_Host(VEVEDAROZOZ::Edit_Border border = VEVEDAROZOZ::Edit_Border::None) {
        resize(240, 110);
        before = new QLineEdit(this);
        before->setGeometry(8, 8, 100, 21);
        field = new VEVEDAROZOZ(this, border);
        field->setGeometry(8, 40, 100, 21);
        after = new QLineEdit(this);
        after->setGeometry(8, 72, 100, 21);
        connect(field, &VEVEDAROZOZ::FTN_CHANGE, this, [this] { log << "change"; });
        connect(field, &VEVEDAROZOZ::FTN_SETFOCUS, this, [this] { log << "setfocus"; });
        connect(field, &VEVEDAROZOZ::FTN_KILLFOCUS, this,
                [this] { log << "killfocus " + field->Text(); });
        connect(field, &VEVEDAROZOZ::FTN_BUTTONCLICK, this, [this] { log << "button"; });
        connect(field, &VEVEDAROZOZ::FTN_KEY, this, [this](VeveDaroZoz_Key_Notify* key) {
            keys << *key;
            key->Discard = veto;
        });
    }

    // Closing the window takes the focus from the field, which tells the host: not this one.
    ~Numeric_Host() override { disconnect(field, nullptr, this, nullptr); }
    Numeric_Host(const Numeric_Host&) = delete;
    Numeric_Host& operator=(const Numeric_Host&) = delete;

    bool Show() {
        show();
        return QTest::qWaitForWindowActive(this);
    }

    QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(field->focusProxy()); }

    QLineEdit* before;
    VEVEDAROZOZ* field;
    QLineEdit* after;
    QStringList log;
    QList<VeveDaroZoz_Key_Notify> keys;
    QList<int> keys_reaching_host;
    bool veto = false;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys_reaching_host << event->key(); }
};

// Types a script into the widget: characters as they stand, {bs} {del} {ret} {esc} {left} and
// {^a} {^c} {^x} {^v} (Ctrl+A, C, X, V) for those keys.
inline void Type(QWidget* widget, const QString& script) {
    struct Named {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static const Named Keys[] = {
        {"bs", Qt::Key_Backspace, Qt::NoModifier}, {"del", Qt::Key_Delete, Qt::NoModifier},
        {"ret", Qt::Key_Return, Qt::NoModifier},   {"esc", Qt::Key_Escape, Qt::NoModifier},
        {"left", Qt::Key_Left, Qt::NoModifier},    {"^a", Qt::Key_A, Qt::ControlModifier},
        {"^c", Qt::Key_C, Qt::ControlModifier},    {"^x", Qt::Key_X, Qt::ControlModifier},
        {"^v", Qt::Key_V, Qt::ControlModifier},
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i] != u'{') {
            QTest::keyClick(widget, script[i].toLatin1());
            continue;
        }
        const qsizetype close = script.indexOf(u'}', i);
        const QString name = script.mid(i + 1, close - i - 1);
        for (const Named& named : Keys)
            if (name == QLatin1String(named.name))
                QTest::keyClick(widget, named.key, named.modifiers);
        i = close;
    }
}
