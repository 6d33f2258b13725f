#include "support/service_hooks.h"

#include "platform/chosen_path.h"
#include "support/step_wait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

namespace {
void Fail(const QString& line, const Call_Site& where) {
    QTest::qFail(qPrintable(line), where.file, where.line);
}
} // namespace

QString Unexpected_Box_Line(const Msg_Box_Request& request) {
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    return QStringLiteral("unexpected message box \"%1\" (caption \"%2\")")
        .arg(text, request.caption);
}

Msg_Box_Hook::Msg_Box_Hook(Call_Site where) : where(where) {}

Msg_Box_Hook::~Msg_Box_Hook() {
    start_over();
}

void Msg_Box_Hook::start_over() {
    // After a failure the rest of the test did not run: its boxes could not come.
    if (!expected.isEmpty() && !QTest::currentTestFailed())
        Fail(QStringLiteral("%1 expected message box(es) never came").arg(expected.size()), where);
    expected.clear();
    boxes.clear();
    complaints.clear();
}

Msg_Result Msg_Box_Hook::Answer(const Msg_Box_Request& request) {
    boxes.append(request);
    if (!expected.isEmpty()) {
        const std::optional<Msg_Result> answer = expected.dequeue();
        return answer.value_or(request.default_button);
    }
    complaints.append(Unexpected_Box_Line(request));
    Fail(complaints.back(), where);
    return request.default_button;
}

QString File_Dialog_Hook::Answer(const File_Dialog_Request& request) {
    requests.append(request);
    // Asked around File_Dialog, the caller would take its answer past the door for chosen paths.
    if (!File_Dialog_Asking()) {
        QTest::qFail("a file dialog asked through its service alone, not File_Dialog", __FILE__,
                     __LINE__);
        return {};
    }
    if (held && held()) {
        // A release that never comes fails the test's own checks instead of hanging it.
        const int longest_hold_ms = Step_Wait_Ms();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!held() || clock.elapsed() > longest_hold_ms)
                loop.quit();
        });
        poll.start(10);
        loop.exec();
    }
    return answers.isEmpty() ? QString() : answers.dequeue();
}
