// SPDX-License-Identifier: MIT
#include "practice/TypedDigit.h"

#include <QTest>

#include <optional>
#include <string>

using namespace fomiru;

// Checks which typed texts count as one digit: a single half-width or full-width digit, returned
// as its ASCII character, and nothing else in the table. The data slot pairs each text with the
// expected digit, an empty one standing for no result.
class TypedDigitTest : public QObject {
    Q_OBJECT
private slots:
    void typedDigit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("digit"); // empty: no digit
        // clang-format off
        QTest::newRow("half-width")   << "8"  << "8";
        // Zero must come back as the character '0', distinct from no digit.
        QTest::newRow("zero")         << "0"  << "0";
        QTest::newRow("full-width")   << "８" << "8";
        QTest::newRow("full-width 0") << "０" << "0";
        QTest::newRow("full-width 9") << "９" << "9";
        QTest::newRow("nothing")      << ""   << "";
        QTest::newRow("two digits")   << "88" << "";
        QTest::newRow("two wide")     << "８８" << "";
        QTest::newRow("with a blank") << " 8" << "";
        QTest::newRow("point")        << "."  << "";
        QTest::newRow("wide point")   << "．" << "";
        QTest::newRow("letter")       << "a"  << "";
        // Like a full-width digit, this kana takes three bytes in UTF-8, so length alone cannot
        // tell them apart.
        QTest::newRow("kana")         << "は" << "";
        // clang-format on
    }
    void typedDigit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, digit);
        const std::optional<char> found = TypedDigit(typed.toStdString());
        // Presence is compared first, and the guard below keeps an empty optional from being
        // dereferenced.
        QCOMPARE(found.has_value(), !digit.isEmpty());
        if (found) {
            QCOMPARE(QString(QChar(*found)), digit);
        }
    }
};

QTEST_GUILESS_MAIN(TypedDigitTest)
#include "TypedDigitTest.moc"
