// The information window offscreen: program, version, build, copyright and data path, its
// captions in German and from a language file.
#include "shell/dxinfo.h"

#include "language_fixture.h"
#include "platform/program_state.h"
#include "shell/app_info.h"
#include "support/dialog_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Both lists run in the same order, caption by caption and value by value. Tests rely on it: the
// first value is the program name, the last the data path.
const QStringList Caption_Labels{"Label1", "Label2", "Label3", "Label4", "Label5"};
const QStringList Value_Labels{"lblProgramm", "lblVersion", "lblBuild", "lblCopyright",
                               "lblDatenpfad"};

QStringList Texts(const DXINFO& form, const QStringList& names) {
    QStringList texts;
    for (const QString& name : names)
        texts.append(form.Control<QLabel>(name)->text());
    return texts;
}

} // namespace

class Tst_DXINFO : public QObject {
    Q_OBJECT

    App_Info_Record saved;

private slots:
    void init() {
        // Saved before the first change, since App_Info belongs to the whole program and cleanup
        // puts this copy back.
        saved = App_Info;
        // Every number different, so that a swapped field or version shows.
        App_Info.Product_Name = QStringLiteral("KORVEL_Zentaro");
        App_Info.Copyright = QStringLiteral("Copyright (C) Musterfirma");
        // Three numbers of the product version are shown, "2.10.0", without the 7. The build is
        // the last number of the file version, 1234, so the two labels draw on different records.
        App_Info.Product_Version = {2, 10, 0, 7};
        App_Info.File_Version = {3, 4, 5, 1234};
        Server_Mode = 0;
        Data_Directory = QStringLiteral("/daten/korvel/");
        Server_Address = QStringLiteral("10.0.0.5");
        Server_Port = 4645;
    }
    void cleanup() {
        App_Info = saved;
        Server_Mode = 0;
    }

    void values_data() {
        QTest::addColumn<int>("server_mode");
        QTest::addColumn<QString>("data_path");

        QTest::newRow("local files: the data folder") << 0 << "/daten/korvel/";
        // The port with its leading blank: two blanks after the colon.
        QTest::newRow("record server: address and port") << 1 << "10.0.0.5 :  4645";
    }

    void values() {
        QFETCH(int, server_mode);
        QFETCH(QString, data_path);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        // The form is read without being shown, so its constructor fills the labels. Mode,
        // address, port and folder must be set before it is built.
        Server_Mode = server_mode;
        DXINFO form(nullptr);

        QCOMPARE(form.windowTitle(), QStringLiteral("Information"));
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(Texts(form, Caption_Labels),
                 QStringList({"Programm:", "Version:", "Build:", "Copyright:", "Datenpfad:"}));
        QCOMPARE(form.Control<QPushButton>("cmdClose")->text(), QStringLiteral("Schließen"));
        // For a form not yet shown, focusWidget() names the child that will get the focus when the
        // window is activated.
        QCOMPARE(form.focusWidget(), form.Control("cmdClose"));
        QCOMPARE(Texts(form, Value_Labels), QStringList({"KORVEL_Zentaro", "2.10.0", "1234",
                                                         "Copyright (C) Musterfirma", data_path}));
    }

    void captions_from_a_language_file() {
        // No section DXINFO; "|" and "_" stay as stored in captions.
        Language_Fixture language(QStringLiteral("ENGLISCH"),
                                  QStringLiteral("[BUTTONS]\r\ncmdClose=Close|now_\r\n"));
        DXINFO form(nullptr);
        QCOMPARE(form.windowTitle(), QStringLiteral("§§§§§§"));
        // One marker for each name in Caption_Labels; the count has to follow that list.
        QCOMPARE(Texts(form, Caption_Labels), QStringList(5, QStringLiteral("§§§§§§")));
        QCOMPARE(form.Control<QPushButton>("cmdClose")->text(), QStringLiteral("Close|now_"));
        // Values come from the program's globals, not from the language file, so the missing
        // section does not touch them. With Server_Mode 0 from init, the path is the data folder.
        QCOMPARE(Texts(form, Value_Labels).first(), QStringLiteral("KORVEL_Zentaro"));
        QCOMPARE(Texts(form, Value_Labels).last(), QStringLiteral("/daten/korvel/"));
    }

    void closes_with_its_button_only() {
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        // Stays false if the second function does not get as far as the keys, so the final check
        // fails then too.
        bool open_after_keys = false;
        VERIFY_DIALOG(Drive_Dialog<DXINFO>(
            [] { QCOMPARE(DXINFO_Show(nullptr, 1, 0), 0); },
            [&open_after_keys](DXINFO* form) {
                QTest::keyClick(form, Qt::Key_Escape);
                QTest::keyClick(form, Qt::Key_Return);
                // Only noted here and judged after the dialog has ended: a failing QVERIFY at this
                // place would return before the click that closes the dialog.
                open_after_keys = form->isVisible();
                QTest::mouseClick(form->Control<QPushButton>("cmdClose"), Qt::LeftButton);
            }));
        QVERIFY(open_after_keys);
    }
};

QTEST_MAIN(Tst_DXINFO)
#include "tst_dxinfo.moc"
