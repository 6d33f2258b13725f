// The services as the widgets give them: the real message box, a question answered through the
// test hook, the message pump, and Qt's own texts in the program's language.
#include "forms/control_factory.h"
#include "forms/form.h"
#include "forms/form_def.h"
#include "forms/qt_translation.h"
#include "forms/widget_services.h"
#include "link/station_jobs.h"
#include "platform/chosen_path.h"
#include "platform/services.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {
// Asks before it erases, with Yes as the default.
class Erase_Form : public Form {
public:
    // Window is the static Form_Def below. Build gets both tables; a route finds its control by
    // name, so "cmdErase" must read the same in Controls and in Routes.
    Erase_Form() : Form(nullptr, Window) { Build(this, Controls, Routes); }

    // Starts as Ok, which a Yes/No question does not offer, so a click that never reached the
    // handler cannot pass for an answer.
    Msg_Result answer = Msg_Result::Ok;

private:
    // Only records the answer; the test reads it from the form after the click. The form passes
    // itself as the owner, which the test checks too.
    void FIXERASE_CMDERASE_BN_CLICKED() {
        answer = Msg_Box({QStringLiteral("Wollen Sie den Sensor löschen?\r\n"), Msg_Caption,
                          Msg_Buttons::Yes_No, Msg_Icon::Question, Msg_Result::Yes, this});
    }

    static constexpr Form_Def Window{
        .form = "FIXERASE", .caption = "Sensor", .place = {0, 0, 216, 139}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "cmdErase", Kind::Button, "Löschen", {8, 8, 80, 24}},
    };
    // clang-format on
    static constexpr Route<Erase_Form> Routes[] = {
        {"cmdErase", Event::Clicked, &Erase_Form::FIXERASE_CMDERASE_BN_CLICKED},
    };
};

QStringList Button_Texts(const QList<QAbstractButton*>& buttons) {
    QStringList texts;
    for (const QAbstractButton* button : buttons)
        texts << button->text();
    // Sorted because the order of the buttons in a box depends on the platform's style. The sort
    // goes by character code, so "&Öffnen" comes before "Abbrechen" ('&' is below 'A'), and
    // expected lists must be written in that order.
    texts.sort();
    return texts;
}

// The texts of the box's buttons when it is shown through the service.
QStringList Box_Buttons(Msg_Buttons buttons) {
    QStringList texts;
    // The first callable opens the box and the second looks at it while it is up. The texts must
    // be copied before reject() ends the box, and they are read only once the run is over.
    const Dialog_Run run = Drive_Dialog<QMessageBox>(
        [buttons] {
            Msg_Box({QStringLiteral("Frage"), Msg_Caption, buttons, Msg_Icon::Question,
                     Msg_Result::No});
        },
        [&texts](QMessageBox* box) {
            texts = Button_Texts(box->buttons());
            box->reject();
        });
    // A problem of the run takes the place of the texts, so the caller's comparison fails and
    // prints the reason.
    return run.problem.isEmpty() ? texts : QStringList{run.problem};
}

struct Seen_Dialog {
    QStringList buttons;
    QString file_name_label;
};

Seen_Dialog File_Dialog_Texts(bool save) {
    Seen_Dialog seen;
    const Dialog_Run run = Drive_Dialog<QFileDialog>(
        [save] {
            File_Dialog_Request request;
            request.save = save;
            request.filters = {QStringLiteral("CSV (*.csv)")};
            File_Dialog(request);
        },
        [&seen](QFileDialog* dialog) {
            // These children, found by type or by object name, belong to the file dialog that Qt
            // draws itself; a native dialog of the platform has no such widgets to find.
            seen.buttons = Button_Texts(dialog->findChild<QDialogButtonBox*>()->buttons());
            seen.file_name_label =
                dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
            dialog->reject();
        });
    // The problem goes into buttons, the field the callers compare first; the label then stays as
    // it was.
    if (!run.problem.isEmpty())
        seen.buttons = QStringList{run.problem};
    return seen;
}

