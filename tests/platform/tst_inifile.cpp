// Language files: lookup rules, lengths, code page, file name case and re-reading.
#include "platform/inifile.h"

#include "support/test_files.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Passed as the default in most lookups. No value in the test files equals it, so getting it back
// means that nothing was found.
const QString Marker = QStringLiteral("§§§§§§");

// setFileTime() needs an open file, and opening it read-only leaves the bytes alone. A failing
// QVERIFY leaves only this helper: the failure is recorded, but the calling test runs on.
void Set_Modified(const QString& path, const QDateTime& time) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Repeats the digits 0 to 9, so 12 gives 012345678901. A shorter pattern is the beginning of any
// longer one, and so Pattern(511) is what a correct cut leaves of Pattern(2000).
QString Pattern(qsizetype length) {
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text.append(QLatin1Char(static_cast<char>('0' + i % 10)));
    return text;
}
} // namespace

// LANG.INI is written once and shared by the tests that don't change it; the others write files of
// their own. As the reader keeps copies of files, a test that rewrites one must change its size or
// time for the new bytes to be seen.
class Tst_Inifile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString language;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        language = dir.filePath(QStringLiteral("LANG.INI"));
        // The bytes are code page 1252, not UTF-8: \xC4 is Ä and \xE4\x80\xA7 is ä€§. Main appears
        // twice, in different case, and the last line has no line end. The lookup rows depend on
        // these details.
        QVERIFY(Write_File(language, "Top=before any section\r\n"
                                     "[Main]\r\n"
                                     "Caption=Hello\r\n"
                                     "  Spaced Key \t=  \t padded  value \t \r\n"
                                     "Double=\"quoted\"\r\n"
                                     "Single='quoted'\r\n"
                                     "Padded_Quotes =  \" keep inner blanks \"  \r\n"
                                     "Unmatched=\"open\r\n"
                                     "Mixed=\"a'\r\n"
                                     "Inner=say \"hi\" now\r\n"
                                     "Lone=\"\r\n"
                                     "Empty_Quotes=\"\"\r\n"
                                     "Empty=\r\n"
                                     "Equals=a=b\r\n"
                                     "no equals sign\r\n"
                                     "Dup=first\r\n"
                                     "Dup=second\r\n"
                                     "Code_Page=\xE4\x80\xA7\r\n"
                                     "\xC4nderung=key with umlaut\r\n"
                                     "\r\n"
                                     "[ \tOther ]\r\n"
                                     "Caption=other\r\n"
                                     "[main]\r\n"
                                     "Caption=second main\r\n"
                                     "Only_Here=hidden\r\n"
                                     "[\xC4MTER]\r\n"
                                     "X=umlaut section"));
    }

    void lookup_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, const char* section, const QString& key,
                      const QString& expected) {
            QTest::newRow(name) << QString::fromUtf8(section) << key << expected;
        };
        row("plain", "Main", "Caption", "Hello");
        row("section and key case", "mAIN", "CAPTION", "Hello");
        // Blanks and tabs go from both ends of key and value, while the two blanks inside the
        // value stay.
        row("blanks around key and value", "Main", "spaced key", "padded  value");
        row("double quotes", "Main", "Double", "quoted");
        row("single quotes", "Main", "Single", "quoted");
        // The blanks outside the quotes go first, then the quotes; what stood between them is not
        // trimmed again.
        row("quotes after blanks, inner blanks kept", "Main", "Padded_Quotes",
            " keep inner blanks ");
        row("unmatched quote kept", "Main", "Unmatched", "\"open");
        row("mixed quotes kept", "Main", "Mixed", "\"a'");
        row("inner quotes kept", "Main", "Inner", "say \"hi\" now");
        // The single character is both the first and the last one, but it is no pair and must not
        // be stripped.
        row("lone quote kept", "Main", "Lone", "\"");
        row("empty quotes", "Main", "Empty_Quotes", "");
        // A key with nothing after the equals sign counts as found, so the result is empty and not
        // the default.
        row("empty value is no default", "Main", "Empty", "");
        // The line is split at its first equals sign; later ones belong to the value.
        row("value holds an equals sign", "Main", "Equals", "a=b");
        row("first duplicate key wins", "Main", "Dup", "first");
        // Byte 0x80 is the euro sign in code page 1252 but a control character in Latin-1, so this
        // value tells the two decodings apart.
        row("code page 1252 value", "Main", "Code_Page", QStringLiteral("ä€§"));
        row("cp1252 key ignores case", "Main", QStringLiteral("änderung"), "key with umlaut");
        row("blanks inside brackets", "other", "Caption", "other");
        row("first duplicate section wins", "MAIN", "Caption", "Hello");
        row("cp1252 section ignores case", "ämter", "x", "umlaut section");
        row("asked-for names trimmed", " Main ", "Caption ", "Hello");
        row("missing section", "Nowhere", "Caption", Marker);
        row("missing key", "Main", "Nothing", Marker);
        row("line without equals sign", "Main", "no equals sign", Marker);
        // Sections of the same name are not merged. Only_Here stands under the second one, which
        // is never reached.
        row("key of a repeated section", "Main", "Only_Here", Marker);
        // An empty section name does not stand for the lines above the first header.
        row("key before any section", "", "Top", Marker);
    }
    void lookup() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(Get_Profile_String(section, key, Marker, language), expected);
    }

    void line_ends_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF") << QByteArray("[A]\r\nOne=1\r\nTwo=2\r\n");
        QTest::newRow("LF") << QByteArray("[A]\nOne=1\nTwo=2\n");
        QTest::newRow("no final newline") << QByteArray("[A]\r\nOne=1\r\nTwo=2");
    }
    void line_ends() {
        QFETCH(QByteArray, bytes);
        // A file for each row, named after its tag, so that no row can be answered from the copy
        // of another.
        const QString path =
            dir.filePath(QStringLiteral("ends_%1.ini").arg(QTest::currentDataTag()));
        QVERIFY(Write_File(path, bytes));
        QCOMPARE(Get_Profile_String(QStringLiteral("A"), QStringLiteral("One"), Marker, path),
                 QStringLiteral("1"));
        QCOMPARE(Get_Profile_String(QStringLiteral("A"), QStringLiteral("Two"), Marker, path),
                 QStringLiteral("2"));
    }

    void length_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // The longest result is 511 characters: 511 come back whole, 512 lose the last one.
        QTest::newRow("510") << Pattern(510) << Pattern(510);
        QTest::newRow("511") << Pattern(511) << Pattern(511);
        QTest::newRow("512") << Pattern(512) << Pattern(511);
        QTest::newRow("2000") << Pattern(2000) << Pattern(511);
        // With its quotes the value has 522 characters. Cut first, it would lose the closing
        // quote, keep the opening one as unmatched and hold only 510 digits.
        QTest::newRow("quotes stripped before the cut")
            << QLatin1Char('"') + Pattern(520) + QLatin1Char('"') << Pattern(511);
    }
    void length() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QString path = dir.filePath(QStringLiteral("long.ini"));
        QVERIFY(Write_File(path, "[Long]\r\nText=" + value.toLatin1() + "\r\n"));
        // Each row gives the file a new size, so the cached copy is dropped.
        QCOMPARE(Get_Profile_String(QStringLiteral("Long"), QStringLiteral("Text"), Marker, path),
                 expected);
    }

    void default_when_no_file_and_cut_to_511() {
        // The default is held to the same limit as a value from the file: 600 characters come back
        // as 511.
        QCOMPARE(Get_Profile_String(QStringLiteral("Main"), QStringLiteral("Nothing"), Pattern(600),
                                    language),
                 Pattern(511));
        QCOMPARE(Get_Profile_String(QStringLiteral("Main"), QStringLiteral("Caption"), Marker,
                                    dir.filePath(QStringLiteral("missing.ini"))),
                 Marker);
        // A folder in place of the file is treated like a missing file.
        QCOMPARE(Get_Profile_String(QStringLiteral("Main"), QStringLiteral("Caption"), Marker,
                                    dir.path()),
                 Marker);
    }

    // A larger file reads as a missing one, without being taken into memory.
    void size_limit() {
        const QString path = dir.filePath(QStringLiteral("big.ini"));
        QByteArray bytes = "[Big]\r\nKey=found\r\n";
        // Fills the file to exactly the largest size, which must still be read. The filling is one
        // line without an equals sign, so it adds no key.
        bytes += QByteArray(Largest_Profile_File - bytes.size(), ';');
        QVERIFY(Write_File(path, bytes));
        auto read = [&] {
            return Get_Profile_String(QStringLiteral("Big"), QStringLiteral("Key"), Marker, path);
        };
        QCOMPARE(read(), QStringLiteral("found"));
        // One byte more is over the limit. The first read succeeded, so this also shows that its
        // result isn't given out again for the grown file.
        QVERIFY(Write_File(path, bytes + ';'));
        QCOMPARE(read(), Marker);
    }

    void file_name_ignores_case() {
        QCOMPARE(Get_Profile_String(QStringLiteral("Main"), QStringLiteral("Caption"), Marker,
                                    dir.filePath(QStringLiteral("lang.ini"))),
                 QStringLiteral("Hello"));
        QCOMPARE(Get_Profile_String(QStringLiteral("Main"), QStringLiteral("Caption"), Marker,
                                    dir.filePath(QStringLiteral("Lang.Ini"))),
                 QStringLiteral("Hello"));
    }

    void files_are_kept_apart() {
        const QString first = dir.filePath(QStringLiteral("first.ini"));
        const QString second = dir.filePath(QStringLiteral("second.ini"));
        QVERIFY(Write_File(first, "[F]\r\nK=one\r\n"));
        QVERIFY(Write_File(second, "[F]\r\nK=two\r\n"));
        // The second round asks for each file again after the other was read. Both have the same
        // size, section and key, so the copies must be told apart by path.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(Get_Profile_String(QStringLiteral("F"), QStringLiteral("K"), Marker, first),
                     QStringLiteral("one"));
            QCOMPARE(Get_Profile_String(QStringLiteral("F"), QStringLiteral("K"), Marker, second),
                     QStringLiteral("two"));
        }
    }

    void a_change_on_disk_is_seen() {
        const QString path = dir.filePath(QStringLiteral("changing.ini"));
        // The times are set by hand and 10 seconds apart, so the test neither waits nor depends on
        // how finely the file system keeps time.
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-100);
        auto read = [&] {
            return Get_Profile_String(QStringLiteral("S"), QStringLiteral("K"), Marker, path);
        };
        QVERIFY(Write_File(path, "[S]\r\nK=old\r\n"));
        Set_Modified(path, start);
        QCOMPARE(read(), QStringLiteral("old"));

        // Same size, only the time differs.
        QVERIFY(Write_File(path, "[S]\r\nK=new\r\n"));
        // "old" and "new" are equally long, so a reader that looked at the size alone would still
        // answer "old".
        Set_Modified(path, start.addSecs(10));
        QCOMPARE(read(), QStringLiteral("new"));

        // Same time, only the size differs.
        QVERIFY(Write_File(path, "[S]\r\nK=newer\r\n"));
        // The time is the one set before, but the file is two bytes longer; looking at the time
        // alone would miss this change.
        Set_Modified(path, start.addSecs(10));
        QCOMPARE(read(), QStringLiteral("newer"));

        // Once the file is gone the default must come back, not the last value read.
        QVERIFY(QFile::remove(path));
        QCOMPARE(read(), Marker);
    }
};

QTEST_GUILESS_MAIN(Tst_Inifile)
#include "support/test_files.h"
#include "tst_inifile.moc"
