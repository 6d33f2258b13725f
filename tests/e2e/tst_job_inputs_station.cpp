// The station window's jobs on the link against a slowed logger simulator, and what a user can
// reach while one waits for the logger: typed, chosen, clicked, a tab switch, a close. Each input
// either does not reach the job (its control is disabled) or is kept: a transfer shows its own
// record when it ends, so it keeps the pages and the station list out; the identity query
// overwrites nothing and keeps only the list out. The logger receives the job's own requests and
// no other, and no box follows a close.
#include "config_road_fixture.h"
#include "forms/tab_strip.h"
#include "sensors/sensors_windows.h"
#include "station/pages/tmallgemein.h"

#include <QComboBox>
#include <QTimer>

namespace {

enum class Job { Send, Retrieve, Query };
enum class Input { Typed, Chosen, Clicked, Tab_Switch, Close };

const QString Typed_Phone = QStringLiteral("0401234");
const QString Found_Start = QStringLiteral("Es wurde folgende KORVEL Station gefunden:");

// Closes every window other than the station window and the send's countdown as soon as it
// shows, as a user would close a dialog opened during the wait, and counts them.
class Dialog_Closer {
public:
    Dialog_Closer() {
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<Form*>(top);
                if (!form || !form->isVisible() || qobject_cast<DXSTATION*>(form) ||
                    qobject_cast<DXCONFIGMSG*>(form) || !Form_Exists(form))
                    continue;
                opened.append(QString::fromLatin1(form->metaObject()->className()));
                Close_Form(form, 0);
            }
        });
        timer.start(20);
    }
    QStringList opened;

private:
    QTimer timer;
};

// The user's hands: the inputs of one kind, given at the next dispatch after the job's progress
// bar reaches a value. reached names each input that took effect.
class User {
public:
    User(Config_Road& road, Input input, int at, Dialog_Closer& dialogs)
        : road(road), input(input), dialogs(dialogs), at_wait(road, at, [this] { Act(); }) {}

    bool acted = false;
    QStringList reached;

private:
    void Select_Tab(int item) {
        // By the keyboard, a tab at a time: the strip may scroll its tabs out of reach of a click.
        auto* tabs = road.window->Control<Tab_Strip>(QStringLiteral("tabStation"));
        for (int step = 0; step < Station_Page_Count && tabs->currentIndex() != item; ++step)
            QTest::keyClick(tabs, tabs->currentIndex() < item ? Qt::Key_Right : Qt::Key_Left);
        if (tabs->currentIndex() != item)
            QTest::qFail("the tab strip did not move", __FILE__, __LINE__);
    }
    void Choose_Next(const QString& name, QComboBox* list) {
        const int before = list->currentIndex();
        const qsizetype dialogs_before = dialogs.opened.size();
        QTest::keyClick(list, Qt::Key_Down);
        if (list->currentIndex() != before)
            reached << name;
        reached << dialogs.opened.mid(dialogs_before); // what the choice opened
    }
    void Click(const QString& name, QWidget* button) {
        if (!button->isVisible()) // hidden for the job: out of the user's reach
            return;
        const qsizetype dialogs_before = dialogs.opened.size();
        QTest::mouseClick(button, Qt::LeftButton);
        if (dialogs.opened.size() != dialogs_before || (button->isEnabled() && name == "Save"))
            reached << name;
    }
    QWidget* Details_S02() {
        return road.Page_Control(Page_Messen0140, QStringLiteral("cmdDetails"), 1);
    }

