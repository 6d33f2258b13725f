/*
 * Moves values between the bytes of a record and the controls of a page, as a table of rows lays
 * down. Show_Fields and Read_Fields take each row through Bound_Control, which checks field, type
 * and control, and then switch on the row's kind. Numbers travel as double whatever the field's
 * type, text as Cp1252 bytes. A row that fails a check is reported by Binding_Fault and skipped;
 * where assertions are off, the remaining rows still run.
 */
#include "forms/field_binding.h"

#include "forms/control_text.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/flag_guard.h"
#include "platform/leading_number.h"
#include "platform/program_state.h"
#include "records/cfg_conventions.h"

#include <QAbstractButton>
#include <QComboBox>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
// The line goes out before the assertion, so a build without assertions still leaves a trace. The
// function returns there, and the caller has to skip the row itself.
void Binding_Fault(const Field_Binding& row, const char* what) {
    const QString line = QStringLiteral("Field binding of ") + QString::fromLatin1(row.control) +
                         QStringLiteral(": ") + QString::fromLatin1(what);
    Debug_Output(line);
    Q_ASSERT_X(false, "Field_Binding", qPrintable(line));
}

// Every field goes through a local: a packed member binds to no reference.
template <class T> T Load(std::span<const std::byte> record, const Record_Field& field) {
    T value{};
    std::memcpy(&value, record.data() + field.offset, sizeof value);
    return value;
}

// Makes no range check, and neither does Load: Bound_Control has compared offset plus size with
// the record before either runs.
template <class T> void Store(std::span<std::byte> record, const Record_Field& field, T value) {
    std::memcpy(record.data() + field.offset, &value, sizeof value);
}

// A double holds every qint16 and qint32 exactly, so callers compare and convert a single type
// without loss.
double Load_Number(std::span<const std::byte> record, const Record_Field& field) {
    switch (field.type) {
    case Field_Type::Int16:
        return Load<qint16>(record, field);
    case Field_Type::Int32:
        return Load<qint32>(record, field);
    case Field_Type::Double:
        return Load<double>(record, field);
    case Field_Type::Text:
        break;
    }
    return 0;
}

