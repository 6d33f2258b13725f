#include "forms/widget_services.h"

#include "forms/box/box_gate.h"
#include "forms/box/box_loop.h"
#include "forms/form.h"
#include "link/station_jobs.h"
#include "platform/language_texts.h"
#include "platform/services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QUrl>

#include <array>

namespace {
struct Result_Button {
    Msg_Result result;
    QMessageBox::StandardButton button;
};

constexpr std::array Result_Buttons{
    Result_Button{Msg_Result::Ok, QMessageBox::Ok},
    Result_Button{Msg_Result::Cancel, QMessageBox::Cancel},
    Result_Button{Msg_Result::Retry, QMessageBox::Retry},
    Result_Button{Msg_Result::Yes, QMessageBox::Yes},
    Result_Button{Msg_Result::No, QMessageBox::No},
};

struct Button_Set {
    Msg_Buttons buttons;
    QMessageBox::StandardButtons standard;
};

const std::array Button_Sets{
    Button_Set{Msg_Buttons::Ok, QMessageBox::Ok},
    Button_Set{Msg_Buttons::Ok_Cancel, QMessageBox::Ok | QMessageBox::Cancel},
    Button_Set{Msg_Buttons::Yes_No, QMessageBox::Yes | QMessageBox::No},
    Button_Set{Msg_Buttons::Yes_No_Cancel,
               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    Button_Set{Msg_Buttons::Retry_Cancel, QMessageBox::Retry | QMessageBox::Cancel},
};

struct Icon_Entry {
    Msg_Icon icon;
    QMessageBox::Icon standard;
};

constexpr std::array Icons{
    Icon_Entry{Msg_Icon::None, QMessageBox::NoIcon},
    Icon_Entry{Msg_Icon::Information, QMessageBox::Information},
    Icon_Entry{Msg_Icon::Warning, QMessageBox::Warning},
    Icon_Entry{Msg_Icon::Error, QMessageBox::Critical},
    Icon_Entry{Msg_Icon::Question, QMessageBox::Question},
};

// The caption the platform gives a box without one of its own.
const QString Platform_Caption = QStringLiteral("Fehler");

QMessageBox::StandardButton To_Standard(Msg_Result result) {
    for (const auto& entry : Result_Buttons)
        if (entry.result == result)
            return entry.button;
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons Standard_Buttons(Msg_Buttons buttons) {
    for (const auto& entry : Button_Sets)
        if (entry.buttons == buttons)
            return entry.standard;
    return QMessageBox::Ok;
}

QMessageBox::Icon Standard_Icon(Msg_Icon icon) {
    for (const auto& entry : Icons)
        if (entry.icon == icon)
            return entry.standard;
    return QMessageBox::NoIcon;
}

Msg_Result Show_Box(const Msg_Box_Request& request) {
    QMessageBox box(Standard_Icon(request.icon),
                    request.caption.isEmpty() ? Platform_Caption : request.caption,
                    QString(request.text).replace(Crlf, QStringLiteral("\n")),
                    Standard_Buttons(request.buttons), request.owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setDefaultButton(To_Standard(request.default_button));
    // The Close that came while the box was being made is kept as one that came before it.
    const std::optional<int> answer = Run_Box(box, request.owner, request.kind == Msg_Kind::Failure,
                                              [&box] { box.done(QMessageBox::NoButton); });
    if (!answer)
        return Unshown_Answer(request.buttons);
    for (const auto& entry : Result_Buttons)
        if (entry.button == *answer)
            return entry.result;
    // Closed without an answer, as when the program ends under it.
    return request.default_button;
}

// Qt's file list writes its dates in the system's locale, while the program's language sets Qt's
// default locale; the dialog's dates follow the language as its texts do.
class Dates_In_Default_Locale : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == Date_Column)
            return QLocale().toString(files->lastModified(mapToSource(index)),
                                      QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int Date_Column = 3;
};

// Qt's own icons and types read a file whose name does not tell its kind. Reading one of the data
// files that the program holds open would end SQLite's locks on it: the kernel drops all of a
// process's POSIX locks on a file as soon as any of its descriptors closes. So the dialog goes by
// the name and the kind of an entry alone.
class Icons_By_Name : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = mime_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase mime_types;
};

QString Choose_File(const File_Dialog_Request& request) {
    Icons_By_Name icons; // outlives the dialog, which keeps a pointer to it
    QFileDialog dialog(request.owner, request.title, request.folder);
#ifndef Q_OS_WIN
    // A desktop's own dialog runs in this process, takes no icon provider and reads files to
    // guess their kind: where locks belong to the process, the guarded dialog is the one shown.
    // Windows' locks belong to a handle, so its native dialog stays.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
    // Before the first event: the model asks for icons as its listings come in.
    dialog.setIconProvider(&icons);
    dialog.setProxyModel(new Dates_In_Default_Locale(&dialog));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.default_suffix);
    if (!request.file_name.isEmpty())
        dialog.selectFile(request.file_name);
    // A form in a loop of its own: a Close of its window before it cancels it, and what the user
    // typed after the click that opened it goes into it.
    if (Run_Box(dialog, request.owner, false, [&dialog] { dialog.reject(); }) !=
            QDialog::Accepted ||
        dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void Open_Help(const QString& help_file, int context) {
    Q_UNUSED(context); // the desktop's handler opens the file itself, not a topic
    if (QFileInfo::exists(help_file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(help_file));
}

void Pump() {
    QApplication::processEvents();
}
} // namespace

void Install_Widget_Services() {
    Msg_Box_Service().exchange(Show_Box);
    Pump_Service().exchange(Pump);
    File_Dialog_Service().exchange(Choose_File);
    Help_Service().exchange(Open_Help);
    Close_Window_Service().exchange(Close_Form);
}
