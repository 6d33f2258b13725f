// Every window that takes a path the user chose, offered each of the program's open data files,
// each side file of one, another spelling and a symbolic link: the box names the file, the window
// asks again or goes on as without a choice, nothing opens, cuts or replaces the file (the
// process keeps its POSIX locks on it), and saves made after a second instance came and went are
// found by the next one. Each window that writes the file it is given is offered too the data
// files and the settings of another workplace, whose instance holds its data files open, and this
// workplace's own files: refused alike, and whatever another instance saves is there after it
// ends; names that are none of these are taken.
#include "datafiles/dx_lese_cf.h"
#include "datafiles/dxexport.h"
#include "datafiles/dximport.h"
#include "datafiles/dxmittelwert.h"
#include "datafiles/dxreadusbstick.h"
#include "datafiles/dxshowcsv.h"
#include "datafiles/dxusblw.h"
#include "datafiles/kmh_fixture.h"
#include "live/dxipmomentan.h"
#include "live/momentan_csv.h"
#include "platform/blanks.h"
#include "platform/data_file_names.h"
#include "platform/paths.h"
#include "platform/ttds/ttds.h"
#include "records/tst_cfg_fixture.h"
#include "records/tst_tdf_fixture.h"
#include "shell/language_choice.h"
#include "shell/language_fixture.h"
#include "shell/menu_commands.h"
#include "shell/settings_files.h"
#include "shell/status_history.h"
#include "support/data_file_locks.h"
#include "support/dialog_driver.h"
#include "support/env_var.h"
#include "support/file_attributes_fixture.h"
#include "support/records_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString Symbolic_Link = QStringLiteral("{other}/sensor.csv");

// What one row offers a window, and what the window left otherwise than without the choice.
struct Offer {
    QString path;
    QString other; // a folder beside the data folder
    File_Dialog_Hook& files;
    Msg_Box_Hook& boxes;
    QStringList wrong;

    void Expect(bool ok, const char* what) {
        if (!ok)
            wrong.append(QLatin1String(what));
    }
};

void Click(const QWidget* window, const char* button) {
    window->findChild<QPushButton*>(QLatin1String(button))->click();
}

// Opened as the menu opens it: a window opens only on a chosen file, and the user imports it.
void Import(Offer& offer, qint32 mode) {
    Exchange_Mode = mode;
    offer.files.answers.enqueue(offer.path);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [] {
        if (auto* form = qobject_cast<DXIMPORT*>(QApplication::activeModalWidget())) {
            Click(form, "cmdImport");
            Click(form, "cmdClose");
        }
    });
    user.start(10);
    offer.Expect(DXIMPORT_Show(nullptr, 1, 0) == 0, "the import window opened");
}

void Viewer(Offer& offer) {
    offer.files.answers.enqueue(offer.path);
    DXSHOWCSV form(nullptr);
    form.show();
    offer.Expect(QTest::qWaitFor([&] { return offer.files.requests.size() == 2; }),
                 "the viewer asked no more");
    offer.Expect(form.Control<QLabel>("lblFile")->text().isEmpty(), "the viewer shows a file");
    offer.Expect(form.Control("cmdBrowse")->isEnabled(), "the viewer's Browse stays closed");
}

void Export(Offer& offer) {
    Exchange_Mode = 0;
    offer.files.answers.enqueue(offer.path);
    const DXEXPORT form(nullptr);
    Click(&form, "cmdAll");
    Click(&form, "cmdExport"); // no box of the export's own
}

void Live_Values(Offer& offer) {
    offer.files.answers.enqueue(offer.path);
    const qint32 state = Record_State;
    DXIPMOMENTAN form(nullptr);
    // Its work loop, which opens Start, needs a logger: Start is opened here instead, and the loop
    // kept from starting in a dispatch before a box.
    form.Stop_Timers();
    form.Control("cmdStart")->setEnabled(true);
    Click(&form, "cmdStart");
    offer.Expect(Record_State == state, "a recording started");
    offer.Expect(!form.windowTitle().contains(QStringLiteral("Datenspeicherung")),
                 "the title names a recording");
}

