#pragma once

// What the dialling makes of a modem's answers.

#include <QByteArray>
#include <QtGlobal>

// The answers that end the wait for a connection, in the order they are looked for.
inline constexpr const char* Modem_Answer_Words[] = {
    "CONNECT", "ERROR", "BUSY", "NO DIALTONE", "NO CARRIER", "NO ANSWER", "BLACKLISTED"};

// The index of the first of the words that the answer holds, in any letter case, or -1 while it
// holds none; 0 (CONNECT) is the only one that connects.
qint32 Modem_Answer_Word(const QByteArray& answer);

// A +CREG answer: the state after the first comma is 1 (registered); 5 (roaming) is not.
bool Gsm_Registered(const QByteArray& answer);
