// SPDX-License-Identifier: MIT
#include "worksheet/TextNumber.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

using fomiru::NumberText;
using fomiru::TextValue;

// Checks TextValue and NumberText with data-driven Qt tests: a slot ending in _data fills a table,
// and the slot of the same name runs once for each of its rows. Reading and writing are first
// checked apart, each against fixed results, and then together in a round trip at the ends of the
// double range.
class TextNumberTest : public QObject {
    Q_OBJECT
private slots:
    void textValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blank then 5") << " 5" << 5.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("5.") << "5." << 5.0;
        QTest::newRow(".5") << ".5" << 0.5;
        QTest::newRow("-.5") << "-.5" << -0.5;
        QTest::newRow("+2") << "+2" << 2.0;
        QTest::newRow("lone minus") << "-" << 0.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("12.5.3") << "12.5.3" << 12.5;
        QTest::newRow("letters stop") << "12ab" << 12.0;
        QTest::newRow("letter") << "a" << 0.0;
        QTest::newRow("3a") << "3a" << 3.0;
        QTest::newRow("blank inside") << "1 2" << 12.0;
        QTest::newRow("tab and line feed") << "\t1\n2" << 12.0;
        QTest::newRow("exponent") << "1e2" << 100.0;
        QTest::newRow("exponent D") << "1D2" << 100.0;
        QTest::newRow("negative exponent") << "25E-1" << 2.5;
        QTest::newRow("exponent without digits") << "7e" << 7.0;
        QTest::newRow("comma is no separator") << "1,5" << 1.0;
        QTest::newRow("full-width digits") << "８８．８８" << 88.88;
        QTest::newRow("full-width mixed") << "1２.5" << 12.5;
        // The exponent is far beyond the range of an int. It has to end in infinity, and its
        // negative counterpart in 0, not in a wrapped exponent.
        QTest::newRow("huge exponent overflows") << "1e999999999999999999" << std::numeric_limits<double>::infinity();
        QTest::newRow("huge negative exponent") << "1e-999999999999999" << 0.0;
        // Zero digits stay 0 whatever the exponent; multiplying 0 by an infinite power of ten
        // would give NaN.
        QTest::newRow("zeros with exponent") << "0.000e999999" << 0.0;
        QTest::newRow("many digits") << QString(400, '9') << std::numeric_limits<double>::infinity();
    }
    void textValue()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // QCOMPARE allows doubles a tiny relative difference, but an expected 0 leaves no such
        // room. The sign of a zero is not told apart.
        QCOMPARE(TextValue(text.toStdString()), value);
    }

    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("7") << 7.0 << "7";
        QTest::newRow("100") << 100.0 << "100";
        QTest::newRow("2.5") << 2.5 << "2.5";
        QTest::newRow("0.06") << 0.06 << ".06";
        QTest::newRow("-0.5") << -0.5 << "-.5";
        QTest::newRow("-15") << -15.0 << "-15";
        QTest::newRow("88.88 x 0.888") << 88.88 * 0.888 << "78.92544";
        // The double product is 0.020000000000000004; rounding to 15 significant digits takes the
        // tail off.
        QTest::newRow("0.1 x 0.2") << 0.1 * 0.2 << ".02";
        QTest::newRow("below 0.0001 stays positional") << 0.001 * 0.002 << ".000002";
        QTest::newRow("rounding carries into a new digit") << 9.9999999999999999 << "10";
        QTest::newRow("large whole") << 1e20 << "100000000000000000000";
        QTest::newRow("15 digits kept") << 123456789.012345 << "123456789.012345";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "∞";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-∞";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(NumberText(value)), text);
    }

    // The extremes of the double range still come out positional and read
    // back as the same number.
    void numberTextExtremesRoundTrip_data()
    {
        QTest::addColumn<double>("value");
        // The value leaves room for rounding: the largest double, 1.7976931348623157e308, becomes
        // 1.79769313486232e308 at 15 digits, which lies outside the range and would read back as
        // infinity.
        QTest::newRow("near the top") << 1.5e308;
        QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
    }
    void numberTextExtremesRoundTrip()
    {
        QFETCH(double, value);
        const std::string text = NumberText(value);
        QVERIFY(text.find('e') == std::string::npos);
        const double back = TextValue(text);
        // Rounding to 15 digits moves a value by at most 5e-15 of itself, which 1e-14 covers. For
        // the smallest subnormal the product on the right underflows to 0, so that value must come
        // back exactly.
        QVERIFY(std::fabs(back - value) <= std::fabs(value) * 1e-14);
    }
};

QTEST_GUILESS_MAIN(TextNumberTest)
#include "TextNumberTest.moc"
