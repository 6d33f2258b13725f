// The door of a chosen path against local data files held open by the record manager: every
// spelling, link and side file of one is refused with its box and nothing done to it; a target
// also where it names a file that any workplace keeps, in any folder and any case; any other file
// passes, and File_Dialog asks again after a refusal.
#include "platform/chosen_path.h"
#include "platform/chosen_path_names.h"
#include "platform/data_file_names.h"
#include "platform/services.h"
#include "platform/ttds/ttds.h"
#include "platform/workplace_files.h"
#include "support/data_file_locks.h"
#include "support/fat_mount.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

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

#ifdef Q_OS_LINUX
quint64 Inode(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}
#endif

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
        for (const char* name : Data_File_Names) {
            const qint32 file = ttds_Open(0, data->file(QLatin1String(name)), 1);
            QVERIFY(file > 0);
            QCOMPARE(ttds_Insert(file, Named_Record("Kept", 400)), Ttds_Ok);
#ifdef Q_OS_LINUX
            QVERIFY(Locks_Held(data->file(QLatin1String(name))) > 0);
#endif
        }
        QVERIFY(QDir().mkdir(data->file(QStringLiteral("sub"))));
        // A folder with another workplace's language choice alone, spelt in small letters.
        QVERIFY(Write_File(other->filePath(QStringLiteral("choice/korvel.lng")), "x"));
        // And one whose choice a folder that drops trailing dots made under such a name.
        QVERIFY(Write_File(other->filePath(QStringLiteral("dotted/Korvel.Lng.")), "x"));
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
        QVERIFY(Link(QStringLiteral("notes.csv"), other->filePath(QStringLiteral("DX.XXX")), true));
        // Hard links to another workplace's data file: beside it, and in a folder of no kept file.
        for (const QString& link : {other->filePath(QStringLiteral("messung.csv")),
                                    data->file(QStringLiteral("sub/station.txt"))})
            QVERIFY(Link(other->filePath(QStringLiteral("DX-SENSOR.TDF")), link, false));
        QVERIFY(Link(other->filePath(QStringLiteral("choice/korvel.lng")),
                     other->filePath(QStringLiteral("choice/notes.txt")), false));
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
        for (const char* name : Data_File_Names)
            for (const QString& file : With_Side_Files(QLatin1String(name)))
                QTest::addRow("%s", qPrintable(file))
                    << QStringLiteral("{data}/") + file << true << true;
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
        QTest::newRow("symbolic link named as a kept file") << "{other}/DX.XXX" << false << true;
        // The folder is asked which file a name means, not the name.
        QTest::newRow("hard link beside another workplace's data file")
            << "{other}/messung.csv" << false << true;
        QTest::newRow("hard link beside a kept file in small letters")
            << "{other}/choice/notes.txt" << false << true;
        QTest::newRow("hard link to it from a folder of no kept file")
            << "{data}/sub/station.txt" << false << false;