void Mean_Values(Offer& offer) {
    offer.files.answers.enqueue(offer.path);
    const DXMITTELWERT form(nullptr);
    const QString target = form.Control<QLabel>("lblTarget")->text();
    Click(&form, "cmdRequest"); // no link opened, no box of the window's own
    offer.Expect(form.Control<QLabel>("lblTarget")->text() == target, "a new target is shown");
    offer.Expect(Mean_Export_Running == 0, "the export still runs");
}

// A stick with the configuration of a station whose channel 1 is in use, and one mean value.
bool Write_Stick(const QString& stick) {
    const SensorRecord sensor = Sensor_Of_Channel(0);
    Use_Library({sensor});
    StationRecord station{};
    Init_Station(station);
    Put_Bytes(station.Stationsname, "STICK");
    station.Extremwerte = 0; // one column a channel
    station.Kanal_Aktiv[0] = 1;
    Put_Bytes(station.Kanal_Sensor[0], Sensor_Name(0));
    Stick_Config_File file;
    qint32 err = -1;
    Build_Stick_File(station, file, err);
    const QString folder = stick + QStringLiteral("/KORVEL");
    return err == 0 &&
           Write_File(folder + QStringLiteral("/korvel.cfg"),
                      QByteArray(reinterpret_cast<const char*>(&file), sizeof file)) &&
           Write_File(folder + QStringLiteral("/A.KMH"), KMH_Bytes(1767261600, {12.5}, 0));
}

// Read to its end through the drive choice; the info the run left.
QString Read_Stick(Offer& offer) {
    const QString stick = offer.other + QStringLiteral("/stick");
    if (!Write_Stick(stick))
        return QStringLiteral("(no stick)");
    const Env_Var drives("KORVEL_DRIVES", "E=" + stick);
    Stick_Step = 0;
    USB_Drive.clear();
    DXREADUSBSTICK form(nullptr);
    form.show();
    if (!QTest::qWaitFor([] { return Stick_Step == 1; }))
        return QStringLiteral("(the reader never asked for the stick)");
    Click(&form, "cmdOK");
    Click(&form, "cmdOK");
    return form.Control<QPlainTextEdit>("txtInfo")->toPlainText();
}

// The dialog's file refused, then cancelled: no CSV file is written, and the stick is not offered
// for emptying.
void Stick_Csv(Offer& offer) {
    offer.files.answers.enqueue(offer.path);
    offer.Expect(Read_Stick(offer).endsWith(QStringLiteral("\nAbbruch durch Anwender!")),
                 "the run reports no cancel");
    offer.Expect(!QFile::exists(QStringLiteral("CF.CSV")), "the stored name's file was written");
}

struct Chooser {
    const char* window;
    const char* form; // the box's owner
    void (*offer)(Offer&);
    int dialogs = 2; // the refused choice, then one more
};

const Chooser Choosers[] = {
    {"sensor import", "DXIMPORT", [](Offer& offer) { Import(offer, 0); }},
    {"station import", "DXIMPORT", [](Offer& offer) { Import(offer, 1); }},
    {"CSV viewer", "DXSHOWCSV", Viewer},
    {"export", "DXEXPORT", Export},
    {"live-values CSV", "DXIPMOMENTAN", Live_Values},
    {"mean-value CSV", "DXMITTELWERT", Mean_Values},
    {"stick reader's CSV", "DXREADUSBSTICK", Stick_Csv},
};

// The windows that write, replace or cut the file they are given, by their rows above.
const char* const Target_Windows[] = {"export", "live-values CSV", "mean-value CSV",
                                      "stick reader's CSV"};

int Chooser_Named(const char* window) {
    for (int i = 0; i < int(std::size(Choosers)); ++i)
        if (qstrcmp(Choosers[i].window, window) == 0)
            return i;
    return -1;
}

// A window given a name that is no file a workplace keeps: it writes the file, or keeps the name
// for its writing.
void Export_Taken(Offer& offer) {
    offer.boxes.expect(); // its own word that the export was done
    Export(offer);
    offer.Expect(offer.boxes.boxes.value(0).kind != Msg_Kind::Failure, "the export failed");
    offer.Expect(QFileInfo(offer.path).size() > 0, "no export file");
}

