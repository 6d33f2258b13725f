// A definition by the name a list shows: loaded or the defaults, stored under a name of its own.

#include "records/named_record.h"
#include "tst_tdf_fixture.h"

#include <QtTest>

namespace {

StationRecord Stored(const QString& name) {
    StationRecord record{};
    qint32 status = -1;
    TDF_Station(TDF_GetEqual, record, Key(name), status);
    return status == 0 ? record : StationRecord{};
}

} // namespace

class Tst_Named_Record : public QObject {
    Q_OBJECT
private slots:
    void a_name_loads_its_record_or_the_defaults() {
        Data_Store store(false);
        OPEN_STORE(store);
        StationRecord alpha = Station(QStringLiteral("Alpha"), 'a');
        QCOMPARE(Save(alpha), 0);

        StationRecord record = Station(QStringLiteral("scratch"), 's');
        QVERIFY(Load_Named_Record(record, QStringLiteral("Alpha")));
        QCOMPARE(Bytes(record), Bytes(alpha));

        // A missing name, the blank one included: the defaults, with a blank name.
        for (const QString& name : {QStringLiteral("Beta"), QString()}) {
            record = Station(QStringLiteral("scratch"), 's');
            QVERIFY(!Load_Named_Record(record, name));
            StationRecord defaults{};
            Init_Station(defaults);
            defaults.Letzte_Konfiguration = record.Letzte_Konfiguration; // now, when it ran
            QCOMPARE(Bytes(record), Bytes(defaults));
        }
    }

    // A taken name is asked about with what is stored under it: no stores nothing, yes updates.
    // A free name is stored without a question.
    void a_copy_over_a_taken_name_asks_and_updates() {
        Data_Store store(false);
        OPEN_STORE(store);
        StationRecord alpha = Station(QStringLiteral("Alpha"), 'a');
        QCOMPARE(Save(alpha), 0);

        QList<QByteArray> asked;
        bool answer = false;
        const auto overwrite = [&](const StationRecord& stored) {
            asked << Bytes(stored);
            return answer;
        };
        StationRecord copy = Station(QStringLiteral("Source"), 'c');
        QCOMPARE(Store_Under_Name(copy, QStringLiteral("Alpha"), overwrite), Store_Declined);
        QCOMPARE(asked, QList<QByteArray>{Bytes(alpha)});
        QCOMPARE(Bytes(Stored(QStringLiteral("Alpha"))), Bytes(alpha));

        answer = true;
        QCOMPARE(Store_Under_Name(copy, QStringLiteral("Alpha"), overwrite), 0);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(Bytes(Stored(QStringLiteral("Alpha"))),
                 Bytes(Station(QStringLiteral("Alpha"), 'c')));

        QCOMPARE(Store_Under_Name(copy, QStringLiteral("Gamma"), overwrite), 0);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(Bytes(Stored(QStringLiteral("Gamma"))), Bytes(copy));
        QCOMPARE(Get_Text(copy.Stationsname).trimmed(), QStringLiteral("Gamma"));
    }
};

QTEST_MAIN(Tst_Named_Record)
#include "tst_named_record.moc"
