// SPDX-License-Identifier: LicenseRef-Corvantis
// Amounts in words for the payment forms, whole and broken into lines, and the definition file as
// the module reads it: the forms offered per document kind, a file in code page 1250, names without
// regard to case, lists without their last ";", the landscape variant.
#include "FormprintFixture.h"
#include "modules/formprint/FormDefinition.h"
#include "modules/formprint/MarkedWords.h"
#include "modules/formprint/TNyomtatvanyClass.h"
#include "platform/Cp1250.h"
#include "platform/Errors.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::test;
using namespace formprint;

// Pairs most checks with a table: Qt Test calls a slot's `_data` twin first and then runs the slot
// once per row, fetching the columns by name, so a column's name and type must agree in both
// places. The amount tests call AmountToMarkedWords and compare the whole text, trailing spaces
// and hyphens included. The definition tests write a small ini file into a temporary directory and
// read it back through FormNames or FormDefinition::Load. No state is shared between the slots, so
// they can run in any order.
class TestFormprintWords : public QObject {
    Q_OBJECT

private slots:
    void wholeAmount_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << 0.0 << "Nulla";
        QTest::newRow("five keeps its accented first letter") << 5.0 << "öt";
        QTest::newRow("fifteen") << 15.0 << "Tizenöt";
        QTest::newRow("twenty") << 20.0 << "Húsz";
        QTest::newRow("ninety") << 90.0 << "Kilencven";
        QTest::newRow("a hundred") << 100.0 << "Egyszáz";
        QTest::newRow("105") << 105.0 << "Egyszázöt";
        QTest::newRow("234") << 234.0 << "Kettőszázharmincnégy";
        QTest::newRow("a thousand") << 1000.0 << "Egyezer";
        // The thousands group is zero here and leaves no text or hyphen of its own: 1 | 000 | 001
        // gives "Egymillió" and "egy" with a single hyphen between them.
        QTest::newRow("a million and one") << 1000001.0 << "Egymillió-egy";
        // Each group of three digits is written by itself and joined with a hyphen: 1 gives
        // "Egymillió", 234 gives "kettőszázharmincnégyezer", 567 gives "ötszázhatvanhét". Only the
        // first letter of the whole text is a capital.
        QTest::newRow("1 234 567") << 1234567.0 << "Egymillió-kettőszázharmincnégyezer-ötszázhatvanhét";
        QTest::newRow("two billion ends in a space") << 2e9 << "Kettő milliárd ";
        QTest::newRow("negative: the absolute value") << -300.0 << "Háromszáz";
        // Cents follow a slash as a plain number without a leading zero: 12.05 ends in "/5", while
        // the fifty cents of the next row end in "/50".
        QTest::newRow("cents") << 12.05 << "Tizenkettő/5";
        QTest::newRow("cents alone") << 0.5 << "/50";
        // 12.999 becomes 13.00 before it is split, so the carry reaches the whole part and no
        // slash is written.
        QTest::newRow("rounded to cents first") << 12.999 << "Tizenhárom";
    }
    void wholeAmount() {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountToMarkedWords(0, 0, amount), words);
    }

    void brokenLines_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("line");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // The closing hyphen counts in the width: "Egymillió-kettő-" is exactly 16 characters
        // long. The break falls between the parts of the number word, and "száz" goes on to the
        // next line.
        QTest::newRow("first line split in a word") << 16 << 0 << 1234567.0 << "Egymillió-kettő-";
        QTest::newRow("second line") << 16 << 1 << 1234567.0 << "százharmincnégy-";
        // "ezer-ötszáz" takes 11 characters, and "hatvan" would bring it to 17, so the line ends
        // early with its hyphen at 12.
        QTest::newRow("third line") << 16 << 2 << 1234567.0 << "ezer-ötszáz-";
        QTest::newRow("a line past the text is empty") << 16 << 5 << 1234567.0 << "";
        QTest::newRow("a line past cents is empty") << 40 << 1 << 12.05 << "";
        // The whole text is 50 characters long, so it fits in 60 and gets no hyphen at the end.
        QTest::newRow("wide enough: one line")
            << 60 << 0 << 1234567.0 << "Egymillió-kettőszázharmincnégyezer-ötszázhatvanhét";
        QTest::newRow("negative line index") << 16 << -1 << 100.0 << "";
        // 8 is "Nyolc", five characters with no place to break, so a width of 3 cuts it without a
        // hyphen.
        QTest::newRow("narrower than a word: its first characters") << 3 << 0 << 8.0 << "Nyo";
        QTest::newRow("narrower than a word: again on the next line") << 2 << 1 << 8.0 << "Ny";
    }
    void brokenLines() {
        QFETCH(int, width);
        QFETCH(int, line);
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(AmountToMarkedWords(width, line, amount), text);
    }

    void amountTooLargeIsRefused() {
        try {
            // Reaching the next statement means that nothing was thrown, and QFAIL then ends the
            // test. Only ECorvantis is caught below; another exception type would not pass for the
            // refusal.
            AmountToMarkedWords(0, 0, 1e12);
            QFAIL("an amount of a trillion was written");
        } catch (const ECorvantis& e) {
            QCOMPARE(
                e.message(),
                QStringLiteral("A(z) 1000000000000.00 összeg túl nagy ahhoz, hogy betűvel kiírható legyen."));
        }
    }

    void formsPerDocumentKind_data() {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<bool>("orders");
        QTest::addColumn<QStringList>("names");
        // The lists are compared with their order, so the names must come in the order the
        // definition gives them. "Ajánlott küldemény" is offered for both outgoing and incoming
        // documents.
        QTest::newRow("outgoing") << false << true << false
                                  << QStringList{"Átutalási megbízás", "Ajánlott küldemény", "Boríték 22×11"};
        QTest::newRow("incoming") << true << false << false << QStringList{"Ajánlott küldemény"};
        QTest::newRow("orders") << false << false << true << QStringList{"Megrendelőlap"};
        QTest::newRow("none asked") << false << false << false << QStringList{};
    }
    void formsPerDocumentKind() {
        QFETCH(bool, incoming);
        QFETCH(bool, outgoing);
        QFETCH(bool, orders);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("nyomtatvany.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Code page 1250 bytes: the accented key names and texts must survive.
        f.write(EncodeCp1250(SampleDefinition()));
        // FormNames opens the file by its name, so the buffered bytes must be on disk before the
        // call.
        f.close();
        // Guards the test itself: if the sample held only ASCII text, its bytes would be valid
        // UTF-8 and the code page would no longer be exercised.
        QVERIFY(!IsValidUtf8(EncodeCp1250(SampleDefinition())));
        QStringList got, ids;
        FormNames(f.fileName(), got, ids, incoming, outgoing, orders);
        QCOMPARE(got, names);
        // The two lists run in parallel, one id for each name.
        QCOMPARE(ids.size(), got.size());
    }

    void missingFileOffersNoForm() {
        QTemporaryDir dir;
        // Both lists start with an entry, so the test shows that the call empties them and does
        // not merely add nothing.
        QStringList names{QStringLiteral("x")}, ids{QStringLiteral("y")};
        FormNames(dir.filePath(QStringLiteral("nyomtatvany.ini")), names, ids, true, true, true);
        QVERIFY(names.isEmpty());
        QVERIFY(ids.isEmpty());
    }

    void definitionReading() {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("nyomtatvany.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The sections and keys are spelled in other letter cases than the calls below use, and
        // the lists "A;B" and "X;Y" end without a ";". This file is written as UTF-8.
        f.write(QStringLiteral(
                    "[index]\r\nNYOMTATVÁNYOK=A;B\r\n[a]\r\nmezők=X;Y\r\n[AFEKVO]\r\n[FEKVOB]\r\n[B]\r\n"
                    "[A.X]\r\nX=12,5\r\nY=\r\nW=abc\r\nS=0x10\r\n")
                    .toUtf8());
        f.close();
        const FormDefinition d = FormDefinition::Load(f.fileName());
        QCOMPARE(d.Forms(), (QStringList{"A", "B"}));
        QCOMPARE(d.Fields(QStringLiteral("A")), (QStringList{"X", "Y"}));
        // The variant's section may carry FEKVO after the form's name, as for A, or before it, as
        // for B.
        QCOMPARE(d.LandscapeVariant(QStringLiteral("A")), QStringLiteral("AFEKVO"));
        QCOMPARE(d.LandscapeVariant(QStringLiteral("B")), QStringLiteral("FEKVOB"));
        // A decimal comma is read as well as a point, so "12,5" gives 12.5. The last argument is
        // the default.
        QCOMPARE(d.Measure(QStringLiteral("A.X"), QStringLiteral("X"), 10), 12.5);
        // A key that is present but empty counts as 0; the default 10 is not used. Text that is no
        // number (W) and a missing key (H) do give the default.
        QCOMPARE(d.Measure(QStringLiteral("A.X"), QStringLiteral("Y"), 10), 0.0);
        QCOMPARE(d.Measure(QStringLiteral("A.X"), QStringLiteral("W"), 50), 50.0);
        QCOMPARE(d.Measure(QStringLiteral("A.X"), QStringLiteral("H"), 6), 6.0);
        // Whole numbers may be hexadecimal: 0x10 is 16.
        QCOMPARE(d.Whole(QStringLiteral("A.X"), QStringLiteral("S"), 6), 16);
    }
};

CV_TEST_MAIN(TestFormprintWords)
#include "test_formprint_words.moc"