void Mean_Values_Taken(Offer& offer) {
    offer.files.answers.enqueue(offer.path);
    offer.boxes.expect(); // no logger answers
    const DXMITTELWERT form(nullptr);
    Click(&form, "cmdRequest");
    offer.Expect(form.Control<QLabel>("lblTarget")->text() == offer.path, "the target not shown");
    offer.Expect(QFile::exists(offer.path), "the target not made");
}

// Started, its header written as the loop writes it at the start of a recording, and ended.
void Live_Values_Taken(Offer& offer) {
    offer.files.answers.enqueue(offer.path);
    {
        DXIPMOMENTAN form(nullptr);
        form.Stop_Timers();
        form.Control("cmdStart")->setEnabled(true);
        Click(&form, "cmdStart");
        offer.Expect(Record_State == 1, "no recording started");
        Momentan_Recording recording;
        Momentan_CSV_Transition(recording, Live_Slots{});
        Momentan_CSV_End();
    }
    // Either separator: the options file here is no options file.
    const QByteArray header = Read_File(offer.path);
    offer.Expect(header.startsWith("\"Datum\"") && header.endsWith("\"Zeit\"\r\n"),
                 "the chosen file holds no CSV");
}

void Stick_Csv_Taken(Offer& offer) {
    offer.files.answers.enqueue(offer.path);
    offer.boxes.expect(Msg_Result::No); // empty the stick?
    offer.Expect(Read_Stick(offer) == QStringLiteral("Fertig!"), "the stick was not read whole");
    offer.Expect(Read_File(offer.path).contains("STICK"), "the chosen file was not written");
}

struct Taker {
    const char* window;
    void (*offer)(Offer&);
};

const Taker Takers[] = {
    {"export", Export_Taken},
    {"mean-value CSV", Mean_Values_Taken},
    {"stick reader's CSV", Stick_Csv_Taken},
    {"live-values CSV", Live_Values_Taken},
};

// This workplace's own files: the program folder's and the current folder's, which are one in
// these tests. The trimmed history is there only while the history is cut.
const QStringList Own_Files = {
    QLatin1String(Arbeitsplatz_File),        QLatin1String(Language_Choice_File),
    QLatin1String(CSV_Options_File),         QLatin1String(Status_History_File),
    QLatin1String(Status_History_Trim_File), QStringLiteral("ENGLISH.INI")};

// Another workplace's settings beside its data files, as it spells them.
const QStringList Other_Settings = {QLatin1String(Arbeitsplatz_File), QStringLiteral("korvel.lng"),
                                    QLatin1String(Status_History_File)};

// The bytes of each file by path; a file that is not there is absent.
QMap<QString, QByteArray> Contents(const QStringList& paths) {
    QMap<QString, QByteArray> contents;
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            contents.insert(path, file.readAll());
    }
    return contents;
}

// A file as a path leads to it: the same file, neither replaced nor cut, keeps its inode and
// grows or stays; a side file the program never had stays away.
struct File_State {
    quint64 inode = 0; // 0: no file
    qint64 size = 0;
};

#ifdef Q_OS_LINUX
File_State State_Of(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {quint64(status.st_ino), qint64(status.st_size)};
}
#endif

// A workplace with each of its own files and its data files open, and another workplace with its
// settings whose instance holds its data files open, each file's bytes taken as the window is
// offered a path.
struct Kept_Files {
    Work_Folder work; // the data folder is the current one, where the dialogs open
    QTemporaryDir workplace;
    QTemporaryDir scratch; // the stick
    Other_Workplace instance{workplace.path()};
    Language_Fixture language{QStringLiteral("DEUTSCH"), QString()};
    std::unique_ptr<Data_Store> store;
    QMap<QString, QByteArray> before;