    void Act() {
        acted = true;
        switch (input) {
        case Input::Typed: {
            auto* phone =
                road.Page_Control<QLineEdit>(Page_Allgemein, QStringLiteral("txtTelefon"));
            QTest::keyClick(phone, Qt::Key_A, Qt::ControlModifier); // the old number replaced
            QTest::keyClicks(phone, Typed_Phone);
            if (phone->text() == Typed_Phone)
                reached << QStringLiteral("txtTelefon");
            break;
        }
        case Input::Chosen:
            Choose_Next(QStringLiteral("cbStation"), road.window->Stations());
            Select_Tab(Page_Messen0140);
            Choose_Next(QStringLiteral("S02"), road.Page_Control<QComboBox>(
                                                   Page_Messen0140, QStringLiteral("cbSensor"), 1));
            break;
        case Input::Clicked:
            Click(QStringLiteral("Info"),
                  road.Page_Control(Page_Allgemein, QStringLiteral("cmdInfo")));
            Select_Tab(Page_Messen0140);
            Click(QStringLiteral("Details"), Details_S02());
            Click(QStringLiteral("Save"), road.window->Control(QStringLiteral("cmdSave")));
            Click(QStringLiteral("ID ?"), road.window->Control(QStringLiteral("cmdID")));
            break;
        case Input::Tab_Switch:
            // Through the pages whose blocks a tab change stores and shows.
            for (const Station_Page_Item item : {Page_OC1, Page_NMEA, Page_DAC, Page_Allgemein})
                Select_Tab(item);
            reached << QStringLiteral("tabs");
            break;
        case Input::Close:
            road.Click("cmdClose");
            reached << QStringLiteral("Close");
            break;
        }
    }

    Config_Road& road;
    Input input;
    Dialog_Closer& dialogs;
    At_Progress at_wait;
};

// Where the job's wait takes the inputs: among the channels of a transfer, between the identity
// and the station block of the query.
int Wait_Point(Job job) {
    return job == Job::Query ? 25 : 20;
}

// The last request of the job as it ends.
int Last_Code(Job job) {
    return job == Job::Send ? 0 : 4;
}

