// The door of a chosen path against local data files held open by the record manager: every
// spelling, link and side file of one is refused with its box and nothing done to it; a target
// also where it names a data file of any folder or a file of this workplace; any other file
// passes, and File_Dialog asks again after a refusal.
#include "platform/chosen_path.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/ttds/ttds.h"
#include "platform/workplace_files.h"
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
        for (const char* name :
             {"OUT.CSV", "dx-sensor.tdf", Arbeitsplatz_File, Language_Choice_File, CSV_Options_File,
              Status_History_File, "ENGLISH.INI"})
            QVERIFY(Write_File(data->file(QLatin1String(name)), "x"));
        for (const char* name : {"DX-SENSOR.TDF", Arbeitsplatz_File, "ENGLISH.INI"})
            QVERIFY(Write_File(other->filePath(QLatin1String(name)), "x"));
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
        QVERIFY(Link(QStringLiteral("DX-SENSOR.TDF"), other->filePath(QStringLiteral("sensor.csv")),
                     true));
        QVERIFY(Link(data->file(QLatin1String(Arbeitsplatz_File)),
                     other->filePath(QStringLiteral("workplace.csv")), false));
#endif
    }
    void cleanup() {
        ttds_CloseAll(0);
        other.reset();
        data.reset();
    }

    // Refused to be read, refused to be written: a file to write must be none that any workplace
    // keeps, where reading a file kept elsewhere takes no lock from anyone.
    void data_files_are_refused_and_others_pass_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("source_refused");
        QTest::addColumn<bool>("target_refused");
        for (const QString& name : Data_Files)
            for (const char* side : {"", "-wal", "-shm", "-journal"})
                QTest::addRow("%s%s", qPrintable(name), side)
                    << QStringLiteral("{data}/") + name + QLatin1String(side) << true << true;
        QTest::newRow("relative to the current folder") << "DX-SENSOR.TDF" << true << true;
        QTest::newRow("through another folder name") << "./sub/..//DX-SENSOR.TDF" << true << true;
        QTest::newRow("blanks around") << " {data}/DX-SENSOR.TDF " << true << true;
        QTest::newRow("NUL and more")
            << QStringLiteral("{data}/DX-SENSOR.TDF") + QChar(u'\0') + QStringLiteral(".csv")
            << true << true;
#ifndef Q_OS_WIN
        QTest::newRow("symbolic link") << "{other}/station.csv" << true << true;
        QTest::newRow("chain of symbolic links") << "{other}/chain.csv" << true << true;
        QTest::newRow("hard link") << "{other}/modem.csv" << true << true;
        QTest::newRow("symbolic link to a side file not there")
            << "{other}/journal.csv" << true << true;
        QTest::newRow("folder linked") << "{other}/data/DX-SENSOR.TDF-wal" << true << true;
        QTest::newRow("symbolic link to another folder's data file")
            << "{other}/sensor.csv" << false << true;
        QTest::newRow("hard link to the workplace") << "{other}/workplace.csv" << false << true;
#endif
        QTest::newRow("a CSV beside them") << "{data}/OUT.CSV" << false << false;
        QTest::newRow("a new file beside them") << "{data}/NEW.CSV" << false << false;
        QTest::newRow("the name and more") << "{data}/DX-SENSOR.TDF.csv" << false << false;
        QTest::newRow("a side file's name and more")
            << "{data}/DX-SENSOR.TDF-wal.csv" << false << false;
        QTest::newRow("the name without its ending") << "{data}/DX-SENSOR" << false << false;
        QTest::newRow("the name in another folder") << "{other}/DX-SENSOR.TDF" << false << true;
        QTest::newRow("a side file's name in another folder")
            << "{other}/DX-MODEM.TDF-journal" << false << true;
        QTest::newRow("a data file's name in another folder, not there")
            << "{other}/DX-STATION.TDF" << false << true;
        for (const char* name : {Arbeitsplatz_File, Language_Choice_File, CSV_Options_File,
                                 Status_History_File, Status_History_Trim_File, "ENGLISH.INI"})
            QTest::addRow("the workplace's %s", name)
                << QStringLiteral("{data}/") + QLatin1String(name) << false << true;
        // The program finds its own files in any case.
        QTest::newRow("the workplace file in another case") << "{data}/korvel.wrk" << false << true;
        QTest::newRow("a language file in another case") << "{data}/english.ini" << false << true;
        QTest::newRow("a new language file") << "{data}/DUTCH.INI" << false << true;
        QTest::newRow("the workplace file's name in another folder")
            << "{other}/KORVEL.WRK" << false << false;
        QTest::newRow("a language file's name in another folder")
            << "{other}/ENGLISH.INI" << false << false;
        QTest::newRow("the data folder") << "{data}" << false << false;
        QTest::newRow("nothing") << "" << false << false;