    bool Start() {
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        GetSetArbeitsplatz(1);
        for (const QString& file : Own_Files)
            if (file != QLatin1String(Arbeitsplatz_File) &&
                file != QLatin1String(Status_History_Trim_File) &&
                !Write_File(work.file(file), "kept: " + file.toLatin1()))
                return false;
        for (const QString& file : Other_Settings)
            if (!Write_File(workplace.filePath(file), "the other's: " + file.toLatin1()))
                return false;
        store = std::make_unique<Data_Store>(
            false, work.path(),
            QStringLiteral("TTDS_Mutex_kept_%1").arg(QApplication::applicationPid()));
        if (!store->open() || !instance.Holds())
            return false;
        for (const TDF_File& file : TDF_Files)
            if (ttds_Insert(file.File_Handle, Named_Record("Before", file.Record_Length)) !=
                Ttds_Ok)
                return false;
        before = Contents(Paths());
        return true;
    }

    QString Expand(QString path) const {
        return path.replace(QStringLiteral("{data}"), work.path())
            .replace(QStringLiteral("{other}"), workplace.path())
            .replace(QStringLiteral("{scratch}"), scratch.path());
    }

    QStringList Paths() const {
        QStringList paths;
        for (const QString& file : instance.Data_Files())
            paths.append(With_Side_Files(file));
        for (const QString& file : Own_Files)
            paths.append(work.file(file));
        for (const QString& file : Other_Settings)
            paths.append(workplace.filePath(file));
        return paths;
    }

    // Each file as it was, the workplace's record as the window last wrote it, and what the other
    // instance saves after it is there when it comes again.
    void Verify_Kept(Second_Instance& second) {
        QMap<QString, QByteArray> expected = before;
        expected.insert(work.file(QLatin1String(Arbeitsplatz_File)),
                        QByteArray(reinterpret_cast<const char*>(&ArbeitsplatzRecord),
                                   sizeof ArbeitsplatzRecord));
#ifdef Q_OS_LINUX
        for (const TDF_File& file : TDF_Files)
            QVERIFY2(Locks_Held(Trim_Blanks(file.File_Name)) > 0, qPrintable(file.File_Name));
#endif
        const QMap<QString, QByteArray> now = Contents(Paths());
        for (const QString& path : Paths())
            QVERIFY2(now.contains(path) == expected.contains(path) &&
                         now.value(path) == expected.value(path),
                     qPrintable(path));
        QCOMPARE(instance.Save_And_End("After"), 0);
        QCOMPARE(second.Finds(instance.Data_Files(), "Before"), 0);
        QCOMPARE(second.Finds(instance.Data_Files(), "After"), 0);
    }
};

// The one box a refused path brings, with its owner's name while it lives.
class Refusal {
public:
    Refusal() { boxes.expect(); }

    // The door's box named path and was asked for the window form.
    void Check(const QString& path, const char* form) const {
        const Msg_Box_Request& box = boxes.boxes.value(0);
        QVERIFY2(box.text.startsWith(QStringLiteral("Die Datei\r\n") + path +
                                     QStringLiteral("\r\nist eine Datendatei des Programms")),
                 qPrintable(box.text));
        QCOMPARE(box.kind, Msg_Kind::Failure);
        QCOMPARE(owners.value(0), Form_Window_Name(QLatin1String(form)));
    }

    Msg_Box_Hook boxes;

private:
    QStringList owners;
    const Msg_Box_Fn answer = Msg_Box_Service().get();
    const Scoped_Service<Msg_Box_Fn> named{
        Msg_Box_Service(), [this](const Msg_Box_Request& request) {
            owners.append(request.owner ? request.owner->objectName() : QString());
            return answer(request);
        }};
};
} // namespace

class Tst_Chosen_Data_Files : public QObject {
    Q_OBJECT

    // One process for every row: it comes and goes on each row's folder as it is asked.
    std::unique_ptr<Second_Instance> second;

private slots:
    void initTestCase() {
        Cfg_Start_Up();
        second = std::make_unique<Second_Instance>();
    }
    void cleanupTestCase() { second.reset(); }

