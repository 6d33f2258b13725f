// A damaged station file or another program's database under its name: the data store does not
// open, says so as for any file that cannot be opened, and leaves the file as it was.
#include "records/tdf_access.h"

#include "platform/tst_sqlite_files.h"
#include "support/service_hooks.h"
#include "tst_tdf_fixture.h"

namespace {

// A station file of 40 stations, each record with its overflow pages, closed.
bool Station_File(Data_Store& store) {
    if (!store.open())
        return false;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("Station %1").arg(i);
        StationRecord station = Station(name, 's');
        qint32 status = -1;
        TDF_Station(TDF_Insert, station, Key(name), status);
        if (status != 0)
            return false;
    }
    qint32 op = 1;
    qint32 err = 0;
    Open_Close_TDF(op, err);
    return true;
}

} // namespace

class Tst_Tdf_Refused_Files : public QObject {
    Q_OBJECT
private slots:
    void refused_at_open_data() {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("zeroed pages") << true;
        QTest::newRow("foreign database") << false;
    }
    void refused_at_open() {
        QFETCH(bool, damaged);
        Data_Store store(false);
        const QString path = Path(QStringLiteral("DX-STATION.TDF"));
        if (damaged)
            QVERIFY(Station_File(store) && Zero_Pages(path, 20, 4));
        else
            QVERIFY(Sqlite_Exec(path, {QStringLiteral("CREATE TABLE t (a, b)"),
                                       QStringLiteral("INSERT INTO t VALUES (1, 2)")}));
        const QByteArray before = Read_File(path);

        Msg_Box_Hook boxes;
        boxes.expect();
        Init_TDF_Table();
        qint32 op = 0;
        qint32 err = 0;
        Open_Close_TDF(op, err);
        QCOMPARE(err, 1);
        QCOMPARE(op, 99);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Dateien können nicht geöffnet werden!"));
        QVERIFY(TDF_Files[TDF_Station_Entry].File_Handle <= 0);
        COMPARE_BYTES(Read_File(path), before);
        QCOMPARE(Side_Files(path), QStringList());
    }
};

QTEST_GUILESS_MAIN(Tst_Tdf_Refused_Files)
#include "tst_tdf_refused_files.moc"
