// SPDX-License-Identifier: LicenseRef-Corvantis
// The one date and number notation of each program language, whatever locale the process started
// with: the texts of dates, moments and amounts, a date edit as it shows its date, and the lines of a
// stored text with each kind of line end.
#include "common/Amounts.h"
#include "common/DisplayFormat.h"
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/TextLines.h"
#include "support/TestMain.h"

#include <QDateEdit>
#include <QLineEdit>

using namespace cv;

class TestLanguageFormats : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetCurrentLanguage(QStringLiteral("LAN1")); }

    void onePerLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("amount");
        QTest::newRow("Hungarian") << "LAN1"
                                   << "2026.12.28."
                                   << "2026.12.28. 14:05"
                                   << "10\u00A0000,50";
        QTest::newRow("English") << "LAN2"
                                 << "28/12/2026"
                                 << "28/12/2026 14:05"
                                 << "10,000.50";
        QTest::newRow("German") << "LAN3"
                                << "28.12.2026"
                                << "28.12.2026 14:05"
                                << "10.000,50";
        QTest::newRow("a further language") << "LAN5"
                                            << "2026.12.28."
                                            << "2026.12.28. 14:05"
                                            << "10\u00A0000,50";
    }
    void onePerLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, date);
        QFETCH(QString, moment);
        QFETCH(QString, amount);
        // The process's locale is the workstation's until the language is set.
        QLocale::setDefault(QLocale::c());
        SetCurrentLanguage(language);
        const QDate day(2026, 12, 28);
        QCOMPARE(DateText(day), date);
        QCOMPARE(DateTimeText(QDateTime(day, QTime(14, 5))), moment);
        // A moment at midnight is shown as its day, as the date columns stored as timestamps are.
        QCOMPARE(DateTimeText(QDateTime(day, QTime(0, 0))), date);
        QCOMPARE(DateText(QDate()), QString());
        // The display formats of fields write the same, with the seconds where asked.
        QCOMPARE(FormatDateTime(DateDisplayFormat(true, true), QDateTime(day, QTime(14, 5, 9))),
                 moment + QStringLiteral(":09"));
        QCOMPARE(FormatDateTime(DateDisplayFormat(), QDateTime(day, QTime(14, 5))), date);
        QCOMPARE(NumberText(10000.5, 2), amount);
        QCOMPARE(FormatAmount(2, 10000.5), amount);
        QDateEdit edit;
        SetDateEditFormat(&edit);
        edit.setDate(day);
        QCOMPARE(edit.findChild<QLineEdit*>()->text(), date);
    }

    void storedLineEnds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << "Minta Kft.\r\n1111 Budapest" << QStringList{"Minta Kft.", "1111 Budapest"};
        QTest::newRow("LF") << "Minta Kft.\n1111 Budapest" << QStringList{"Minta Kft.", "1111 Budapest"};
        QTest::newRow("CR") << "Minta Kft.\r1111 Budapest" << QStringList{"Minta Kft.", "1111 Budapest"};
        QTest::newRow("an empty line") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("LF then CR") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("one line") << "Minta Kft." << QStringList{"Minta Kft."};
    }
    void storedLineEnds() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLines(text), lines);
        QCOMPARE(NormalizeLineEnds(text, QStringLiteral("\r\n")), lines.join(QStringLiteral("\r\n")));
    }
};

CV_TEST_MAIN(TestLanguageFormats)
#include "test_languageformats.moc"