// nearbyint follows the current rounding mode, by default to the nearest even number at a half:
// 2.5 gives 2, 3.5 gives 4. The comparisons are negated for NaN, which fails both: it ends at the
// minimum instead of reaching the cast, where the result would be undefined. For qint16, 40000
// gives 32767.
template <class T> T Rounded_To(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded > std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (!(rounded < std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(rounded);
}

// Integer fields take the value rounded and held within their range.
void Store_Number(std::span<std::byte> record, const Record_Field& field, double value) {
    switch (field.type) {
    case Field_Type::Int16:
        Store(record, field, Rounded_To<qint16>(value));
        break;
    case Field_Type::Int32:
        Store(record, field, Rounded_To<qint32>(value));
        break;
    case Field_Type::Double:
        Store(record, field, value);
        break;
    case Field_Type::Text:
        break;
    }
}

bool Fits(const Field_Binding& row) {
    const bool text = row.field.type == Field_Type::Text;
    switch (row.kind) {
    case Binding_Kind::Text:
    case Binding_Kind::Zero_Text:
        return text && row.field.size > 0;
    case Binding_Kind::Number:
        return !text;
    case Binding_Kind::Combo_Index:
    case Binding_Kind::Check:
    case Binding_Kind::Option:
        return !text && row.field.type != Field_Type::Double;
    }
    // A kind without a case above is refused, so a new kind needs its line there before its rows
    // can be shown or read.
    return false;
}

// The range is checked first, because the later loads and stores rely on it. A null result means
// that the fault has been reported and the caller only has to leave.
QWidget* Bound_Control(const Control_Host& page, const Field_Binding& row,
                       std::size_t record_size) {
    if (row.field.offset + row.field.size > record_size) {
        Binding_Fault(row, "field outside the record");
        return nullptr;
    }
    if (!Fits(row)) {
        Binding_Fault(row, "field type does not fit the kind");
        return nullptr;
    }
    QWidget* control = page.Control(QString::fromLatin1(row.control), row.index);
    if (!control)
        Binding_Fault(row, "no such control");
    return control;
}

// The options of a control array, by index.
QList<QAbstractButton*> Options(const Control_Host& page, const Field_Binding& row) {
    // Asks for index 0, 1, 2 and so on until one is missing, so a position in the list equals the
    // option's index. A gap ends the array: with 0, 1 and 3 on the page, two are found.
    QList<QAbstractButton*> options;
    const QString name = QString::fromLatin1(row.control);
    while (auto* option = page.Control<QAbstractButton>(name, int(options.size())))
        options.append(option);
    return options;
}

QString Shown_Text(std::span<const std::byte> record, const Field_Binding& row) {
    QByteArrayView bytes = Logger_Text(
        reinterpret_cast<const char*>(record.data()) + row.field.offset, row.field.size);
    // Showing trims for every setting but Kept, while Read_Text trims only for Trimmed. Zero_Text
    // rows keep their blanks both ways.
    if (row.kind == Binding_Kind::Text && row.blanks != Blanks::Kept)
        bytes = Trimmed_Blanks(bytes);
    return From_Cp1252(bytes);
}

void Read_Text(std::span<std::byte> record, const Field_Binding& row, const QString& text) {
    char* field = reinterpret_cast<char*>(record.data()) + row.field.offset;
    // Converted before it is stored, since the field's size counts bytes of the record, not
    // characters of the QString.
    const QByteArray bytes = To_Cp1252(text);
    if (row.kind == Binding_Kind::Zero_Text)
        Text_To_Logger(field, row.field.size, bytes, Trim::None);
    else
        Text_To_PC(field, row.field.size, bytes,
                   row.blanks == Blanks::Trimmed ? Trim::Blanks : Trim::None);
}

void Show_Field(const Control_Host& page, const Field_Binding& row,
                std::span<const std::byte> record) {
    QWidget* control = Bound_Control(page, row, record.size());
    if (!control)
        return;
    const Record_Field& field = row.field;
    switch (row.kind) {
    case Binding_Kind::Text:
    case Binding_Kind::Zero_Text:
        Set_Control_Text(control, Shown_Text(record, row));
        break;
    case Binding_Kind::Number:
        Set_Control_Text(control, Format_Number(Load_Number(record, field), row.mask));
        break;
    case Binding_Kind::Combo_Index:
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            const double item = Load_Number(record, field);
            // Compared as a double, before the cast: a stored 7 in a list of five selects nothing,
            // and so does a negative number.
            list->setCurrentIndex(item >= 0 && item < list->count() ? int(item) : -1);
        } else {
            Binding_Fault(row, "not a list");
        }
        break;
    case Binding_Kind::Check:
        // Any value but 0 shows as checked, and Read_Field writes 1 for it: a stored 5 comes back
        // as 1.
        if (auto* check = qobject_cast<QAbstractButton*>(control))
            check->setChecked(Load_Number(record, field) != 0);
        else
            Binding_Fault(row, "not a check box");
        break;
    case Binding_Kind::Option: {
        const QList<QAbstractButton*> options = Options(page, row);
        const double value = Load_Number(record, field);
        const bool listed = value >= 0 && value < options.size();
        // A value outside the array checks the last option: of three, both 7 and -1 check index 2.
        // The test for an empty list guards that index.
        if (!options.isEmpty())
            options[listed ? qsizetype(value) : options.size() - 1]->setChecked(true);
        break;
    }
    }
}

void Read_Field(const Control_Host& page, const Field_Binding& row, std::span<std::byte> record) {
    QWidget* control = Bound_Control(page, row, record.size());
    if (!control)
        return;
    const Record_Field& field = row.field;
    switch (row.kind) {
    case Binding_Kind::Text:
    case Binding_Kind::Zero_Text:
        Read_Text(record, row, Control_Text(control));
        break;
    case Binding_Kind::Number:
        Store_Number(record, field, Leading_Number(Control_Text(control)));
        break;
    case Binding_Kind::Combo_Index:
        // A list without selection stores -1, which Show_Field shows as no selection again.
        if (auto* list = qobject_cast<QComboBox*>(control))
            Store_Number(record, field, list->currentIndex());
        else
            Binding_Fault(row, "not a list");
        break;
    case Binding_Kind::Check:
        if (auto* check = qobject_cast<QAbstractButton*>(control))
            Store_Number(record, field, check->isChecked() ? 1 : 0);
        else
            Binding_Fault(row, "not a check box");
        break;
    case Binding_Kind::Option: {
        const QList<QAbstractButton*> options = Options(page, row);
        // Starts at the last option, matching Show_Field's choice for a value outside the array.
        // With none checked the last index is stored; with several, the highest checked one. An
        // empty array leaves -1, which qMax turns into 0.
        qsizetype chosen = options.size() - 1;
        for (qsizetype i = 0; i < options.size(); ++i)
            if (options[i]->isChecked())
                chosen = i;
        Store_Number(record, field, double(qMax<qsizetype>(chosen, 0)));
        break;
    }
    }
}
} // namespace

