#pragma once

// The offscreen screen is 800 x 600 unless told otherwise: smaller than the larger windows, whose
// lower controls would lie off the screen, where no window is found under a point.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A test's whole run on a wide screen; 1 when the screen could not be set. The screen's
// description is set before the application is made and kept while the test runs.
template <class Test> int Run_On_Wide_Screen(int argc, char** argv) {
    const QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "Wide", "x": 0, "y": 0, "width": 1600,)"
                   R"( "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    Test test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
