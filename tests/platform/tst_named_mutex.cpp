// The named mutex between this process and a second one: the test program started again with
// --child, taking commands on its standard input.
#include "platform/named_mutex.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QtTest>

namespace {

// Drives both sides of one named mutex: the test slots call the mutex functions here, while
// Other_Process starts a second copy that runs Child() and makes the same calls on command. main
// picks the role from the first argument. A slot either asks and waits for the answer, or sends,
// acts itself and fetches the reply later, so that one side can be waiting while the other
// releases. Results travel and are compared as text, which makes both sides' answers look alike.
QString Text(Mutex_Wait result) {
    switch (result) {
    case Mutex_Wait::Obtained:
        return QStringLiteral("Obtained");
    case Mutex_Wait::Abandoned:
        return QStringLiteral("Abandoned");
    case Mutex_Wait::Timed_Out:
        return QStringLiteral("Timed_Out");
    case Mutex_Wait::Failed:
        return QStringLiteral("Failed");
    }
    return QStringLiteral("?");
}

// Commands: "open NAME", "wait MS", "release"; one answer line each.
int Child() {
    QTextStream in(stdin);
    QTextStream out(stdout);
    // Stays 0 until "open"; a wait on handle 0 answers Failed.
    Mutex_Handle handle = 0;
    QString line;
    // Ends when the parent closes its end of the pipe, which is how an orderly child is told to
    // stop.
    while (in.readLineInto(&line)) {
        const QStringList words = line.split(QLatin1Char(' '));
        // split keeps empty parts, so words[0] exists even for an empty line, and value(1) gives
        // an empty string when the argument is missing.
        if (words[0] == QLatin1String("open")) {
            handle = Create_Named_Mutex(words.value(1));
            // Qt::endl also flushes. Without that the answer would sit in the buffer while the
            // parent waits for it.
            out << (handle ? "ok" : "fail") << Qt::endl;
        } else if (words[0] == QLatin1String("wait")) {
            out << Text(Wait_Named_Mutex(handle, words.value(1).toInt())) << Qt::endl;
        } else if (words[0] == QLatin1String("release")) {
            Release_Named_Mutex(handle);
            out << "ok" << Qt::endl;
        }
    }
    // Reached at the end of input but not after a kill, so a killed child neither releases nor
    // closes.
    Close_Named_Mutex(handle);
    return 0;
}

// One child process with one handle. Answers come back in the order of the commands, so each
// send() needs its own reply() before the next ask(). Otherwise, after send("release"), wait(100)
// would return the "ok" of the release.
class Other_Process {
public:
    // Returns once the child has answered "open", so the child's handle exists before the slot
    // goes on. The answer itself is dropped; an open that failed shows as Failed at the first
    // wait.
    explicit Other_Process(const QString& name) {
        // The child's error output goes to the test's own, which leaves its standard output to the
        // answers.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        ask(QStringLiteral("open ") + name);
    }
    // Closing the pipe ends the child's loop, and the child then closes its handle. Waiting for
    // its exit means that whatever it held is given up when the scope ends. After kill() nothing
    // runs any more and these calls have no effect.
    ~Other_Process() {
        process.closeWriteChannel();
        if (!process.waitForFinished(30000))
            process.kill();
    }
    Other_Process(const Other_Process&) = delete;
    Other_Process& operator=(const Other_Process&) = delete;

    // Written out now: the waits under test do not run the event loop.
    void send(const QString& command) {
        process.write((command + QLatin1Char('\n')).toUtf8());
        process.waitForBytesWritten(30000);
    }
    // Waits for a whole line, since output can arrive in pieces. The limit holds for each piece,
    // not for the sum. "no answer" equals none of the expected texts, so the comparison fails with
    // a readable message.
    QString reply() {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(60000))
                return QStringLiteral("no answer");
        }
        return QString::fromUtf8(process.readLine()).trimmed();
    }
    QString ask(const QString& command) {
        send(command);
        return reply();
    }
    QString wait(int milliseconds) { return ask(QStringLiteral("wait %1").arg(milliseconds)); }
    // Ends the child with no chance to clean up, and waits until it is gone so that the next step
    // sees a dead owner.
    void kill() {
        process.kill();
        process.waitForFinished(30000);
    }

private:
    QProcess process;
};

// The process number keeps test programs running at once apart, the slot's name keeps the slots
// apart. Two calls in one slot give the same name. The child is told the name, since its own
// process number would make another one.
QString Unique_Name() {
    return QStringLiteral("korvel_test_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QString::fromLatin1(QTest::currentTestFunction()));
}

// Looks for a file called exactly like the mutex, so it suits plain names without separators.
bool Lock_File_Left(const QString& name) {
    return QFileInfo::exists(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral(".lock"));
}

} // namespace

