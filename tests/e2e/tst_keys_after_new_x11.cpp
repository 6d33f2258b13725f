// The name typed right after a click on "Neu" on a virtual X display: the click and the keys as a
// hand gives them, through the display's test extension, stamped with the display's own times and
// read by Qt's X11 platform. The keys come while the action runs or after it, whichever the moment
// gives; each reaches the name field that the action left with the focus, in order, and Save stores
// the name whole beside the stored definition, which stays as it was.
#include "keys_after_new.h"
#include "support/display_input.h"
#include "support/virtual_display.h"

#include <QTimer>

using namespace keys_after_new;

namespace {

// A display takes what it is sent at once; the bound only keeps a lost key from hanging the row.
constexpr int Input_Wait_Ms = 5000;

// The moments of keys sent to the display; at (0, 0) they go in the click's own request.
const Moment_Row Display_Moments[] = {
    {"with the click", 0, 0},
    {"at once, 30 ms apart", 0, 30},
    {"after 100 ms, 30 ms apart", 100, 30},
};

} // namespace

class Tst_Keys_After_New_X11 : public QObject {
    Q_OBJECT

private slots:
    void a_name_typed_at_once_data() { Add_Rows(Display_Moments); }
    void a_name_typed_at_once() {
        QFETCH(int, scene);
        QFETCH(int, moment);
        const Moment_Row& when = Display_Moments[moment];
        Scene run(Scenes[scene]);
        QVERIFY(run.Open());

        const QByteArray typed = Typed.toLatin1();
        const QPushButton& button = run.New_Button();
        const QPoint on_button = button.mapToGlobal(button.rect().center());
        display_input::Button(on_button, 1, true);
        display_input::Button(on_button, 1, false);
        // With the click: in the same request to the display, read by the program in one go.
        if (when.first_ms == 0 && when.apart_ms == 0)
            display_input::Type(typed.constData());
        display_input::Flush();
        std::vector<std::unique_ptr<QTimer>> keys;
        for (int i = 0; when.apart_ms != 0 && i < typed.size(); ++i) {
            auto& key = keys.emplace_back(std::make_unique<QTimer>());
            key->setSingleShot(true);
            QObject::connect(key.get(), &QTimer::timeout, [character = typed.mid(i, 1)] {
                display_input::Type(character.constData());
                display_input::Flush();
            });
            key->start(when.first_ms + i * when.apart_ms);
        }
        QTRY_COMPARE_WITH_TIMEOUT(run.Name_Field().text(), Typed, Input_Wait_Ms);
        run.Check_Typed();
    }
};

int main(int argc, char** argv) {
    return Run_On_Virtual_Display<Tst_Keys_After_New_X11>(argc, argv);
}

#include "tst_keys_after_new_x11.moc"
