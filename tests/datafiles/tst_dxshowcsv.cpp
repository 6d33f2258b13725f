// The CSV viewer offscreen on real files: the dialog it opens by itself, the table it shows,
// Browse, a cancelled dialog, a file it cannot open, the proportional layout and Close.
#include "datafiles/dxshowcsv.h"

#include "platform/program_state.h"
#include "shell/language_fixture.h"
#include "support/debug_capture.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// The first line is the station text, the second the column titles, then the readings, split at
// semicolons with a decimal comma. The last row is one field short on purpose, and 99999951 is a
// value the viewer shows as a word instead of a number.
const QByteArray Mean_Values = "WETTER | 0042 | 1 | 0\r\n"
                               "\"Datum\";\"Zeit\";\"T1\";\"T1 Min.\"\r\n"
                               "\"01.02.2026\";\"10:10:00\";12,5;99999951\r\n"
                               "\"01.02.2026\";\"10:20:00\";-,25\r\n";
// Commas separate the fields here and the decimals are points, so the viewer has to cope with both
// forms. There is no station line in front of the titles, which shifts each line up one role: the
// titles land in the station label and the first reading becomes the column titles, leaving two
// rows.
const QByteArray Instant_Values = "\"Datum\",\"Zeit\",\"WG\"\r\n"
                                  "\"01.02.2026\",\"10:00:00\",3.5\r\n"
                                  "\"01.02.2026\",\"10:00:01\",No-Data\r\n"
                                  "\"01.02.2026\",\"10:00:02\",3.7\r\n";

// Looks the table up by its object name on each call, so the helpers below need only the form.
QTableView* View(const DXSHOWCSV& form) {
    return form.Control<QTableView>(QStringLiteral("lvwData"));
}

QString Label(const DXSHOWCSV& form, const char* name) {
    return form.Control<QLabel>(QLatin1String(name))->text();
}

// Reads the titles through the model's header data rather than from the header widget, so the form
// need not be shown. A model without columns gives an empty list.
QStringList Titles(const DXSHOWCSV& form) {
    QStringList titles;
    const QAbstractItemModel* model = View(form)->model();
    for (int column = 0; column < model->columnCount(); ++column)
        titles.append(model->headerData(column, Qt::Horizontal).toString());
    return titles;
}

// Row by row, cells joined by "|".
QStringList Rows(const DXSHOWCSV& form) {
    // Each row gives as many cells as the model has columns, so a missing last field shows as a
    // trailing bar: three fields under four titles read "a|b|c|".
    QStringList rows;
    const QAbstractItemModel* model = View(form)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->index(row, column).data().toString());
        rows.append(cells.join(u'|'));
    }
    return rows;
}

} // namespace

class Tst_DXSHOWCSV : public QObject {
    Q_OBJECT

    std::unique_ptr<Work_Folder> folder;

private slots:
    // Qt Test runs init and cleanup around each test function and around each data row too, so no
    // test finds the files of another. That is what keeps GONE.CSV absent wherever it is used.
    void init() { folder = std::make_unique<Work_Folder>(); }
    void cleanup() { folder.reset(); }

