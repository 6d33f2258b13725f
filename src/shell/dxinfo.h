#pragma once

#include "forms/form.h"

// Which program and version runs and where its data lives; nothing in it can be changed.
class DXINFO : public Form {
    Q_OBJECT

public:
    explicit DXINFO(QWidget* owner);

private:
    void DXINFO_WM_CREATE();
    void DXINFO_CMDCLOSE_BN_CLICKED();

    static const Route<DXINFO> Routes[];
};

qint32 DXINFO_Show(QWidget* owner, qint32 modal, qint32 user_value);
