#pragma once

// Edits against a model in every field a window's typing rule is bound to. From a set of start
// texts, carets and selections, each edit is made as a user makes it (a key of each shape, Delete
// and Backspace, the Ctrl keys, a paste each way, an input method's commit, one replacing a range
// too, and the context menu's choices between keys); the model gives what a plain edit would hold,
// the field's own rules (digits, limit, capitals) and then the window's rule, judged on that
// text. A key takes what the rule says; a paste goes in only where the rule takes it as it is,
// otherwise the field and its selection stay. Where the menu or an input method replaces a range,
// a plain QLineEdit beside the field does what the rule takes, undo history included.

#include "forms/line_edit.h"
#include "paste_typing_sweep.h"
#include "support/pasting.h"

#include <QMenu>
#include <QSet>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace ruled_edits {

using namespace paste_typing;

enum class Verdict { Take, Drop, Show };

struct Judged {
    Verdict verdict = Verdict::Take;
    QString shown;
};

// A window's typing rule, on the text coming in and the text the field would hold.
using Judge = std::function<Judged(const QString& text, const QString& after)>;

inline Judged Each(const QString& text, const std::function<bool(QChar)>& passes) {
    return {std::all_of(text.cbegin(), text.cend(), passes) ? Verdict::Take : Verdict::Drop, {}};
}

