// The modem editor offscreen on a real SQLite modem file: what it opens on, choosing, New, Save
// and its refusals, Erase, a store that refuses the write, and Configure, which opens the
// terminal only after a Save that wrote.
#include "maintenance/dxmodem.h"

#include "forms/control_text.h"
#include "maintenance/dxmodeminit.h"
#include "platform/blanks.h"
#include "platform/tst_sqlite_files.h"
#include "records/modem_record.h"
#include "records/tst_tdf_fixture.h"
#include "shell/language_fixture.h"
#include "shell/settings_files.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"
#include "support/typing.h"
#include "support/window_system_input.h"
#include "tables/init_global_array.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

QByteArray Bytes(const ModemRecord& modem) {
    return QByteArray(reinterpret_cast<const char*>(&modem), sizeof modem);
}

// Stored texts carry blanks at both ends and the bytes behind the pauses are not zero, as a
// record from elsewhere may have them.
ModemRecord Modem(const QString& name, const QStringList& init, const QString& dial, qint32 pause,
                  qint32 redial) {
    ModemRecord modem;
    std::memset(&modem, 0x5A, sizeof modem);
    Put_Text(modem.Modemname, name);
    for (int i = 0; i < Modem_Init_Count; ++i)
        Put_Text(modem.Init_String[i], i < init.size() ? init[i] : QString());
    Put_Text(modem.Anwahlbefehl, dial);
    modem.Kommandopause = pause;
    modem.Wahlpause = redial;
    return modem;
}

const ModemRecord Hayes =
    Modem(QStringLiteral("Hayes"), {"  ATZ ", "AT&F"}, QStringLiteral(" ATDP"), 2, 45);
const ModemRecord Isdn =
    Modem(QStringLiteral("ISDN Bord"), {"AT&V", "", "ATS0=0"}, QStringLiteral("ATD"), 0, 7);

QByteArray Modem_Key(const QString& name) {
    return Key(name, Modem_Key_Size);
}

void Store(ModemRecord modem) {
    qint32 status = -1;
    TDF_Modem(TDF_Insert, modem, QByteArray(modem.Modemname, Modem_Key_Size), status);
    QCOMPARE(status, 0);
}

// The stored record, or a note that there is none.
QByteArray Stored(const QString& name) {
    ModemRecord modem{};
    qint32 status = -1;
    TDF_Modem(TDF_GetEqual, modem, Modem_Key(name), status);
    return status == 0 ? Bytes(modem) : QByteArrayLiteral("(not stored)");
}

// The fields the window shows for a record: five strings, dial command, both pauses.
const QStringList Default_Fields = {"AT S0=0 &D2 X3 E0", "", "", "", "", "ATDT", "1", "30"};
const QStringList Hayes_Fields = {"ATZ", "AT&F", "", "", "", "ATDP", "2", "45"};
const QStringList Isdn_Fields = {"AT&V", "", "ATS0=0", "", "", "ATD", "0", "7"};

const QString Duplicate_Text = QStringLiteral("Ein Modem mit diesem Namen existiert bereits!\r\n");
const QString Store_Failed_Text = QStringLiteral("Datensatz konnte nicht gespeichert werden!\r\n");
const QString Erase_Text = QStringLiteral("Wollen Sie das Modem wirklich löschen?\r\n");

// The editor as the menu shows it, driven through its controls.
struct Editor {
    std::unique_ptr<DXMODEM> form = std::make_unique<DXMODEM>(nullptr);
    QComboBox* list = form->Control<QComboBox>("cbModem");
    QLineEdit* name = form->Control<QLineEdit>("txtName");

    // Typing and the focus need the active window.
    bool active = false;

    Editor() {
        form->show();
        form->activateWindow();
        active = QTest::qWaitForWindowActive(form.get());
    }

