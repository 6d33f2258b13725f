#pragma once

// The windows that other windows open, made as their openers make them, and their closing controls.

#include "maintenance/dxmodeminit.h"
#include "maintenance/frmmodem.h"
#include "registered_windows.h"
#include "sensors/dxdetails.h"
#include "sensors/dxsensorcopy.h"
#include "sensors/virtuell.h"
#include "shell/dxsprache.h"
#include "shell/frmsplash.h"
#include "station/dxstationcopy.h"
#include "station/pages/dxanlageinfo.h"

#include <memory>

inline QString Stored_Name; // what the copy dialogs would store under

struct Owned_Window {
    Window_Row row;
    std::unique_ptr<Form> (*make)();
};

template <class F> std::unique_ptr<Form> Make() {
    return std::make_unique<F>(nullptr);
}

template <class F> std::unique_ptr<Form> Make_Copy() {
    return std::make_unique<F>(nullptr, Stored_Name);
}

// clang-format off
inline const Owned_Window Owned_Windows[] = {
    {{"DXSPRACHE", 0, "cmdClose"}, &Make<DXSPRACHE>},
    {{"FRMSPLASH", 0, "cmdClose"}, &Make<FRMSPLASH>},
    {{"FRMMODEM"}, [] { return std::unique_ptr<Form>(std::make_unique<FRMMODEM>()); }},
    {{"DXMODEMINIT", 0, "cmdClose"}, &Make<DXMODEMINIT>},
    {{"DXSENSORCOPY", 0, "cmdCancel"}, &Make_Copy<DXSENSORCOPY>},
    {{"DXDETAILS"}, &Make<DXDETAILS>},
    {{"VIRTUELL", 0, "cmdCancel"}, &Make<VIRTUELL>},
    {{"DXSTATIONCOPY", 0, "cmdCancel"}, &Make_Copy<DXSTATIONCOPY>},
    {{"DXANLAGEINFO", 0, "cmdClose"}, &Make<DXANLAGEINFO>},
};
// clang-format on
