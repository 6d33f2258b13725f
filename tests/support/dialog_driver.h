#pragma once

// Runs a test's actions inside a dialog's own loop. A dialog that never opens fails the test with
// one clear line instead of blocking it until the time-out.

#include "forms/form.h"
#include "support/call_site.h"
#include "support/step_wait.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <type_traits>

struct Dialog_Run {
    QString problem; // empty when the action ran inside the dialog's loop
};

// Stops the test function when the run failed: with its reason, or silently when the action
// itself already failed the test.
#define VERIFY_DIALOG(run)                                                                         \
    do {                                                                                           \
        const Dialog_Run dialog_run_ = (run);                                                      \
        if (!dialog_run_.problem.isEmpty())                                                        \
            QTest::qFail(qPrintable(dialog_run_.problem), __FILE__, __LINE__);                     \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

namespace dialog_driver {

using Windows = QList<QPointer<QWidget>>;

inline Windows Visible_Windows() {
    Windows windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows.append(widget);
    return windows;
}

inline bool Known(const Windows& windows, const QWidget* widget) {
    return std::any_of(windows.cbegin(), windows.cend(),
                       [widget](const QPointer<QWidget>& known) { return known == widget; });
}

// Ends a window's loop the way its own code would: a form with 0, another dialog with reject.
inline void End_Window(QWidget* window) {
    if (qobject_cast<Form*>(window))
        Close_Form(window, 0);
    else if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// The newest visible window that was not there before and that accepts is true for.
inline QWidget* Find_New(const Windows& before, const std::function<bool(QWidget*)>& accepts) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !Known(before, modal) && accepts(modal))
        return modal;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !Known(before, widget) && accepts(widget))
            return widget;
    return nullptr;
}

// Ends whatever new window holds the loop, innermost first, and returns the names of those it
// ended.
inline QStringList End_Blocking(const Windows& before) {
    QStringList ended;
    QWidget* last = nullptr;
    for (QWidget* window = QApplication::activeModalWidget();
         window && window != last && !Known(before, window);
         window = QApplication::activeModalWidget()) {
        ended.append(window->objectName().isEmpty()
                         ? QString::fromLatin1(window->metaObject()->className())
                         : window->objectName());
        End_Window(window);
        last = window;
    }
    return ended;
}

inline Dialog_Run Run(const std::function<void()>& open,
                      const std::function<bool(QWidget*)>& accepts,
                      const std::function<void(QWidget*)>& action, const QString& what,
                      int wait_ms) {
    const Windows before = Visible_Windows();
    Dialog_Run run;
    bool shown = false;
    QElapsedTimer clock;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The wait counts from the opener's first turn of the loop, which comes before the dialog
        // shows: building the dialog up to there takes seconds on a loaded machine.
        if (!clock.isValid())
            clock.start();
        if (QWidget* dialog = Find_New(before, accepts)) {
            // One that shows after the wait ran out is ended at once: nothing else would end it.
            if (!run.problem.isEmpty()) {
                End_Window(dialog);
                return;
            }
            poll.stop();
            shown = true;
            const QPointer<QWidget> window = dialog;
            action(dialog);
            if (window && window->isVisible())
                End_Window(window);
            return;
        }
        if (clock.elapsed() < wait_ms)
            return;
        // Whatever holds the loop instead gets closed, so that the opener returns.
        const QStringList blocking = End_Blocking(before);
        if (!run.problem.isEmpty())
            return;
        run.problem = QStringLiteral("%1 did not open within %2 ms").arg(what).arg(wait_ms);
        if (!blocking.isEmpty())
            run.problem += QStringLiteral("; closed instead: ") + blocking.join(u", ");
    });
    poll.start(10);
    open();
    poll.stop();
    if (!shown && run.problem.isEmpty())
        run.problem = QStringLiteral("%1 never opened: its opener returned without it").arg(what);
    return run;
}

} // namespace dialog_driver

// Calls open(), which must run a dialog of class D in a loop of its own (a modal form, a box, a
// window that runs its own loop), and runs action on it as soon as it shows; a dialog the action
// leaves open is ended after it. name: the dialog's object name, where the class alone does not
// tell it apart. Check the result with VERIFY_DIALOG.
template <class D = Form>
[[nodiscard]] Dialog_Run Drive_Dialog(const std::function<void()>& open,
                                      const std::type_identity_t<std::function<void(D*)>>& action,
                                      const QString& name = {}, int wait_ms = Step_Wait_Ms()) {
    const QString what = name.isEmpty()
                             ? QString::fromLatin1(D::staticMetaObject.className())
                             : QStringLiteral("%1 \"%2\"")
                                   .arg(QString::fromLatin1(D::staticMetaObject.className()), name);
    return dialog_driver::Run(
        open,
        [&name](QWidget* widget) {
            return qobject_cast<D*>(widget) && (name.isEmpty() || widget->objectName() == name);
        },
        [&action](QWidget* widget) { action(qobject_cast<D*>(widget)); }, what, wait_ms);
}

// The object name of a form's window.
inline QString Form_Window_Name(const QString& form) {
    return QStringLiteral("FORM_KORVEL_CMD_") + form + QStringLiteral("_CLASS");
}

// While it lives, a window of class D that shows fails the test and is ended.
template <class D = Form> class Dialog_Refused {
public:
    explicit Dialog_Refused(const QString& name = {}, Call_Site where = Call_Site::Here())
        : before(dialog_driver::Visible_Windows()) {
        QObject::connect(&poll, &QTimer::timeout, [this, name, where] {
            QWidget* window = dialog_driver::Find_New(before, [&name](QWidget* widget) {
                return qobject_cast<D*>(widget) && (name.isEmpty() || widget->objectName() == name);
            });
            if (!window)
                return;
            shown = true;
            QTest::qFail(
                qPrintable(
                    QStringLiteral("%1 opened, which the test refused").arg(window->objectName())),
                where.file, where.line);
            dialog_driver::End_Window(window);
        });
        poll.start(10);
    }
    Dialog_Refused(const Dialog_Refused&) = delete;
    Dialog_Refused& operator=(const Dialog_Refused&) = delete;

    bool shown = false;

private:
    dialog_driver::Windows before;
    QTimer poll;
};
