// The identity record as this program writes and reads it: its bytes, its texts cut and trimmed,
// the commissioning day, and the sum that makes it valid.
#include "platform/dates.h"
#include "records/identity_block.h"

#include "record_image.h"

#include <QtTest>

namespace {

// Texts of the record: zero-terminated in a zero field.
QByteArray Zero_Field(const QByteArray& text, int size) {
    // The text must not be longer than the field. The longest ones passed here, 15 in 16 bytes and
    // 87 in 88, leave room for one NUL.
    return text + QByteArray(size - text.size(), '\0');
}

// The block has 128 bytes: two texts of 16, the day at 32, the comment at 36 and the sum at 124.
// It is put together here without Build_Identitat, so that function is checked against an
// independent layout.
QByteArray Expected_Block(const QByteArray& serial, qint32 day, const QByteArray& comment) {
    QByteArray bytes = Zero_Field("KORVEL RQ70", 16) + Zero_Field(serial, 16);
    bytes += QByteArray(4, '\0');
    qToLittleEndian(day, bytes.data() + 32);
    bytes += Zero_Field(comment, 88);
    quint32 sum = 0;
    for (const char byte : bytes)
        sum += static_cast<quint8>(byte);
    bytes += QByteArray(4, '\0');
    qToLittleEndian(sum, bytes.data() + 124);
    return bytes;
}

// The bytes must be at least as long as the block, since the copy takes its full size.
IdentitatBlock Block_Of(const QByteArray& bytes) {
    IdentitatBlock block;
    std::memcpy(&block, bytes.constData(), sizeof block);
    return block;
}

} // namespace

class Tst_Identity_Block : public QObject {
    Q_OBJECT
private slots:
    void built_data() {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QByteArray>("stored_serial");
        QTest::addColumn<QByteArray>("stored_comment");

        QTest::newRow("short texts, zero after their NUL")
            << "AB"
            << "Mast 3" << QByteArray("AB") << QByteArray("Mast 3");
        // The last of the 88 bytes is reserved for the NUL, which leaves 87 for text.
        QTest::newRow("comment of 89 keeps 87")
            << "1" << QString(89, 'c') << QByteArray("1") << QByteArray(87, 'c');
        QTest::newRow("serial of 20 keeps 15")
            << "0123456789ABCDEFGHIJ"
            << "" << QByteArray("0123456789ABCDE") << QByteArray();
        QTest::newRow("blanks at both ends go, inner ones stay")
            << "  SN 1 "
            << " am  Mast " << QByteArray("SN 1") << QByteArray("am  Mast");
        // The literals are split because a hex escape takes in every hex digit that follows:
        // without the split, the 1 and the e would become part of the escape.
        QTest::newRow("code page 1252") << "Ä1"
                                        << "Größe"
                                        << QByteArray("\xC4"
                                                      "1")
                                        << QByteArray("Gr\xF6\xDF"
                                                      "e");
    }
    void built() {
        QFETCH(QString, serial);
        QFETCH(QString, comment);
        QFETCH(QByteArray, stored_serial);
        QFETCH(QByteArray, stored_comment);

        const IdentitatBlock block = Build_Identitat({serial, 45417, comment});
        QCOMPARE(Bytes_Of(block), Expected_Block(stored_serial, 45417, stored_comment));
    }

    // The time of day is not kept; before day 0 the day is the one the date falls on.
    void day_of_a_date_data() {
        QTest::addColumn<double>("date");
        QTest::addColumn<qint32>("day");
        QTest::newRow("05.05.2024 14:30") << Date_Serial_Time(2024, 5, 5, 14, 30, 0) << 45417;
        // One second before midnight must not round up to 45418.
        QTest::newRow("05.05.2024 23:59:59") << Date_Serial_Time(2024, 5, 5, 23, 59, 59) << 45417;
        QTest::newRow("05.05.2024 00:00") << Date_Serial_Time(2024, 5, 5, 0, 0, 0) << 45417;
        // Day 0 is 30.12.1899, so the day before it is -1.
        QTest::newRow("29.12.1899 06:00") << Date_Serial_Time(1899, 12, 29, 6, 0, 0) << -1;
    }
    void day_of_a_date() {
        QFETCH(double, date);
        QFETCH(qint32, day);
        QCOMPARE(Identity_Day(date), day);
    }

    void read_back_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<qint32>("day");
        QTest::addColumn<QString>("comment");

        QTest::newRow("as built") << Bytes_Of(Build_Identitat({"AB", 45417, "Mast 3"})) << true
                                  << "AB" << 45417 << "Mast 3";
        // Another writer: blanks around the texts, bytes after the NUL, a full field.
        QByteArray foreign = Expected_Block("", 45000, "");
        // The explicit length 11 keeps the NUL and the text behind it, which a plain literal would
        // lose. Filled up with x, the field has no zero after "junk"; reading must stop at the
        // first NUL and trim to "SN9".
        foreign.replace(16, 16, QByteArray("  SN9 \0junk", 11).leftJustified(16, 'x'));
        // Without a NUL in the field, only its size of 88 ends the text.
        foreign.replace(36, 88, QByteArray(88, 'k'));
        IdentitatBlock closed = Block_Of(foreign);
        closed.Checksumme = 0;
        quint32 sum = 0;
        // The sum from Expected_Block no longer fits after the two replacements, so it is formed
        // again over the 124 bytes before it.
        for (int i = 0; i < 124; ++i)
            sum += static_cast<quint8>(foreign[i]);
        closed.Checksumme = qToLittleEndian(sum);
        QTest::newRow("up to the NUL, trimmed; a full field whole")
            << Bytes_Of(closed) << true << "SN9" << 45000 << QString(88, 'k');

        QByteArray spoiled = Bytes_Of(Build_Identitat({"AB", 45417, "Mast 3"}));
        // Byte 127 is the highest of the sum. It is 0 in a built block, as 124 * 255 = 31620 needs
        // only two bytes, so this row fails only if all four are compared.
        spoiled[127] = static_cast<char>(spoiled[127] ^ 0x01);
        QTest::newRow("a wrong sum") << spoiled << false << "" << 0 << "";
        QByteArray changed = Bytes_Of(Build_Identitat({"AB", 45417, "Mast 3"}));
        // Byte 40 is the blank in "Mast 3", 4 behind the comment's start at 36. The stored sum is
        // now 56 too small.
        changed[40] = 'X';
        QTest::newRow("a changed byte") << changed << false << "" << 0 << "";
    }
    void read_back() {
        QFETCH(QByteArray, block);
        QFETCH(bool, valid);
        QFETCH(QString, serial);
        QFETCH(qint32, day);
        QFETCH(QString, comment);

        const std::optional<Identity_Fields> fields = Read_Identitat(Block_Of(block));
        // A failed QCOMPARE leaves the slot, so the fields below are read only when there are
        // some.
        QCOMPARE(fields.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(fields->serial, serial);
        QCOMPARE(fields->day, day);
        QCOMPARE(fields->comment, comment);
    }
};

QTEST_GUILESS_MAIN(Tst_Identity_Block)
#include "tst_identity_block.moc"