QByteArray Bytes(const void* data, std::size_t size) {
    return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace

class Tst_Job_Inputs_Station : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Install_Station_Windows();
        Install_Sensor_Windows(); // the channel editors that Details and a chosen sensor open
    }

    void an_input_during_a_job_data() {
        QTest::addColumn<int>("job_value");
        QTest::addColumn<int>("input_value");
        QTest::addColumn<QStringList>("reaching"); // the inputs that take effect

        const auto row = [](const char* name, Job job, Input input, const QStringList& reaching) {
            QTest::newRow(name) << static_cast<int>(job) << static_cast<int>(input) << reaching;
        };
        // The transfers show their record at the end: the pages and the list are closed.
        for (const auto& [job, name] :
             {std::pair{Job::Send, "send"}, std::pair{Job::Retrieve, "retrieve"}}) {
            const QString job_name = QString::fromLatin1(name);
            row(qPrintable(job_name + ": typed"), job, Input::Typed, {});
            row(qPrintable(job_name + ": chosen"), job, Input::Chosen, {});
            row(qPrintable(job_name + ": clicked"), job, Input::Clicked, {});
            row(qPrintable(job_name + ": tab switch"), job, Input::Tab_Switch, {"tabs"});
        }
        // The query keeps the pages open, but the list; Save and ID ? are hidden.
        row("ID ?: typed", Job::Query, Input::Typed, {"txtTelefon"});
        row("ID ?: chosen", Job::Query, Input::Chosen, {"S02", "DXDETAILS"});
        row("ID ?: clicked", Job::Query, Input::Clicked, {"Info", "Details"});
        row("ID ?: tab switch", Job::Query, Input::Tab_Switch, {"tabs"});
        row("ID ?: close", Job::Query, Input::Close, {"Close"});
    }
    void an_input_during_a_job() {
        QFETCH(int, job_value);
        QFETCH(int, input_value);
        QFETCH(QStringList, reaching);
        const auto job = static_cast<Job>(job_value);
        const auto input = static_cast<Input>(input_value);

        Config_Road road(Sim_Station, {"--slow-ms", "20"});
        QVERIFY(road.ok());
        // A second station to choose, and the Info button of in-house mode.
        QCOMPARE(Store(Stored_Station(QStringLiteral("OTHER"), 12)), 0);
        road.window->Stations()->addItem(QStringLiteral("OTHER"));
        InHouse_Mode = 1;
        Show_Info_Button();
        // What the store holds at the end: for the send the pages as they were when it began,
        // for the others the stored station, untouched.
        qint32 status = -1;
        StationRecord before = Stored(QStringLiteral("SIM"), status);
        if (job == Job::Send)
            QVERIFY(Read_Data_DXSTATION(before));
        const QString phone_before = Get_Text(before.Telefonnummer).trimmed();
        const QString s02_before =
            road.Page_Control<QComboBox>(Page_Messen0140, QStringLiteral("cbSensor"), 1)
                ->currentText();

        QVERIFY(road.Control(QStringLiteral("fault slow:100000")));
        Msg_Box_Hook boxes;
        Dialog_Closer dialogs;
        User user(road, input, Wait_Point(job), dialogs);
        if (job == Job::Send) {
            VERIFY_DIALOG(Send(road, boxes));
        } else {
            if (job == Job::Query && input != Input::Close)
                boxes.expect();
            road.Click(job == Job::Query ? "cmdID" : "cmdRetrieve");
        }
        InHouse_Mode = 0;
        QVERIFY(user.acted);
        QCOMPARE(user.reached.join(u','), reaching.join(u','));

        // The job's own requests, once each: a second job would begin with another 24.
        const QList<int> codes = road.Codes();
        QCOMPARE(codes.count(24), 1);
        if (input != Input::Close)
            QCOMPARE(codes.last(), Last_Code(job));
        if (job == Job::Query && input != Input::Close)
            QVERIFY(boxes.boxes.value(0).text.startsWith(Found_Start));
        QCOMPARE(Station_Busy, 0);
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Busy_Cursor_Flag, 0);

        // What the user typed or chose is on the page only where it reached; nothing but the
        // send stores the station, and the send stores what it sent, a tab switch included.
        const QString phone =
            road.Page_Control<QLineEdit>(Page_Allgemein, QStringLiteral("txtTelefon"))->text();
        QCOMPARE(phone == Typed_Phone, reaching.contains(QStringLiteral("txtTelefon")));
        const StationRecord after = Stored(QStringLiteral("SIM"), status);
        QCOMPARE(Get_Text(after.Telefonnummer).trimmed(), phone_before);
        QCOMPARE(Bytes(after.Kanal_Sensor, sizeof after.Kanal_Sensor),
                 Bytes(before.Kanal_Sensor, sizeof before.Kanal_Sensor));
        QCOMPARE(Bytes(&after.OC_Settings, sizeof after.OC_Settings),
                 Bytes(&before.OC_Settings, sizeof before.OC_Settings));
        QCOMPARE(Bytes(&after.NMEA_Settings, sizeof after.NMEA_Settings),
                 Bytes(&before.NMEA_Settings, sizeof before.NMEA_Settings));
        QCOMPARE(Bytes(&after.DAC_Settings, sizeof after.DAC_Settings),
                 Bytes(&before.DAC_Settings, sizeof before.DAC_Settings));
        if (job != Job::Retrieve) {
            QCOMPARE(road.window->Stations()->currentText().trimmed(), QStringLiteral("SIM"));
            const QString s02 =
                road.Page_Control<QComboBox>(Page_Messen0140, QStringLiteral("cbSensor"), 1)
                    ->currentText();
            QCOMPARE(s02 != s02_before, reaching.contains(QStringLiteral("S02")));
        }
        if (job == Job::Send) {
            QCOMPARE(Bytes(&Current_Station.OC_Settings, sizeof(OC_Settings)),
                     Bytes(&before.OC_Settings, sizeof(OC_Settings)));
            QCOMPARE(Bytes(&Current_Station.NMEA_Settings, sizeof(NMEA_Settings)),
                     Bytes(&before.NMEA_Settings, sizeof(NMEA_Settings)));
        }

        // The pages are the user's again, as open as the station's state has them.
        for (const QPointer<QWidget>& page : road.window->form->Pages())
            QVERIFY(page->isEnabled());
        QVERIFY(road.window->Stations()->isEnabled());

        // A closed query ends without a box; the window closes at the next close.
        if (input == Input::Close) {
            QVERIFY(boxes.boxes.isEmpty());
            QVERIFY(Form_Exists(road.window->form.get()));
            road.Click("cmdClose");
            QVERIFY(!Form_Exists(road.window->form.get()));
        }
    }
};

QTEST_MAIN(Tst_Job_Inputs_Station)
#include "tst_job_inputs_station.moc"
