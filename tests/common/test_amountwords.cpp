// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/AmountWords.h"
#include "platform/Errors.h"
#include "support/TestMain.h"

#include <cmath>

using namespace cv;

// Checks how amounts are written out in words in Hungarian, English and German, and which amounts
// are refused. The table of words_data() feeds words() row by row; a second table holds the
// refusals with their exact sentence. Nothing here needs a database or the session, so the rows
// are independent of each other. The expected texts fix capitals, hyphens and blanks too, since
// whole strings are compared.
class TestAmountWords : public QObject {
    Q_OBJECT
private slots:
    void words_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        // The language is 0 for Hungarian, 1 for English and 2 for German; fromUtf8 keeps the
        // accented letters of the literals intact.
        auto row = [](const char* name, int language, double amount, const char* text) {
            QTest::newRow(name) << language << amount << QString::fromUtf8(text);
        };
        // Zero has a word only in Hungarian, and in lower case; the English and German rows for 0
        // expect an empty text.
        row("hu 0", 0, 0, "nulla");
        row("hu 7", 0, 7, "Hét");
        row("hu 11", 0, 11, "Tizenegy");
        row("hu 20", 0, 20, "Húsz");
        row("hu 21", 0, 21, "Huszonegy");
        row("hu 25", 0, 25, "Huszonöt");
        row("hu 29", 0, 29, "Huszonkilenc");
        row("hu 1022", 0, 1022, "Egyezer-huszonkettő");
        row("hu 30", 0, 30, "Harminc");
        row("hu 105", 0, 105, "Egyszázöt");
        row("hu 200", 0, 200, "Kettőszáz");
        row("hu 999", 0, 999, "Kilencszázkilencvenkilenc");
        row("hu 1000", 0, 1000, "Egyezer");
        // The hyphen stands between groups, so it appears only when something follows the
        // thousands: 1000 has none.
        row("hu 1001", 0, 1001, "Egyezer-egy");
        row("hu 2001", 0, 2001, "Kettőezer-egy");
        row("hu 12345", 0, 12345, "Tizenkettőezer-háromszáznegyvenöt");
        row("hu 100000", 0, 100000, "Egyszázezer");
        row("hu 1000000", 0, 1000000, "Egymillió");
        row("hu 1002003", 0, 1002003, "Egymillió-kettőezer-három");
        // An empty group is left out altogether: 1 000 010 goes from the millions straight to the
        // tens.
        row("hu 1000010", 0, 1000010, "Egymillió-tíz");
        row("hu cents", 0, 1234567.89, "Egymillió-kettőszázharmincnégyezer-ötszázhatvanhét/89");
        // The milliard is set off by blanks instead of a hyphen, and its blank stays even when
        // nothing follows.
        row("hu billion", 0, 1000000000, "Egy milliárd ");
        row("hu billion and five", 0, 1000000005, "Egy milliárd öt");
        row("hu billion and thousands", 0, 2000003000, "Kettő milliárd háromezer");
        // Hungarian drops the sign and writes the absolute value, whereas a negative English
        // amount gives an empty text.
        row("hu negative", 0, -1500, "Egyezer-ötszáz");
        // Without a whole part only the slash and the two digits remain, with no word for zero.
        row("hu below one", 0, 0.5, "/50");
        // The fraction always takes two digits, so 5 hundredths are "/05" and cannot be read as
        // 50.
        row("hu 10.05", 0, 10.05, "Tíz/05");
        row("hu 10.00", 0, 10.00, "Tíz");
        row("en 1234.5", 1, 1234.5, "One Thousand Two Hundred Thirty-Four/50");
        row("en 18", 1, 18, "Eightteen");
        row("en 70", 1, 70, "Seventy");
        row("en 65", 1, 65, "Sixty-Five");
        row("en 99", 1, 99, "Ninety-Nine");
        row("en 80", 1, 80, "Eighty");
        row("en 100", 1, 100, "One Hundred");
        row("en 1000000", 1, 1000000, "One Million");
        row("en 2000000021", 1, 2000000021, "Two Billion Twenty-One");
        // This and the next row guard the width of the whole part: in 32 bits, 5 000 000 000 would
        // wrap to 705 032 704.
        row("en beyond 2^31", 1, 3000000000.5, "Three Billion/50");
        row("de beyond 2^32", 2, 5000000000, "fünf billion");
        row("en 0", 1, 0, "");
        row("en negative", 1, -12.5, "");
        row("en 10.05", 1, 10.05, "Ten/05");
        row("de 21", 2, 21, "einundzwanzig");
        row("de 1234", 2, 1234, "ein tausend zwei hundert vierunddreissig");
        row("de 60", 2, 60, "sechszig");
        row("de 16", 2, 16, "sechszehn");
        row("de 100", 2, 100, "ein hundert");
        row("de 0", 2, 0, "");
        row("de cents only", 2, 0.25, "/25");
        // A language number without words of its own falls back to Hungarian.
        row("other language is Hungarian", 7, 5, "Öt");
    }
    void words() {
        QFETCH(int, language);
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(AmountToWords(language, amount), expected);
    }

    // Values the words cannot hold are refused with a sentence, never written as another number.
    void refusesWhatItCannotWrite_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("hu nan") << 0 << std::nan("")
                                << QString::fromUtf8("Az összeg (nan) nem írható ki betűkkel.");
        QTest::newRow("hu inf") << 0 << HUGE_VAL
                                << QString::fromUtf8("Az összeg (inf) nem írható ki betűkkel.");
        QTest::newRow("hu minus inf")
            << 0 << -HUGE_VAL << QString::fromUtf8("Az összeg (-inf) nem írható ki betűkkel.");
        // 10^12 is the first whole amount refused. The sentence shows it in plain digits, not as
        // 1e+12, and is Hungarian for every language.
        QTest::newRow("hu 10^12") << 0 << 1e12
                                  << QString::fromUtf8("Az összeg (1000000000000) nem írható ki betűkkel.");
        QTest::newRow("en 10^12") << 1 << 1e12
                                  << QString::fromUtf8("Az összeg (1000000000000) nem írható ki betűkkel.");
        QTest::newRow("de nan") << 2 << std::nan("")
                                << QString::fromUtf8("Az összeg (nan) nem írható ki betűkkel.");
    }
    void refusesWhatItCannotWrite() {
        QFETCH(int, language);
        QFETCH(double, amount);
        QFETCH(QString, sentence);
        // Written as try and catch because the text of the exception is compared, not just its
        // type.
        try {
            AmountToWords(language, amount);
            QFAIL("no refusal");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.messageText().text(), sentence);
        }
        // The largest whole amount below the limit is still written; 24 characters are enough to
        // show that the leading group is right.
        QCOMPARE(AmountToWords(0, 999999999999.0).left(24), QString::fromUtf8("Kilencszázkilencvenkilen"));
    }

    void helpers() {
        // Padding only lengthens: 5 becomes "05", but 123 is not cut to two digits.
        QCOMPARE(PadIntWithZeros(5, 2), QStringLiteral("05"));
        QCOMPARE(PadIntWithZeros(123, 2), QStringLiteral("123"));
        QCOMPARE(ThreeDigitsToHungarianWords(QStringLiteral("40")), QString::fromUtf8("negyven"));
        // The helper does have a word for zero; the empty text for 0 belongs to AmountToWords.
        QCOMPARE(NumberToEnglishWords(0), QStringLiteral("Zero"));
        QCOMPARE(NumberToGermanWords(1000000), QStringLiteral("ein million"));
    }
};

CV_TEST_MAIN(TestAmountWords)
#include "test_amountwords.moc"
