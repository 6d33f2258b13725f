#pragma once

#include "forms/form.h"

// The language dialog: the languages whose files lie in the program folder, and "DEUTSCH". Its
// texts are English in every language. It has no close box: Close stores the choice.
class DXSPRACHE : public Form {
    Q_OBJECT

public:
    explicit DXSPRACHE(QWidget* owner);

private:
    void DXSPRACHE_WM_CREATE();
    void DXSPRACHE_CMDCLOSE_BN_CLICKED();

    static const Route<DXSPRACHE> Routes[];
};

qint32 DXSPRACHE_Show(QWidget* owner, qint32 modal, qint32 user_value);

// Stops the timer; when a choice is due, shows the language dialog, tells the user that the
// program ends, and ends it. Always 0.
qint32 Check_Language_Restart(Form* window, qint32 timer_id);