void Show_Fields(const Control_Host& page, std::span<const Field_Binding> rows,
                 std::span<const std::byte> record) {
    // Setting a control can raise its change signals at once, so the guard stands before the first
    // row and lasts through the loop.
    const Fill_Guard filling;
    for (const Field_Binding& row : rows)
        Show_Field(page, row, record);
}

// Writes only the fields the rows name; other bytes of the record keep their values.
void Read_Fields(const Control_Host& page, std::span<const Field_Binding> rows,
                 std::span<std::byte> record) {
    for (const Field_Binding& row : rows)
        Read_Field(page, row, record);
}

// Needs no page, so it repeats the range check instead of going through Bound_Control.
void Clear_Fields(std::span<const Field_Binding> rows, std::span<std::byte> record) {
    for (const Field_Binding& row : rows)
        if (row.field.offset + row.field.size <= record.size())
            std::memset(record.data() + row.field.offset, 0, row.field.size);
        else
            Binding_Fault(row, "field outside the record");
}

void Enable_Fields(const Control_Host& page, std::span<const Field_Binding> rows, bool on) {
    for (const Field_Binding& row : rows) {
        // One row stands for the whole array, so its options are switched together and row.index
        // plays no part.
        if (row.kind == Binding_Kind::Option) {
            for (QAbstractButton* option : Options(page, row))
                option->setEnabled(on);
        } else if (QWidget* control = page.Control(QString::fromLatin1(row.control), row.index)) {
            control->setEnabled(on);
        } else {
            Binding_Fault(row, "no such control");
        }
    }
}

void Copy_Fields(std::span<const Field_Binding> rows, std::span<const std::byte> from,
                 std::span<std::byte> to) {
    // The same offset serves both records, so the shorter one sets the limit. memcpy also requires
    // that the two fields do not overlap.
    for (const Field_Binding& row : rows)
        if (row.field.offset + row.field.size <= qMin(from.size(), to.size()))
            std::memcpy(to.data() + row.field.offset, from.data() + row.field.offset,
                        row.field.size);
        else
            Binding_Fault(row, "field outside the record");
}

QString Format_Number(double value, const char* mask) {
    // The bound of 1e15 keeps the cast to qint64 in range and infinity away from it. Without a
    // mask, 3.0 gives "3" and 2.5 gives "2.5".
    if (!mask || !*mask)
        return value == std::trunc(value) && std::abs(value) < 1e15
                   ? QString::number(qint64(value))
                   : QString::number(value, 'g', 15);
    // Every character behind the point asks for a decimal, and each 0 before it for a whole digit:
    // "000.00" turns 7.5 into "7.50" and then, two zeros short, into "007.50".
    const char* point = std::strchr(mask, '.');
    const int decimals = point ? int(std::strlen(point + 1)) : 0;
    int zeros = 0;
    for (const char* c = mask; *c && c != point; ++c)
        zeros += *c == '0';
    QString digits = QString::number(std::abs(value), 'f', decimals);
    const qsizetype whole = decimals > 0 ? digits.indexOf(u'.') : digits.size();
    if (whole < zeros)
        digits.prepend(QString(zeros - whole, u'0'));
    // True when rounding left nothing but zeros, so that -0.04 under "0.0" shows "0.0" without a
    // minus sign.
    const bool zero = digits.count(u'0') + digits.count(u'.') == digits.size();
    return value < 0 && !zero ? u'-' + digits : digits;
}

void Element_Outside_Array() {
    Debug_Output(QStringLiteral("Field binding: element outside its array"));
    Q_ASSERT_X(false, "Field_Binding", "element outside its array");
}
