#pragma once

#include "forms/form.h"

#include <QPointer>

// The dialling status: one bold line that the dialling writes each step into. It has no
// buttons and no close box, so only the dialling closes it.
class FRMMODEM : public Form {
    Q_OBJECT

public:
    FRMMODEM();

private:
    void Keep_Open() {}

    static const Route<FRMMODEM> Routes[];
};

extern QPointer<FRMMODEM> Modem_Window;
extern QPointer<QWidget> lblStatus;

// Shows the window without a loop of its own and returns at once: the dialling pumps the
// messages that reach it.
void FRMMODEM_Show(QWidget* owner, qint32 modal, qint32 user_value);

// Lets the dialling reach the window.
void Install_FRMMODEM();
