// The removable-drive choice offscreen, its drives named through KORVEL_DRIVES: the version box
// before every fill, the first drive selected again on Refresh, the chosen drive in USB_Drive,
// and OK without a drive.
#include "datafiles/dxusblw.h"

#include "datafiles/datafiles_windows.h"
#include "shell/window_registry.h"
#include "support/dialog_driver.h"
#include "support/env_var.h"
#include "support/service_hooks.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Returns the entries in list order, so the comparisons check the sorting as well as the names.
QStringList Entries(const DXUSBLW& form) {
    const auto* list = form.Control<QComboBox>(QStringLiteral("cbZielaufwerk"));
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->itemText(i));
    return entries;
}

// The prefix is ten characters long, the colon and two blanks included, so mid(10) leaves just the
// number: "Version:  1.25" gives 1.25. A failed check returns from this helper only; the test is
// marked as failed, but the caller carries on.
void Check_Version_Box(const Msg_Box_Request& box) {
    QVERIFY2(box.text.startsWith(QStringLiteral("Version:  ")), qPrintable(box.text));
    bool number = false;
    const double version = box.text.mid(10).toDouble(&number);
    QVERIFY(number && version > 0);
    QVERIFY(box.caption.isEmpty());
    QCOMPARE(box.buttons, Msg_Buttons::Ok);
    QCOMPARE(box.icon, Msg_Icon::None);
}

} // namespace

class Tst_DXUSBLW : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, because choose_a_drive opens the window by its name. The
    // other test calls DXUSBLW_Show directly.
    void initTestCase() { Install_Datafiles_Windows(); }

    void choose_a_drive() {
        QTemporaryDir e;
        QTemporaryDir g;
        // Two temporary folders stand for the drives. They are given in lower case and out of
        // order, g before E, so that the expected "E:", "G:" shows both the upper case and the
        // sorting.
        Env_Var drives("KORVEL_DRIVES", "g=" + g.path() + ";E=" + e.path());
        // A leftover value, so that the empty USB_Drive found while the window is open shows that
        // opening clears it.
        USB_Drive = QStringLiteral("X:");
        Msg_Box_Hook boxes;
        // One version box comes on opening and one on Refresh.
        boxes.expect(2);
        VERIFY_DIALOG(Drive_Dialog<DXUSBLW>(
            [] { Open_Window(QStringLiteral("DXUSBLW"), nullptr); },
            [&](DXUSBLW* form) {
                QCOMPARE(form->objectName(), Form_Window_Name(QStringLiteral("DXUSBLW")));
                QCOMPARE(form->windowTitle(), QStringLiteral("Laufwerksauswahl"));
                QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
                QCOMPARE(boxes.boxes.size(), 1);
                Check_Version_Box(boxes.boxes[0]);
                QVERIFY(USB_Drive.isEmpty());
                QCOMPARE(Entries(*form), (QStringList{"E:", "G:"}));
                auto* list = form->Control<QComboBox>(QStringLiteral("cbZielaufwerk"));
                QCOMPARE(list->currentText(), QStringLiteral("E:"));
                QCOMPARE(form->focusWidget(), form->Control(QStringLiteral("cmdOK")));

                // Refresh: the box again, then the first drive selected again.
                list->setCurrentIndex(1);
                form->Control<QPushButton>(QStringLiteral("cmdRefresh"))->click();
                QCOMPARE(boxes.boxes.size(), 2);
                Check_Version_Box(boxes.boxes[1]);
                QCOMPARE(list->currentText(), QStringLiteral("E:"));

                // Entry 1 is "G:". Refresh has just gone back to "E:", so the choice has to be
                // made again before OK.
                list->setCurrentIndex(1);
                form->Control<QPushButton>(QStringLiteral("cmdOK"))->click();
                QVERIFY(!Form_Exists(form));
            }));
        // Read after the window has closed, since the form no longer exists by then and the
        // variable alone carries the result.
        QCOMPARE(USB_Drive, QStringLiteral("G:"));
    }

    // When the whole class runs, USB_Drive still holds "G:" from the test before, so the empty
    // value at the end shows that it was cleared here. The two boxes are the version and the
    // message that no drive was found; OK closes the window all the same.
    void no_drive() {
        Env_Var drives("KORVEL_DRIVES", QString());
        Msg_Box_Hook boxes;
        boxes.expect(2);
        VERIFY_DIALOG(
            Drive_Dialog<DXUSBLW>([] { DXUSBLW_Show(nullptr, 1, 0); },
                                  [&](DXUSBLW* form) {
                                      QVERIFY(Entries(*form).isEmpty());
                                      form->Control<QPushButton>(QStringLiteral("cmdOK"))->click();
                                      QVERIFY(!Form_Exists(form));
                                  }));
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[1].text, QStringLiteral("Es wurde kein Wechsellaufwerk gefunden!"));
        QVERIFY(boxes.boxes[1].caption.isEmpty());
        QCOMPARE(boxes.boxes[1].icon, Msg_Icon::None);
        QVERIFY(USB_Drive.isEmpty());
    }
};

QTEST_MAIN(Tst_DXUSBLW)
#include "tst_dxusblw.moc"
