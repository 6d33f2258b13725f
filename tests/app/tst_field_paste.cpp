// Every single-line field of every window takes a paste by one rule, whichever way it comes in:
// the whole clip or nothing (or, where the window rules the typing, what typing it gives), one
// line break at its end dropped, never a control character, and the menu offers "Einfügen"
// exactly when the paste is taken. Each window opens once, as the
// program opens it; its fields are then driven one by one.
#include "app/install_program.h"
#include "forms/checked_paste_edit.h"
#include "forms/control_text.h"
#include "forms/ip_address_edit.h"
#include "forms/line_edit.h"
#include "forms/numeric_input/vevedarozoz.h"
#include "registered_windows.h"
#include "shell/tst_start_fixture.h"
#include "shell/window_registry.h"
#include "support/dialog_driver.h"
#include "support/pasting.h"

#include <QAbstractSpinBox>

#include <algorithm>
#include <optional>

namespace {
constexpr Paste_Way Ways[] = {Paste_Way::Menu, Paste_Way::Shift_Insert, Paste_Way::Ctrl_V,
                              Paste_Way::Middle_Button};

// What a kind of field takes: a value and what it then shows, and the clips that break its own
// rule (too long, letters where it asks for digits).
struct Field_Rule {
    QString value;
    QString shown;
    QStringList broken;
};

QString Too_Long(int room, QChar c) {
    return room > 0 ? QString(room + 1, c) : QString();
}

std::optional<Field_Rule> Rule_Of(const QLineEdit* edit) {
    if (const auto* field = qobject_cast<const VEVEDAROZOZ*>(edit->parentWidget())) {
        if (field->Data().InputType != Input_Type::Number)
            return std::nullopt;
        return Field_Rule{QStringLiteral("1"),
                          QStringLiteral("1"),
                          {Too_Long(field->Data().Number.IntDigits, u'1'), QStringLiteral("abc")}};
    }
    if (dynamic_cast<const Ip_Address_Edit*>(edit))
        return Field_Rule{QStringLiteral("192.168.100.200"),
                          QStringLiteral("192.168.100.200"),
                          {QStringLiteral("192.168.100.2000"), QStringLiteral("abc")}};
    const auto* line = dynamic_cast<const Line_Edit*>(edit);
    if (!line)
        return std::nullopt;
    const int limit = line->Typing_Limit();
    if (line->Digits_Only())
        return Field_Rule{QStringLiteral("1"),
                          QStringLiteral("1"),
                          {Too_Long(limit, u'1'), QStringLiteral("abc")}};
    const QString value = limit > 0 ? QStringLiteral("Ab1").left(limit) : QStringLiteral("Ab1");
    return Field_Rule{value, line->Upper_Case() ? value.toUpper() : value, {Too_Long(limit, u'A')}};
}

struct Clip {
    QString text;
    bool taken; // by a field that takes pastes at all
};

QList<Clip> Clips(const Field_Rule& rule) {
    const QString& v = rule.value;
    QList<Clip> clips{
        {v, true},
        {v + u'\n', true},
        {v + QStringLiteral("\r\n"), true},
        {v + u'\t' + v, false},
        {v + u'\n' + v, false},
        {v + QStringLiteral("\r\n") + v, false},
        {v + QChar(u'\0') + v, false},
        {v + QStringLiteral("\n\n"), false},
        {v.left(1) + QChar(0x7F), false},
    };
    for (const QString& broken : rule.broken)
        if (!broken.isEmpty())
            clips.append({broken, false});
    return clips;
}

bool Holds_Control(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

QString Printable(const QString& text) {
    QString shown;
    for (const QChar c : text)
        shown += c.unicode() < 0x20 || c.unicode() == 0x7F
                     ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                     : QString(c);
    return shown;
}

// The table row or numeric field the edit belongs to: what a program sets the text on.
QWidget* Control_Of(QLineEdit* edit) {
    if (auto* field = qobject_cast<VEVEDAROZOZ*>(edit->parentWidget()))
        return field;
    return edit;
}

struct Sweep {
    QStringList faults;
    int fields = 0;
};

// One field: every clip each way, from the same text with all of it selected.
void Sweep_Field(Sweep& sweep, QLineEdit* edit) {
    const QString name =
        edit->objectName().isEmpty() ? Control_Of(edit)->objectName() : edit->objectName();
    const auto fault = [&](const QString& what) {
        sweep.faults.append(QStringLiteral("%1: %2").arg(name, what));
    };
    if (!dynamic_cast<Checked_Paste_Edit*>(edit)) {
        fault(QStringLiteral("pastes past the one rule"));
        return;
    }
    const std::optional<Field_Rule> rule = Rule_Of(edit);
    if (!rule) {
        fault(QStringLiteral("a kind of field the sweep does not know"));
        return;
    }
    ++sweep.fields;
    QWidget* control = Control_Of(edit);
    const bool was_enabled = control->isEnabled();
    control->setEnabled(true);
    const bool takes = edit->isEnabled() && !edit->isReadOnly();
    const QString held = edit->text();
    // A start that differs from every taken result.
    const QString start = held == rule->shown ? QString() : held;
    const bool ctrl_v_pastes = !Named_Paste_Key(edit).isEmpty();
    const bool middle_pastes = QGuiApplication::clipboard()->supportsSelection();
    // A text field whose window rules its typing takes what typing the clip gives, which
    // tst_paste_typing compares; here only the clips that no field takes are its business.
    const bool ruled = dynamic_cast<Line_Edit*>(edit) && !ctrl_v_pastes;

    for (const Clip& clip : Clips(*rule)) {
        if (ruled && Pasted_Text(clip.text))
            continue;
        for (const Paste_Way way : Ways) {
            if (edit->text() != start)
                Set_Control_Text(control, start);
            edit->selectAll();
            const bool offered = Paste_Into(edit, clip.text, way);
            const bool by_way = (way != Paste_Way::Ctrl_V || ctrl_v_pastes) &&
                                (way != Paste_Way::Middle_Button || middle_pastes);
            const bool taken = takes && clip.taken && by_way;
            const QString now = edit->text();
            const QString what =
                QStringLiteral("\"%1\" by %2").arg(Printable(clip.text), Way_Name(way));
            if (Holds_Control(now))
                fault(what + QStringLiteral(" holds \"%1\"").arg(Printable(now)));
            else if (now != (taken ? rule->shown : start))
                fault(what + QStringLiteral(" gave \"%1\", not \"%2\"")
                                 .arg(Printable(now), taken ? rule->shown : start));
            if (way == Paste_Way::Menu && offered != taken)
                fault(what + (offered ? QStringLiteral(" offered, not taken")
                                      : QStringLiteral(" taken, not offered")));
        }
    }

    // Select all is the same in every field.
    Set_Control_Text(control, rule->shown);
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (takes && edit->selectedText() != edit->text())
        fault(QStringLiteral("Ctrl+A selected \"%1\" of \"%2\"")
                  .arg(edit->selectedText(), edit->text()));

    Set_Control_Text(control, held);
    control->setEnabled(was_enabled);
}

// The single-line fields of the window: the pickers' own edits are no text fields.
QList<QLineEdit*> Fields(QWidget* window) {
    QList<QLineEdit*> fields;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        const bool in_picker =
            edit->parentWidget() && qobject_cast<QAbstractSpinBox*>(edit->parentWidget());
        if (!in_picker)
            fields.append(edit);
    }
    return fields;
}
} // namespace

class Tst_Field_Paste : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Program(); }

    void every_field_of_every_window_data() { Add_Registered_Window_Rows(); }

    void every_field_of_every_window() {
        QFETCH(QString, form);
        QFETCH(int, boxes);
        QVERIFY(Window_Registered(form));
        Start_Home start;
        start.boxes.expect(boxes);
        DXSTART* main_window = start.Start(QStringLiteral("NOSS"));
        Sweep sweep;
        VERIFY_DIALOG(Drive_Dialog([&] { Open_Window(form, main_window); },
                                   [&](Form* window) {
                                       for (QLineEdit* edit : Fields(window))
                                           Sweep_Field(sweep, edit);
                                   },
                                   Form_Window_Name(form)));
        for (const QString& line : sweep.faults)
            qWarning("%s", qPrintable(line));
        QCOMPARE(sweep.faults.size(), 0);
    }
};

QTEST_MAIN(Tst_Field_Paste)
#include "tst_field_paste.moc"
