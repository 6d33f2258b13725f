// The CSV-format dialog offscreen against a real KORVEL_CSV.CFG in the current directory: what
// it shows of the file, what Ok writes, and that nothing but Ok writes.
#include "shell/dxcsv.h"

#include "language_fixture.h"
#include "platform/program_state.h"
#include "shell/settings_files.h"
#include "support/dialog_driver.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The expected file content is the raw memory of the struct, so it follows the field order and
// byte order of CSV_Format. The size is passed because QByteArray would otherwise stop at the
// first zero byte, and Record(0, 0) would come out empty.
QByteArray Record(qint32 number_format, qint32 date_format) {
    const CSV_Format options{number_format, date_format};
    return QByteArray(reinterpret_cast<const char*>(&options), sizeof options);
}

// The two buttons of a pair share one name and differ by index. The button belongs to the form, so
// the pointer must not be used after the form is gone.
QRadioButton* Option(const DXCSV& form, const char* name, int index) {
    return form.Control<QRadioButton>(QLatin1String(name), index);
}

// Which option of each pair is selected: "n0 d1"; "-" for a pair without selection.
QString Selection(const DXCSV& form) {
    // Index 0 is asked first, so a result of 1 also says that button 0 is not checked.
    const auto pair = [&form](const char* name) {
        for (int index = 0; index < 2; ++index)
            if (Option(form, name, index)->isChecked())
                return QString::number(index);
        return QStringLiteral("-");
    };
    return QStringLiteral("n") + pair("OptFormat") + QStringLiteral(" d") + pair("OptDatum");
}

} // namespace

// QtTest runs init and cleanup around each test function and each data row, so every row starts
// with a new folder and with reset program globals.
class Tst_DXCSV : public QObject {
    Q_OBJECT

    std::unique_ptr<Work_Folder> folder;

    QString File() const { return folder->file(QStringLiteral("KORVEL_CSV.CFG")); }
    QByteArray Read() const { return Read_File(File()); }
    // A failing QVERIFY returns from this helper only: the test counts as failed, but the calling
    // function goes on with its next line.
    void Write(const QByteArray& bytes) const { QVERIFY(Write_File(File(), bytes)); }

private slots:
    void init() {
        folder = std::make_unique<Work_Folder>();
        CSV_Options = {0, 0};
        // Starts at 1 so that the 0 expected after the form is built is a change and not a
        // leftover.
        Busy_Cursor_Flag = 1;
    }
    // Without this reset, the assignment in init would build the next folder before destroying the
    // old one.
    void cleanup() { folder.reset(); }

    // The dialog shows the file as it is now, whatever the program held since its start.
    void opening_shows_the_file_data() {
        QTest::addColumn<QByteArray>("file"); // empty: no file
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("file_after_opening");

        QTest::newRow("no file: written with 0, 0") << QByteArray() << "n0 d0" << Record(0, 0);
        // Three bytes are less than one record: the dialog shows the defaults and replaces the
        // content with a full record of zeros, as it does for a missing file.
        QTest::newRow("short file") << QByteArray("abc") << "n0 d0" << Record(0, 0);
        QTest::newRow("decimal comma") << Record(1, 0) << "n1 d0" << Record(1, 0);
        QTest::newRow("MM/DD/YYYY") << Record(0, 1) << "n0 d1" << Record(0, 1);
        // Any value but 0 selects option 1, yet opening leaves the 2 and -1 in the file. Only Ok
        // turns them into 1.
        QTest::newRow("another tool's 2 and -1") << Record(2, -1) << "n1 d1" << Record(2, -1);
    }

    void opening_shows_the_file() {
        QFETCH(QByteArray, file);
        if (!file.isEmpty())
            Write(file);
        // Differs from what the rows expect, so held options cannot pass for the file's: "decimal
        // comma" would show "n1 d1" instead of "n1 d0".
        CSV_Options = {1, 1};
        // Declared before the form, so it is in place while the form is built and is destroyed
        // after it.
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        DXCSV form(nullptr);
        QTEST(Selection(form), "shown");
        QTEST(Read(), "file_after_opening");
        QCOMPARE(Busy_Cursor_Flag, 0);

        // Left by the close shortcut: the file stays as the opening left it, and so do the
        // options the opening read.
        const CSV_Format read = CSV_Options;
        // Makes the shown selection differ from the file where an option 1 was selected: Record(1,
        // 0) is now shown as "n0 d0", and closing has to discard that.
        Option(form, "OptFormat", 0)->click();
        Option(form, "OptDatum", 0)->click();
        // Shown first, because a form that was never visible would pass the check after close()
        // anyway.
        form.show();
        form.close();
        QVERIFY(!form.isVisible());
        QTEST(Read(), "file_after_opening");
        QCOMPARE(CSV_Options.Number_Format, read.Number_Format);
        QCOMPARE(CSV_Options.Date_Format, read.Date_Format);
    }

