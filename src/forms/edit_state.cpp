/*
 * Computes the next text and selection of a single-line edit for a key or a paste. Each edit takes
 * a state and returns a new one through Replace_Range, which clamps its range and leaves the caret
 * to With_Caret.
 */
#include "forms/edit_state.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>

namespace {
int Length(const Edit_State& state) {
    return static_cast<int>(state.text.size());
}
} // namespace

Edit_State With_Caret(Edit_State state, int start, int end) {
    state.start = qBound(0, start, Length(state));
    // Bounded below by the clamped start, so the selection never runs backwards: in a text of 3,
    // start 5 and end 2 both become 3.
    state.end = qBound(state.start, end, Length(state));
    return state;
}

Edit_State Replace_Range(Edit_State state, int from, int to, QStringView with) {
    from = qBound(0, from, Length(state));
    to = qBound(from, to, Length(state));
    state.text.replace(from, to - from, with.toString());
    const int caret = from + static_cast<int>(with.size());
    return With_Caret(std::move(state), caret);
}

Edit_State Type_Standard(const Edit_State& state, QChar c) {
    return Replace_Range(state, state.start, state.end, QStringView(&c, 1));
}

Edit_State Overwrite_At(const Edit_State& state, int at, QChar c) {
    return Replace_Range(state, at, at + 1, QStringView(&c, 1));
}

Edit_State Backspace_Standard(const Edit_State& state) {
    if (state.start < state.end)
        return Replace_Range(state, state.start, state.end, {});
    if (state.start > 0)
        return Replace_Range(state, state.start - 1, state.start, {});
    return state;
}

Edit_State Delete_Standard(const Edit_State& state) {
    if (state.start < state.end)
        return Replace_Range(state, state.start, state.end, {});
    // At the end of the text both positions clamp to its length and nothing is removed.
    return Replace_Range(state, state.start, state.start + 1, {});
}

std::optional<QString> Pasted_Text(QStringView clip) {
    // The pair comes first: taking only its \n would leave a \r, and the paste would be refused.
    // Just one break goes, so "7\n\n" still holds one and gives nothing.
    for (const QStringView cell_end : {u"\r\n", u"\n", u"\r"}) {
        if (clip.endsWith(cell_end)) {
            clip.chop(cell_end.size());
            break;
        }
    }
    const bool control = std::any_of(clip.cbegin(), clip.cend(), Is_Control_Character);
    if (clip.isEmpty() || control)
        return std::nullopt;
    return clip.toString();
}

std::optional<Edit_State> Paste_Standard(const Edit_State& state, QStringView clip) {
    const std::optional<QString> text = Pasted_Text(clip);
    if (!text)
        return std::nullopt;
    return Replace_Range(state, state.start, state.end, *text);
}