// Digits only, and the value the field would hold within the cap; above it the field shows it.
inline Judge Capped(int cap) {
    return [cap](const QString& text, const QString& after) {
        const Judged digits = Each(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (digits.verdict == Verdict::Take && after.toInt() > cap)
            return Judged{Verdict::Show, QString::number(cap)};
        return digits;
    };
}

inline Judge Restricted(bool quote) {
    return [quote](const QString& text, const QString&) {
        return Each(text, [quote](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() <= 0x7F && (quote || c != u'"');
        });
    };
}

inline Judge Formula() {
    return [](const QString& text, const QString&) {
        return Each(text,
                    [](QChar c) { return QStringLiteral("0123456789.+-*/()# ").contains(c); });
    };
}

inline Judge Password() {
    return [](const QString& text, const QString&) {
        return Each(text, [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 127; });
    };
}

struct Model {
    const char* form;
    const char* control;
    Judge judge;
    QStringList starts;
    // Pasted: clips the rule takes whole, changes or refuses.
    QStringList clips;
};

inline const QList<Model>& Models() {
    static const QStringList Time_Starts{{},
                                         QStringLiteral("1"),
                                         QStringLiteral("3"),
                                         QStringLiteral("5"),
                                         QStringLiteral("9"),
                                         QStringLiteral("12"),
                                         QStringLiteral("24")};
    static const QStringList Time_Clips{QStringLiteral("3"), QStringLiteral("05"),
                                        QStringLiteral("30"), QStringLiteral("95"),
                                        QStringLiteral("1a")};
    static const QStringList Text_Starts{{}, QStringLiteral("Ab"), QStringLiteral("T1 x")};
    static const QStringList Text_Clips{QStringLiteral("Ab1"), QStringLiteral("T\"ö°x"),
                                        QStringLiteral("A\"B"), QStringLiteral("°C"),
                                        QStringLiteral("m/s\r\n")};
    static const QList<Model> models{
        {"TMOC1", "txtHH", Capped(24), Time_Starts, Time_Clips},
        {"TMOC1", "txtMM", Capped(59), Time_Starts, Time_Clips},
        {"TMOC1", "txtSS", Capped(59), Time_Starts, Time_Clips},
        {"TMOC1", "txtVerzoegerung", Capped(59), Time_Starts, Time_Clips},
        {"DXSENSOR", "txtKurzbezeichnung", Restricted(false), Text_Starts, Text_Clips},
        {"DXSENSOR", "txtEinheit", Restricted(true), Text_Starts, Text_Clips},
        {"DXDETAILS", "txtKurzbezeichnung", Restricted(false), Text_Starts, Text_Clips},
        {"VIRTUELL", "txtKurzbezeichnung", Restricted(false), Text_Starts, Text_Clips},
        {"VIRTUELL", "txtEinheit", Restricted(false), Text_Starts, Text_Clips},
        {"VIRTUELL",
         "txtFormel",
         Formula(),
         {{}, QStringLiteral("#0+1")},
         {QStringLiteral("#0*1E3"), QStringLiteral("#1/ABC°\""), QStringLiteral("#0*1000"),
          QStringLiteral("(#0+#1)/2")}},
        {"DXMASTERMODUS",
         "txtPasswort",
         Password(),
         {{}, QStringLiteral("abc")},
         {QStringLiteral("xY9"), QStringLiteral("xäy"), QStringLiteral("a b\n")}},
    };
    return models;
}

inline const Model* Model_Of(const QString& field_name) {
    const QString form = field_name.section(u'.', 0, 0);
    const QString control = field_name.section(u'.', 1).section(u'[', 0, 0);
    for (const Model& model : Models())
        if (form == QLatin1String(model.form) && control == QLatin1String(model.control))
            return &model;
    return nullptr;
}

// A field whose menu names no paste key: its window binds a typing rule to it.
inline bool Is_Ruled(QLineEdit* edit) {
    return dynamic_cast<Line_Edit*>(edit) && Named_Paste_Key(edit).isEmpty();
}

// The field: its text and selection as a model sees them.
struct State {
    QString text;
    int start = 0;
    int end = 0;
    bool operator==(const State&) const = default;
};

inline State State_Of(const QLineEdit* edit) {
    if (edit->hasSelectedText())
        return {edit->text(), edit->selectionStart(), edit->selectionEnd()};
    return {edit->text(), edit->cursorPosition(), edit->cursorPosition()};
}

inline QString Replaced(const State& at, const QString& with) {
    QString text = at.text;
    return text.replace(at.start, at.end - at.start, with);
}

// What the field's own rules make of text typed over at: what it would hold, or nothing.
inline std::optional<QString> Own(QLineEdit* edit, const State& at, const QString& text) {
    if (Asks_Digits(edit) &&
        !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const auto* line = dynamic_cast<const Line_Edit*>(edit);
    const QString after = Replaced(at, line && line->Upper_Case() ? text.toUpper() : text);
    const int limit = Limit_Of(edit);
    if (limit > 0 && after.size() > limit)
        return std::nullopt;
    return after;
}

// The text a key typing text leaves.
inline QString Typed_Model(QLineEdit* edit, const Model& model, const State& at,
                           const QString& text) {
    const std::optional<QString> after = Own(edit, at, text);
    if (!after)
        return at.text;
    const Judged judged = model.judge(text, *after);
    if (judged.verdict == Verdict::Show)
        return judged.shown;
    return judged.verdict == Verdict::Take ? *after : at.text;
}

// The text a paste of clip leaves, taken whole; nothing: refused. A clip from the clipboard loses
// the line break a spreadsheet cell ends with; an input method's text is taken as it comes.
inline std::optional<QString> Pasted_Model(QLineEdit* edit, const Model& model, const State& at,
                                           QString clip, Paste_Way way) {
    for (const QString& cell_end : {QStringLiteral("\r\n"), QStringLiteral("\n")})
        if (way != Paste_Way::Input_Method && clip.endsWith(cell_end)) {
            clip.chop(cell_end.size());
            break;
        }
    if (clip.isEmpty() ||
        std::any_of(clip.cbegin(), clip.cend(), [](QChar c) { return c.unicode() < 0x20; }))
        return std::nullopt;
    const std::optional<QString> after = Own(edit, at, clip);
    if (!after || model.judge(clip, *after).verdict != Verdict::Take)
        return std::nullopt;
    return after;
}

inline QString Removed_Model(const State& at, bool backwards) {
    if (at.start < at.end)
        return Replaced(at, {});
    QString text = at.text;
    if (backwards && at.start > 0)
        text.remove(at.start - 1, 1);
    if (!backwards && at.start < text.size())
        text.remove(at.start, 1);
    return text;
}

// Each shape of a key that types text: as the platform sends a key with its text.
struct Key_Shape {
    const char* name;
    Qt::KeyboardModifiers modifiers;
};
constexpr Key_Shape Shapes[] = {{"plain", Qt::NoModifier},
                                {"Alt", Qt::AltModifier},
                                {"AltGr", Qt::ControlModifier | Qt::AltModifier},
                                {"Meta", Qt::MetaModifier}};

inline Qt::Key Key_Of(const QString& text) {
    if (text.size() != 1)
        return Qt::Key_unknown;
    const QChar c = text.front().toUpper();
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
        return static_cast<Qt::Key>(c.unicode());
    return Qt::Key_unknown;
}

inline void Send_Key(QLineEdit* edit, Qt::Key key, const QString& text,
                     Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(edit, &release);
}

// Each printable class once; the shapes on a few; texts of several units and a surrogate pair.
inline QStringList Typed_Texts() {
    return {QStringLiteral("5"),
            QStringLiteral("9"),
            QStringLiteral("0"),
            QStringLiteral("a"),
            QStringLiteral("Z"),
            QStringLiteral(" "),
            QStringLiteral("\""),
            QStringLiteral(","),
            QStringLiteral("#"),
            QStringLiteral("*"),
            QStringLiteral("ä"),
            QStringLiteral("°"),
            QStringLiteral("€"),
            QStringLiteral("12"),
            QStringLiteral("\"\""),
            QString::fromUtf8("\xF0\x9F\x98\x80"),
            QString::fromUtf8("\xF0\x9D\x9F\x97")};
}
inline bool Takes_All_Shapes(const QString& text) {
    return text == QStringLiteral("9") || text == QStringLiteral("\"") ||
           text == QStringLiteral("a") || text == QStringLiteral("12");
}

struct Edit_Sweep {
    QStringList faults;
    QSet<QString> ruled; // field names
    int edits = 0;
    // The menu's choices and the replacing commits once for each rule: the fields that share one
    // are alike.
    QSet<const Model*> menus;
};

inline QString Shown(const QString& text) {
    QString shown;
    for (const QChar c : text)
        shown += c.unicode() < 0x20 || c.unicode() == 0x7F
                     ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                     : QString(c);
    return QStringLiteral("\"%1\"").arg(shown);
}

// What was put in over at's selection to make after.
inline QString Put_In(const State& at, const QString& after) {
    return after.mid(at.start, after.size() - (at.text.size() - (at.end - at.start)));
}

// A plain edit beside the field, given what the field's rules take.
struct Plain {
    QLineEdit edit;

    explicit Plain(const QLineEdit* field) {
        edit.setEchoMode(field->echoMode());
        edit.setMaxLength(field->maxLength());
    }
    State Now() const { return State_Of(&edit); }
    // A text set anew: no undo.
    void Place(const State& at) {
        edit.setText(at.text);
        if (at.start == at.end)
            edit.setCursorPosition(at.start);
        else
            edit.setSelection(at.start, at.end - at.start);
    }
    // A key typing text, as the rule judges it. A text the rule shows replaces the whole.
    void Type(QLineEdit* field, const Model& model, const QString& text) {
        const State at = Now();
        const std::optional<QString> after = Own(field, at, text);
        if (!after)
            return;
        const Judged judged = model.judge(text, *after);
        if (judged.verdict == Verdict::Take) {
            edit.insert(Put_In(at, *after));
        } else if (judged.verdict == Verdict::Show) {
            if (judged.shown != at.text) {
                edit.selectAll();
                edit.insert(judged.shown);
            }
            edit.setCursorPosition(static_cast<int>(judged.shown.size()));
        }
    }
};

// The entries of an edit's context menu; no caption: the menu left with Escape.
struct Menu_Choice {
    const char* name;
    const char* caption; // QLineEdit's source text
    bool paste = false;
};
constexpr Menu_Choice Escape_Choice{"Escape", nullptr};
constexpr Menu_Choice Undo_Choice{"undo", "&Undo"};
constexpr Menu_Choice Redo_Choice{"redo", "&Redo"};
constexpr Menu_Choice Paste_Choice{"paste", "&Paste", true};
constexpr Menu_Choice Choices[] = {Escape_Choice,
                                   {"cut", "Cu&t"},
                                   {"copy", "&Copy"},
                                   {"delete", "Delete"},
                                   {"select all", "Select All"}};

inline QAction* Menu_Action(const QMenu& menu, const char* caption) {
    const QString wanted = QLineEdit::tr(caption);
    for (QAction* action : menu.actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == wanted)
            return action;
    return nullptr;
}

// The choice made in the field's menu, opened by a right click, and in the plain edit's, where
// that offers it. The field offers what the plain edit offers, its paste where the rule takes the
// clip. A fault, or empty.
inline QString Choose(QLineEdit* field, Plain& plain, const Model& model, const Menu_Choice& choice,
                      const QString& clip) {
    const State at = plain.Now();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(clip);
    QMenu* menu = Open_Context_Menu(field);
    if (!menu)
        return QStringLiteral("shows no menu");
    QString fault;
    if (choice.caption) {
        QAction* action = Menu_Action(*menu, choice.caption);
        const std::unique_ptr<QMenu> plain_menu(plain.edit.createStandardContextMenu());
        QAction* plain_action = Menu_Action(*plain_menu, choice.caption);
        const std::optional<QString> pasted =
            choice.paste ? Pasted_Model(field, model, at, clip, Paste_Way::Menu) : std::nullopt;
        const bool offered = choice.paste ? pasted.has_value() : plain_action->isEnabled();
        if (!action || action->isEnabled() != offered)
            fault = QStringLiteral("offers it: %1, a plain edit: %2")
                        .arg(action && action->isEnabled())
                        .arg(offered);
        if (action && action->isEnabled())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        const QString put = clipboard->text();
        if (pasted)
            plain.edit.insert(Put_In(at, *pasted));
        else if (offered)
            plain_action->trigger();
        if (offered && fault.isEmpty() && clipboard->text() != put)
            fault = QStringLiteral("put %1 on the clipboard, a plain edit %2")
                        .arg(Shown(put), Shown(clipboard->text()));
    }
    if (menu->isVisible())
        QTest::keyClick(menu, Qt::Key_Escape);
    return fault;
}

// An input method's commit replacing a range counted from the caret.
struct Replacing {
    int start;
    int length;
};
constexpr Replacing Replacings[] = {{0, 0}, {-1, 1}, {0, 1}, {-2, 2}, {1, 1}, {-9, 3}, {0, 9}};

// One ruled field. kept: what the window compares beside the field (the password), or null.
inline void Edit_Field(Edit_Sweep& sweep, QLineEdit* edit, const QString* kept = nullptr) {
    if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() || !Is_Ruled(edit))
        return;
    const QString name = Field_Name(edit);
    sweep.ruled.insert(name);
    const Model* model = Model_Of(name);
    if (!model) {
        sweep.faults.append(name + QStringLiteral(": a ruled field without a model"));
        return;
    }
    QWidget* control = Control_Of(edit);
    const QString held = Control_Text(control);
    const bool middle_pastes = QGuiApplication::clipboard()->supportsSelection();

    QList<State> starts;
    for (const QString& text : model->starts) {
        const int n = static_cast<int>(text.size());
        starts.append({text, 0, 0});
        starts.append({text, n, n});
        if (n > 1)
            starts.append({text, 1, 1});
        if (n > 0)
            starts.append({text, 0, n});
        if (n > 1)
            starts.append({text, 1, n});
    }
    const auto place = [&](const State& at) {
        if (edit->text() != at.text)
            Set_Control_Text(control, at.text);
        edit->setFocus();
        if (!edit->hasFocus()) {
            QApplication::setActiveWindow(edit->window());
            edit->setFocus();
        }
        if (at.start == at.end)
            edit->setCursorPosition(at.start);
        else
            edit->setSelection(at.start, at.end - at.start);
    };
    const auto check = [&](const State& at, const QString& what, const QString& expected,
                           bool selection_stays) {
        ++sweep.edits;
        const State now = State_Of(edit);
        QString fault;
        if (now.text != expected)
            fault = QStringLiteral("gave %1, not %2").arg(Shown(now.text), Shown(expected));
        else if (selection_stays && !(now == at))
            fault = QStringLiteral("lost its selection");
        else if (kept && *kept != now.text)
            fault = QStringLiteral("compares %1 but holds %2").arg(Shown(*kept), Shown(now.text));
        else if (edit->echoMode() == QLineEdit::Password &&
                 edit->displayText() != QString(now.text.size(), u'*'))
            fault = QStringLiteral("shows %1").arg(Shown(edit->displayText()));
        if (!fault.isEmpty())
            sweep.faults.append(QStringLiteral("%1 | %2[%3..%4] | %5 | %6")
                                    .arg(name, Shown(at.text))
                                    .arg(at.start)
                                    .arg(at.end)
                                    .arg(what, fault));
    };

    for (const State& at : starts) {
        for (const QString& text : Typed_Texts()) {
            for (const Key_Shape& shape : Shapes) {
                if (shape.modifiers != Qt::NoModifier && !Takes_All_Shapes(text))
                    continue;
                place(at);
                Send_Key(edit, Key_Of(text), text, shape.modifiers);
                check(at, QStringLiteral("%1 typed %2").arg(Shown(text), shape.name),
                      Typed_Model(edit, *model, at, text), false);
            }
        }
        // Delete carries DEL on a desktop, or nothing; Backspace its own code.
        for (const auto& [key, text, backwards] :
             {std::tuple{Qt::Key_Delete, QString(QChar(0x7F)), false},
              std::tuple{Qt::Key_Delete, QString(), false},
              std::tuple{Qt::Key_Backspace, QStringLiteral("\b"), true}}) {
            place(at);
            Send_Key(edit, key, text, Qt::NoModifier);
            check(at,
                  backwards ? QStringLiteral("Backspace") : QStringLiteral("Delete ") + Shown(text),
                  Removed_Model(at, backwards), false);
        }
        // The Ctrl keys that type a control character do nothing in a ruled field.
        QGuiApplication::clipboard()->setText(QStringLiteral("12"));
        for (const char letter : {'C', 'X', 'V', 'Z'}) {
            place(at);
            Send_Key(edit, static_cast<Qt::Key>(letter), QString(QChar(letter - 'A' + 1)),
                     Qt::ControlModifier);
            check(at, QStringLiteral("Ctrl+%1").arg(QLatin1Char(letter)), at.text, true);
        }
        for (const QString& clip : model->clips) {
            for (const Paste_Way way : Ways) {
                // The platform sends no input method's text to a field that turned it off.
                if (way == Paste_Way::Input_Method &&
                    !edit->testAttribute(Qt::WA_InputMethodEnabled))
                    continue;
                place(at);
                (void)Paste_Into(edit, clip, way);
                const bool pastes =
                    way != Paste_Way::Ctrl_V && (way != Paste_Way::Middle_Button || middle_pastes);
                const std::optional<QString> pasted =
                    pastes ? Pasted_Model(edit, *model, at, clip, way) : std::nullopt;
                check(at, QStringLiteral("%1 pasted by %2").arg(Shown(clip), Way_Name(way)),
                      pasted.value_or(at.text), !pasted && way != Paste_Way::Menu);
            }
        }
    }

    // Beside a plain edit: each step must leave the field's text, caret and selection as the
    // plain edit's.
    Plain plain(edit);
    const auto place_anew = [&](const State& at) {
        Set_Control_Text(control, at.text);
        place(at);
        plain.Place(at);
    };
    const auto matches = [&](const State& at, const QString& what) {
        ++sweep.edits;
        const State now = State_Of(edit);
        const State model_now = plain.Now();
        if (now == model_now)
            return true;
        sweep.faults.append(
            QStringLiteral("%1 | %2[%3..%4] | %5 | gave %6[%7..%8], not %9[%10..%11]")
                .arg(name, Shown(at.text))
                .arg(at.start)
                .arg(at.end)
                .arg(what, Shown(now.text))
                .arg(now.start)
                .arg(now.end)
                .arg(Shown(model_now.text))
                .arg(model_now.start)
                .arg(model_now.end));
        return false;
    };

    if (sweep.menus.contains(model)) {
        Set_Control_Text(control, held);
        edit->deselect();
        return;
    }
    sweep.menus.insert(model);

    // A key, the menu, then a key again: the field never left takes the second key where the
    // menu's choice left the caret. From a caret in the middle and at the end, and a selection
    // from the middle: the others add nothing for the menu.
    const QString second = QStringLiteral("5");
    const QString kept_clip = QStringLiteral("7");
    QList<State> menu_starts;
    for (const State& at : starts)
        if (at.start > 0 || at.text.isEmpty())
            menu_starts.append(at);
    for (const State& at : menu_starts) {
        for (const QString& first : {QStringLiteral("5"), QStringLiteral("\"")}) {
            const auto run = [&](std::initializer_list<const Menu_Choice*> chain,
                                 const QString& clip) {
                place_anew(at);
                QString what = Shown(first) + QStringLiteral(" typed");
                Send_Key(edit, Key_Of(first), first, Qt::NoModifier);
                plain.Type(edit, *model, first);
                if (!matches(at, what))
                    return;
                for (const Menu_Choice* choice : chain) {
                    what += QStringLiteral(", menu %1").arg(QLatin1String(choice->name));
                    if (choice->paste)
                        what += QLatin1Char(' ') + Shown(clip);
                    if (const QString fault = Choose(edit, plain, *model, *choice, clip);
                        !fault.isEmpty()) {
                        sweep.faults.append(QStringLiteral("%1 | %2 | %3 | %4")
                                                .arg(name, Shown(at.text), what, fault));
                        return;
                    }
                    if (!matches(at, what))
                        return;
                }
                Send_Key(edit, Key_Of(second), second, Qt::NoModifier);
                plain.Type(edit, *model, second);
                matches(at, what + QStringLiteral(", then %1 typed").arg(Shown(second)));
            };
            for (const Menu_Choice& choice : Choices)
                run({&choice}, kept_clip);
            run({&Undo_Choice}, kept_clip);
            run({&Undo_Choice, &Redo_Choice}, kept_clip);
            for (const QString& clip : model->clips)
                run({&Paste_Choice}, clip);
        }
    }

    // An input method's commit replacing a range, over a caret and over a selection. A plain edit
    // given a range past the end would fill the gap with blanks the user never typed, or keep a
    // selection of characters that are not there: the field replaces nothing there and puts the
    // text where the range would begin, at the end at most.
    if (edit->inputMethodQuery(Qt::ImEnabled).toBool()) {
        const auto* line = dynamic_cast<const Line_Edit*>(edit);
        const int limit = Limit_Of(edit);
        for (const State& at : starts) {
            const int left = static_cast<int>(at.text.size()) - (at.end - at.start);
            for (const QString& commit : {QStringLiteral("5"), QStringLiteral("a")}) {
                for (const Replacing& range : Replacings) {
                    place_anew(at);
                    const int from = std::clamp(at.start + range.start, 0, left);
                    QInputMethodEvent plain_commit;
                    plain_commit.setCommitString(
                        line && line->Upper_Case() ? commit.toUpper() : commit, from - at.start,
                        from + range.length > left ? 0 : range.length);
                    QApplication::sendEvent(&plain.edit, &plain_commit);
                    const QString after = plain.edit.text();
                    const bool takes = !(Asks_Digits(edit) && !commit.front().isDigit()) &&
                                       !(limit > 0 && after.size() > limit) &&
                                       model->judge(commit, after).verdict == Verdict::Take;
                    if (!takes)
                        plain.Place(at);
                    QInputMethodEvent field_commit;
                    field_commit.setCommitString(commit, range.start, range.length);
                    QApplication::sendEvent(edit, &field_commit);
                    matches(at, QStringLiteral("input method's %1 over %2,%3")
                                    .arg(Shown(commit))
                                    .arg(range.start)
                                    .arg(range.length));
                }
            }
        }
    }
    Set_Control_Text(control, held);
    edit->deselect();
}

inline void Edit_Window(Edit_Sweep& sweep, QWidget* window, const QString* kept = nullptr) {
    for (QLineEdit* edit : Fields(window))
        Edit_Field(sweep, edit, kept);
}

} // namespace ruled_edits