    void ok_writes_what_is_shown_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("click_number"); // -1: no click
        QTest::addColumn<int>("click_date");
        QTest::addColumn<QByteArray>("written");

        QTest::newRow("no change: rewritten") << Record(0, 1) << -1 << -1 << Record(0, 1);
        // Ok writes the index of the selected options, not the numbers it read: 2 and 2 are shown
        // as option 1 of each pair, so 1 and 1 are written.
        QTest::newRow("no change, 2 becomes 1") << Record(2, 2) << -1 << -1 << Record(1, 1);
        QTest::newRow("to decimal comma") << Record(0, 0) << 1 << -1 << Record(1, 0);
        QTest::newRow("to DD.MM.YYYY and point") << Record(1, 1) << 0 << 0 << Record(0, 0);
    }

    void ok_writes_what_is_shown() {
        QFETCH(QByteArray, file);
        QFETCH(int, click_number);
        QFETCH(int, click_date);
        QFETCH(QByteArray, written);
        Write(file);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());

        // The first function opens the dialog and checks its return value; the second receives
        // that dialog and ends it with the click on cmdClose. The file is compared after both are
        // done.
        VERIFY_DIALOG(Drive_Dialog<DXCSV>(
            [] { QCOMPARE(DXCSV_Show(nullptr, 1, 0), 0); },
            [click_number, click_date](DXCSV* form) {
                if (click_number >= 0)
                    Option(*form, "OptFormat", click_number)->click();
                if (click_date >= 0)
                    Option(*form, "OptDatum", click_date)->click();
                // Neither is a command of this dialog.
                QTest::keyClick(form, Qt::Key_Return);
                QTest::keyClick(form, Qt::Key_Escape);
                QTest::mouseClick(form->Control<QPushButton>("cmdClose"), Qt::LeftButton);
            }));
        QCOMPARE(Read(), written);
        // Ok brings the program's options in line with the file, so after 2 and 2 both hold 1 and
        // 1.
        QCOMPARE(Record(CSV_Options.Number_Format, CSV_Options.Date_Format), written);
    }

    void one_option_of_each_pair() {
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        DXCSV form(nullptr);
        Option(form, "OptFormat", 1)->click();
        Option(form, "OptDatum", 1)->click();
        QCOMPARE(Selection(form), QStringLiteral("n1 d1"));
        // Moves the date pair back while the number pair stays at 1: the pairs exclude within
        // themselves, not across each other.
        Option(form, "OptDatum", 0)->click();
        QCOMPARE(Selection(form), QStringLiteral("n1 d0"));
    }

    void captions() {
        {
            // The inner block destroys the German form and its fixture before the second language
            // is set up.
            Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
            DXCSV form(nullptr);
            QCOMPARE(form.windowTitle(), QStringLiteral("Format  CSV Datei"));
            QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(form.Control<QPushButton>("cmdClose")->text(), QStringLiteral("Ok"));
            QCOMPARE(form.Control<QGroupBox>("Frame1")->title(), QStringLiteral("Datum"));
            QCOMPARE(form.Control<QGroupBox>("Frame2")->title(), QStringLiteral("Format"));
            QCOMPARE(Option(form, "OptFormat", 0)->text(),
                     QStringLiteral("Dezimalzeichen = Punkt  |  Feldtrenner = Komma"));
            QCOMPARE(Option(form, "OptFormat", 1)->text(),
                     QStringLiteral("Dezimalzeichen = Komma  |  Feldtrenner = Semikolon"));
        }
        // A file without the section: the marker, but not on the date options.
        Language_Fixture language(QStringLiteral("ENGLISCH"),
                                  QStringLiteral("[BUTTONS]\r\ncmdClose=Close\r\n"));
        DXCSV form(nullptr);
        const QString marker = QStringLiteral("§§§§§§");
        QCOMPARE(form.windowTitle(), marker);
        QCOMPARE(form.Control<QGroupBox>("Frame1")->title(), marker);
        QCOMPARE(form.Control<QGroupBox>("Frame2")->title(), marker);
        QCOMPARE(Option(form, "OptFormat", 0)->text(), marker);
        QCOMPARE(Option(form, "OptFormat", 1)->text(), marker);
        QCOMPARE(Option(form, "OptDatum", 0)->text(), QStringLiteral("DD.MM.YYYY"));
        QCOMPARE(Option(form, "OptDatum", 1)->text(), QStringLiteral("MM/DD/YYYY"));
        // The button's caption comes from the section BUTTONS, which this file has, so it is found
        // while the form's own captions are not.
        QCOMPARE(form.Control<QPushButton>("cmdClose")->text(), QStringLiteral("Close"));
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class.
QTEST_MAIN(Tst_DXCSV)
#include "tst_dxcsv.moc"