#endif
        // Fresh names that a FAT or Windows folder, or one that folds case fully, takes for a kept
        // one.
        QTest::newRow("a trailing dot") << "{other}/DX-SENSOR.TDF." << false << true;
        // Beside an open data file it would be that file: not even read.
        QTest::newRow("trailing dots in other letters") << "{data}/Dx-Sensor.Tdf.." << true << true;
        QTest::newRow("a trailing blank") << "{other}/KORVEL.WRK " << false << true;
        QTest::newRow("a trailing dot and blank") << "{other}/korvel_csv.cfg. " << false << true;
        QTest::newRow("a ligature") << "{other}/DX-ﬆATION.TDF" << false << true;
        QTest::newRow("a fresh CSV") << "{other}/neu.csv" << false << false;
        QTest::newRow("a CSV beside them") << "{data}/OUT.CSV" << false << false;
        QTest::newRow("a new file beside them") << "{data}/NEW.CSV" << false << false;
        QTest::newRow("the name and more") << "{data}/DX-SENSOR.TDF.csv" << false << false;
        QTest::newRow("a side file's name and more")
            << "{data}/DX-SENSOR.TDF-wal.csv" << false << false;
        QTest::newRow("the name without its ending") << "{data}/DX-SENSOR" << false << false;
        QTest::newRow("the workplace file's name and more")
            << "{data}/KORVEL.WRK.txt" << false << false;
        QTest::newRow("the history's name and more") << "{data}/DX.DAT.bak" << false << false;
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
        // Another workplace's files, which its instance keeps wherever it is.
        QTest::newRow("another workplace's file") << "{other}/KORVEL.WRK" << false << true;
        QTest::newRow("another workplace's file, not there, in small letters")
            << "{other}/korvel.lng" << false << true;
        QTest::newRow("another workplace's history, not there")
            << "{other}/DX.DAT" << false << true;
        QTest::newRow("another workplace's language file")
            << "{other}/ENGLISH.INI" << false << true;
        QTest::newRow("a language file beside a language choice in small letters")
            << "{other}/choice/Dutch.ini" << false << true;
        QTest::newRow("a language file beside a language choice with a trailing dot")
            << "{other}/dotted/Dutch.ini" << false << true;
        QTest::newRow("a language file in a folder of no workplace")
            << "{data}/sub/ENGLISH.INI" << false << false;
        QTest::newRow("the data folder") << "{data}" << false << false;
        QTest::newRow("nothing") << "" << false << false;
        // Whatever the folder does with case: the temporary folders tell it apart, and a file of
        // the same name in other letters is another file there.
        QTest::newRow("another file whose name differs in case")
            << "{data}/dx-sensor.tdf" << true << true;
        QTest::newRow("a new file whose name differs in case")
            << "{data}/dx-modem.tdf" << true << true;
        QTest::newRow("a new side file whose name differs in case")
            << "{data}/Dx-Sensor.Tdf-journal" << true << true;
        QTest::newRow("a new file in another folder whose name differs in case")
            << "{other}/dx-sensor.tdf" << false << true;
        QTest::newRow("a new side file in another folder whose name differs in case")
            << "{other}/Dx-Sensor.Tdf-journal" << false << true;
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
        for (const char* name : Data_File_Names)
            QVERIFY2(Locks_Held(data->file(QLatin1String(name))) != 0, name);
        QVERIFY(!QFile::exists(data->file(QStringLiteral("DX-SENSOR.TDF-journal"))));
    }

    // On a disk that finds a name in any case and gives each spelling an inode of its own, a
    // spelling of another workplace's data file is that file: refused as a target.
    void a_disk_that_ignores_case_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"dx-sensor.tdf", "Dx-Sensor.Tdf-journal", "korvel.wrk"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void a_disk_that_ignores_case() {
#ifndef Q_OS_LINUX
        QSKIP("FUSE is only mounted on Linux here");
#else
        QFETCH(QString, name);
        const Fat_Mount disk;
        if (disk.path().isEmpty())
            QSKIP(qPrintable(QStringLiteral("No FAT disk through FUSE: ") + disk.why_not()));
        const QDir folder(disk.path());
        for (const char* kept : {Sensor_Data_File, Arbeitsplatz_File})
            QVERIFY(Write_File(folder.filePath(QLatin1String(kept)), "kept"));
        const QString path = folder.filePath(name);
        // The disk as a stick may be: the name found in other letters, under another inode.
        if (!name.contains(QStringLiteral("-journal"))) {
            QCOMPARE(Read_File(path), QByteArray("kept"));
            QVERIFY(Inode(path) != Inode(folder.filePath(name.toUpper())));
        }
        Msg_Box_Hook boxes;
        boxes.expect();
        QVERIFY(!Chosen_Path_Allowed(path, nullptr, Chosen_As::Target));
        QCOMPARE(boxes.boxes.value(0).text, Refusal(path));
        QVERIFY(Chosen_Path_Allowed(path, nullptr, Chosen_As::Source));
#endif
    }

    // On a FAT disk as the system mounts a stick, a short name and a name with a trailing dot open
    // a kept file itself: refused as a target.
    void a_disk_that_maps_names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        QTest::newRow("short name") << "DX-SEN~1.TDF" << QString::fromLatin1(Sensor_Data_File);
        QTest::newRow("short name in small letters")
            << "korvel~1.cfg" << QString::fromLatin1(CSV_Options_File);
        QTest::newRow("trailing dot") << "DX-SENSOR.TDF." << QString::fromLatin1(Sensor_Data_File);
    }
    void a_disk_that_maps_names() {
#ifndef Q_OS_LINUX
        QSKIP("A loop device is only mounted on Linux here");
#else
        QFETCH(QString, name);
        QFETCH(QString, kept);
        const Fat_Mount disk(Fat_Mounter::Kernel);
        if (disk.path().isEmpty())
            QSKIP(
                qPrintable(QStringLiteral("No FAT disk mounted by the kernel: ") + disk.why_not()));
        const QDir folder(disk.path());
        for (const char* file : {Sensor_Data_File, CSV_Options_File})
            QVERIFY(Write_File(folder.filePath(QLatin1String(file)), "kept"));
        const QString path = folder.filePath(name);
        QVERIFY(Inode(path) != 0);
        QCOMPARE(Inode(path), Inode(folder.filePath(kept)));
        Msg_Box_Hook boxes;
        boxes.expect();
        QVERIFY(!Chosen_Path_Allowed(path, nullptr, Chosen_As::Target));
        QCOMPARE(boxes.boxes.value(0).text, Refusal(path));
        QVERIFY(Chosen_Path_Allowed(path, nullptr, Chosen_As::Source));
        QCOMPARE(Read_File(folder.filePath(kept)), QByteArray("kept"));
#endif
    }

    // A name as the strictest folder compares it.
    void names_fold_as_the_strictest_folder_does_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folded");
        QTest::newRow("trailing dots and blanks") << "KORVEL.WRK. . "
                                                  << "korvel.wrk";
        QTest::newRow("a dot inside stays") << "DX-SENSOR.TDF.csv"
                                            << "dx-sensor.tdf.csv";
        QTest::newRow("dots alone") << ".."
                                    << "";
        QTest::newRow("a ligature") << "DX-ﬆATION.TDF"
                                    << "dx-station.tdf";
        QTest::newRow("full-width letters") << "ＤＸ.ＤＡＴ"
                                            << "dx.dat";
        QTest::newRow("a sharp s") << "Straße"
                                   << "strasse";
        QTest::newRow("a capital sharp s") << "STRAẞE"
                                           << "strasse";
    }
    void names_fold_as_the_strictest_folder_does() {
        QFETCH(QString, name);
        QFETCH(QString, folded);
        QCOMPARE(Folded_File_Name(name), folded);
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