#ifdef Q_OS_LINUX
        // The temporary folders are case-sensitive.
        QTest::newRow("another file whose name differs in case")
            << "{data}/dx-sensor.tdf" << false << false;
        QTest::newRow("a new file whose name differs in case")
            << "{data}/dx-modem.tdf" << false << false;
        QTest::newRow("a new side file whose name differs in case")
            << "{data}/dx-sensor.TDF-Journal" << false << false;
        QTest::newRow("a new file in another folder whose name differs in case")
            << "{other}/dx-station.tdf" << false << false;
#endif
    }
    void data_files_are_refused_and_others_pass() {
        QFETCH(QString, path);
        QFETCH(bool, source_refused);
        QFETCH(bool, target_refused);
        path = Expand(path);
        for (const auto& [use, refused] : {std::pair(Chosen_As::Source, source_refused),
                                           std::pair(Chosen_As::Target, target_refused)}) {
            Msg_Box_Hook boxes;
            if (refused)
                boxes.expect();
            QCOMPARE(Chosen_Path_Allowed(path, nullptr, use), !refused);
            if (refused) {
                const Msg_Box_Request& box = boxes.boxes.value(0);
                QCOMPARE(box.text, Refusal(path.left(path.indexOf(QChar(u'\0')))));
                QCOMPARE(box.caption, QStringLiteral("KORVEL_Cmd"));
                QCOMPARE(box.buttons, Msg_Buttons::Ok);
                QCOMPARE(box.icon, Msg_Icon::Error);
                QCOMPARE(box.kind, Msg_Kind::Failure);
            }
        }
        // A descriptor of a data file closed anywhere in the process would have ended them all.
        for (const QString& name : Data_Files)
            QVERIFY2(Locks_Held(data->file(name)) != 0, qPrintable(name));
        QVERIFY(!QFile::exists(data->file(QStringLiteral("DX-SENSOR.TDF-journal"))));
    }

    // The temporary folders tell case apart; an empty one is taken as the system's disks are.
    void a_folder_tells_its_case() {
#ifndef Q_OS_LINUX
        QSKIP("Only Linux's temporary folders are known to tell case apart");
#else
        const QTemporaryDir folder;
        QVERIFY(!Folder_Ignores_Case(folder.path()));
        QVERIFY(Write_File(folder.filePath(QStringLiteral("abc")), "x"));
        QVERIFY(!Folder_Ignores_Case(folder.path()));
        QVERIFY(Link(folder.filePath(QStringLiteral("abc")), folder.filePath(QStringLiteral("ABC")),
                     false));
        QVERIFY(!Folder_Ignores_Case(folder.path()));
#endif
    }

    // As on the record server: no local file, nothing refused to be read.
    void files_not_open_pass() {
        ttds_CloseAll(0);
        const Msg_Box_Hook boxes;
        QVERIFY(Chosen_Path_Allowed(data->file(QStringLiteral("DX-SENSOR.TDF")), nullptr,
                                    Chosen_As::Source));
        QVERIFY(Chosen_Path_Allowed(data->file(QStringLiteral("DX-SENSOR.TDF-journal")), nullptr,
                                    Chosen_As::Source));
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

    // A file to read may be another workplace's; a file to save may not.
    void a_file_to_save_is_judged_as_a_target() {
        const QString kept = other->filePath(QStringLiteral("DX-SENSOR.TDF"));
        for (const bool save : {false, true}) {
            QStringList answers = {kept, QString()};
            const Scoped_Service<File_Dialog_Fn> dialog(
                File_Dialog_Service(), [&](const File_Dialog_Request&) {
                    return File_Dialog_Asking() ? answers.takeFirst() : QString();
                });
            Msg_Box_Hook boxes;
            if (save)
                boxes.expect();
            QCOMPARE(File_Dialog({.save = save}), save ? QString() : kept);
        }
    }
};

QTEST_GUILESS_MAIN(Tst_Chosen_Path)

#include "tst_chosen_path.moc"
