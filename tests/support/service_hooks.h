#pragma once

#include "platform/services.h"
#include "support/call_site.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>
#include <optional>

// The failure line of a box that no test expected.
QString Unexpected_Box_Line(const Msg_Box_Request& request);

// Answers the message boxes the test expects, in order, and records every box. A box beyond the
// expected ones fails the test (and takes its default button); so does an expected box that never
// came. The service it replaced comes back when it goes.
class Msg_Box_Hook {
public:
    explicit Msg_Box_Hook(Call_Site where = Call_Site::Here());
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
    Call_Site where;
    Scoped_Service<Msg_Box_Fn> service{
        Msg_Box_Service(), [this](const Msg_Box_Request& request) { return Answer(request); }};
};

// Answers file dialogs from a queue (cancel when it is empty) and records each request. While
// held says so, a request waits in a loop of its own, as an open dialog the user has not
// answered yet: what the program's timers start meanwhile runs inside it. A request that does not
// come through File_Dialog fails the test: its answer would pass no door.
class File_Dialog_Hook {
public:
    QQueue<QString> answers;
    QList<File_Dialog_Request> requests;
    std::function<bool()> held;

private:
    QString Answer(const File_Dialog_Request& request);

    Scoped_Service<File_Dialog_Fn> service{
        File_Dialog_Service(),
        [this](const File_Dialog_Request& request) { return Answer(request); }};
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
