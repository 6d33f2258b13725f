// Which modem definitions the dialling treats as GSM modems.
#include "records/modem_record.h"

#include "record_image.h"

#include <QtTest>

class Tst_Modem_GSM : public QObject {
    Q_OBJECT
private slots:
    void gsm_modem_data() {
        QTest::addColumn<QByteArray>("name"); // all 40 bytes
        QTest::addColumn<bool>("gsm");
        const auto padded = [](const QByteArray& text) { return text.leftJustified(40, ' '); };
        QTest::newRow("GSM at the start") << padded("GSM Terminal 900") << true;
        QTest::newRow("inside a word") << padded("SiemensGSMModem") << true;
        // The match starts at 37, the last place where three characters still fit into 40 bytes.
        QTest::newRow("the last three characters") << QByteArray(37, 'x') + "GSM" << true;
        QTest::newRow("lower case") << padded("Siemens gsm") << false;
        QTest::newRow("mixed case") << padded("Gsm Modem") << false;
        QTest::newRow("letters apart") << padded("G SM") << false;
        QTest::newRow("analog modem") << padded("Hayes 56k") << false;
        QTest::newRow("blank") << padded("") << false;
    }
    void gsm_modem() {
        QFETCH(QByteArray, name);
        QFETCH(bool, gsm);
        ModemRecord modem = Filled<ModemRecord>('\0');
        Init_Modem(modem);
        // All 40 bytes are copied, so each row must supply the full width; the padding in the rows
        // takes care of that.
        std::memcpy(modem.Modemname, name.constData(), sizeof modem.Modemname);
        QCOMPARE(Is_GSM_Modem(modem), gsm);
    }

    // The dial command behind the name is not part of it.
    void only_the_name_counts() {
        ModemRecord modem;
        Init_Modem(modem);
        // A name without blanks or a NUL gives a search no reason to stop before the field's end.
        std::memcpy(modem.Modemname, QByteArray(40, 'x').constData(), 40);
        std::memcpy(modem.Anwahlbefehl, "GSM", 3);
        QVERIFY(!Is_GSM_Modem(modem));
        // Now the name ends in "GS" and the dial command, which follows directly at byte 40,
        // begins with "M". Together they spell GSM across the border, which a search running past
        // the name would find.
        std::memcpy(modem.Modemname + 38, "GS", 2);
        std::memcpy(modem.Anwahlbefehl, "MSM", 3);
        QVERIFY(!Is_GSM_Modem(modem));
    }
};

QTEST_GUILESS_MAIN(Tst_Modem_GSM)
#include "tst_modem_gsm.moc"
