// SPDX-License-Identifier: LicenseRef-Corvantis
// The one reading of typed numbers: what each locale takes, what it refuses, and the refusal at the
// field as the user reads it.
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/NumberEntry.h"
#include "common/TypedNumberSpinBox.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

using namespace cv;
using namespace cv::test;

// Checks how typed text becomes a number, first through the plain reading function with an
// explicit locale, then through helpers that follow the program's language or the default locale,
// and last through real widgets. A slot ending in _data fills the table that the slot of the same
// name fetches row by row. The widget tests script the expected warnings first, then type or set
// text, and afterwards look at the text, value and focus. The default locale and the current
// language are process-wide, so a test that depends on one sets it itself and does not rely on run
// order.
class TestNumberEntry : public QObject {
    Q_OBJECT
private slots:
    void reading_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("value");
        const int number = int(TypedNumber::State::Number);
        const int empty = int(TypedNumber::State::Empty);
        const int bad = int(TypedNumber::State::NotANumber);
        const int large = int(TypedNumber::State::TooLarge);
        // Text passes as UTF-8 because some rows hold a no-break space or a true minus sign.
        // Refused and empty rows carry 0, so a reading without a number must also leave its value
        // at 0.
        auto row = [](const char* name, const char* locale, const char* text, int state, double value) {
            QTest::newRow(name) << QString::fromLatin1(locale) << QString::fromUtf8(text) << state << value;
        };
        row("hu comma", "hu_HU", "1,5", number, 1.5);
        row("hu point", "hu_HU", "1.5", number, 1.5);
        row("hu grouped by blanks", "hu_HU", "1 234 567,25", number, 1234567.25);
        row("hu grouped by no-break spaces", "hu_HU", "12\u00a0345", number, 12345);
        row("hu leading decimals", "hu_HU", ",5", number, 0.5);
        row("hu trailing separator", "hu_HU", "5,", number, 5);
        row("hu negative", "hu_HU", "-12,5", number, -12.5);
        row("hu minus sign", "hu_HU", "\u221212", number, -12);
        row("hu plus", "hu_HU", "+3", number, 3);
        row("blanks around", "hu_HU", "  42  ", number, 42);
        row("minus zero is zero", "hu_HU", "-0", number, 0);
        row("empty", "hu_HU", "", empty, 0);
        row("blank", "hu_HU", "   ", empty, 0);
        row("letter before digits", "hu_HU", "x3", bad, 0);
        row("letter after digits", "hu_HU", "3x", bad, 0);
        // Common string to double conversions accept nan, inf and exponents. Here they count as no
        // number, and 1e308 is refused for its form, not as too large.
        row("nan", "hu_HU", "NaN", bad, 0);
        row("nan lower case", "hu_HU", "nan", bad, 0);
        row("inf", "hu_HU", "inf", bad, 0);
        row("minus inf", "hu_HU", "-inf", bad, 0);
        row("infinity", "hu_HU", "Infinity", bad, 0);
        row("exponent", "hu_HU", "1e308", bad, 0);
        row("exponent with sign", "hu_HU", "1E-5", bad, 0);
        row("hex", "hu_HU", "0x10", bad, 0);
        row("two separators", "hu_HU", "1,2,3", bad, 0);
        row("sign only", "hu_HU", "-", bad, 0);
        row("separator only", "hu_HU", ",", bad, 0);
        row("two signs", "hu_HU", "--5", bad, 0);
        // After the first group each group needs exactly three digits: 1 234 567 passes, while 12
        // 34 ends in a group of two.
        row("bad group", "hu_HU", "12 34", bad, 0);
        row("group before decimals", "hu_HU", "1 ,5", bad, 0);
        row("percent sign", "hu_HU", "10%", bad, 0);
        // The limit lies between 999999999999999, still accepted, and 1000000000000000. Whole
        // numbers in that range are exact in a double.
        row("beyond what is stored", "hu_HU", "1000000000000000", large, 0);
        row("three hundred digits", "hu_HU",
            "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "0000000000"
            "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "0000000000"
            "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "000000000",
            large, 0);
        row("just below what is stored", "hu_HU", "999999999999999", number, 999999999999999.0);
        row("de comma", "de_DE", "1,5", number, 1.5);
        row("de grouped by points", "de_DE", "1.234,5", number, 1234.5);
        // The point groups digits in German, so 1.5 has a group of one digit. It is refused rather
        // than guessed as 1.5 or 15; the English row with 1,5 mirrors this.
        row("de point between two digits is a bad group", "de_DE", "1.5", bad, 0);
        row("en point", "en_US", "1.5", number, 1.5);
        row("en grouped by commas", "en_US", "1,234.5", number, 1234.5);
        row("en comma between two digits is a bad group", "en_US", "1,5", bad, 0);
        row("C locale takes a comma as decimals", "C", "12,5", number, 12.5);
        row("C locale takes a point as decimals", "C", "12.5", number, 12.5);
        row("C locale groups with blanks only", "C", "1 234,5", number, 1234.5);
    }
    void reading() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(double, value);
        const TypedNumber n = ReadTypedNumber(text, QLocale(locale));
        QCOMPARE(int(n.state), state);
        QCOMPARE(n.value, value);
        // QCOMPARE treats -0.0 and 0.0 as equal, so the sign bit is tested apart. Only a negative
        // zero fails here; -12.5 passes because it is not 0.
        QVERIFY(!std::signbit(n.value) || n.value != 0);
    }

    // While a Hungarian document's print preview is open the process writes numbers as Hungarian
    // does; what the user of the English program types is still read in English.
    void typedNumbersFollowTheProgramDuringADocumentsPrint() {
        SetCurrentLanguage(QStringLiteral("LAN2"));
        // The guard restores the language even when a failed check returns early. Locals are
        // destroyed in reverse order, so the document notation ends before the language is set
        // back.
        const auto back = qScopeGuard([] { SetCurrentLanguage(QStringLiteral("LAN1")); });
        const DocumentLanguageNotation hungarianPrint(QStringLiteral("LAN1"));
        double value = 0;
        QVERIFY(ParseTypedNumber(QStringLiteral("12.5"), value));
        QCOMPARE(value, 12.5);
        // This is the telling case: 12.5 reads the same in Hungarian, but 1,250.75 has two decimal
        // separators there and would be refused.
        QVERIFY(ParseTypedNumber(QStringLiteral("1,250.75"), value));
        QCOMPARE(value, 1250.75);
        QCOMPARE(NumberText(12.5, 2), QStringLiteral("12.50"));
    }

    // A refused text stays in the field, the field keeps the focus, and the user reads why.
    void refusalAtTheField() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(&window);
        auto* other = new QPushButton(QStringLiteral("OK"), &window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QString::fromUtf8("Érvénytelen számot (x3) írt be."));
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QString::fromUtf8("Túl nagy számot adott meg!"));
        edit->setFocus();
        edit->setText(QStringLiteral("x3"));
        // A value no text here stands for, so a refused reading that wrote to it would show.
        double value = 7;
        QVERIFY(!TakeTypedNumber(edit, value));
        QCOMPARE(value, 7.0);
        QCOMPARE(edit->text(), QStringLiteral("x3"));
        QVERIFY(edit->hasFocus());
        // Well formed but beyond the 15-digit limit, so it draws the second scripted warning, not
        // the first.
        edit->setText(QStringLiteral("99999999999999999999"));
        QVERIFY(!TakeTypedNumber(edit, value));
        edit->setText(QStringLiteral("12,5"));
        QVERIFY(TakeTypedNumber(edit, value));
        QCOMPARE(value, 12.5);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A count or serial number typed into its field is read in the program's notation; what is no
    // whole number leaves the field's designed value.
    void aTypedWholeNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("blanks around") << " 3 " << 3;
        QTest::newRow("grouped") << "1 250" << 1250;
        QTest::newRow("a fraction") << "2,5" << 7;
        QTest::newRow("empty") << "" << 7;
        QTest::newRow("no number") << "x3" << 7;
        // Within what a typed number may hold but beyond a 32-bit int. The fallback 7 is returned,
        // not the nearest int; a count box, by contrast, goes to its bound.
        QTest::newRow("beyond a whole number") << "99999999999" << 7;
    }
    void aTypedWholeNumber() {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        QCOMPARE(TypedWholeNumber(typed, 7), value);
    }

    // A box of counts takes a whole number typed with its group blank, a number beyond its range as
    // the nearest bound, and refuses a fraction when it is left: the text stays and the user reads why.
    void aCountBoxTakesWholeNumbersOnly_data() {
        QTest::addColumn<QString>("typed");
        // Compared only when the sentence is empty, that is, when the text is accepted. Rows with
        // a sentence are checked by the remaining text and the focus instead.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("enter"); // left by Enter instead of the focus going elsewhere
        const QString notANumber = QString::fromUtf8("Érvénytelen számot (x3) írt be.");
        QTest::newRow("grouped") << "1 250" << 1250 << QString() << false;
        QTest::newRow("fraction") << "2,5" << 7 << QString::fromUtf8("A(z) \"2,5\" érték nem egész szám.")
                                  << false;
        QTest::newRow("no number") << "x3" << 7 << notANumber << false;
        // Beyond the range, however many digits: the nearest bound.
        QTest::newRow("above what a count holds") << "99 999 999 999" << 99999 << QString() << false;
        // Both this and the row above exceed an int as well, so the bound must be applied before
        // the number is narrowed to one.
        QTest::newRow("below what a count holds") << "-99 999 999 999" << 0 << QString() << false;
        QTest::newRow("grouped, Enter") << "1 250" << 1250 << QString() << true;
        QTest::newRow("no number, Enter") << "x3" << 7 << notANumber << true;
        QTest::newRow("above, Enter") << "150 000" << 99999 << QString() << true;
    }
    void aCountBoxTakesWholeNumbersOnly() {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, sentence);
        QFETCH(bool, enter);
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new TypedCountSpinBox(&window);
        box->setRange(0, 99999);
        box->setValue(7);
        auto* other = new QPushButton(QStringLiteral("OK"), &window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        // Waiting for exposure would not be enough: QApplication::focusWidget() is null until a
        // window of the program is active, and the keys below are sent to that widget.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ScriptedDialogs dialogs;
        if (!sentence.isEmpty())
            dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        box->setFocus();
        // Typing replaces the selected 7; without the selection the new digits would join it.
        box->selectAll();
        TypeText(QApplication::focusWidget(), typed);
        // Enter makes the box read its text while it keeps the focus; the other branch does so by
        // moving the focus to the button.
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            other->setFocus();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        if (sentence.isEmpty())
            QCOMPARE(box->value(), value);
        else {
            QCOMPARE(box->text(), typed);
            // In the rows without Enter the button was given the focus, so this proves the box
            // took it back after the warning.
            QVERIFY(box->hasFocus());
        }
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in a source file, not a
// header.
CV_TEST_MAIN(TestNumberEntry)
#include "test_numberentry.moc"
