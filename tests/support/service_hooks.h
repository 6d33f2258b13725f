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
    QQueue<QString> answers;
    QList<File_Dialog_Request> requests;

private:
    Scoped_Service<File_Dialog_Fn> service{
        File_Dialog_Service(), [this](const File_Dialog_Request& request) {
            requests.append(request);
            return answers.isEmpty() ? QString() : answers.dequeue();
        }};
};

// Records every help request.
class Help_Hook {
public:
    struct Call {
        QString file;
        int context;
    };
    QList<Call> calls;

private:
    Scoped_Service<Help_Fn> service{Help_Service(), [this](const QString& file, int context) {
                                        calls.append({file, context});
                                    }};
};
