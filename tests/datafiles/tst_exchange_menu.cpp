// The menu rows of the data-file windows: each sets the kind of definition before it opens its
// window, and every row is live once the windows are registered.
#include "datafiles/datafiles_windows.h"
#include "datafiles/dxexport.h"
#include "datafiles/dxshowcsv.h"
#include "records/tst_tdf_fixture.h"
#include "shell/language_fixture.h"
#include "shell/menu_commands.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"

#include <QtTest>

class Tst_Exchange_Menu : public QObject {
    Q_OBJECT
private slots:
    void rows() {
        Data_Store store(false);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        Install_Datafiles_Windows();
        for (const qint32 id : {6009, 6016, 6017, 6018, 6019})
            QVERIFY2(Has_Menu_Command(id), qPrintable(QString::number(id)));

        for (const auto& [id, mode, title] :
             {std::tuple{6016, 1, "Export Station"}, std::tuple{6018, 0, "Export Sensor"}}) {
            // The mode starts at the opposite of the expected value, so the later comparison
            // passes only if the command itself set it: for 6016 it goes in as 0 and must come out
            // as 1.
            Exchange_Mode = 1 - mode;
            // The init-captures copy id and title, because a lambda could not capture structured
            // bindings by name before C++20.
            VERIFY_DIALOG(Drive_Dialog<DXEXPORT>([id = id] { DXSTART_WM_COMMAND(id); },
                                                 [title = title](DXEXPORT* form) {
                                                     QCOMPARE(form->windowTitle(),
                                                              QLatin1String(title));
                                                 }));
            QCOMPARE(Exchange_Mode, mode);
        }

        // The import's dialog comes first: cancelled, no window.
        File_Dialog_Hook dialog;
        for (const auto& [id, mode, title] : {std::tuple{6017, 1, "Station import file"},
                                              std::tuple{6019, 0, "Sensor import file"}}) {
            Exchange_Mode = 1 - mode;
            DXSTART_WM_COMMAND(id);
            QCOMPARE(Exchange_Mode, mode);
            // One hook serves both rows, so the last request is the one this command has just
            // made.
            QCOMPARE(dialog.requests.last().title, QLatin1String(title));
        }

        // The hook's list is not cleared in between: the two imports above left one request each,
        // so the viewer's own is the third. QTRY_COMPARE keeps the event loop running while it
        // waits, as the request may come after the window is there.
        VERIFY_DIALOG(Drive_Dialog<DXSHOWCSV>(
            [] { DXSTART_WM_COMMAND(6009); },
            [&dialog](DXSHOWCSV*) { QTRY_COMPARE(dialog.requests.size(), 3); }));
    }
};

QTEST_MAIN(Tst_Exchange_Menu)
#include "tst_exchange_menu.moc"
