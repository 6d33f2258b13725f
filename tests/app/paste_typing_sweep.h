#pragma once

// A paste against typing in one field: each clip typed key by key over the selected start text,
// then, from the same start and selection, pasted each way. Sound: the paste shows (and keeps,
// where the window keeps typed characters aside) what typing gave, or leaves the start whole. A
// way that pastes nothing in the field leaves the start.

#include "forms/control_host.h"
#include "forms/control_text.h"
#include "forms/line_edit.h"
#include "forms/numeric_input/vevedarozoz.h"
#include "support/pasting.h"
#include "support/typing.h"

#include <QAbstractSpinBox>
#include <QSet>

namespace paste_typing {

constexpr Paste_Way Ways[] = {Paste_Way::Menu, Paste_Way::Shift_Insert, Paste_Way::Ctrl_V,
                              Paste_Way::Middle_Button, Paste_Way::Input_Method};

struct Clip {
    const char* kind;
    QString text;
};

// Every field gets every clip: what a field refuses shows in what typing gives.
inline QList<Clip> Fixed_Clips() {
    return {
        {"out of range", QStringLiteral("99")},
        {"out of range", QStringLiteral("75")},
        {"out of range", QStringLiteral("999")},
        {"letters in digits", QStringLiteral("1a2")},
        {"lower case", QStringLiteral("abc")},
        {"double quote", QStringLiteral("A\"B")},
        {"quote", QStringLiteral("A'B")},
        {"semicolon", QStringLiteral("A;B")},
        {"comma", QStringLiteral("1,5")},
        {"bar", QStringLiteral("A|B")},
        {"degree", QStringLiteral("°C")},
        {"umlaut", QStringLiteral("ä")},
        {"euro", QStringLiteral("€")},
        {"micro", QStringLiteral("µm")},
        {"leading blank", QStringLiteral(" 12")},
        {"trailing blank", QStringLiteral("12 ")},
        {"ordinary", QStringLiteral("Ab1")},
    };
}

// The table row or numeric field the edit belongs to: what a program sets the text on.
inline QWidget* Control_Of(QLineEdit* edit) {
    if (auto* field = qobject_cast<VEVEDAROZOZ*>(edit->parentWidget()))
        return field;
    return edit;
}

inline bool Asks_Digits(const QLineEdit* edit) {
    if (const auto* field = qobject_cast<const VEVEDAROZOZ*>(edit->parentWidget()))
        return field->Data().InputType == Input_Type::Number;
    const auto* line = dynamic_cast<const Line_Edit*>(edit);
    return line && line->Digits_Only();
}

// How many characters the user may type; 0: no limit.
inline int Limit_Of(const QLineEdit* edit) {
    if (const auto* field = qobject_cast<const VEVEDAROZOZ*>(edit->parentWidget()))
        return field->Data().InputType == Input_Type::Number ? field->Data().Number.IntDigits : 0;
    if (const auto* line = dynamic_cast<const Line_Edit*>(edit); line && line->Typing_Limit() > 0)
        return line->Typing_Limit();
    return edit->maxLength() < 32767 ? edit->maxLength() : 0;
}

inline QList<Clip> Clips_For(const QLineEdit* edit) {
    QList<Clip> clips = Fixed_Clips();
    if (const int limit = Limit_Of(edit); limit > 0)
        clips.append({"over the limit", QString(limit + 1, Asks_Digits(edit) ? u'1' : u'A')});
    return clips;
}

// page or window . control [row]
inline QString Field_Name(QLineEdit* edit) {
    QWidget* control = Control_Of(edit);
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        if (const auto* host = dynamic_cast<const Control_Host*>(up)) {
            const int index = host->Control_Index(control);
            return QStringLiteral("%1.%2%3").arg(
                QString::fromLatin1(host->Def().form), control->objectName(),
                index > 0 ? QStringLiteral("[%1]").arg(index) : QString());
        }
    }
    return control->objectName();
}

// The single-line fields of the window: the pickers' own edits are no text fields.
inline QList<QLineEdit*> Fields(QWidget* window) {
    QList<QLineEdit*> fields;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (!(edit->parentWidget() && qobject_cast<QAbstractSpinBox*>(edit->parentWidget())))
            fields.append(edit);
    return fields;
}

