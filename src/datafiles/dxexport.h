#pragma once

#include "forms/form.h"

class QListWidget;
class QListWidgetItem;

// Copies the ticked station or sensor definitions (after Exchange_Mode) into an exchange file of
// raw records. The list is filled once, when the window opens.
class DXEXPORT : public Form {
    Q_OBJECT

public:
    explicit DXEXPORT(QWidget* owner);

protected:
    int Help_Context() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DXEXPORT_WM_CREATE();
    // Before the list's own handling of the message: true swallows it.
    bool DXEXPORT_LIST_CLICK(QEvent* event);
    void DXEXPORT_CMDALL_BN_CLICKED();
    void DXEXPORT_CMDEXPORT_BN_CLICKED();
    void DXEXPORT_CMDCLOSE_BN_CLICKED();
    // The window has no close command: only "Schließen" closes it.
    void No_Close();
    QString Get_Export_FileName();

    QListWidget* List() const;

    // The item the last press toggled, until its button is released.
    QListWidgetItem* toggled_by_press_ = nullptr;

    static const Route<DXEXPORT> Routes[];
};

qint32 DXEXPORT_Show(QWidget* owner, qint32 modal, qint32 user_value);
