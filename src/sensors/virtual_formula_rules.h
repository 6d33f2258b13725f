#pragma once

// The calculation kinds of a virtual channel as functions of the kind and of the dialog's
// choices: which inputs and constants a kind shows and how they are labelled, and the check
// that its inputs are filled with channels of the right sensor types.

#include "records/station_record.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

constexpr qint32 Formula_Kind_Count = 23;

struct Formula_Field_State {
    bool shown = true;
    bool enabled = true;
    bool label_shown = true;
    std::optional<QString> label; // none: the label keeps its caption
};

struct Formula_Layout {
    std::array<Formula_Field_State, Virtual_Input_Count> inputs;
    std::array<Formula_Field_State, Virtual_Input_Count> constants;
    bool formula_shown = true;
    bool formula_enabled = true;
    bool formula_label_shown = true;
    bool lists_enabled = false; // sensor type and processing
    std::optional<QString> constant_5_text;
};

// The layout of a kind; a kind outside 0..22 leaves every field as created, the lists disabled.
Formula_Layout Show_Formel_VIRTUELL(qint32 kind);

// One input list as the check sees it: its selected item and that item's text.
struct Formula_Input {
    int selected = -1;
    QString text;
};
using Formula_Inputs = std::array<Formula_Input, Virtual_Input_Count>;

// "---", or the item of a channel without sensor; no selection counts as filled.
bool Input_Is_Empty(const Formula_Input& input);
// The sensor type of the definition the item names, 0 for none or for no channel.
qint32 Get_Input_Sensortyp(const Formula_Input& input);

// True when the check fails: a required input is empty, or has the wrong sensor type.
bool Formula_Check_Fails(qint32 kind, const Formula_Inputs& inputs, const QString& formula);
