#pragma once

#include "platform/services.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <optional>
#include <source_location>

// The failure line of a box that no test expected.
QString Unexpected_Box_Line(const Msg_Box_Request& request);

// Answers the message boxes the test expects, in order, and records every box. A box beyond the
// expected ones fails the test (and takes its default button); so does an expected box that never
// came. The service it replaced comes back when it goes.
class Msg_Box_Hook {
public:
    explicit Msg_Box_Hook(std::source_location where = std::source_location::current());
    ~Msg_Box_Hook();
    Msg_Box_Hook(const Msg_Box_Hook&) = delete;
    Msg_Box_Hook& operator=(const Msg_Box_Hook&) = delete;

    // One more box, answered with answer; without one, with the box's default button.
    void expect(std::optional<Msg_Result> answer = std::nullopt) { expected.enqueue(answer); }
    // count more boxes, each answered with its default button.
    void expect(int count) {
        for (int i = 0; i < count; ++i)
            expect();
    }

    // For a hook that outlives one test: fails the test when an expected box never came, then
    // forgets the boxes and the expectations.
    void start_over();

    QList<Msg_Box_Request> boxes;
    QStringList complaints; // one line for each box the test did not expect

private:
    Msg_Result Answer(const Msg_Box_Request& request);

    QQueue<std::optional<Msg_Result>> expected;
    std::source_location where;
    Msg_Box_Service previous;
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