    void each_window_refuses_each_data_file_data() {
        QTest::addColumn<int>("chooser");
        QTest::addColumn<QString>("path");
        for (int i = 0; i < int(std::size(Choosers)); ++i) {
            const char* window = Choosers[i].window;
            for (const char* name : Data_File_Names)
                for (const QString& file : With_Side_Files(QLatin1String(name)))
                    QTest::addRow("%s, %s", window, qPrintable(file))
                        << i << QStringLiteral("{data}/") + file;
            QTest::addRow("%s, relative", window) << i << QString::fromLatin1(Modem_Data_File);
#ifndef Q_OS_WIN
            QTest::addRow("%s, symbolic link", window) << i << Symbolic_Link;
#endif
        }
    }
    void each_window_refuses_each_data_file() {
#ifndef Q_OS_LINUX
        QSKIP("The kernel's list of POSIX locks is read from /proc");
#else
        QFETCH(int, chooser);
        QFETCH(QString, path);
        const Work_Folder work; // the data folder is the current one, where the dialogs open
        const QTemporaryDir other;
        const Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        GetSetArbeitsplatz(1);
        Data_Store store(
            false, work.path(),
            QStringLiteral("TTDS_Mutex_chosen_%1").arg(QApplication::applicationPid()));
        QVERIFY(store.open());
        QStringList files;
        for (const TDF_File& file : TDF_Files) {
            files.append(Trim_Blanks(file.File_Name));
            QCOMPARE(ttds_Insert(file.File_Handle, Named_Record("Before", file.Record_Length)),
                     Ttds_Ok);
        }
        QVERIFY(::symlink(
                    QFile::encodeName(files[TDF_Sensor_Entry]).constData(),
                    QFile::encodeName(other.filePath(QStringLiteral("sensor.csv"))).constData()) ==
                0);
        path.replace(QStringLiteral("{data}"), work.path())
            .replace(QStringLiteral("{other}"), other.path());
        // SQLite's own locks: on each data file and on the shared memory beside it.
        QStringList locked;
        for (const QString& file : files)
            locked << file << file + QStringLiteral("-shm");
        for (const QString& file : locked)
            QVERIFY2(Locks_Held(file) > 0, qPrintable(file));
        QStringList sides;
        for (const QString& file : files)
            sides.append(With_Side_Files(file));
        QList<File_State> before;
        for (const QString& file : sides)
            before.append(State_Of(file));

        File_Dialog_Hook dialog;
        Refusal refusal;
        Offer offer{path, other.path(), dialog, refusal.boxes, {}};
        Choosers[chooser].offer(offer);

        // A descriptor of the file closed anywhere in the process would have ended them all.
        for (const QString& file : locked)
            QVERIFY2(Locks_Held(file) > 0, qPrintable(file));
        for (int i = 0; i < before.size(); ++i) {
            const File_State now = State_Of(sides[i]);
            QVERIFY2(now.inode == before[i].inode && now.size >= before[i].size,
                     qPrintable(sides[i]));
        }
        QCOMPARE(second->Finds(files, "Before"), 0);
        for (const TDF_File& file : TDF_Files)
            QCOMPARE(ttds_Insert(file.File_Handle, Named_Record("After", file.Record_Length)),
                     Ttds_Ok);
        QCOMPARE(second->Finds(files, "After"), 0);

        QCOMPARE(dialog.requests.size(), Choosers[chooser].dialogs);
        refusal.Check(path, Choosers[chooser].form);
        QVERIFY2(offer.wrong.isEmpty(), qPrintable(offer.wrong.join(QStringLiteral("; "))));
#endif
    }

