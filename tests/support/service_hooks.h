#pragma once

#include "platform/services.h"

#include <QList>
#include <QQueue>

// Answers message boxes from a queue (the default button when it is empty) and records each box.
class Msg_Box_Hook {
public:
    Msg_Box_Hook();
    ~Msg_Box_Hook();
    Msg_Box_Hook(const Msg_Box_Hook&) = delete;
    Msg_Box_Hook& operator=(const Msg_Box_Hook&) = delete;

    QQueue<Msg_Result> answers;
    QList<Msg_Box_Request> boxes;
};

// Answers file dialogs from a queue (cancel when it is empty) and records each request.
class File_Dialog_Hook {
public:
    File_Dialog_Hook();
    ~File_Dialog_Hook();
    File_Dialog_Hook(const File_Dialog_Hook&) = delete;
    File_Dialog_Hook& operator=(const File_Dialog_Hook&) = delete;

    QQueue<QString> answers;
    QList<File_Dialog_Request> requests;
};

// Records every help request.
class Help_Hook {
public:
    Help_Hook();
    ~Help_Hook();
    Help_Hook(const Help_Hook&) = delete;
    Help_Hook& operator=(const Help_Hook&) = delete;

    struct Call {
        QString file;
        int context;
    };
    QList<Call> calls;
};
