// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TextHelpers.h"
#include "support/TestMain.h"
#include <cmath>

#include <QRegularExpression>

using namespace cv;

// Tests of the text and number helpers. They need no database; the one state they share is the
// default locale, which decides whether a comma or a point is the decimal sign.
class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, also when a check in it failed, so the Hungarian locale can't
    // leak into the tests that expect a decimal point.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void integers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("orDefault");
        QTest::addColumn<bool>("canonical");
        QTest::newRow("12") << QStringLiteral("12") << 12 << true;
        QTest::newRow("-3") << QStringLiteral("-3") << -3 << true;
        // A text can have a value and still not be canonical: 007, +5 and a leading space convert,
        // but writing the number back gives a different text.
        QTest::newRow("007") << QStringLiteral("007") << 7 << false;
        QTest::newRow("+5") << QStringLiteral("+5") << 5 << false;
        QTest::newRow("leading space") << QStringLiteral(" 4") << 4 << false;
        // An exponent is not integer syntax, so the default of 99 comes back instead of 1000.
        QTest::newRow("1e3") << QStringLiteral("1e3") << 99 << false;
        QTest::newRow("x") << QStringLiteral("x") << 99 << false;
        QTest::newRow("empty") << QString() << 99 << false;
    }
    void integers() {
        QFETCH(QString, text);
        QFETCH(int, orDefault);
        QFETCH(bool, canonical);
        QCOMPARE(StrToIntOrDefault(text, 99), orDefault);
        QCOMPARE(IsCanonicalIntegerText(text), canonical);
        QCOMPARE(IsIntegerText(text), canonical);
        // Starts at -1 so the check below can see that a failed parse sets the output to 0. For
        // 007 that means 0 here, although StrToIntOrDefault returns 7.
        int n = -1;
        QCOMPARE(TryParseInteger(text, n), canonical);
        QCOMPARE(n, canonical ? text.toInt() : 0);
    }

    void floatsOnACommaWorkstation() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        // The tolerant readers take either decimal sign whatever the locale.
        QCOMPARE(TextToFloatDef(QStringLiteral("1.5")), 1.5);
        QCOMPARE(TextToFloatDef(QStringLiteral("1,5")), 1.5);
        QCOMPARE(TextToFloatWithDefault(QStringLiteral("abc"), 7.0), 7.0);
        QCOMPARE(ParseFloatLenient(QStringLiteral("1.5")), 1.5);
        // With both signs in one text the reader doesn't guess which one groups digits, and
        // returns 0.
        QCOMPARE(ParseFloatLenient(QStringLiteral("1.234,5")), 0.0);
        // CanParseFloat and TryParseFloat are strict: only the locale's own sign passes, so the
        // point in 2.25 is refused here.
        QVERIFY(CanParseFloat(QStringLiteral("2,25")));
        QVERIFY(!CanParseFloat(QStringLiteral("2.25")));
        double v = -1;
        QVERIFY(!TryParseFloat(QStringLiteral("2.25"), v));
        QCOMPARE(v, 0.0);
    }

    void floatsOnAPointWorkstation() {
        QCOMPARE(TextToFloatDef(QStringLiteral("1,5")), 1.5);
        QCOMPARE(ParseFloatLenient(QStringLiteral("-0,25")), -0.25);
        QVERIFY(IsFloatText(QStringLiteral("2.25")));
        // Digit grouping is refused even where the comma is the locale's group sign.
        QVERIFY(!IsFloatText(QStringLiteral("1,234.5")));
    }

    // Server and dataset values: numeric text with a point, numbers as they are, and nothing that is
    // not a finite number (a numeric column may hold NaN, a double column the infinities).
    void numbersReadFromTheServer_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("numeric text") << QVariant(QStringLiteral("1234.56")) << 1234.56;
        QTest::newRow("negative text") << QVariant(QStringLiteral("-0.125")) << -0.125;
        QTest::newRow("double") << QVariant(2.5) << 2.5;
        QTest::newRow("integer") << QVariant(7) << 7.0;
        // A null reads as 0, so callers can't tell it from a stored zero.
        QTest::newRow("null") << QVariant() << 0.0;
        QTest::newRow("NaN text") << QVariant(QStringLiteral("NaN")) << 0.0;
        QTest::newRow("infinite text") << QVariant(QStringLiteral("Infinity")) << 0.0;
        QTest::newRow("NaN double") << QVariant(std::nan("")) << 0.0;
        QTest::newRow("infinite double") << QVariant(HUGE_VAL) << 0.0;
    }

    void numbersReadFromTheServer() {
        QFETCH(QVariant, value);
        QFETCH(double, expected);
        QCOMPARE(VariantToFloat(value), expected);
    }

    void texts() {
        // When the character is missing the two differ: the part before is empty, the part after
        // is the whole text. When it occurs more than once, the first one splits.
        QCOMPARE(CopyBeforeChar(QStringLiteral("abc"), QLatin1Char('x')), QString());
        QCOMPARE(CopyAfterChar(QStringLiteral("abc"), QLatin1Char('x')), QStringLiteral("abc"));
        QCOMPARE(CopyAfterChar(QStringLiteral("ab/cd/e"), QLatin1Char('/')), QStringLiteral("cd/e"));
        QCOMPARE(CopyBeforeChar(QStringLiteral("ab/cd"), QLatin1Char('/')), QStringLiteral("ab"));
        // Positions count from 1, so 0 can stand for not found. The last "ab" in "xabyab" starts
        // at the fifth character.
        QCOMPARE(LastPos(QStringLiteral("ab"), QStringLiteral("xabyab")), 5);
        QCOMPARE(LastPos(QStringLiteral("z"), QStringLiteral("abc")), 0);
        // The ending comes first and the text second. An ending longer than the text can't match,
        // which the third check covers.
        QVERIFY(NotEndsWith(QStringLiteral("x"), QStringLiteral("abc")));
        QVERIFY(!NotEndsWith(QStringLiteral("bc"), QStringLiteral("abc")));
        QVERIFY(NotEndsWith(QStringLiteral("zabc"), QStringLiteral("abc")));
        QCOMPARE(GetTrailingDigitOrOne(QStringLiteral("LAN3")), QStringLiteral("3"));
        // Without a digit at the end the answer is the text 1, and the same goes for an empty
        // name.
        QCOMPARE(GetTrailingDigitOrOne(QStringLiteral("LAN")), QStringLiteral("1"));
        QCOMPARE(GetTrailingDigitOrOne(QString()), QStringLiteral("1"));
        QVERIFY(IsValidFileName(QStringLiteral("Számla 2026 01")));
        QVERIFY(!IsValidFileName(QStringLiteral("mi?")));
        QVERIFY(!IsValidFileName(QString()));
        QCOMPARE(FormatWithMessage(QStringLiteral("Név")), QStringLiteral("Nem töltötte ki a Név mezőt."));
        QCOMPARE(CoalesceVariant(QVariant(), 3).toInt(), 3);
        // Only the shape is checked because the time changes. Each part may have one digit, so
        // leading zeros are not required.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d{1,2}:\\d{1,2}\\.\\d{1,3}$"))
                    .match(FormatSystemTime())
                    .hasMatch());
    }

    void wrapping() {
        const QString plain(200, QLatin1Char('a'));
        // The separator is line feed followed by carriage return, the reverse of the usual Windows
        // order. Splitting on the usual pair would find nothing.
        const QString sep = QString(QChar(10)) + QChar(13);
        QStringList lines = WrapLongText(plain).split(sep);
        // An unbroken text is cut hard at 78 characters: 200 = 78 + 78 + 44.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].size(), 78);
        QCOMPARE(lines[1].size(), 78);
        QCOMPARE(lines[2].size(), 44);

        // The space is the 70th character, within reach of the limit of 78, so the line breaks
        // after it instead of inside the run of c.
        const QString spaced =
            QString(69, QLatin1Char('b')) + QLatin1Char(' ') + QString(50, QLatin1Char('c'));
        const QString wrapped = WrapLongText(spaced);
        lines = wrapped.split(sep);
        QCOMPARE(lines[0].size(), 70);
        QVERIFY(lines[0].endsWith(QLatin1Char(' ')));
        // Taking the separators out gives back the input, so wrapping only adds characters and
        // keeps the space at the break.
        QCOMPARE(QString(wrapped).remove(sep), spaced);
        QCOMPARE(WrapLongText(QStringLiteral("short")), QStringLiteral("short"));
    }
};

CV_TEST_MAIN(TestTextHelpers)
#include "test_texthelpers.moc"