class Tst_Named_Mutex : public QObject {
    Q_OBJECT
private slots:
    void held_elsewhere_times_out_until_released() {
        const QString name = Unique_Name();
        Other_Process other(name);
        QCOMPARE(other.wait(0), QStringLiteral("Obtained"));

        const Mutex_Handle handle = Create_Named_Mutex(name);
        QVERIFY(handle != 0);
        // 0 tries without waiting, 100 waits and then gives up.
        QCOMPARE(Text(Wait_Named_Mutex(handle, 0)), QStringLiteral("Timed_Out"));
        QCOMPARE(Text(Wait_Named_Mutex(handle, 100)), QStringLiteral("Timed_Out"));

        // The release arrives while we wait.
        other.send(QStringLiteral("release"));
        // The reply to the release is fetched only after this wait, so nothing here depends on
        // whether the child released before or during it.
        QCOMPARE(Text(Wait_Named_Mutex(handle, 60000)), QStringLiteral("Obtained"));
        QCOMPARE(other.reply(), QStringLiteral("ok"));
        QCOMPARE(other.wait(100), QStringLiteral("Timed_Out"));

        // A wait without end on the other side ends with our release.
        other.send(QStringLiteral("wait -1"));
        // The child may or may not have begun its wait by now; it must obtain the mutex either
        // way.
        Release_Named_Mutex(handle);
        QCOMPARE(other.reply(), QStringLiteral("Obtained"));
        Close_Named_Mutex(handle);
    }

    void owner_killed_while_holding_is_abandoned_and_then_ours() {
        const QString name = Unique_Name();
        // Opened before the owner lives and dies, so the death must show on a handle that already
        // exists.
        const Mutex_Handle handle = Create_Named_Mutex(name);
        {
            Other_Process owner(name);
            QCOMPARE(owner.wait(0), QStringLiteral("Obtained"));
            owner.kill();
        }
        QCOMPARE(Text(Wait_Named_Mutex(handle, 1000)), QStringLiteral("Abandoned"));
        Other_Process other(name);
        // Abandoned is ownership too: the mutex is ours and the other side stays out.
        QCOMPARE(other.wait(100), QStringLiteral("Timed_Out"));
        Release_Named_Mutex(handle);
        // The mark is reported once. After a release the next wait is a plain Obtained.
        QCOMPARE(Text(Wait_Named_Mutex(handle, 1000)), QStringLiteral("Obtained"));
        Release_Named_Mutex(handle);
        QCOMPARE(other.wait(1000), QStringLiteral("Obtained"));
        Close_Named_Mutex(handle);
    }

    void owner_may_wait_again_and_releases_once_per_wait() {
        const QString name = Unique_Name();
        const Mutex_Handle handle = Create_Named_Mutex(name);
        QCOMPARE(Text(Wait_Named_Mutex(handle, 0)), QStringLiteral("Obtained"));
        QCOMPARE(Text(Wait_Named_Mutex(handle, 0)), QStringLiteral("Obtained"));
        // Two waits, one release: still held once, so the child times out. The second release
        // below brings the count to 0 and lets it in.
        Release_Named_Mutex(handle);
        Other_Process other(name);
        QCOMPARE(other.wait(100), QStringLiteral("Timed_Out"));
        Release_Named_Mutex(handle);
        QCOMPARE(other.wait(1000), QStringLiteral("Obtained"));
        Close_Named_Mutex(handle);
    }

    void release_without_ownership_has_no_effect() {
        const QString name = Unique_Name();
        const Mutex_Handle handle = Create_Named_Mutex(name);
        QCOMPARE(Text(Wait_Named_Mutex(handle, 0)), QStringLiteral("Obtained"));
        Release_Named_Mutex(handle);
        Release_Named_Mutex(handle); // one more than we waited
        Release_Named_Mutex(0);
        // A number that no call here has returned, as a handle nobody knows.
        Release_Named_Mutex(handle + 1000);

        Other_Process other(name);
        QCOMPARE(other.wait(0), QStringLiteral("Obtained"));
        // Not ours: must not free the other side's lock.
        Release_Named_Mutex(handle);
        // Had the release above freed the child's lock, this would be Obtained.
        QCOMPARE(Text(Wait_Named_Mutex(handle, 100)), QStringLiteral("Timed_Out"));
        QCOMPARE(other.ask(QStringLiteral("release")), QStringLiteral("ok"));

        // The extra releases left no debt: one wait and one release still hand it over.
        QCOMPARE(Text(Wait_Named_Mutex(handle, 1000)), QStringLiteral("Obtained"));
        Release_Named_Mutex(handle);
        QCOMPARE(other.wait(1000), QStringLiteral("Obtained"));
        Close_Named_Mutex(handle);
    }

