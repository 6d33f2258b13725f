/*
 * Carries out the platform's requests for message boxes, file choices and help with Qt dialogs and
 * the desktop. Install_Widget_Services hands three functions to the platform services, which call
 * them from then on. A message request has its enums translated to Qt's, runs a modal box and has
 * the pressed button translated back. No state is kept between calls.
 */
#include "shell/widget_services.h"

#include "platform/services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {
QMessageBox::StandardButton To_Standard(Msg_Result result) {
    switch (result) {
    case Msg_Result::Ok:
        return QMessageBox::Ok;
    case Msg_Result::Cancel:
        return QMessageBox::Cancel;
    case Msg_Result::Retry:
        return QMessageBox::Retry;
    case Msg_Result::Yes:
        return QMessageBox::Yes;
    case Msg_Result::No:
        return QMessageBox::No;
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new enumerator is left out.
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons Buttons(Msg_Buttons buttons) {
    switch (buttons) {
    case Msg_Buttons::Ok:
        return QMessageBox::Ok;
    case Msg_Buttons::Ok_Cancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Msg_Buttons::Yes_No:
        return QMessageBox::Yes | QMessageBox::No;
    case Msg_Buttons::Yes_No_Cancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Msg_Buttons::Retry_Cancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon Icon(Msg_Icon icon) {
    switch (icon) {
    case Msg_Icon::None:
        return QMessageBox::NoIcon;
    case Msg_Icon::Information:
        return QMessageBox::Information;
    case Msg_Icon::Warning:
        return QMessageBox::Warning;
    case Msg_Icon::Error:
        return QMessageBox::Critical;
    case Msg_Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Blocks until the box is closed. Closing it without pressing a button gives Qt's escape button:
// Cancel where there is one, No for Yes and No, and Ok when it stands alone.
Msg_Result Show_Box(const Msg_Box_Request& request) {
    QMessageBox box(Icon(request.icon),
                    request.caption.isEmpty() ? QStringLiteral("Fehler") : request.caption,
                    QString(request.text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                    Buttons(request.buttons), request.owner);
    box.setDefaultButton(To_Standard(request.default_button));
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Msg_Result::Cancel;
    case QMessageBox::Retry:
        return Msg_Result::Retry;
    case QMessageBox::Yes:
        return Msg_Result::Yes;
    case QMessageBox::No:
        return Msg_Result::No;
    // Ok and whatever else Qt may return.
    default:
        return Msg_Result::Ok;
    }
}

// Returns an empty string when the user cancels, so a caller must test for that before using the
// path.
QString Choose_File(const File_Dialog_Request& request) {
    QFileDialog dialog(request.owner, request.title, request.folder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening insists on an existing file.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    // Qt adds the suffix only to a name typed without one.
    dialog.setDefaultSuffix(request.default_suffix);
    if (!request.file_name.isEmpty())
        dialog.selectFile(request.file_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// A help file that does not exist is passed over without a message.
void Open_Help(const QString& help_file, int context) {
    Q_UNUSED(context); // the desktop's handler opens the file itself, not a topic
    if (QFileInfo::exists(help_file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(help_file));
}
} // namespace

void Install_Widget_Services() {
    Set_Msg_Box_Service(Show_Box);
    Set_File_Dialog_Service(Choose_File);
    Set_Help_Service(Open_Help);
}
