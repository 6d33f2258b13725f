// The door of a chosen path against local data files held open by the record manager: every
// spelling, link and side file of one is refused with its box and nothing done to it, while any
// other file passes, and File_Dialog asks again after a refusal.
#include "platform/chosen_path.h"
#include "platform/services.h"
#include "platform/ttds/ttds.h"
#include "support/data_file_locks.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

const QStringList Data_Files = {"DX-STATION.TDF", "DX-MODEM.TDF", "DX-SENSOR.TDF"};

QString Refusal(const QString& path) {
    return QStringLiteral("Die Datei\r\n%1\r\nist eine Datendatei des Programms und kann hier "
                          "nicht verwendet werden!\r\n")
        .arg(path);
}

bool Link(const QString& target, const QString& link, bool symbolic) {
#ifdef Q_OS_WIN
    Q_UNUSED(target);
    Q_UNUSED(link);
    Q_UNUSED(symbolic);
    return false;
#else
    const QByteArray from = QFile::encodeName(target);
    const QByteArray to = QFile::encodeName(link);
    return (symbolic ? ::symlink(from.constData(), to.constData())
                     : ::link(from.constData(), to.constData())) == 0;
#endif
}

} // namespace

class Tst_Chosen_Path : public QObject {
    Q_OBJECT

    std::unique_ptr<Work_Folder> data; // the current folder, as the dialogs open there
    std::unique_ptr<QTemporaryDir> other;

    QString Expand(QString path) const {
        return path.replace(QStringLiteral("{data}"), data->path())
            .replace(QStringLiteral("{other}"), other->path());
    }

private slots:
    void init() {
        data = std::make_unique<Work_Folder>();
        other = std::make_unique<QTemporaryDir>();
        for (const QString& name : Data_Files) {
            const qint32 file = ttds_Open(0, data->file(name), 1);
            QVERIFY(file > 0);
            QCOMPARE(ttds_Insert(file, Named_Record("Kept", 400)), Ttds_Ok);
#ifdef Q_OS_LINUX
            QVERIFY(Locks_Held(data->file(name)) > 0);
#endif
        }
        QVERIFY(QDir().mkdir(data->file(QStringLiteral("sub"))));
        for (const char* name : {"OUT.CSV", "dx-sensor.tdf"})
            QVERIFY(Write_File(data->file(QLatin1String(name)), "x"));
        QVERIFY(Write_File(other->filePath(QStringLiteral("DX-SENSOR.TDF")), "x"));
#ifndef Q_OS_WIN
        const QString station = data->file(QStringLiteral("DX-STATION.TDF"));
        QVERIFY(Link(station, other->filePath(QStringLiteral("station.csv")), true));
        QVERIFY(Link(data->file(QStringLiteral("DX-MODEM.TDF")),
                     other->filePath(QStringLiteral("modem.csv")), false));
        QVERIFY(Link(data->file(QStringLiteral("DX-MODEM.TDF-journal")),
                     other->filePath(QStringLiteral("journal.csv")), true));
        QVERIFY(Link(data->path(), other->filePath(QStringLiteral("data")), true));
        QVERIFY(Link(QStringLiteral("station.csv"), other->filePath(QStringLiteral("chain.csv")),
                     true));
#endif
    }
    void cleanup() {
        ttds_CloseAll(0);
        other.reset();
        data.reset();
    }

