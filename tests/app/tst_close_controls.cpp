// Every window of the program knows its closing control, the one input a box lets through to the
// window it is about to block: each registered window opened as the program opens it, and each
// window that another window opens, has exactly the controls its row names marked (Closes_Window),
// and a window the sources define without a row fails, so that a new window cannot miss it.
#include "app/install_program.h"
#include "datafiles/dximport.h"
#include "forms/box/close_controls.h"
#include "owned_windows.h"
#include "registered_windows.h"
#include "shell/tst_start_fixture.h"
#include "shell/window_registry.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

// The import asks for its file as it opens, so the sweeps over the registered windows leave it out.
constexpr Window_Row Import_Window{"DXIMPORT", 0, "cmdClose"};

// Every registered window's row.
QList<const Window_Row*> Registered_Rows() {
    QList<const Window_Row*> rows{&Import_Window};
    for (const Window_Row& row : Registered_Windows)
        rows.append(&row);
    return rows;
}

const Window_Row* Registered_Row(const QString& form) {
    if (QLatin1String(Import_Window.form) == form)
        return &Import_Window;
    const auto found =
        std::find_if(std::begin(Registered_Windows), std::end(Registered_Windows),
                     [&form](const Window_Row& row) { return QLatin1String(row.form) == form; });
    return found == std::end(Registered_Windows) ? nullptr : found;
}

bool Has_Row(const QString& form) {
    return Registered_Row(form) || form == QLatin1String("DXSTART") ||
           std::any_of(std::begin(Owned_Windows), std::end(Owned_Windows),
                       [&form](const Owned_Window& owned) {
                           return QLatin1String(owned.row.form) == form;
                       });
}

// Every window the sources define, pages aside: a window only another window opens is in no
// registry.
QStringList Windows_In_Sources() {
    static const QRegularExpression named(QStringLiteral(R"re(\.form = "([A-Z0-9_]+)")re"));
    QStringList forms;
    QString sources;
    QDirIterator files(QStringLiteral(KORVEL_SOURCE_ROOT "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            sources += QString::fromUtf8(file.readAll());
    }
    for (const QRegularExpressionMatch& match : named.globalMatch(sources)) {
        const QString form = match.captured(1);
        if (!sources.contains(form + QStringLiteral("_Page_Def")))
            forms.append(form);
    }
    forms.removeDuplicates();
    return forms;
}

QStringList Expected(const Window_Row& row) {
    QStringList names = QString::fromLatin1(row.closing).split(u' ', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

// The marked controls of window by name: each control the mark is on, not what lies in it.
QStringList Marked(const QWidget& window) {
    QStringList names;
    for (const QWidget* widget : window.findChildren<QWidget*>())
        if (Closes_Window(widget) && !Closes_Window(widget->parentWidget()))
            names.append(widget->objectName());
    names.sort();
    names.removeDuplicates();
    return names;
}

} // namespace

class Tst_Close_Controls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Program(); }

    void every_registered_window_has_a_row() {
        const QStringList registered = Registered_Window_Names();
        QVERIFY(!registered.isEmpty());
        QStringList missing;
        for (const QString& form : registered)
            if (!Registered_Row(form))
                missing.append(form);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("no row for: ") + missing.join(u' ')));
        for (const Window_Row* row : Registered_Rows())
            QVERIFY2(Window_Registered(QString::fromLatin1(row->form)), row->form);
    }

    void every_window_of_the_sources_has_a_row() {
        const QStringList forms = Windows_In_Sources();
        QVERIFY(forms.contains(QStringLiteral("DXSTATIONCOPY")));
        QStringList missing;
        for (const QString& form : forms)
            if (!Has_Row(form))
                missing.append(form);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("no row for: ") + missing.join(u' ')));
    }

    void registered_windows_data() {
        QTest::addColumn<QString>("form");
        for (const Window_Row* row : Registered_Rows())
            QTest::newRow(row->form) << QString::fromLatin1(row->form);
    }

    // Opened by name from the main window, as the menu opens it.
    void registered_windows() {
        QFETCH(QString, form);
        Start_Home start;
        start.boxes.expect(Registered_Row(form)->boxes);
        DXSTART* main_window = start.Start(QStringLiteral("NOSS"));
        // The import asks for its file first.
        File_Dialog_Hook file;
        file.answers.enqueue(start.File(QStringLiteral("IMPORT.STA")));
        QStringList marked;
        VERIFY_DIALOG(Drive_Dialog([&] { Open_Window(form, main_window); },
                                   [&](Form* window) { marked = Marked(*window); },
                                   Form_Window_Name(form)));
        QCOMPARE(marked, Expected(*Registered_Row(form)));
    }

    // Its title-bar close ends the program; nothing in it is a Close.
    void the_main_window() {
        Start_Home start;
        QCOMPARE(Marked(*start.Start(QStringLiteral("NOSS"))), QStringList());
    }

    void windows_other_windows_open_data() {
        QTest::addColumn<int>("index");
        for (int index = 0; index < int(std::size(Owned_Windows)); ++index)
            QTest::newRow(Owned_Windows[index].row.form) << index;
    }

    void windows_other_windows_open() {
        QFETCH(int, index);
        const Owned_Window& owned = Owned_Windows[index];
        Start_Home start;
        const std::unique_ptr<Form> window = owned.make();
        QCOMPARE(window->objectName(), Form_Window_Name(QString::fromLatin1(owned.row.form)));
        QCOMPARE(Marked(*window), Expected(owned.row));
    }
};

QTEST_MAIN(Tst_Close_Controls)
#include "tst_close_controls.moc"
