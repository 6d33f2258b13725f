// The reader of a stick's mean-value files on hand-made bytes: values with exchanged halves, the
// record sum, a file for another column count, a last record cut short, and no columns at all.
#include "datafiles/kmh_file.h"
#include "kmh_fixture.h"

#include <QtTest>

class Tst_KMH_File : public QObject {
    Q_OBJECT

private slots:
    void records() {
        const QByteArray file = KMH_Bytes(1000, {12.5, -0.25}, 0x41) +
                                KMH_Bytes(2000, {1e300, 0}, 0) + QByteArray("\x01\x02\x03", 3);
        const KMH_Reading reading = Read_KMH(file, 2);
        QCOMPARE(reading.records.size(), std::size_t(2));
        QCOMPARE(reading.bad, 0);
        QCOMPARE(reading.trailing, 3);
        const KMH_Record& first = reading.records[0];
        QVERIFY(first.good);
        QCOMPARE(first.time, 1000u);
        QCOMPARE(first.status, 0x41);
        QCOMPARE(first.values, (std::vector<double>{12.5, -0.25}));
        QCOMPARE(reading.records[1].values, (std::vector<double>{1e300, 0}));
    }

    void bad_records_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint32>("columns");
        QTest::addColumn<QString>("goods"); // "x" good, "-" bad, per record
        QTest::addColumn<qsizetype>("trailing");
        QByteArray flipped = KMH_Bytes(1, {3.0}, 0);
        flipped[6] = char(flipped[6] ^ 0x10);
        QTest::newRow("one bit") << (KMH_Bytes(0, {1.0}, 0) + flipped + KMH_Bytes(2, {4.0}, 1)) << 1
                                 << "x-x" << qsizetype(0);
        // Written for three columns, read for two: every record fails, the rest trails.
        QTest::newRow("other column count")
            << (KMH_Bytes(0, {1, 2, 3}, 0) + KMH_Bytes(1, {1, 2, 3}, 0)) << 2 << "--"
            << qsizetype(16);
        QTest::newRow("shorter than a record")
            << KMH_Bytes(0, {1.0}, 0).left(19) << 1 << "" << qsizetype(19);
        QTest::newRow("no columns")
            << (KMH_Bytes(86400, {}, 0x40) + QByteArray(12, '\0')) << 0 << "xx" << qsizetype(0);
        QTest::newRow("count out of range") << KMH_Bytes(0, {}, 0) << 181 << "" << qsizetype(12);
    }
    void bad_records() {
        QFETCH(QByteArray, file);
        QFETCH(qint32, columns);
        QFETCH(QString, goods);
        QFETCH(qsizetype, trailing);
        const KMH_Reading reading = Read_KMH(file, columns);
        QString got;
        for (const KMH_Record& record : reading.records)
            got += record.good ? u'x' : u'-';
        QCOMPARE(got, goods);
        QCOMPARE(reading.bad, qint32(goods.count(u'-')));
        QCOMPARE(reading.trailing, trailing);
    }
};

QTEST_GUILESS_MAIN(Tst_KMH_File)
#include "tst_kmh_file.moc"
