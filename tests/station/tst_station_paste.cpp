// What a paste into the station window's fields stores: a copied line break stays out of the
// record (a modem would dial it), and the middle button pastes nothing where the platform keeps
// no selection clipboard.
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/pasting.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {
const QString Nordmole = QStringLiteral("Nordmole");
} // namespace

class Tst_Station_Paste : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;
    std::unique_ptr<Station_Form> window;

    static QLineEdit* General_Edit(const char* name) {
        return HWND_TMALLGEMEIN->Control<QLineEdit>(QString::fromLatin1(name));
    }
    // Entered with a click, all of it selected, as a user replaces a value.
    static void Select_Whole(QLineEdit* edit) {
        edit->setFocus();
        edit->selectAll();
    }

private slots:
    void initTestCase() { Install_Station_Windows(); }
    void init() {
        home = std::make_unique<Station_Home>();
        StationRecord nordmole = Stored_Station(Nordmole, 4711);
        nordmole.PC_Port = 0;
        QCOMPARE(Store(nordmole), 0);
        home->Workplace(Nordmole);
        window = std::make_unique<Station_Form>();
        QVERIFY(QTest::qWaitForWindowExposed(window->form.get()));
    }
    void cleanup() {
        window.reset();
        home.reset();
    }

    // A host copied with its line break and a spreadsheet cell's phone number.
    void a_pasted_line_break_is_not_stored() {
        QLineEdit* host = General_Edit("txtHost");
        QLineEdit* phone = General_Edit("txtTelefon");
        Select_Whole(host);
        QVERIFY(Paste_Into(host, QStringLiteral("127.0.0.1\n"), Paste_Way::Menu));
        Select_Whole(phone);
        QVERIFY(Paste_Into(phone, QStringLiteral("0401234567\r\n"), Paste_Way::Shift_Insert));

        QTest::mouseClick(window->Control<QAbstractButton>(QStringLiteral("cmdSave")),
                          Qt::LeftButton);

        qint32 status = -1;
        const StationRecord stored = Stored(Nordmole, status);
        QCOMPARE(status, 0);
        // The record pads its texts with blanks, and only with blanks.
        QCOMPARE(Get_Text(stored.PC_Host).trimmed(), QStringLiteral("127.0.0.1"));
        QVERIFY(!Get_Text(stored.PC_Host).contains(u'\n'));
        QCOMPARE(Get_Text(stored.Telefonnummer).trimmed(), QStringLiteral("0401234567"));
        QVERIFY(!Get_Text(stored.Telefonnummer).contains(u'\r'));
        QVERIFY(!Get_Text(stored.Telefonnummer).contains(u'\n'));
    }

    // A wheel click in a field changes no value where the platform's edits ignore the button.
    void the_middle_button_pastes_nothing_without_a_selection_clipboard() {
        if (QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform keeps a selection clipboard");
        QLineEdit* port = General_Edit("txtSNAPPort");
        QVERIFY(port->isEnabled());
        const QString held = port->text();
        Select_Whole(port);

        QVERIFY(Paste_Into(port, QStringLiteral("4711"), Paste_Way::Middle_Button));

        QCOMPARE(port->text(), held);
        QVERIFY(held != QStringLiteral("4711"));
    }
};

QTEST_MAIN(Tst_Station_Paste)
#include "tst_station_paste.moc"
