// A Close raced against every box of the maintenance windows that ask or tell: the clock and the
// four commands to the workplace station's logger (the simulator, slowed), the identity, the
// status history's clear, the modem window's erase and the modem initialisation (close_race.h).
#include "close_race.h"
#include "logger-sim/sim_process.h"
#include "maintenance/dxclearcf.h"
#include "maintenance/dxclock.h"
#include "maintenance/dxidentitaet.h"
#include "maintenance/dxmodem.h"
#include "maintenance/dxmodeminit.h"
#include "maintenance/dxreset.h"
#include "maintenance/dxrestart.h"
#include "maintenance/dxstatuscode.h"
#include "maintenance/dxterminate.h"
#include "maintenance/maintenance_fixture.h"
#include "modem-responder/modem_responder.h"
#include "platform/dates.h"
#include "records/record_lists.h"
#include "records/tst_tdf_fixture.h"
#include "shell/language_fixture.h"
#include "shell/status_history.h"
#include "support/env_var.h"
#include "support/fake_com_port.h"
#include "support/pty_pair.h"
#include "support/test_files.h"
#include "tables/init_global_array.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

using namespace close_race;

namespace {

// A window of the workplace station, whose logger is the simulator: the first request slowed so
// that a click lands inside its wait. It stores no record; the logger's state is the simulator's.
template <class Dialog> class Logger_Scene : public Scene {
public:
    // If the simulator does not come up, the body returns before a window is made, and Ok()
    // reports that through the null pointer. Window() and Start() may be used after a true Ok(),
    // as Start() dereferences the pointer unchecked.
    explicit Logger_Scene(const char* button, const char* close)
        : button(QString::fromLatin1(button)), close(QString::fromLatin1(close)) {
        if (!sim.ok())
            return;
        // Both settings go to the simulator before the window exists, so the delay already waits
        // for whichever request the dialog sends first.
        sim.control(QStringLiteral("slow-ms 300"));
        sim.control(QStringLiteral("fault slow:1"));
        workplace.emplace(Loopback_Station(sim.port(), 0, 9));
        window = std::make_unique<Dialog>(nullptr);
        window->show();
    }

    bool Ok() const override { return window != nullptr; }
    Form* Window() const override { return window.get(); }
    // The button that closes differs between the dialogs: the clock's is cmdClose, the other four
    // have cmdCancel. The table of scenes therefore passes the name in.
    QWidget* Close_Control() const override { return window->Control(close); }
    void Start() override { QTest::mouseClick(window->Control(button), Qt::LeftButton); }
    std::map<QString, QByteArray> Stored() const override { return {}; }

private:
    QString button;
    QString close;
    // Members are destroyed in reverse order: the window goes first, then the workplace station,
    // then the simulator, so the dialog is torn down while its logger still runs.
    Logger_Sim_Process sim{{"--tcp", "0", "--address", QString::number(Sim_Station)}};
    std::optional<Workplace_Station> workplace;
    std::unique_ptr<Dialog> window;
};

// The status window over a history file, whose clear asks first.
class Status_Scene : public Scene {
public:
    // The window member is already constructed when this body runs, so the history file is written
    // before show(), not before construction.
    Status_Scene() {
        ok = Write_File(folder.file(QString::fromLatin1(Status_History_File)),
                        QByteArray("history of the station\r\n"));
        window.show();
    }