inline QString Printable(const QString& text) {
    return QStringLiteral("\"%1\"").arg(text);
}

// What the user sees in the field, and what the window keeps aside of the typed characters.
struct Seen {
    QString shown;
    QString kept;
    bool operator==(const Seen&) const = default;
};

struct Fault {
    QString where;
    QString field;
    QString kind;
    QString clip;
    QString way;
    Seen typed;
    Seen pasted;
};

struct Sweep {
    QList<Fault> faults;
    QSet<QString> reached; // field names
    int fields = 0;
    int combinations = 0; // a clip typed and pasted one way
    int unfocused = 0;    // input-method commits to an edit without the focus
    QSet<QString> unfocused_fields;

    QStringList Lines() const {
        QStringList lines;
        for (const Fault& f : faults) {
            QString line = QStringLiteral("%1 | %2 | %3 %4 | %5 | typed %6 | pasted %7")
                               .arg(f.where, f.field, f.kind, Printable(f.clip), f.way,
                                    Printable(f.typed.shown), Printable(f.pasted.shown));
            if (f.typed.kept != f.pasted.kept)
                line += QStringLiteral(" | kept typed %1, pasted %2")
                            .arg(Printable(f.typed.kept), Printable(f.pasted.kept));
            lines.append(line);
        }
        return lines;
    }
};

// One field, kept: the text its window keeps aside of the typed characters, or null. False
// when the field takes no input in this state: hidden, greyed or read-only.
inline bool Sweep_Field(Sweep& sweep, const QString& where, QLineEdit* edit,
                        QString* kept = nullptr) {
    if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
        return false;
    const QString name = Field_Name(edit);
    sweep.reached.insert(name);
    ++sweep.fields;
    QWidget* control = Control_Of(edit);
    const QString held = Control_Text(control);
    const QString held_kept = kept ? *kept : QString();
    const auto restore = [&] {
        if (Control_Text(control) != held)
            Set_Control_Text(control, held);
        if (kept)
            *kept = held_kept;
        edit->setFocus();
        // Offscreen, a closed menu may give the widgets' activation back to the window that
        // owns the modal one while the platform keeps the modal one active: an input method
        // commits to the focus of the active window.
        if (!edit->hasFocus()) {
            QApplication::setActiveWindow(edit->window());
            edit->setFocus();
        }
        edit->selectAll();
    };
    const auto now = [&] { return Seen{edit->text(), kept ? *kept : QString()}; };
    restore();
    const Seen start = now();
    const bool ctrl_v_pastes = !Named_Paste_Key(edit).isEmpty();
    const bool middle_pastes = QGuiApplication::clipboard()->supportsSelection();

    for (const Clip& clip : Clips_For(edit)) {
        restore();
        Type_Text(edit, clip.text);
        const Seen typed = now();
        for (const Paste_Way way : Ways) {
            restore();
            if (way == Paste_Way::Input_Method && !edit->hasFocus()) {
                ++sweep.unfocused;
                sweep.unfocused_fields.insert(name);
            }
            (void)Paste_Into(edit, clip.text, way);
            const Seen pasted = now();
            ++sweep.combinations;
            const bool pastes = (way != Paste_Way::Ctrl_V || ctrl_v_pastes) &&
                                (way != Paste_Way::Middle_Button || middle_pastes);
            if (pasted == start || (pastes && pasted == typed))
                continue;
            sweep.faults.append({where, name, QString::fromLatin1(clip.kind), clip.text,
                                 QString::fromLatin1(Way_Name(way)), typed, pasted});
        }
    }
    restore();
    edit->deselect();
    return true;
}

// Every field of the window that takes input in its present state.
inline void Sweep_Window(Sweep& sweep, const QString& where, QWidget* window,
                         const std::function<QString*(QLineEdit*)>& kept = {}) {
    for (QLineEdit* edit : Fields(window))
        Sweep_Field(sweep, where, edit, kept ? kept(edit) : nullptr);
}

} // namespace paste_typing