// The date the open dialog shows for the only file of the folder.
QString File_Dialog_Date(const QString& folder) {
    QString date;
    const Dialog_Run run = Drive_Dialog<QFileDialog>(
        [&folder] {
            File_Dialog_Request request;
            request.folder = folder;
            File_Dialog(request);
        },
        [&date](QFileDialog* dialog) {
            const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            const QAbstractItemModel* files = list->model();
            // Qt's file model reads the folder in the background, so the count may still be 0 when
            // the dialog appears. The macro keeps the event loop running until the one file is
            // listed or its time is up.
            QTRY_COMPARE(files->rowCount(list->rootIndex()), 1);
            // Columns of the file model count from 0: name, size, type, date modified. The row is
            // counted below the view's root index, since the model holds the tree of folders above
            // it as well.
            date = files->index(0, 3, list->rootIndex()).data().toString();
            dialog->reject();
        });
    return run.problem.isEmpty() ? date : run.problem;
}

// A copy of what the box showed, taken while it is open, so that the checks can run after it was
// answered. It is filled by position, so the order of the fields matters.
struct Seen_Box {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    bool on_top = false;
};
} // namespace

class Tst_Widget_Services : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Widget_Services(); }
    // Runs after each data row, not just after each test function, so a language loaded by one row
    // does not carry over into the next.
    void cleanup() { Load_Qt_Translation(QString()); }

    // Enum values travel as int, which the test data can hold and print without registering the
    // types; message_box casts them back.
    void message_box_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("default_button");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("standard_buttons");
        QTest::addColumn<int>("standard_default");
        QTest::addColumn<int>("standard_icon");

        const QString own = Msg_Caption;
        QTest::newRow("question, No default")
            << int(Msg_Buttons::Yes_No) << int(Msg_Result::No) << int(Msg_Icon::Question) << own
            << own << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No)
            << int(QMessageBox::Question);
        // Differs from the row above only in its default, so a box that ignored the requested
        // default would fail one of the two.
        QTest::newRow("question, Yes default")
            << int(Msg_Buttons::Yes_No) << int(Msg_Result::Yes) << int(Msg_Icon::Question) << own
            << own << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes)
            << int(QMessageBox::Question);
        QTest::newRow("OK and Cancel, Cancel default")
            << int(Msg_Buttons::Ok_Cancel) << int(Msg_Result::Cancel) << int(Msg_Icon::Warning)
            << own << own << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel)
            << int(QMessageBox::Warning);
        QTest::newRow("error, OK only")
            << int(Msg_Buttons::Ok) << int(Msg_Result::Ok) << int(Msg_Icon::Error) << own << own
            << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Critical);
        // An empty caption still gets a title: the box is expected to show "Fehler", though no
        // language was loaded.
        QTest::newRow("no caption of its own")
            << int(Msg_Buttons::Ok) << int(Msg_Result::Ok) << int(Msg_Icon::None) << QString()
            << QStringLiteral("Fehler") << int(QMessageBox::Ok) << int(QMessageBox::Ok)
            << int(QMessageBox::NoIcon);
        QTest::newRow("information")
            << int(Msg_Buttons::Ok) << int(Msg_Result::Ok) << int(Msg_Icon::Information) << own
            << own << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Information);
    }

    void message_box() {
        QFETCH(int, buttons);
        QFETCH(int, default_button);
        QFETCH(int, icon);
        QFETCH(QString, caption);
        Seen_Box seen;
        Msg_Result answer{};
        VERIFY_DIALOG(Drive_Dialog<QMessageBox>(
            [&] {
                answer = Msg_Box({QStringLiteral("Zeile 1\r\nZeile 2\r\n"), caption,
                                  static_cast<Msg_Buttons>(buttons), static_cast<Msg_Icon>(icon),
                                  static_cast<Msg_Result>(default_button)});
            },
            [&seen](QMessageBox* box) {
                // Everything is read before the key press, because Return answers the box and ends
                // it.
                seen = {box->windowTitle(),
                        box->text(),
                        box->icon(),
                        box->standardButtons(),
                        box->standardButton(box->defaultButton()),
                        box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
                QTest::keyClick(box, Qt::Key_Return);
            }));

        QTEST(seen.title, "title");
        // The request's "\r\n" line ends reach the box as "\n", and the one at the end of the text
        // is kept.
        QCOMPARE(seen.text, QStringLiteral("Zeile 1\nZeile 2\n"));
        QTEST(int(seen.icon), "standard_icon");
        QTEST(int(seen.buttons), "standard_buttons");
        QTEST(int(seen.default_button), "standard_default");
        QVERIFY(seen.on_top);
        QCOMPARE(int(answer), default_button); // Enter takes the default
    }

    void question_answered_through_hook() {
        Msg_Box_Hook hook;
        // The answer must be set before the click, because the handler asks its question while the
        // click is being delivered.
        hook.expect(Msg_Result::No);
        Erase_Form form;
        form.show();

        QTest::mouseClick(form.Control(QStringLiteral("cmdErase")), Qt::LeftButton);

        // No is not the question's default, so it can only have come from the hook.
        QCOMPARE(form.answer, Msg_Result::No);
        QCOMPARE(hook.boxes.size(), 1);
        const Msg_Box_Request& box = hook.boxes.constFirst();
        // The hook sees the request as the form made it, with "\r\n" still in place; in
        // message_box the real box shows "\n" instead.
        QCOMPARE(box.text, QStringLiteral("Wollen Sie den Sensor löschen?\r\n"));
        QCOMPARE(box.caption, QStringLiteral("KORVEL_Cmd"));
        QCOMPARE(box.buttons, Msg_Buttons::Yes_No);
        QCOMPARE(box.icon, Msg_Icon::Question);
        QCOMPARE(box.default_button, Msg_Result::Yes);
        QCOMPARE(box.owner, &form);
    }

    // Each language is loaded after German, which it replaces.
    void qt_texts_in_the_programs_language_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("yes");
        QTest::newRow("German") << "DEUTSCH"
                                << "&Ja";
        QTest::newRow("English") << "ENGLISH"
                                 << "&Yes";
        QTest::newRow("French by its own name") << "FRANCAIS"
                                                << "&Oui";
        QTest::newRow("Spanish by its own name, without the accent") << "ESPANOL"
                                                                     << "&Sí";
        QTest::newRow("Italian by its English name") << "ITALIAN"
                                                     << "&Sì";
        // Falls back to Qt's built-in English. Since German was loaded just before, "&Ja" here
        // would mean that the old texts had stayed.
        QTest::newRow("a language Qt has no texts for") << "SVENSKA"
                                                        << "&Yes";
        QTest::newRow("a name that is no language") << "SETUP"
                                                    << "&Yes";
    }

    void qt_texts_in_the_programs_language() {
        QFETCH(QString, language);
        Load_Qt_Translation(QStringLiteral("DEUTSCH"));
        Load_Qt_Translation(language);

        // Built after the load so that its buttons are created with the new texts. It need not be
        // shown for them to be read.
        const QMessageBox box(QMessageBox::Question, QString(), QString(),
                              QMessageBox::Yes | QMessageBox::No);

        QTEST(box.button(QMessageBox::Yes)->text(), "yes");
    }

    // What the user meets in German: the boxes' buttons and the open and save dialogs.
    void german_boxes_and_file_dialogs() {
        Load_Qt_Translation(QStringLiteral("DEUTSCH"));

        QCOMPARE(Box_Buttons(Msg_Buttons::Yes_No), QStringList({"&Ja", "&Nein"}));
        QCOMPARE(Box_Buttons(Msg_Buttons::Ok_Cancel), QStringList({"Abbrechen", "OK"}));
        QCOMPARE(Box_Buttons(Msg_Buttons::Retry_Cancel), QStringList({"Abbrechen", "Wiederholen"}));

        const Seen_Dialog open = File_Dialog_Texts(false);
        // In sorted order, not as laid out: a leading '&' sorts first, while the one inside
        // "S&peichern" below leaves that text under S.
        QCOMPARE(open.buttons, QStringList({"&Öffnen", "Abbrechen"}));
        QCOMPARE(open.file_name_label, QStringLiteral("Datei&name:"));
        const Seen_Dialog save = File_Dialog_Texts(true);
        QCOMPARE(save.buttons, QStringList({"Abbrechen", "S&peichern"}));
    }

    // Qt writes its own dates in the program's language, the open dialog's among them.
    void german_dates_in_the_file_dialog() {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("a.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QDateTime written(QDate(2026, 12, 13), QTime(10, 20));
        // The time can be set only while the file is open, hence before close(). Nothing is
        // written to the file, so closing it has no data to flush that would renew the time.
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
        file.close();

        Load_Qt_Translation(QStringLiteral("DEUTSCH"));

        // A QLocale made without arguments is the program's default locale, so the load must set
        // that as well as the button texts.
        QCOMPARE(QLocale().language(), QLocale::German);
        // The German short form: day first, a two-digit year and no seconds. Day 13 cannot be
        // taken for a month, so a swapped order would show.
        QCOMPARE(File_Dialog_Date(folder.path()), QStringLiteral("13.12.26 10:20"));
    }

    // The pickers' formats are the program's own: the same digits, separators and order in every
    // language, while their calendar names the months in it.
    void pickers_keep_their_format_in_every_language_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("month");
        // With no language loaded the calendar is expected to follow the system, so the month's
        // name is asked of the system's locale and the row holds on a machine in any language.
        QTest::newRow("no language") << "" << QLocale::system().monthName(12);
        QTest::newRow("German") << "DEUTSCH"
                                << "Dezember";
        QTest::newRow("English") << "ENGLISH"
                                 << "December";
        // The hardest case for the fixed format: the language has its own digits and is written
        // from right to left, yet the test expects 13.12.2026 and an unmirrored layout.
        QTest::newRow("Arabic, with digits of its own")
            << "ARABIC" << QLocale(QLocale::Arabic).monthName(12);
    }

    void pickers_keep_their_format_in_every_language() {
        QFETCH(QString, language);
        // Loaded before the pickers are made, so that they are built under the language being
        // tested.
        Load_Qt_Translation(language);
        QWidget form;
        const Control_Def date_row{1000, "dtpDate", Kind::Date_Picker, "", {0, 0, 111, 20}};
        const Control_Def time_row{1001, "dtpTime", Kind::Time_Picker, "", {0, 24, 111, 20}};
        // The cast gives null for any other type, so both kinds of picker must be made as a
        // QDateTimeEdit.
        auto* date = qobject_cast<QDateTimeEdit*>(Make_Control(date_row, &form));
        auto* time = qobject_cast<QDateTimeEdit*>(Make_Control(time_row, &form));
        date->setDate(QDate(2026, 12, 13));
        time->setTime(QTime(10, 20, 30));

        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(date->text(), QStringLiteral("13.12.2026"));
        QCOMPARE(time->text(), QStringLiteral("10:20:30"));
        // Qt hands out this calendar only for an editor with its calendar popup switched on, so
        // the line relies on the date picker having one.
        QTEST(date->calendarWidget()->locale().monthName(12), "month");
    }

    void pump_dispatches_what_is_pending() {
        bool ran = false;
        QMetaObject::invokeMethod(
            this, [&ran] { ran = true; }, Qt::QueuedConnection);
        // Shows that the call was really queued: a direct call would have set ran already, and the
        // check after the pump would prove nothing.
        QVERIFY(!ran);
        Pump_Messages();
        QVERIFY(ran);
    }

    // A station job that cannot open its port closes the window that called it.
    void calling_window_closed_with_its_value() {
        // A value the window is not closed with, so the 7 below must have come through Show_Form.
        int result = -1;
        // Show_Form takes over the form and returns once it is closed; the second callable closes
        // it from within, and the value given there becomes the result.
        VERIFY_DIALOG(
            Drive_Dialog([&result] { result = Show_Form(std::make_unique<Erase_Form>()); },
                         [](Form* window) { Close_Calling_Window(window, 7); }));
        QCOMPARE(result, 7);
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(Tst_Widget_Services)
#include "tst_widget_services.moc"
