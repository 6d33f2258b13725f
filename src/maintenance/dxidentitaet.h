#pragma once

#include "forms/form.h"

struct KVKommunikationsStruktur;
class Link_Guard;
class QLineEdit;

// Writes a logger's identity (serial number, commissioning date, comment) through a serial port
// chosen here, and reads it back. Every press opens, uses and closes its own link; the dialog
// stays open until it is closed.
class DXIDENTITAET : public Form {
    Q_OBJECT

public:
    explicit DXIDENTITAET(QWidget* owner);

private:
    void DXIDENTITAET_WM_CREATE();
    void DXIDENTITAET_CMDSEND_BN_CLICKED();
    void DXIDENTITAET_CMDGET_BN_CLICKED();
    void DXIDENTITAET_CMDCLOSE_BN_CLICKED();

    // The serial link of the chosen port and baud rate; the logger's address is not known yet.
    KVKommunikationsStruktur Identity_Link(qint32 timeout) const;
    // Opens it into the job's hold and asks the logger for its critical error and its number.
    // False when the link did not open or the logger reported an error: the box has been shown.
    bool Open_Identity_Link(KVKommunikationsStruktur& link, Link_Guard& job);
    // The inputs a job disables.
    QList<QWidget*> Inputs() const;
    QLineEdit* Edit(const char* name) const;

    static const Route<DXIDENTITAET> Routes[];
};

qint32 DXIDENTITAET_Show(QWidget* owner, qint32 modal, qint32 user_value);