    QLineEdit* edit(const char* control, int index = 0) const {
        return form->Control<QLineEdit>(QString::fromLatin1(control), index);
    }
    void click(const char* button) const {
        QTest::mouseClick(form->Control<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // As the user picks an entry: the list reports the choice.
    void choose(const QString& entry) const {
        const int row = list->findText(entry);
        QVERIFY2(row >= 0, qPrintable(entry));
        list->setCurrentIndex(row);
        emit list->activated(row);
    }
    QStringList fields() const {
        QStringList shown;
        for (int i = 0; i < Modem_Init_Count; ++i)
            shown.append(edit("txtInit", i)->text());
        for (const char* control : {"txtAnwahl", "txtPause", "txtWahlpause"})
            shown.append(edit(control)->text());
        return shown;
    }
    QStringList entries() const {
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items.append(list->itemText(row));
        return items;
    }
    // Browsing: the list shows, the name edit and "Neu" are hidden.
    bool browsing() const {
        return list->isVisible() && list->isEnabled() && !name->isVisible() && !name->isEnabled() &&
               !form->Control("Label6")->isVisible() && New_Mode == 0;
    }
    bool new_mode() const {
        return !list->isVisible() && !list->isEnabled() && name->isVisible() && name->isEnabled() &&
               form->Control("Label6")->isVisible() && New_Mode == 1;
    }
    // Replaces the text as typing into the focused edit does.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

} // namespace

class Tst_DXMODEM : public QObject {
    Q_OBJECT

    std::unique_ptr<Data_Store> store;
    ModemRecord current_before{};

private slots:
    void initTestCase() {
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
    }
    void init() {
        store = std::make_unique<Data_Store>(false);
        QVERIFY(store->open());
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        // Left over from another window: the editor starts without them.
        New_Mode = 1;
        Filling_Controls = 1;
        Modem_Busy = 1;
        current_before = Modem(QStringLiteral("Workplace modem"), {"ATI"}, "ATDT", 3, 3);
        Current_Modem = current_before;
    }
    void cleanup() {
        store.reset();
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        New_Mode = 0;
        Filling_Controls = 0;
        Modem_Busy = 0;
    }

    void opens_on_the_workplace_modem_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("workplace");
        QTest::addColumn<QString>("selected"); // empty: none
        QTest::addColumn<QStringList>("fields");

        const QStringList both = {"ISDN Bord", "Hayes"};
        QTest::newRow("empty file") << QStringList() << "Hayes"
                                    << "" << Default_Fields;
        QTest::newRow("name in another case, with blanks") << both << " isdn bord "
                                                           << "ISDN Bord" << Isdn_Fields;
        // Capitals sort first: a search without regard to case alone would find the other.
        QTest::newRow("the exact name before another case")
            << QStringList{"HAYES", "Hayes"} << "Hayes"
            << "Hayes" << Hayes_Fields;
        QTest::newRow("name not stored") << both << "Zyxel"
                                         << "" << Default_Fields;
        QTest::newRow("no workplace modem") << both << ""
                                            << "" << Default_Fields;
    }
    void opens_on_the_workplace_modem() {
        QFETCH(QStringList, stored);
        QFETCH(QString, workplace);
        QFETCH(QString, selected);
        QFETCH(QStringList, fields);
        for (const QString& name : stored) {
            if (name == QLatin1String("Hayes"))
                Store(Hayes);
            else if (name == QLatin1String("ISDN Bord"))
                Store(Isdn);
            else
                Store(Modem(name, {"ATX3"}, QStringLiteral("ATDT"), 1, 1));
        }
        Put_Text(ArbeitsplatzRecord.Modem_Name, workplace);

        Editor editor;
        QVERIFY(editor.active);
        stored.sort(); // key order
        QCOMPARE(editor.entries(), stored);
        QCOMPARE(editor.list->currentText(), selected);
        QCOMPARE(editor.list->currentIndex() >= 0, !selected.isEmpty());
        QCOMPARE(editor.fields(), fields);
        QVERIFY(editor.browsing());
        QCOMPARE(New_Mode + Filling_Controls + Modem_Busy, 0);
        QCOMPARE(Bytes(Current_Modem), Bytes(current_before)); // loading never makes current
    }

    void as_built() {
        Help_Hook help;
        Editor editor;
        QVERIFY(editor.active);
        QCOMPARE(editor.form->objectName(), Form_Window_Name("DXMODEM"));
        QCOMPARE(editor.form->windowTitle(), QStringLiteral("Modemeinstellungen"));
        QVERIFY(!editor.form->windowIcon().isNull());
        QCOMPARE(editor.form->focusWidget(), editor.list);
        QCOMPARE(Control_Text(editor.form->Control("Label4")), QStringLiteral("Komandopause:"));
        QTest::keyClick(editor.form.get(), Qt::Key_F1);
        QCOMPARE(help.calls.size(), 1);
        QCOMPARE(help.calls.front().context, 1500);
    }

    // Captions from the language file, sec. never; the save messages from MLMODEM, the erase
    // question from the form's own section.
    void texts_from_the_language_file() {
        const Language_Fixture language(
            QStringLiteral("ENGLISH"),
            QStringLiteral("[DXMODEM]\r\nTitle=Modem settings\r\nLabel1=Modem:\r\n"
                           "Label6=New\r\nlblSec1=s\r\nmsgText_1=wrong section\r\n"
                           "msgText_2=Erase|the_modem?\r\n"
                           "[MLMODEM]\r\nmsgText_1=Exists!\r\nmsgText_2=wrong section\r\n"
                           "[BUTTONS]\r\ncmdConfig=Configure\r\n"));
        Store(Hayes);
        Editor editor;
        QVERIFY(editor.active);
        QCOMPARE(editor.form->windowTitle(), QStringLiteral("Modem settings"));
        QCOMPARE(Control_Text(editor.form->Control("Label6")), QStringLiteral("New"));
        QCOMPARE(Control_Text(editor.form->Control("lblSec1")), QStringLiteral("sec."));
        QCOMPARE(Control_Text(editor.form->Control("cmdConfig")), QStringLiteral("Configure"));
        QCOMPARE(Control_Text(editor.form->Control("cmdNew")), QStringLiteral("§§§§§§"));

        Msg_Box_Hook boxes;
        boxes.expect();
        boxes.expect(Msg_Result::No);
        editor.click("cmdNew");
        Editor::type(editor.name, QStringLiteral("Hayes"));
        editor.click("cmdSave");
        editor.click("cmdNew");
        editor.choose(QStringLiteral("Hayes"));
        editor.click("cmdErase");
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Exists!"));
        QCOMPARE(boxes.boxes[1].text, QStringLiteral("Erase\r\nthe modem?"));
    }

    // A chosen entry shows its record; one whose record vanished shows the defaults and the list
    // keeps its name. Neither makes it current.
    void choosing_a_modem() {
        Store(Hayes);
        Store(Isdn);
        Editor editor;
        QVERIFY(editor.active);
        editor.choose(QStringLiteral("ISDN Bord"));
        QCOMPARE(editor.fields(), Isdn_Fields);
        editor.choose(QStringLiteral("Hayes"));
        QCOMPARE(editor.fields(), Hayes_Fields);

        ModemRecord gone{};
        qint32 status = -1;
        TDF_Modem(TDF_GetEqual, gone, Modem_Key(QStringLiteral("ISDN Bord")), status);
        TDF_Modem(TDF_Delete, gone, Modem_Key(QStringLiteral("ISDN Bord")), status);
        QCOMPARE(status, 0);
        editor.choose(QStringLiteral("ISDN Bord"));
        QCOMPARE(editor.fields(), Default_Fields);
        QCOMPARE(editor.list->currentText(), QStringLiteral("ISDN Bord"));
        QCOMPARE(Bytes(Current_Modem), Bytes(current_before));
    }

    // New starts from the defaults under a name typed over 40 blanks; Save stores a record built
    // new, makes it current and goes back to the list, which selects it.
    void new_modem_saved() {
        Store(Hayes);
        Put_Text(ArbeitsplatzRecord.Modem_Name, QStringLiteral("Hayes"));
        Editor editor;
        QVERIFY(editor.active);
        editor.click("cmdNew");
        QVERIFY(editor.new_mode());
        QCOMPARE(editor.name->text(), QString(40, ' '));
        QCOMPARE(editor.fields(), Default_Fields);
        QCOMPARE(editor.form->focusWidget(), editor.name);
        QTest::keyClicks(editor.name, QStringLiteral(" Zyxel U-1496 "));
        QCOMPARE(editor.name->text(), QStringLiteral(" Zyxel U-1496 "));
        Editor::type(editor.edit("txtInit", 1), QStringLiteral("AT&K0"));
        editor.edit("txtPause")->clear();
        Editor::type(editor.edit("txtWahlpause"), QStringLiteral("a12b3"));
        editor.click("cmdSave");

        ModemRecord expected{};
        Put_Text(expected.Modemname, QStringLiteral("Zyxel U-1496"));
        Put_Text(expected.Anwahlbefehl, QStringLiteral("ATDT"));
        Put_Text(expected.Init_String[0], QStringLiteral("AT S0=0 &D2 X3 E0"));
        Put_Text(expected.Init_String[1], QStringLiteral("AT&K0"));
        for (int i = 2; i < Modem_Init_Count; ++i)
            Put_Text(expected.Init_String[i], QString());
        expected.Kommandopause = 0; // left empty
        expected.Wahlpause = 12;    // two digits, letters refused
        COMPARE_BYTES(Stored(QStringLiteral("Zyxel U-1496")), Bytes(expected));
        COMPARE_BYTES(Bytes(Current_Modem), Bytes(expected));
        QVERIFY(editor.browsing());
        QCOMPARE(editor.form->focusWidget(), editor.list);
        QCOMPARE(editor.entries(), QStringList({"Hayes", "Zyxel U-1496"}));
        QCOMPARE(editor.list->currentText(), QStringLiteral("Zyxel U-1496"));
        QCOMPARE(editor.fields(),
                 QStringList({"AT S0=0 &D2 X3 E0", "AT&K0", "", "", "", "ATDT", "", "12"}));
        COMPARE_BYTES(Stored(QStringLiteral("Hayes")), Bytes(Hayes));
    }

    // A name beyond code page 1252 is stored with '?' in place of what it can't hold; the list
    // then selects the modem as stored.
    void new_modem_beyond_the_code_page() {
        Store(Hayes);
        Editor editor;
        QVERIFY(editor.active);
        editor.click("cmdNew");
        editor.name->clear();
        Type_Text(editor.name, QStringLiteral("Łeba Funk"));
        editor.click("cmdSave");
        QVERIFY(editor.browsing());
        QCOMPARE(editor.entries(), QStringList({"?eba Funk", "Hayes"}));
        QCOMPARE(editor.list->currentText(), QStringLiteral("?eba Funk"));
    }

    // A new modem whose store fails stays in new mode as typed, so that the next Save stores it.
    void a_new_modem_the_store_refuses_stays_new() {
        Store(Hayes);
        Editor editor;
        QVERIFY(editor.active);
        editor.click("cmdNew");
        Editor::type(editor.name, QStringLiteral("Funk"));
        Editor::type(editor.edit("txtAnwahl"), QStringLiteral("ATX"));
        const QString file = Data_Directory + QStringLiteral("DX-MODEM.TDF");
        QVERIFY(Sqlite_Exec(file, {"CREATE TRIGGER no_insert BEFORE INSERT ON dx_modem "
                                   "BEGIN SELECT RAISE(ABORT, 'full'); END"}));
        Msg_Box_Hook boxes;
        boxes.expect();
        editor.click("cmdSave");
        QCOMPARE(boxes.boxes.value(0).text, Store_Failed_Text);
        QCOMPARE(Stored(QStringLiteral("Funk")), QByteArrayLiteral("(not stored)"));
        QVERIFY(editor.new_mode());
        QCOMPARE(editor.name->text(), QStringLiteral("Funk"));
        QCOMPARE(editor.form->focusWidget(), editor.name);

        QVERIFY(Sqlite_Exec(file, {"DROP TRIGGER no_insert"}));
        editor.click("cmdSave");
        QVERIFY(editor.browsing());
        QCOMPARE(editor.entries(), QStringList({"Funk", "Hayes"}));
        QCOMPARE(editor.list->currentText(), QStringLiteral("Funk"));
        QCOMPARE(Stored(QStringLiteral("Funk"))
                     .mid(offsetof(ModemRecord, Anwahlbefehl), sizeof ModemRecord::Anwahlbefehl),
                 QByteArray("ATX").leftJustified(sizeof ModemRecord::Anwahlbefehl, ' '));
    }

    // Refused: nothing stored, nothing made current, new mode stays with the focus on the name.
    void refused_saves_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("box");

        QTest::newRow("blank name") << "   "
                                    << "cmdSave" << false;
        QTest::newRow("name exists") << "Hayes"
                                     << "cmdSave" << true;
        QTest::newRow("name exists, Configure") << " Hayes"
                                                << "cmdConfig" << true;
    }
    void refused_saves() {
        QFETCH(QString, name);
        QFETCH(QString, button);
        QFETCH(bool, box);
        Store(Hayes);
        Editor editor;
        QVERIFY(editor.active);
        editor.click("cmdNew");
        Editor::type(editor.name, name);
        Editor::type(editor.edit("txtAnwahl"), QStringLiteral("ATX"));

        Msg_Box_Hook boxes;
        if (box)
            boxes.expect();
        const Dialog_Refused<DXMODEMINIT> no_terminal;
        editor.click(qPrintable(button));
        if (box) {
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes[0].text, Duplicate_Text);
            QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
            QCOMPARE(boxes.boxes[0].buttons, Msg_Buttons::Ok);
            QCOMPARE(boxes.boxes[0].caption, Msg_Caption);
        }
        QVERIFY(editor.new_mode());
        QCOMPARE(editor.form->focusWidget(), editor.name);
        QCOMPARE(editor.entries(), QStringList{"Hayes"});
        COMPARE_BYTES(Stored(QStringLiteral("Hayes")), Bytes(Hayes));
        QCOMPARE(Bytes(Current_Modem), Bytes(current_before));
        QCOMPARE(Modem_Busy, 0);
    }

    // Leaving new mode with New, as a second click or a double click, shows the listed modem as
    // stored: a Save then stores it unchanged, and an edit made after it is stored on top of it,
    // never on top of the new modem's defaults.
    void new_twice_then_save_data() {
        QTest::addColumn<bool>("double_click");
        QTest::addColumn<QString>("edit"); // typed into the second initialisation string
        QTest::newRow("two clicks") << false << QString();
        QTest::newRow("a double click") << true << QString();
        QTest::newRow("two clicks, an edit") << false << QStringLiteral("AT&K0");
        QTest::newRow("a double click, an edit") << true << QStringLiteral("AT&K0");
    }
    void new_twice_then_save() {
        QFETCH(bool, double_click);
        QFETCH(QString, edit);
        // As a Save stores it: texts without outer blanks, zeros where the window shows nothing.
        ModemRecord hayes{};
        Put_Text(hayes.Modemname, QStringLiteral("Hayes"));
        Put_Text(hayes.Anwahlbefehl, QStringLiteral("ATDP"));
        for (int i = 0; i < Modem_Init_Count; ++i)
            Put_Text(hayes.Init_String[i], i == 0 ? QStringLiteral("ATZ") : QString());
        Put_Text(hayes.Init_String[4], QStringLiteral("AT+CBST=71"));
        hayes.Kommandopause = 2;
        hayes.Wahlpause = 45;
        Store(hayes);
        Put_Text(ArbeitsplatzRecord.Modem_Name, QStringLiteral("Hayes"));
        Editor editor;
        QVERIFY(editor.active);
        auto* new_button = editor.form->Control<QPushButton>("cmdNew");
        if (double_click) {
            window_system::Give_Click(*new_button, true);
        } else {
            window_system::Give_Click(*new_button);
            QVERIFY(editor.new_mode());
            window_system::Give_Click(*new_button);
        }
        QVERIFY(editor.browsing());
        QCOMPARE(editor.list->currentText(), QStringLiteral("Hayes"));
        QCOMPARE(editor.fields(),
                 QStringList({"ATZ", "", "", "", "AT+CBST=71", "ATDP", "2", "45"}));

        ModemRecord expected = hayes;
        if (!edit.isEmpty()) {
            Editor::type(editor.edit("txtInit", 1), edit);
            Put_Text(expected.Init_String[1], edit);
        }
        editor.click("cmdSave");
        COMPARE_BYTES(Stored(QStringLiteral("Hayes")), Bytes(expected));
        COMPARE_BYTES(Bytes(Current_Modem), Bytes(expected));
    }

    void erase_data() {
        QTest::addColumn<bool>("new_mode");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("answer"); // 0: no question
        QTest::addColumn<bool>("erased");

        QTest::newRow("Yes") << false << true << int(Msg_Result::Yes) << true;
        QTest::newRow("No") << false << true << int(Msg_Result::No) << false;
        QTest::newRow("nothing chosen") << false << false << int(Msg_Result::Yes) << false;
        QTest::newRow("in new mode: cancels without a question") << true << true << 0 << false;
    }
    // Erase asks with Yes as the default; after it the list is read anew with nothing chosen and
    // the defaults show. Current_Modem stays, even when it is the erased modem.
    void erase() {
        QFETCH(bool, new_mode);
        QFETCH(bool, chosen);
        QFETCH(int, answer);
        QFETCH(bool, erased);
        Store(Hayes);
        Store(Isdn);
        Current_Modem = Hayes;
        Put_Text(ArbeitsplatzRecord.Modem_Name, chosen ? QStringLiteral("Hayes") : QString());
        Editor editor;
        QVERIFY(editor.active);
        if (new_mode)
            editor.click("cmdNew");

        Msg_Box_Hook boxes;
        if (answer != 0)
            boxes.expect(Msg_Result(answer));
        editor.click("cmdErase");
        QCOMPARE(boxes.boxes.size(), answer != 0 ? 1 : 0);
        if (answer != 0) {
            QCOMPARE(boxes.boxes[0].text, Erase_Text);
            QCOMPARE(boxes.boxes[0].buttons, Msg_Buttons::Yes_No);
            QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Question);
            QCOMPARE(boxes.boxes[0].default_button, Msg_Result::Yes);
        }
        QCOMPARE(Stored(QStringLiteral("Hayes")) == Bytes(Hayes), !erased);
        COMPARE_BYTES(Stored(QStringLiteral("ISDN Bord")), Bytes(Isdn));
        COMPARE_BYTES(Bytes(Current_Modem), Bytes(Hayes));
        QVERIFY(editor.browsing());
        QCOMPARE(Modem_Busy, 0);
        // No, and Yes without a chosen modem, leave the window as it was.
        if (!erased && !new_mode) {
            QCOMPARE(editor.list->currentText(), chosen ? QStringLiteral("Hayes") : QString());
            QCOMPARE(editor.fields(), chosen ? Hayes_Fields : Default_Fields);
        } else {
            QCOMPARE(editor.entries(),
                     erased ? QStringList{"ISDN Bord"} : QStringList({"Hayes", "ISDN Bord"}));
            QCOMPARE(editor.list->currentIndex(), -1);
            QCOMPARE(editor.fields(), Default_Fields);
            QCOMPARE(editor.form->focusWidget(), editor.list);
        }

        // The actions are free again.
        editor.click("cmdNew");
        QVERIFY(editor.new_mode());
    }

    void configure_data() {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("refused"); // the store refuses every write
        QTest::addColumn<bool>("terminal");

        QTest::newRow("saved") << true << false << true;
        QTest::newRow("store refused: opens all the same") << true << true << true;
        QTest::newRow("nothing chosen") << false << false << false;
    }
    // Configure saves; the terminal opens, owned by the editor, only when Save gave 1, and then
    // works on the shown values, which are current even when the store refused them.
    void configure() {
        QFETCH(bool, chosen);
        QFETCH(bool, refused);
        QFETCH(bool, terminal);
        Store(Hayes);
        Put_Text(ArbeitsplatzRecord.Modem_Name, chosen ? QStringLiteral("Hayes") : QString());
        Editor editor;
        QVERIFY(editor.active);
        Editor::type(editor.edit("txtInit", 2), QStringLiteral("ATM0"));
        if (refused) {
            const QString file = Data_Directory + QStringLiteral("DX-MODEM.TDF");
            QVERIFY(Sqlite_Exec(file, {"CREATE TRIGGER no_insert BEFORE INSERT ON dx_modem "
                                       "BEGIN SELECT RAISE(ABORT, 'full'); END",
                                       "CREATE TRIGGER no_update BEFORE UPDATE ON dx_modem "
                                       "BEGIN SELECT RAISE(ABORT, 'full'); END"}));
        }

        Msg_Box_Hook boxes;
        if (refused)
            boxes.expect();
        if (terminal) {
            QWidget* owner = nullptr;
            QString init_string;
            VERIFY_DIALOG(Drive_Dialog<DXMODEMINIT>([&] { editor.click("cmdConfig"); },
                                                    [&](DXMODEMINIT* window) {
                                                        owner = window->parentWidget();
                                                        init_string = Trim_Blanks(
                                                            Get_Text(Current_Modem.Init_String[2]));
                                                    }));
            QCOMPARE(owner, editor.form.get());
            QCOMPARE(init_string, QStringLiteral("ATM0"));
        } else {
            const Dialog_Refused<DXMODEMINIT> no_terminal;
            editor.click("cmdConfig");
            QCOMPARE(Bytes(Current_Modem), Bytes(current_before));
        }
        QCOMPARE(boxes.boxes.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(boxes.boxes[0].text, Store_Failed_Text);
            QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
            COMPARE_BYTES(Stored(QStringLiteral("Hayes")), Bytes(Hayes));
            QCOMPARE(editor.entries(), QStringList{"Hayes"}); // read anew all the same
        } else if (chosen) {
            QCOMPARE(Stored(QStringLiteral("Hayes")).mid(80 + 80, 40),
                     QByteArray("ATM0").leftJustified(40, ' '));
        }
    }
};

QTEST_MAIN(Tst_DXMODEM)
#include "tst_dxmodem.moc"