    bool Ok() const override { return ok; }
    // The window is held by value and is const inside this method; the scenes that hold a pointer
    // need no cast.
    Form* Window() const override { return const_cast<DXSTATUSCODE*>(&window); }
    void Start() override {
        QTest::mouseClick(window.Control(QStringLiteral("cmdClear")), Qt::LeftButton);
    }
    // A missing or unreadable file gives an empty map, an emptied one gives an entry with no
    // bytes. Both differ from the text written at the start, so a clear shows whether it deletes
    // the file or truncates it.
    std::map<QString, QByteArray> Stored() const override {
        QFile file(folder.file(QString::fromLatin1(Status_History_File)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return {{QStringLiteral("history"), file.readAll()}};
    }

private:
    Work_Folder folder;
    bool ok = false;
    DXSTATUSCODE window{nullptr};
};

// The record starts zeroed and gets its defaults before the two texts, since Init_Modem run
// afterwards could overwrite them.
ModemRecord Modem(const QString& name, const QString& init) {
    ModemRecord modem{};
    Init_Modem(modem);
    Put_Text(modem.Modemname, name);
    Put_Text(modem.Init_String[0], init);
    return modem;
}

// The modem window on a local store with two modems, the first shown; its erase asks first.
class Modem_Scene : public Scene {
public:
    Modem_Scene() {
        if (!store.open())
            return;
        ok = true;
        // The loop takes copies because the elements of an initializer list are const, while
        // TDF_Modem works on a record it can also fill, as Stored() uses it.
        for (ModemRecord modem : {Modem(QStringLiteral("ALPHA"), QStringLiteral("ATZ")),
                                  Modem(QStringLiteral("BETA"), QStringLiteral("AT&F"))}) {
            // Starting at -1 makes a call that leaves the status alone count as failed. One failed
            // insert keeps ok false even if the next succeeds.
            qint32 status = -1;
            TDF_Modem(TDF_Insert, modem, QByteArray(modem.Modemname, Modem_Key_Size), status);
            ok = ok && status == 0;
        }
        window = std::make_unique<DXMODEM>(nullptr);
        window->show();
        auto* list = window->Control<QComboBox>(QStringLiteral("cbModem"));
        const int row = list->findText(QStringLiteral("ALPHA"), Qt::MatchExactly);
        list->setCurrentIndex(row);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal
        // is sent by hand to make the window react as to a real choice.
        emit list->activated(row);
    }

    bool Ok() const override { return ok && window; }
    Form* Window() const override { return window.get(); }
    void Start() override {
        QTest::mouseClick(window->Control(QStringLiteral("cmdErase")), Qt::LeftButton);
    }
    std::map<QString, QByteArray> Stored() const override {
        QStringList names;
        qint32 count = 0;
        LoadModemArray(names, count);
        std::map<QString, QByteArray> stored;
        // Names are taken from index 1, as entry 0 is not counted among the records: with a count
        // of 2, entries 1 and 2 are read. Each name is trimmed and made into a key of
        // Modem_Key_Size again, the length used for the inserts.
        for (const QString& name : names.mid(1, count)) {
            ModemRecord modem{};
            qint32 status = -1;
            TDF_Modem(TDF_GetEqual, modem, Key(name.trimmed(), Modem_Key_Size), status);
            // The whole record is kept as raw bytes, so a change to any field shows in a
            // comparison, not just a missing name.
            stored[name.trimmed()] =
                QByteArray(reinterpret_cast<const char*>(&modem), sizeof modem);
        }
        return stored;
    }

private:
    Data_Store store{false};
    bool ok = false;
    std::unique_ptr<DXMODEM> window;
};

// The modem initialisation on a serial port with a modem that answers, which asks before it runs
// and has no action of its own.
class Modem_Init_Scene : public Scene {
public:
    // The environment variable and the fake port are members and thus in place before this body.
    // What remains is to create the empty file the variable points to, and to set Current_Modem
    // before the window is made.
    Modem_Init_Scene() {
        if (!devices.isValid() || !Write_File(device, QByteArray()))
            return;
        Current_Modem = Modem(QStringLiteral("Terminal"), QStringLiteral("ATZ"));
        modem.attach(port);
        window = std::make_unique<DXMODEMINIT>(nullptr);
        window->show();
        auto* ports = window->Control<QComboBox>(QStringLiteral("cbPort"));
        // The blank after the number belongs to the match: "COM201 " does not match an entry for
        // COM2010. If no entry matches, the selection stays as the window left it.
        for (int row = 0; row < ports->count(); ++row)
            if (ports->itemText(row).startsWith(QStringLiteral("COM%1 ").arg(Modem_Port)))
                ports->setCurrentIndex(row);
    }
    // Current_Modem is global and outlives the scene, so it is put back to its defaults for the
    // next one.
    ~Modem_Init_Scene() override { Init_Modem(Current_Modem); }

    bool Ok() const override {
        // An index of 0 or -1 means that the port was not selected, and the scene is not fit to
        // run.
        return window && window->Control<QComboBox>(QStringLiteral("cbPort"))->currentIndex() > 0;
    }
    Form* Window() const override { return window.get(); }
    void Start() override {
        QTest::mouseClick(window->Control(QStringLiteral("cmdInit")), Qt::LeftButton);
    }
    std::map<QString, QByteArray> Stored() const override { return {}; }

private:
    static constexpr int Modem_Port = 201;
    QTemporaryDir devices;
    // The order of declaration matters here: the path needs the temporary folder, and the variable
    // below needs the path.
    QString device = devices.filePath(QStringLiteral("201"));
    Env_Var named{"KORVEL_COM201", device};
    Fake_Com_Port port;
    Fake_Com_Ports fakes{Modem_Port, port};
    Modem_Responder modem;
    std::unique_ptr<DXMODEMINIT> window;
};

// The identity dialog on the service port, a pseudo-terminal to the simulator (slowed as above):
// it reads the logger's identity and tells it, the job still holding the link.
class Identity_Scene : public Scene {
public:
    // The global port list and its last index are saved before the first early return, because the
    // destructor restores them however far the constructor got.
    Identity_Scene() : saved_last(Port_List_Last) {
        std::copy(std::begin(Port_List), std::end(Port_List), saved.begin());
        if (!pty.ok())
            return;
        // The two ends of the pseudo-terminal are shared out: the program reaches one as COM203,
        // the simulator serves the other.
        device.emplace("KORVEL_COM203", pty.a());
        sim.emplace(QStringList{"--serial", pty.b(), "--address", QString::number(Sim_Station)});
        if (!sim->ok())
            return;
        sim->control(QStringLiteral("slow-ms 300"));
        sim->control(QStringLiteral("fault slow:1"));
        // The list is emptied and refilled before the window is made, leaving two entries, 0 and
        // 1; Port_List_Last is the index of the last, not the count. The number 203 must agree
        // with the variable's name above.
        std::fill(std::begin(Port_List), std::end(Port_List), Port_Entry{});
        Port_List[1].Number = Service_Port;
        Put_Text(Port_List[0].Name, QStringLiteral("TCP/IP Communication"));
        Put_Text(Port_List[1].Name, QStringLiteral("COM203  KORVEL Service"));
        Port_List_Last = 1;
        window = std::make_unique<DXIDENTITAET>(nullptr);
        window->show();
        window->Control<QComboBox>(QStringLiteral("cbPort"))->setCurrentIndex(1);
    }
    ~Identity_Scene() override {
        // The window goes before the list is restored, so it never lives with a port list other
        // than the one it was made with.
        window.reset();
        std::copy(saved.begin(), saved.end(), std::begin(Port_List));
        Port_List_Last = saved_last;
    }

    bool Ok() const override { return window != nullptr; }
    Form* Window() const override { return window.get(); }
    void Start() override {
        QTest::mouseClick(window->Control(QStringLiteral("cmdGet")), Qt::LeftButton);
    }
    std::map<QString, QByteArray> Stored() const override { return {}; }

private:
    static constexpr qint32 Service_Port = 203;
    std::array<Port_Entry, Port_List_Size> saved;
    qint32 saved_last;
    Pty_Pair pty;
    std::optional<Env_Var> device;
    std::optional<Logger_Sim_Process> sim;
    std::unique_ptr<DXIDENTITAET> window;
};

// The lambda copies the pointers, not the texts, so the names must outlive the table, as string
// literals do.
template <class Dialog> Raced Logger_Race(const char* name, const char* button, const char* close) {
    return {name, [=] { return std::make_unique<Logger_Scene<Dialog>>(button, close); }};
}

// The table holds factories, not scenes: it is built before main, when no QApplication exists and
// no widget may be made. A scene, with its simulator or store, comes into being when its factory
// is called.
const Raced Scenes[] = {
    Logger_Race<DXCLOCK>("clock", "cmdSet_Clock", "cmdClose"),
    Logger_Race<DXCLEARCF>("clear memory", "cmdClear_CF", "cmdCancel"),
    Logger_Race<DXRESET>("factory reset", "cmdReset", "cmdCancel"),
    Logger_Race<DXRESTART>("reboot", "cmdReboot", "cmdCancel"),
    Logger_Race<DXTERMINATE>("terminate", "cmdReset", "cmdCancel"),
    {"identity", [] { return std::make_unique<Identity_Scene>(); }},
    {"status clear", [] { return std::make_unique<Status_Scene>(); }},
    {"modem erase", [] { return std::make_unique<Modem_Scene>(); }},
    {"modem initialisation", [] { return std::make_unique<Modem_Init_Scene>(); }},
};

} // namespace

// Both tests run the same check on the same scenes and differ in the rows their _data slots add.
// Qt Test pairs them by name, so a slot and its _data slot must be renamed together.
class Tst_Close_Before_Box_Maintenance : public QObject {
    Q_OBJECT

    std::optional<Language_Fixture> language;

private slots:
    void initTestCase() {
        // The fixture is made here rather than with the object and stays in the member, so the
        // language holds until the test object is destroyed.
        language.emplace(QStringLiteral("DEUTSCH"), QString());
        Init_Global_Array();
        Init_Unix_Epoch();
    }

    void a_close_before_a_box_data() { Add_Race_Rows(Scenes); }
    void a_close_before_a_box() { Check_Race_Row(Scenes); }
    void a_close_as_a_box_is_asked_data() { Add_Box_Rows(Scenes); }
    void a_close_as_a_box_is_asked() { Check_Race_Row(Scenes); }
};

QTEST_MAIN(Tst_Close_Before_Box_Maintenance)
#include "tst_close_before_box_maintenance.moc"
