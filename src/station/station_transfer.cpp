#include "station/station_transfer.h"

#include "link/link_open.h"
#include "maintenance/command_frame.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/modem_record.h"
#include "records/station_record.h"
#include "station/dxstation.h"

#include <QComboBox>
#include <QDialog>
#include <QProgressBar>

Transfer_Scope::Transfer_Scope(DXSTATION& window, KVKommunikationsStruktur& link, int range)
    : window_(&window), link_(link) {
    window.setCursor(Qt::WaitCursor);
    Busy_Cursor_Flag = 1;
    Link_Busy = 1;
    Abort_Flag = 0;
    QWidget* label = window.Control(QStringLiteral("lblSave"));
    label->setEnabled(false);
    label->hide();
    for (const char* name : Transfer_Buttons) {
        QWidget* button = window.Control(QString::fromLatin1(name));
        button->setEnabled(false);
        button->hide();
    }
    // Another station chosen meanwhile would leave the pages on one record and the combo on
    // another once the transfer shows its own.
    window.Control(QStringLiteral("cbStation"))->setEnabled(false);
    auto* progress = window.Control<QProgressBar>(QStringLiteral("pbProgress"));
    progress->setRange(0, range);
    progress->setValue(0);
    progress->setEnabled(true);
    progress->show();
    // A window closed under the transfer (the program ending) stops it like its Close button.
    closed_ = QObject::connect(&window, &QDialog::finished, &window, [] { Abort_Flag = 1; });
}

Transfer_Scope::~Transfer_Scope() {
    Finish();
}

void Transfer_Scope::Finish() {
    if (finished_)
        return;
    finished_ = true;
    QObject::disconnect(closed_);
    CloseComPort(link_);
    Link_Busy = 0;
    Abort_Flag = 0;
    Busy_Cursor_Flag = 0;
    if (!window_)
        return;
    if (auto* progress = window_->Control<QProgressBar>(QStringLiteral("pbProgress"))) {
        progress->setEnabled(false);
        progress->hide();
    }
    for (const char* name : Transfer_Buttons) {
        QWidget* button = window_->Control(QString::fromLatin1(name));
        button->setEnabled(true);
        button->show();
    }
    window_->Control(QStringLiteral("cbStation"))->setEnabled(true);
    window_->unsetCursor();
    Apply_Protection(Current_Station);
}

void Transfer_Scope::Progress(int value) {
    if (!window_)
        return;
    if (auto* progress = window_->Control<QProgressBar>(QStringLiteral("pbProgress")))
        progress->setValue(value);
}

bool Open_Transfer_Link(QWidget* owner, KVKommunikationsStruktur& link) {
    Abort_Flag = 0;
    return Open_Station_Link(link, owner);
}

QString Chosen_Station_Name(const DXSTATION& window) {
    const auto* combo = window.Control<QComboBox>(QStringLiteral("cbStation"));
    return combo ? combo->currentText().trimmed() : QString();
}