    void closed_or_unknown_handle_fails_and_close_releases() {
        const QString name = Unique_Name();
        QCOMPARE(Text(Wait_Named_Mutex(0, 0)), QStringLiteral("Failed"));
        QCOMPARE(Text(Wait_Named_Mutex(123456, 100)), QStringLiteral("Failed"));

        const Mutex_Handle handle = Create_Named_Mutex(name);
        QCOMPARE(Text(Wait_Named_Mutex(handle, 0)), QStringLiteral("Obtained"));
        QCOMPARE(Text(Wait_Named_Mutex(handle, 0)), QStringLiteral("Obtained"));
        // Held twice, yet a single close gives up both.
        Close_Named_Mutex(handle);
        Other_Process other(name);
        QCOMPARE(other.wait(1000), QStringLiteral("Obtained"));
        QCOMPARE(Text(Wait_Named_Mutex(handle, 100)), QStringLiteral("Failed"));
        // On a closed handle both calls must do nothing. The child owns the mutex now, and the
        // Timed_Out below shows that it still does.
        Release_Named_Mutex(handle);
        Close_Named_Mutex(handle);

        // A new handle to the same name works again.
        const Mutex_Handle again = Create_Named_Mutex(name);
        // The number is not handed out again at once, so the stale handle cannot reach the new
        // one.
        QVERIFY(again != handle);
        QCOMPARE(Text(Wait_Named_Mutex(again, 0)), QStringLiteral("Timed_Out"));
        Close_Named_Mutex(again);
    }

    // The last close takes the file away; a handle kept open across that still shares the one
    // mutex with a handle that comes after it.
    void the_last_close_leaves_nothing_behind() {
        const QString name = Unique_Name();
        const Mutex_Handle first = Create_Named_Mutex(name);
        const Mutex_Handle kept = Create_Named_Mutex(name);
        QVERIFY(first != 0 && kept != 0);
        QVERIFY(Lock_File_Left(name));
        // The file goes with this close although kept is still open.
        Close_Named_Mutex(first);
        QVERIFY(!Lock_File_Left(name));

        {
            Other_Process other(name);
            QCOMPARE(other.wait(0), QStringLiteral("Obtained"));
            // kept and the child's newer handle must exclude each other, checked here with the
            // child as owner and below with us as owner.
            QCOMPARE(Text(Wait_Named_Mutex(kept, 100)), QStringLiteral("Timed_Out"));
            QCOMPARE(other.ask(QStringLiteral("release")), QStringLiteral("ok"));
            QCOMPARE(Text(Wait_Named_Mutex(kept, 1000)), QStringLiteral("Obtained"));
            QCOMPARE(other.wait(100), QStringLiteral("Timed_Out"));
        }
        Close_Named_Mutex(kept);
        QVERIFY(!Lock_File_Left(name));

        // An owner that died holding it leaves its mark for the next owner, even past a close.
        {
            Other_Process owner(name);
            QCOMPARE(owner.wait(0), QStringLiteral("Obtained"));
            owner.kill();
        }
        const Mutex_Handle late = Create_Named_Mutex(name);
        // Opening and closing one more handle may take the file away; the dead owner's mark must
        // still reach late.
        Close_Named_Mutex(Create_Named_Mutex(name));
        QCOMPARE(Text(Wait_Named_Mutex(late, 1000)), QStringLiteral("Abandoned"));
        Close_Named_Mutex(late);
        QVERIFY(!Lock_File_Left(name));
    }

    void names_with_separators_name_one_mutex() {
        // An empty name gives no handle.
        QCOMPARE(Create_Named_Mutex(QString()), 0);
        const QString name = QStringLiteral("Global\\") + Unique_Name() + QStringLiteral("/x:y");
        const Mutex_Handle handle = Create_Named_Mutex(name);
        QVERIFY(handle != 0);
        QCOMPARE(Text(Wait_Named_Mutex(handle, 0)), QStringLiteral("Obtained"));
        Other_Process same(name);
        QCOMPARE(same.wait(0), QStringLiteral("Timed_Out"));
        // The same name without its prefix and ending is free while the long one is held, so the
        // separators are not simply cut off with what surrounds them.
        Other_Process other(Unique_Name());
        QCOMPARE(other.wait(0), QStringLiteral("Obtained"));
        Close_Named_Mutex(handle);
    }
};

// Written out instead of a QtTest main macro, because --child must be caught before qExec, which
// would reject it as an unknown option. The application object comes first, since the path of the
// program and its process number are asked of it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return Child();
    Tst_Named_Mutex test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_named_mutex.moc"
