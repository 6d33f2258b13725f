// The number a text begins with, as the numeric fields, the version check and the CSV viewer
// read it.
#include "platform/leading_number.h"

#include <QtTest>

// Each row of the table is one text with the number expected from its start; numbers() runs once
// per row and compares what Leading_Number gives.
class Tst_Leading_Number : public QObject {
    Q_OBJECT
private slots:
    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");

        QTest::newRow("digits") << "42" << 42.0;
        // Blanks before the sign are skipped, no digit is needed before the point, and the x ends
        // the number.
        QTest::newRow("blanks, sign, point") << "  -.5x" << -0.5;
        QTest::newRow("one point only") << "1.2.3" << 1.2;
        QTest::newRow("exponent") << "1E+16" << 1e16;
        QTest::newRow("small exponent, text after") << "2.5e-3 mm" << 0.0025;
        // The letter counts only with digits after it, so the 1 stands.
        QTest::newRow("exponent without digits") << "1E" << 1.0;
        QTest::newRow("exponent sign without digits") << "7e+x" << 7.0;
        // Overflow gives 0, not infinity.
        QTest::newRow("beyond a double") << "1E400" << 0.0;
        QTest::newRow("sign alone") << "+" << 0.0;
        QTest::newRow("no number") << "Open-Ch" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
    }

    void numbers() {
        QFETCH(QString, text);
        QTEST(Leading_Number(text), "number");
    }
};

QTEST_GUILESS_MAIN(Tst_Leading_Number)
#include "tst_leading_number.moc"