    void each_target_refuses_each_kept_file_data() {
        QTest::addColumn<int>("chooser");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("linked"); // path made a hard link to this file first
        for (const char* window : Target_Windows) {
            const int chooser = Chooser_Named(window);
            const QStringList others =
                QStringList{QLatin1String(Sensor_Data_File), QStringLiteral("DX-STATION.TDF-wal")} +
                Other_Settings;
            for (const QString& file : others)
                QTest::addRow("%s, another workplace's %s", window, qPrintable(file))
                    << chooser << QStringLiteral("{other}/") + file << QString();
            for (const QString& file : Own_Files)
                QTest::addRow("%s, %s", window, qPrintable(file))
                    << chooser << QStringLiteral("{data}/") + file << QString();
            QTest::addRow("%s, %s typed", window, Arbeitsplatz_File)
                << chooser << QString::fromLatin1(Arbeitsplatz_File) << QString();
#ifdef Q_OS_LINUX
            // The folder answers for its data file under a harmless name.
            QTest::addRow("%s, a hard link beside another workplace's data file", window)
                << chooser << QStringLiteral("{other}/messung.csv")
                << QStringLiteral("{other}/") + QLatin1String(Sensor_Data_File);
#endif
        }
        // In other letters, whatever the folder does with case, and fresh names that a FAT or
        // Windows folder, or one that folds case fully, takes for a kept one.
        for (const char* path :
             {"{data}/dx-sensor.tdf", "{other}/Dx-Sensor.Tdf-journal", "{other}/DX-SENSOR.TDF.",
              "{other}/Dx-Sensor.Tdf..", "{other}/KORVEL.WRK ", "{other}/korvel_csv.cfg. ",
              "{other}/DX-ﬆATION.TDF"})
            QTest::addRow("export, %s", path)
                << Chooser_Named("export") << QString::fromUtf8(path) << QString();
    }
    void each_target_refuses_each_kept_file() {
        QFETCH(int, chooser);
        QFETCH(QString, path);
        QFETCH(QString, linked);
        Kept_Files kept;
        QVERIFY(kept.Start());
        path = kept.Expand(path);
#ifdef Q_OS_LINUX
        if (!linked.isEmpty())
            QVERIFY(::link(QFile::encodeName(kept.Expand(linked)).constData(),
                           QFile::encodeName(path).constData()) == 0);
#endif

        File_Dialog_Hook dialog;
        Refusal refusal;
        Offer offer{path, kept.scratch.path(), dialog, refusal.boxes, {}};
        Choosers[chooser].offer(offer);

        QCOMPARE(dialog.requests.size(), Choosers[chooser].dialogs);
        refusal.Check(path, Choosers[chooser].form);
        QVERIFY2(offer.wrong.isEmpty(), qPrintable(offer.wrong.join(QStringLiteral("; "))));
        kept.Verify_Kept(*second);
    }

    // A name that shares its bytes with a kept file which its own folder does not answer for is
    // taken too: a new file is made under it, and the kept one keeps its bytes.
    void fresh_names_are_taken_data() {
        QTest::addColumn<int>("taker");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("linked"); // path made a hard link to this file first
        for (int i = 0; i < int(std::size(Takers)); ++i) {
            QTest::addRow("%s, a CSV named after a data file", Takers[i].window)
                << i << QStringLiteral("{other}/DX-SENSOR.TDF.csv") << QString();
#ifdef Q_OS_LINUX
            if (i > 0)
                QTest::addRow("%s, a hard link in a third folder to another workplace's data file",
                              Takers[i].window)
                    << i << QStringLiteral("{scratch}/messung.csv")
                    << QStringLiteral("{other}/") + QLatin1String(Sensor_Data_File);
#endif
        }
#ifdef Q_OS_LINUX
        QTest::addRow("live-values CSV, a hard link beside the program folder's language file")
            << int(std::size(Takers)) - 1 << QStringLiteral("{data}/messung.csv")
            << QStringLiteral("{data}/ENGLISH.INI");
#endif
        for (const char* path : {"{other}/KORVEL.WRK.txt", "{other}/DX.DAT.bak", "{other}/neu.csv",
                                 "{scratch}/ENGLISH.INI"})
            QTest::addRow("export, %s", path) << 0 << QString::fromLatin1(path) << QString();
    }
    void fresh_names_are_taken() {
        QFETCH(int, taker);
        QFETCH(QString, path);
        QFETCH(QString, linked);
        Kept_Files kept;
        QVERIFY(kept.Start());
        path = kept.Expand(path);
#ifdef Q_OS_LINUX
        if (!linked.isEmpty())
            QVERIFY(::link(QFile::encodeName(kept.Expand(linked)).constData(),
                           QFile::encodeName(path).constData()) == 0);
#endif

        File_Dialog_Hook dialog;
        Msg_Box_Hook boxes;
        Offer offer{path, kept.scratch.path(), dialog, boxes, {}};
        Takers[taker].offer(offer);

        QCOMPARE(dialog.requests.size(), 1);
        QVERIFY2(offer.wrong.isEmpty(), qPrintable(offer.wrong.join(QStringLiteral("; "))));
        if (!linked.isEmpty())
            QVERIFY(File_Id_Of(path) != File_Id_Of(kept.Expand(linked)));
        kept.Verify_Kept(*second);
    }

