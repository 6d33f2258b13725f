// A name typed right after a click on "Neu", as the window system brings the click and the keys:
// their X11 events to the native event filters, then what none of them took to Qt's input
// handling. The keys come while the action runs or after it, whichever the moment gives; each
// reaches the name field that the action left with the focus, in order, and Save stores the name
// whole beside the stored definition, which stays as it was.
#include "keys_after_new.h"
#include "support/wide_screen.h"
#include "support/window_system_input.h"
#include "support/window_system_keys.h"

#include <QTimer>

using namespace keys_after_new;

namespace {

// The moments of keys given as the window system brings them.
const Moment_Row Window_System_Moments[] = {
    {"all at once", 0, 0},
    {"at once, 30 ms apart", 0, 30},
    {"after 30 ms, 30 ms apart", 30, 30},
    {"after 100 ms, 30 ms apart", 100, 30},
};

} // namespace

class Tst_Keys_After_New : public QObject {
    Q_OBJECT

private slots:
    void a_name_typed_at_once_data() { Add_Rows(Window_System_Moments); }
    void a_name_typed_at_once() {
        QFETCH(int, scene);
        QFETCH(int, moment);
        const Moment_Row& when = Window_System_Moments[moment];
        Scene run(Scenes[scene]);
        QVERIFY(run.Open());

        int given = 0;
        std::vector<std::unique_ptr<QTimer>> keys;
        for (int i = 0; i < Typed.size(); ++i) {
            auto& key = keys.emplace_back(std::make_unique<QTimer>());
            key->setSingleShot(true);
            QObject::connect(key.get(), &QTimer::timeout, [&run, &given, i] {
                window_system::Give_Key(run.Window(), Typed.at(i));
                ++given;
            });
            key->start(when.first_ms + i * when.apart_ms);
        }
        window_system::Give_Click(run.New_Button());
        QTRY_COMPARE(given, int(Typed.size()));
        run.Check_Typed();
    }
};

int main(int argc, char** argv) {
    return Run_On_Wide_Screen<Tst_Keys_After_New>(argc, argv);
}

#include "tst_keys_after_new.moc"