    void data_files_are_refused_and_others_pass_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        for (const QString& name : Data_Files)
            for (const char* side : {"", "-wal", "-shm", "-journal"})
                QTest::addRow("%s%s", qPrintable(name), side)
                    << QStringLiteral("{data}/") + name + QLatin1String(side) << true;
        QTest::newRow("relative to the current folder") << "DX-SENSOR.TDF" << true;
        QTest::newRow("through another folder name") << "./sub/..//DX-SENSOR.TDF" << true;
        QTest::newRow("side file not there, another case")
            << "{data}/dx-sensor.TDF-Journal" << true;
        QTest::newRow("blanks around") << " {data}/DX-SENSOR.TDF " << true;
        QTest::newRow("NUL and more")
            << QStringLiteral("{data}/DX-SENSOR.TDF") + QChar(u'\0') + QStringLiteral(".csv")
            << true;
#ifndef Q_OS_WIN
        QTest::newRow("symbolic link") << "{other}/station.csv" << true;
        QTest::newRow("chain of symbolic links") << "{other}/chain.csv" << true;
        QTest::newRow("hard link") << "{other}/modem.csv" << true;
        QTest::newRow("symbolic link to a side file not there") << "{other}/journal.csv" << true;
        QTest::newRow("folder linked") << "{other}/data/DX-SENSOR.TDF-wal" << true;
#endif
        QTest::newRow("a CSV beside them") << "{data}/OUT.CSV" << false;
        QTest::newRow("a new file beside them") << "{data}/NEW.CSV" << false;
        QTest::newRow("the name and more") << "{data}/DX-SENSOR.TDF.csv" << false;
        QTest::newRow("a side file's name and more") << "{data}/DX-SENSOR.TDF-wal.csv" << false;
        QTest::newRow("the name without its ending") << "{data}/DX-SENSOR" << false;
        QTest::newRow("the name in another folder") << "{other}/DX-SENSOR.TDF" << false;
        QTest::newRow("a side file's name in another folder")
            << "{other}/DX-MODEM.TDF-journal" << false;
        QTest::newRow("the data folder") << "{data}" << false;
        QTest::newRow("nothing") << "" << false;
#ifdef Q_OS_LINUX
        QTest::newRow("another file whose name differs in case") << "{data}/dx-sensor.tdf" << false;
#endif
    }
    void data_files_are_refused_and_others_pass() {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        path = Expand(path);
        Msg_Box_Hook boxes;
        if (refused)
            boxes.expect();
        QCOMPARE(Chosen_Path_Allowed(path, nullptr), !refused);
        if (refused) {
            const Msg_Box_Request& box = boxes.boxes.value(0);
            QCOMPARE(box.text, Refusal(path.left(path.indexOf(QChar(u'\0')))));
            QCOMPARE(box.caption, QStringLiteral("KORVEL_Cmd"));
            QCOMPARE(box.buttons, Msg_Buttons::Ok);
            QCOMPARE(box.icon, Msg_Icon::Error);
            QCOMPARE(box.kind, Msg_Kind::Failure);
        }
        // A descriptor of a data file closed anywhere in the process would have ended them all.
        for (const QString& name : Data_Files)
            QVERIFY2(Locks_Held(data->file(name)) != 0, qPrintable(name));
        QVERIFY(!QFile::exists(data->file(QStringLiteral("DX-SENSOR.TDF-journal"))));
    }

    // As on the record server: no local file, nothing refused.
    void files_not_open_pass() {
        ttds_CloseAll(0);
        const Msg_Box_Hook boxes;
        QVERIFY(Chosen_Path_Allowed(data->file(QStringLiteral("DX-SENSOR.TDF")), nullptr));
        QVERIFY(Chosen_Path_Allowed(data->file(QStringLiteral("DX-SENSOR.TDF-journal")), nullptr));
    }

    // The dialog comes again after the box, with the same request, until a file passes or the
    // user cancels; each answer comes while File_Dialog asks.
    void the_dialog_asks_again_after_a_refusal() {
        const QString data_file = data->file(QStringLiteral("DX-MODEM.TDF-wal"));
        const QString csv = data->file(QStringLiteral("OUT.CSV"));
        for (const QString& last : {csv, QString()}) {
            QStringList answers = {data_file, data_file, last};
            QList<File_Dialog_Request> asked;
            const Scoped_Service<File_Dialog_Fn> dialog(
                File_Dialog_Service(), [&](const File_Dialog_Request& request) {
                    asked.append(request);
                    return File_Dialog_Asking() ? answers.takeFirst() : QString();
                });
            Msg_Box_Hook boxes;
            boxes.expect(2);
            QVERIFY(!File_Dialog_Asking());
            QCOMPARE(File_Dialog({.save = true, .title = QStringLiteral("CSV")}), last);
            QCOMPARE(asked.size(), 3);
            QCOMPARE(asked.last().title, QStringLiteral("CSV"));
            QVERIFY(asked.last().save);
            QCOMPARE(boxes.boxes.value(1).text, Refusal(data_file));
            QVERIFY(!File_Dialog_Asking());
        }
    }
};

QTEST_GUILESS_MAIN(Tst_Chosen_Path)

#include "tst_chosen_path.moc"
