#pragma once

#include "forms/form.h"

// The station and modem this workplace works with and, in power-socket mode, the socket's
// address. OK stores them in the workplace file at once; the close box closes without storing.
class DXARBEITSPLATZ : public Form {
    Q_OBJECT

public:
    explicit DXARBEITSPLATZ(QWidget* owner);

private:
    void DXARBEITSPLATZ_WM_CREATE();
    void DXARBEITSPLATZ_CMDOK_BN_CLICKED();

    static const Route<DXARBEITSPLATZ> Routes[];
};

qint32 DXARBEITSPLATZ_Show(QWidget* owner, qint32 modal, qint32 user_value);
