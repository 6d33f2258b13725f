// The UDP and on/off windows' language texts and help: only title, date label, tab text and
// Close take texts; Start, Stop, "Satz:" and the phase's "Label1" keep theirs.
#include "forms/control_text.h"
#include "forms/tab_strip.h"
#include "live/dxipmomentan.h"
#include "live/dxonoff.h"
#include "platform/program_state.h"
#include "shell/language_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QDir>
#include <QtTest>

// Builds the UDP and on/off windows without showing them and checks what their constructors leave:
// texts taken from a language file, the recording controls hidden or shown by Lab_Mode, and the
// help context that F1 asks for. Each slot sets the globals it needs before it builds a window,
// then stops that window's timers at once so that the checks see the freshly built state.
class Tst_UDP_ONOFF_Texts : public QObject {
    Q_OBJECT

private slots:
    // The UDP window reads and writes its CSV options in the current folder.
    void initTestCase() { QDir::setCurrent(folder.path()); }

    void language_texts() {
        // The entries with the value x are decoys for controls that must keep their built-in text.
        // If a window looked one of them up, by control name or by caption, x would show in the
        // checks below.
        const Language_Fixture language(
            QStringLiteral("ENGLISH"),
            QStringLiteral("[DXIPMomentan]\r\nTitle=UDP values\r\nLabel14=Date\r\nTab_0=Values\r\n"
                           "Start=x\r\nStop=x\r\nlblSatz=x\r\n"
                           "[DXONOFF]\r\nTitle=On off\r\nLabel14=When\r\nTab_0=Page\r\n"
                           "lblPhase=x\r\nLabel1=x\r\n[BUTTONS]\r\ncmdClose=Close\r\n"
                           "cmdStart=x\r\ncmdStop=x\r\n"));
        // Has to be set before the window is built, since the checks below follow construction
        // directly and expect the recording buttons not to be hidden.
        Lab_Mode = 1;
        DXIPMOMENTAN udp(nullptr);
        udp.Stop_Timers();
        QCOMPARE(udp.windowTitle(), QStringLiteral("UDP values"));
        QCOMPARE(Control_Text(udp.Control("Label14")), QStringLiteral("Date"));
        QCOMPARE(udp.Control<Tab_Strip>("tabMomentan")->tabText(0), QStringLiteral("Values"));
        QCOMPARE(Control_Text(udp.Control("cmdClose")), QStringLiteral("Close"));
        QCOMPARE(Control_Text(udp.Control("cmdStart")), QStringLiteral("Start"));
        QCOMPARE(Control_Text(udp.Control("cmdStop")), QStringLiteral("Stop"));
        QCOMPARE(Control_Text(udp.Control("lblSatz")), QStringLiteral("Satz:"));
        // Shown, but Start waits for the work loop.
        QVERIFY(!udp.Control("cmdStart")->isHidden());
        QVERIFY(!udp.Control("cmdStart")->isEnabled() && !udp.Control("cmdStop")->isEnabled());
        Lab_Mode = 0;

        DXONOFF onoff(nullptr);
        onoff.Stop_Timers();
        QCOMPARE(onoff.windowTitle(), QStringLiteral("On off"));
        QCOMPARE(Control_Text(onoff.Control("Label14")), QStringLiteral("When"));
        QCOMPARE(onoff.Control<Tab_Strip>("tabMomentan")->tabText(0), QStringLiteral("Page"));
        QCOMPARE(Control_Text(onoff.Control("cmdClose")), QStringLiteral("Close"));
        QCOMPARE(Control_Text(onoff.Control("lblPhase")), QStringLiteral("Label1"));
    }

    // Without lab mode nothing can start a recording.
    void no_recording_outside_the_lab() {
        // Set here as well, so that this slot does not depend on how far language_texts got: a
        // failing QCOMPARE returns at once.
        Lab_Mode = 0;
        DXIPMOMENTAN udp(nullptr);
        udp.Stop_Timers();
        for (const char* name : {"cmdStart", "cmdStop", "lblSatz", "lblRecordCount"})
            QVERIFY2(udp.Control(QString::fromLatin1(name))->isHidden(), name);
        // Hiding is not enough, because a hidden button still answers click() from code; a
        // disabled one does not.
        QVERIFY(!udp.Control("cmdStart")->isEnabled());
    }

    // The key goes to the Close button, so the context must be found from a control inside the
    // window. Both buttons have the same name, and only the window tells 4010 from 4000. Each
    // window is gone before the next one is built.
    void help_contexts() {
        Help_Hook help;
        {
            DXIPMOMENTAN udp(nullptr);
            udp.Stop_Timers();
            QTest::keyClick(udp.Control("cmdClose"), Qt::Key_F1);
        }
        {
            DXONOFF onoff(nullptr);
            onoff.Stop_Timers();
            QTest::keyClick(onoff.Control("cmdClose"), Qt::Key_F1);
        }
        QCOMPARE(help.calls.size(), 2);
        QCOMPARE(help.calls[0].context, 4010);
        QCOMPARE(help.calls[1].context, 4000);
    }

private:
    // A member, so that the folder exists before initTestCase makes it the current one and lasts
    // until the last slot has run.
    Work_Folder folder;
};

QTEST_MAIN(Tst_UDP_ONOFF_Texts)
#include "tst_udp_onoff_texts.moc"