    // Follows one form through three file requests: the one it makes by itself, a Browse that
    // loads a second file, and a Browse that is cancelled. The steps build on each other, since
    // each checks what the load before it left behind, so they cannot be reordered.
    void shows_files() {
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        const QString mean = folder->file(QStringLiteral("CF.CSV"));
        const QString instant = folder->file(QStringLiteral("UDP.CSV"));
        QVERIFY(Write_File(mean, Mean_Values));
        QVERIFY(Write_File(instant, Instant_Values));
        File_Dialog_Hook dialog;
        // The answers are used in order: the first goes to the dialog that opens by itself, the
        // second to the first Browse. The third request finds the queue empty, and the checks at
        // the end expect that to act as a cancel.
        dialog.answers.enqueue(mean);
        dialog.answers.enqueue(instant);
        // Both flags start at 1 so that the zeros checked after construction must come from the
        // form and not from an earlier state.
        Busy_Cursor_Flag = 1;
        Abort_Flag = 1;

        DXSHOWCSV form(nullptr);
        QCOMPARE(form.windowTitle(), QStringLiteral("Messdaten anzeigen"));
        QCOMPARE(Busy_Cursor_Flag, 0);
        QCOMPARE(Abort_Flag, 0);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A quarter of a second after it shows, the dialog opens by itself.
        QTRY_COMPARE(dialog.requests.size(), 1);
        // Holds an entry of the hook's own list, so it is read only here, before Browse adds
        // further requests.
        const File_Dialog_Request& request = dialog.requests[0];
        QCOMPARE(request.title, QStringLiteral("Open KORVEL DataFile"));
        QCOMPARE(request.filters, QStringList{"KORVEL Data files (*.csv)"});
        QCOMPARE(request.default_suffix, QStringLiteral("csv"));
        QVERIFY(!request.save);

        // Nothing waits again from here on: the checks count on the load having finished by the
        // time the wait above sees the request.
        QCOMPARE(Label(form, "lblFile"), mean);
        QCOMPARE(Label(form, "lblStation"), QStringLiteral("WETTER | 0042 | 1 | 0"));
        QCOMPARE(Titles(form), (QStringList{"Datum", "Zeit", "T1", "T1 Min."}));
        // 12,5 comes out as 12.5 and -,25 as -.25, with only the comma changed and no zero added.
        // 99999951 reads Power_On, and the short second row ends in an empty cell.
        QCOMPARE(Rows(form),
                 (QStringList{"01.02.2026|10:10:00|12.5|Power_On", "01.02.2026|10:20:00|-.25|"}));
        const QAbstractItemModel* model = View(form)->model();
        // The role's value can carry a vertical flag as well, so the mask keeps just the
        // horizontal part for the comparison.
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                     Qt::AlignHorizontal_Mask,
                 int(Qt::AlignLeft));
        QCOMPARE(model->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignRight));
        QCOMPARE(View(form)->horizontalHeader()->sectionSize(2), 80);
        QVERIFY(form.Control("cmdBrowse")->isEnabled());
        QCOMPARE(Busy_Cursor_Flag, 0);
        // A null override cursor means that no wait cursor is left on the application's stack
        // after the load.
        QVERIFY(!QApplication::overrideCursor());

        // Browse: the whole table replaced, columns included.
        form.Control<QPushButton>("cmdBrowse")->click();
        QCOMPARE(Label(form, "lblStation"), QStringLiteral("\"Datum\",\"Zeit\",\"WG\""));
        QCOMPARE(Titles(form), (QStringList{"01.02.2026", "10:00:00", "3.5"}));
        QCOMPARE(Rows(form),
                 (QStringList{"01.02.2026|10:00:01|No-Data", "01.02.2026|10:00:02|3.7"}));

        // Cancelled: an empty list, Browse enabled, the texts of the file before.
        form.Control<QPushButton>("cmdBrowse")->click();
        // One request from the form itself and two from Browse; the cancelled one counts too.
        QCOMPARE(dialog.requests.size(), 3);
        QCOMPARE(View(form)->model()->columnCount(), 0);
        QCOMPARE(View(form)->model()->rowCount(), 0);
        QVERIFY(form.Control("cmdBrowse")->isEnabled());
        QCOMPARE(Label(form, "lblFile"), instant);
    }

    // A file that cannot be opened: its path shown, the list empty, the fault line, no box. An
    // empty file: its path shown, the station text of the file before.
    void file_not_opened() {
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        DXSHOWCSV form(nullptr);
        const QString mean = folder->file(QStringLiteral("CF.CSV"));
        const QString empty = folder->file(QStringLiteral("EMPTY.CSV"));
        QVERIFY(Write_File(mean, Mean_Values));
        QVERIFY(Write_File(empty, QByteArray()));
        // The good file goes first so that the empty one has rows to clear and a station text to
        // leave standing. Calling the load directly on a form that is never shown keeps the file
        // dialog out of this test.
        form.ML_Load_CSV(mean);
        form.ML_Load_CSV(empty);
        QCOMPARE(Label(form, "lblFile"), empty);
        QCOMPARE(Label(form, "lblStation"), QStringLiteral("WETTER | 0042 | 1 | 0"));
        QCOMPARE(View(form)->model()->rowCount(), 0);
        QCOMPARE(View(form)->model()->columnCount(), 0);

        // Created after the two loads above, so the single line expected below can come only from
        // the file that is missing.
        Debug_Capture debug;
        Abort_Flag = 1;
        const QString gone = folder->file(QStringLiteral("GONE.CSV"));
        form.ML_Load_CSV(gone);
        QCOMPARE(Label(form, "lblFile"), gone);
        QCOMPARE(View(form)->model()->rowCount(), 0);
        QCOMPARE(debug.lines.size(), 1);
        QVERIFY(debug.lines[0].contains(QStringLiteral("procedure: ML_Load_CSV")));
        QCOMPARE(Busy_Cursor_Flag, 0);
        QCOMPARE(Abort_Flag, 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The wait cursor holds the window while a file loads, and is given back whether the file
    // loaded or could not be opened.
    void wait_cursor_while_loading_data() {
        // Both rows run the same checks, because the cursor has to be given back on the failing
        // path as well as on the normal one.
        QTest::addColumn<QString>("file");
        QTest::newRow("a file that loads") << QStringLiteral("CF.CSV");
        QTest::newRow("a file that cannot be opened") << QStringLiteral("GONE.CSV");
    }
    void wait_cursor_while_loading() {
        QFETCH(QString, file);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        QVERIFY(Write_File(folder->file(QStringLiteral("CF.CSV")), Mean_Values));
        DXSHOWCSV form(nullptr);
        // Each entry pairs the form's cursor shape with the busy flag at one moment inside the
        // load. After the load both are back to normal, so they have to be sampled from within it.
        QList<std::pair<Qt::CursorShape, qint32>> seen; // during the load
        const auto look = [&] { seen.append({form.cursor().shape(), Busy_Cursor_Flag}); };
        // A load that succeeds is sampled when the model resets, one that fails when the fault
        // line is written. The hook is held by a scoped object and so lasts no longer than this
        // test.
        connect(View(form)->model(), &QAbstractItemModel::modelReset, this, look);
        const Scoped_Service<Debug_Output_Hook_Fn> fault_line(Debug_Output_Hook(),
                                                              [&](const QString&) { look(); });
        form.ML_Load_CSV(folder->file(file));
        // Exactly one entry is expected in either case. A second model reset, or a reset together
        // with a fault line, would add another entry and fail the comparison.
        QCOMPARE(seen, (QList<std::pair<Qt::CursorShape, qint32>>{{Qt::WaitCursor, 1}}));
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(Busy_Cursor_Flag, 0);
    }

    // Every control keeps its place in proportion to the client size.
    void proportional_layout() {
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        DXSHOWCSV form(nullptr);
        form.show();
        // The size read here is the base for the doubling, so it has to be taken before the
        // resize.
        const QSize design = form.size();
        form.resize(design.width() * 2, design.height() * 2);
        const QRect view = View(form)->geometry();
        // The origin is written already doubled, from 4, 28 at the design size, while width and
        // height are spelled out as design value times two.
        QCOMPARE(view, QRect(8, 56, 988 * 2, 664 * 2));
        const QRect close = form.Control("cmdClose")->geometry();
        QCOMPARE(close, QRect(904 * 2, 698 * 2, 84 * 2, 24 * 2));
    }

    // The fixture supplies texts for the title, two labels and cmdBrowse but none for cmdClose,
    // which is why that button is expected to show the row of § signs.
    void captions_help_and_close() {
        Language_Fixture language(
            QStringLiteral("ENGLISH"),
            QStringLiteral("[DXSHOWCSV]\nTitle=Show data\nLabel1=File:\nLabel2=Station:\n"
                           "[BUTTONS]\ncmdBrowse=Browse...\n"));
        File_Dialog_Hook dialog;
        Help_Hook help;
        // The first function opens the window and returns when it is closed; the second works on
        // the form while it is open.
        VERIFY_DIALOG(Drive_Dialog<DXSHOWCSV>(
            [] { QCOMPARE(DXSHOWCSV_Show(nullptr, 1, 0), 0); },
            [&](DXSHOWCSV* form) {
                QCOMPARE(form->windowTitle(), QStringLiteral("Show data"));
                QCOMPARE(Label(*form, "Label1"), QStringLiteral("File:"));
                QCOMPARE(form->Control<QPushButton>("cmdBrowse")->text(),
                         QStringLiteral("Browse..."));
                QCOMPARE(form->Control<QPushButton>("cmdClose")->text(), QStringLiteral("§§§§§§"));
                // Waits until the form's own file dialog has come and gone, unanswered, so that it
                // cannot get in the way of the F1 key.
                QTRY_COMPARE(dialog.requests.size(), 1);
                QTest::keyClick(form, Qt::Key_F1);
                QCOMPARE(help.calls.size(), 1);
                QCOMPARE(help.calls[0].context, 3000);
                // Cleared first, so the 1 found after the click must come from Close.
                Abort_Flag = 0;
                form->Control<QPushButton>("cmdClose")->click();
                QCOMPARE(Abort_Flag, 1);
            }));
    }
};

// These tests create widgets and need a full QApplication, which this macro sets up.
QTEST_MAIN(Tst_DXSHOWCSV)
#include "tst_dxshowcsv.moc"
