#pragma once

// A virtual X display (Xvfb) of the test's own, for the rows that must take the path users'
// desktops take: the display's own events and times, its windows mapped and drawn by a real
// server. Every other test stays offscreen.

#include <QApplication>
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QtTest>

#include <cstdio>

class Virtual_Display {
public:
    // Starts the display on a number it finds free itself, or takes the one KORVEL_TEST_DISPLAY
    // names (":5"); Problem() tells why it did not start.
    Virtual_Display();
    // Stops it, with every window still on it.
    ~Virtual_Display();
    Virtual_Display(const Virtual_Display&) = delete;
    Virtual_Display& operator=(const Virtual_Display&) = delete;

    // ":<number>", empty when it did not start.
    const QString& Name() const { return name_; }
    const QString& Problem() const { return problem_; }

private:
    QProcess server_;
    QString name_;
    QString problem_;
};

// Shows window and makes it the active one, where the display's keys go; false when the display
// did not activate it.
inline bool Show_Active(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// A test's whole run on a display of its own, through Qt's X11 platform; 1 when the display did
// not start. Its screen holds the program's widest window.
template <class Test> int Run_On_Virtual_Display(int argc, char** argv) {
    const Virtual_Display display;
    if (display.Name().isEmpty()) {
        std::fprintf(stderr, "virtual display: %s\n", qPrintable(display.Problem()));
        return 1;
    }
    qputenv("DISPLAY", display.Name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 1;
    {
        QApplication app(argc, argv);
        Test test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}
