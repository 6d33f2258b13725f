// The exchange file check and split: which files are refused, at which record, and that an
// accepted file comes back record for record.
#include "datafiles/exchange_file.h"

#include <QtTest>

namespace {

// Pads the key with blanks to the key size and fills the rest up to size, which must not be
// smaller than the key. The default fill is a control byte, so accepted files also show that such
// bytes are allowed outside the key.
QByteArray Record(const QByteArray& key, qsizetype size, char fill = '\x01') {
    QByteArray record = key.leftJustified(Exchange_Key_Size, ' ');
    return record + QByteArray(size - record.size(), fill);
}

} // namespace

class Tst_Exchange_File : public QObject {
    Q_OBJECT
private slots:
    void check_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("record_size");
        QTest::addColumn<int>("first_bad"); // 0: accepted

        const QByteArray alpha = Record("ALPHA", 340);
        const QByteArray beta = Record(" BETA", 340); // a leading blank is a key like any other
        QTest::newRow("two records") << alpha + beta << 340 << 0;
        QTest::newRow("code page 1252 name") << Record("Wind \xB0\xE9", 340) << 340 << 0;
        QTest::newRow("empty file") << QByteArray() << 340 << 1;
        // One whole record and one byte over: the remainder counts as record 2.
        QTest::newRow("341 bytes") << alpha + 'x' << 340 << 2;
        QTest::newRow("cut in record 3") << alpha + beta + alpha.first(100) << 340 << 3;
        QTest::newRow("blank key") << alpha + Record("", 340) << 340 << 2;
        // The length 6 is given because a plain C string would end at the NUL.
        QTest::newRow("NUL in key") << Record(QByteArray("AL\0PHA", 6), 340) + alpha << 340 << 1;
        QTest::newRow("control byte at key end")
            << alpha + alpha + Record(QByteArray(31, 'A') + '\x1F', 340) << 340 << 3;
        // 52 records of 340 bytes take 17680, and the 152 left over make record 53. The \x01 bytes
        // where the key of record 2 would start are not reported, so the length counts before the
        // keys.
        QTest::newRow("station length as sensors") << Record("S", 17832) << 340 << 53;
        QTest::newRow("one station") << Record("S", 17832, '\0') << 17832 << 0;
    }

    void check() {
        QFETCH(QByteArray, file);
        QFETCH(int, record_size);
        QFETCH(int, first_bad);
        const Exchange_Records split = Split_Exchange_File(file, record_size);
        QCOMPARE(split.first_bad, first_bad);
        // A refused file gives back no records at all, not even the good ones ahead of the bad
        // one.
        if (first_bad != 0) {
            QVERIFY(split.records.isEmpty());
            return;
        }
        QCOMPARE(split.records.size(), file.size() / record_size);
        // Joined without a separator, the records must equal the file byte for byte, so the blanks
        // that pad the keys may not be trimmed.
        QCOMPARE(split.records.join(), file);
    }
};

QTEST_GUILESS_MAIN(Tst_Exchange_File)
#include "tst_exchange_file.moc"