    // A file chosen again stays the user's: a symbolic link stays one and the file it ends at
    // takes what the window writes; a private file stays private, in its group, and keeps the
    // access list and the other extended attributes it had, byte for byte, and its file flags.
    void a_chosen_file_stays_his_data() {
        QTest::addColumn<int>("taker");
        QTest::addColumn<QString>("before");
        for (int i = 0; i < int(std::size(Takers)); ++i)
            for (const char* before :
                 {"symbolic link", "0600", "0640", "access list", "file flags"})
                QTest::addRow("%s, %s", Takers[i].window, before)
                    << i << QString::fromLatin1(before);
    }
    void a_chosen_file_stays_his() {
#ifndef Q_OS_LINUX
        QSKIP("links and modes are made here as on Linux");
#else
        QFETCH(int, taker);
        QFETCH(QString, before);
        Kept_Files kept;
        QVERIFY(kept.Start());
        const bool flagged = before == QStringLiteral("file flags");
        const Flags_Folder flags_folder;
        if (flagged && flags_folder.path().isEmpty())
            QSKIP(qPrintable(flags_folder.why_not()));
        const QString folder = flagged ? flags_folder.path() : kept.scratch.path();
        const QString path = folder + QStringLiteral("/messung.csv");
        const QString behind = folder + QStringLiteral("/behind/messung.csv");
        const QByteArray old("the old lines\r\n");
        const bool linked = before == QStringLiteral("symbolic link");
        const bool listed = before == QStringLiteral("access list");
        const QString file = linked ? behind : path;
        QVERIFY(QDir().mkpath(QFileInfo(behind).path()));
        QVERIFY(Write_File(file, old));
        if (linked)
            QVERIFY(QFile::link(QStringLiteral("behind/messung.csv"), path));
        mode_t mode = linked || flagged ? 0644 : listed ? 0600 : mode_t(before.toUInt(nullptr, 8));
        // A group of its own, which a file made anew by this user would not have.
        const gid_t group = ::getegid() == 65534 ? 65533 : 65534;
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode), 0);
        QCOMPARE(::chown(QFile::encodeName(file).constData(), uid_t(-1), group), 0);
        if (listed) {
            // One other user may read it, its group may not: the mode reads 0640 from the mask.
            const int error = Set_Attribute(file, "system.posix_acl_access",
                                            Access_List({{Access_Entry::Owner, 6},
                                                         {Access_Entry::User, 4, 1234},
                                                         {Access_Entry::Group, 0},
                                                         {Access_Entry::Mask, 4},
                                                         {Access_Entry::Other, 0}}));
            if (error == ENOTSUP)
                QSKIP("the file system of the temporary folder keeps no access lists");
            QCOMPARE(error, 0);
            QCOMPARE(Set_Attribute(file, "user.korvel.station", "STICK"), 0);
            mode = 0640;
        }
        // Left out of dumps, written synchronously (chattr +d +S).
        if (flagged)
            QCOMPARE(Add_File_Flags(file, FS_NODUMP_FL | FS_SYNC_FL), 0);
        const File_Attributes attributes = Attributes_Of(file);
        const int flags = File_Flags_Of(file);

        File_Dialog_Hook dialog;
        Msg_Box_Hook boxes;
        Offer offer{path, kept.scratch.path(), dialog, boxes, {}};
        Takers[taker].offer(offer);

        QVERIFY2(offer.wrong.isEmpty(), qPrintable(offer.wrong.join(QStringLiteral("; "))));
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(S_ISLNK(status.st_mode), linked);
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode);
        QCOMPARE(status.st_gid, group);
        QVERIFY(Attributes_Of(file) == attributes);
        QCOMPARE(File_Flags_Of(file), flags);
        QVERIFY(Read_File(file) != old);
        kept.Verify_Kept(*second);
#endif
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], Second_Instance_Flag) == 0)
        return Second_Instance_Main(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], Other_Workplace_Flag) == 0)
        return Other_Workplace_Main(argc, argv);
    QApplication app(argc, argv);
    Tst_Chosen_Data_Files test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chosen_data_files.moc"
