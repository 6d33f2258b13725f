/*
 * Puts the window into its transfer state for one job on the link and takes it out again. Building
 * a Transfer_Scope hides the action buttons and shows the progress bar; Finish, called directly or
 * by the destructor, releases the guard, brings the buttons back and then applies the station's
 * protection. The input lists name the controls a job holds meanwhile.
 */
#include "station/station_transfer.h"

#include "forms/window_action.h"
#include "platform/services.h"
#include "records/station_record.h"
#include "station/dxstation.h"

#include <QComboBox>
#include <QProgressBar>
#include <QThread>

QList<QWidget*> Action_Inputs(const DXSTATION& window) {
    QList<QWidget*> inputs = Query_Inputs(window);
    for (const QPointer<QWidget>& page : window.Pages())
        inputs.append(page);
    return inputs;
}

QList<QWidget*> Query_Inputs(const DXSTATION& window) {
    QList<QWidget*> inputs;
    for (const char* name :
         {"cbStation", "txtStationName", "chkWerksdefinition", "imgSchlossZu", "imgSchlossAuf"})
        inputs.append(window.Control(QString::fromLatin1(name)));
    // The same table drives Transfer_Scope, so a button added to it is both held and hidden.
    for (const char* name : Transfer_Buttons)
        inputs.append(window.Control(QString::fromLatin1(name)));
    return inputs;
}

// The guard is kept by reference and must outlive the scope.
Transfer_Scope::Transfer_Scope(DXSTATION& window, Link_Guard& guard, int range)
    : window_(&window), guard_(guard) {
    QWidget* label = window.Control(QStringLiteral("lblSave"));
    label->setEnabled(false);
    label->hide();
    for (const char* name : Transfer_Buttons) {
        QWidget* button = window.Control(QString::fromLatin1(name));
        button->setEnabled(false);
        button->hide();
    }
    auto* progress = window.Control<QProgressBar>(QStringLiteral("pbProgress"));
    progress->setRange(0, range);
    progress->setValue(0);
    progress->setEnabled(true);
    progress->show();
}

Transfer_Scope::~Transfer_Scope() {
    Finish();
}

void Transfer_Scope::Close_Link() {
    guard_.Close_Link();
}

void Transfer_Scope::Finish() {
    if (finished_)
        return;
    // Set first, so that a second call, such as the destructor's after an early Finish, returns at
    // once.
    finished_ = true;
    // Comes before the window check, so the guard is released even when the window is already
    // gone.
    guard_.Release();
    if (!window_)
        return;
    if (auto* progress = window_->Control<QProgressBar>(QStringLiteral("pbProgress"))) {
        progress->setEnabled(false);
        progress->hide();
    }
    for (const char* name : Transfer_Buttons) {
        QWidget* button = window_->Control(QString::fromLatin1(name));
        Set_Input_Enabled(button, true);
        button->show();
    }
    // After the guard has given the inputs back: a protected station closes its pages again.
    Apply_Protection(Current_Station);
}

void Transfer_Scope::Pause(unsigned long ms) {
    QThread::msleep(ms);
    Pump_Messages();
}

// QProgressBar ignores values outside its range: with the send's range of 70, Progress(71) leaves
// the bar unchanged.
void Transfer_Scope::Progress(int value) {
    if (!window_)
        return;
    if (auto* progress = window_->Control<QProgressBar>(QStringLiteral("pbProgress")))
        progress->setValue(value);
}

QString Chosen_Station_Name(const DXSTATION& window) {
    const auto* combo = window.Control<QComboBox>(QStringLiteral("cbStation"));
    // A missing combo and a name of blanks both give an empty text, which Read_Road_Record
    // refuses.
    return combo ? combo->currentText().trimmed() : QString();
}
