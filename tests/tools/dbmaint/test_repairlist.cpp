// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/TestMain.h"
#include "tools/dbmaint/RepairList.h"

#include <QTemporaryDir>

using namespace cv::dbmaint;

namespace {

// Checks the repair list reader on bytes held in memory: an index section names the repairs, and a
// section per repair gives its fields. Parse returns the repairs together with a list of problems,
// so a faulty list can still yield repairs and the tests look at both. Later tests search the
// parsed repairs by program identifier and text, and map program names to routines. No database is
// needed; one test uses an empty temporary folder. The sample list mixes three line ends on
// purpose: carriage return with line feed, line feed alone, and a lone carriage return after
// "sqlKicsi=1".
const char* const kSmallList = "[Javitas]\r\n"
                               "Keszlet=1\r\n"
                               "SQLArres=1\n"
                               "sqlKicsi=1\r"
                               "Ketszer=1\n"
                               "Ketszer2=1\n"
                               "\n"
                               "[Keszlet]\n"
                               "Programazonosito1=Tarvix32\n"
                               "Programazonosito2=Grivo32\n"
                               "Megnevezes=Raktárkészlet újraszámítása\n"
                               "Program=RakkeszUjraszamitas\n"
                               "PBar=van\n"
                               "[SQLArres]\n"
                               "Programazonosito1=tarvix32\n"
                               "Megnevezes=Árrés script\n"
                               "Program=KimenoUpdate\n"
                               "Idegen kulcs=semmi\n"
                               "[sqlKicsi]\n"
                               "Programazonosito1=Quenta32\n"
                               "Megnevezes=Kisbetűs\n"
                               "Program=Valami=egyenlo\n"
                               "PBar=NINCS\n"
                               "[Ketszer]\n"
                               "Programazonosito1=Tarvix32\n"
                               "Megnevezes=Azonos szöveg\n"
                               "Program=Elso\n"
                               "[Ketszer2]\n"
                               "Programazonosito1=Harlo32\n"
                               "Programazonosito3=Tarvix32\n"
                               "Megnevezes=azonos SZÖVEG\n"
                               "Program=Masodik\n";

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name. Because a Q_OBJECT class stands in a .cpp file here, the .moc include at the
// end is needed to compile its meta-object code.
class TestRepairList : public QObject {
    Q_OBJECT
private slots:
    void readsRepairsInIndexOrderWithTheirFields() {
        const RepairListFile list = RepairList::Parse(kSmallList);
        // The unknown key "Idegen kulcs" in [SQLArres] must not be reported as a problem.
        QVERIFY2(list.problems.isEmpty(), qPrintable(list.problems.join('\n')));
        // Five names stand in the index. If the lone carriage return did not end its line,
        // "Ketszer=1" would run into the line of sqlKicsi and the count would fall short.
        QCOMPARE(list.patches.size(), 5);
        const TPatch& stock = list.patches[0];
        QCOMPARE(stock.text, QStringLiteral("Raktárkészlet újraszámítása"));
        QCOMPARE(stock.program, QStringLiteral("RakkeszUjraszamitas"));
        // "PBar=van" switches progress on; "PBar=NINCS" in [sqlKicsi] leaves it off.
        QVERIFY(stock.progress);
        QVERIFY(!stock.script);
        QCOMPARE(stock.programIds[1], QStringLiteral("Grivo32"));
        // Identifiers 3 and 4 left out take the first.
        QCOMPARE(stock.programIds[2], QStringLiteral("Tarvix32"));
        QCOMPARE(stock.programIds[3], QStringLiteral("Tarvix32"));
        // Exactly "SQL" makes a script; "sql" does not.
        QVERIFY(list.patches[1].script);
        // The two sections differ in the letter case of their prefix: SQLArres is a script,
        // sqlKicsi is not.
        QVERIFY(!list.patches[2].script);
        // The value is everything after the first "=".
        QCOMPARE(list.patches[2].program, QStringLiteral("Valami=egyenlo"));
        QVERIFY(!list.patches[2].progress);
    }

    void offersRepairsByProgramIdentifierAndFindsTheLastOfATextAgain() {
        const RepairListFile list = RepairList::Parse(kSmallList);
        // Identifiers match in any letter case, and in any position: Ketszer2 is offered because
        // its third identifier is Tarvix32. Two texts that differ only in letter case are both
        // kept, in index order.
        QCOMPARE(RepairList::PatchFeltolt(list.patches, QStringLiteral("TARVIX32")),
                 QStringList({QStringLiteral("Raktárkészlet újraszámítása"), QStringLiteral("Árrés script"),
                              QStringLiteral("Azonos szöveg"), QStringLiteral("azonos SZÖVEG")}));
        // Grivo32 is found through the second identifier of the first repair.
        QCOMPARE(RepairList::PatchFeltolt(list.patches, QStringLiteral("Grivo32")),
                 QStringList({QStringLiteral("Raktárkészlet újraszámítása")}));
        QVERIFY(RepairList::IsProgramInRepairList(list.patches, QStringLiteral("harlo32")));
        QVERIFY(!RepairList::IsProgramInRepairList(list.patches, QStringLiteral("Drk32")));
        // An empty identifier must match nothing.
        QVERIFY(!RepairList::IsProgramInRepairList(list.patches, QString()));
        // The text is compared without regard to case, accented letters included, so both Ketszer
        // and Ketszer2 fit, and the later one in the index wins.
        const TPatch* chosen =
            RepairList::FindRepair(list.patches, QStringLiteral("Azonos szöveg"), QStringLiteral("Tarvix32"));
        // A null pointer means no match, so it is ruled out before the program is read.
        QVERIFY(chosen);
        QCOMPARE(chosen->program, QStringLiteral("Masodik"));
        // The text exists, but only for Quenta32. Text and identifier must both fit.
        QVERIFY(
            !RepairList::FindRepair(list.patches, QStringLiteral("Kisbetűs"), QStringLiteral("Tarvix32")));
    }

    // The columns are the raw list, the number of repairs expected in spite of the fault, and a
    // part of the problem text.
    void faultyListsTellWhatIsWrong_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("repairs");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty file") << QByteArray() << 0 << "üres vagy nem tartalmaz [Javitas] szakaszt";
        // A repair section alone gives no repair, because repairs are reached only through the
        // index.
        QTest::newRow("no index section") << QByteArray("[Keszlet]\nProgram=RakkeszUjraszamitas\n") << 0
                                          << "üres vagy nem tartalmaz [Javitas] szakaszt";
        QTest::newRow("line without equals sign")
            << QByteArray(
                   "[Javitas]\nA=1\n[A]\nProgramazonosito1=Tarvix32\nMegnevezes=A\nProgram=X\nezt elírták\n")
            << 1 << "7. sora nem kulcs=érték alakú: ezt elírták";
        // The index names A and B. A still gives its repair, while B only gives a problem.
        QTest::newRow("missing section")
            << QByteArray("[Javitas]\nA=1\nB=1\n[A]\nProgram=X\n") << 1 << "hiányzik a(z) [B] szakasz";
        // A repair with nothing to run stays in the list, so the count is 1 and the problem names
        // it by its text.
        QTest::newRow("program naming nothing")
            << QByteArray("[Javitas]\nA=1\n[A]\nProgramazonosito1=Tarvix32\nMegnevezes=Üres\nProgram=\n") << 1
            << "A(z) \"Üres\" javításhoz nincs megadva, mit futtasson (Program=).";
    }
    void faultyListsTellWhatIsWrong() {
        QFETCH(QByteArray, ini);
        QFETCH(int, repairs);
        QFETCH(QString, problem);
        const RepairListFile list = RepairList::Parse(ini);
        QCOMPARE(list.patches.size(), repairs);
        // Only a part is looked for in the joined problems, so further problems of the same list
        // do not fail the row.
        QVERIFY2(list.problems.join('\n').contains(problem), qPrintable(list.problems.join('\n')));
    }

    void aMissingFileIsNamedInItsProblem() {
        QTemporaryDir dir;
        // IniBeolvas takes the folder and looks for repair.ini in it. The folder is new and empty,
        // so the one problem must name the file.
        const RepairListFile list = RepairList::IniBeolvas(dir.path());
        QVERIFY(list.patches.isEmpty());
        QCOMPARE(list.problems.size(), 1);
        QVERIFY(list.problems[0].startsWith(QStringLiteral("A javítások listája (")));
        QVERIFY(list.problems[0].contains(QStringLiteral("repair.ini) nem található.")));
    }

    void dispatchTellsRoutinesByExactAndContainedNames_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("routine");
        // The program name also serves as the name of the row. The routine is stored as an int, so
        // the enum needs no registration with Qt's type system.
        const auto row = [](const char* program, Routine routine) {
            QTest::newRow(program) << QString::fromUtf8(program) << int(routine);
        };
        row("RakkeszUjraszamitas", Routine::StockRecount);
        // One character more than the known name must not start the stock recount, so that name is
        // matched whole.
        row("RakkeszUjraszamitas2", Routine::Missing);
        row("GyariszamosRakkeszUjraszamitas", Routine::SerialStockRecount);
        row("MegrendelesModulRakkeszUjraszamitas", Routine::OrderStockRecount);
        row("ArresUjraSzamitas\"FIFO\"", Routine::MarginRecount);
        // This name is recognised inside a longer one, with text before and after it.
        row("XSzallevfeladasY", Routine::DeliveryNoteExport);
        row("Szallevfogadas", Routine::DeliveryNoteImport);
        row("NyitoBevetJavitas", Routine::OpeningStock);
        row("SzallitoSzamlaStornoRakkeszJavitas", Routine::StornoReversalRepair);
        row("SzallitoRecepturaPotlas", Routine::ComponentRowRebuild);
        row("BizonylatKapcsolatFeltolt", Routine::DocumentLinkRebuild);
        row("Karbantartas", Routine::Vacuum);
        row("Ujraindexeles", Routine::Reindex);
        row("IntegritasEllenorzes", Routine::IntegrityCheck);
        // Dispatch minds letter case, unlike the search by program identifier.
        row("rakkeszujraszamitas", Routine::Missing);
        row("", Routine::Missing);
    }
    void dispatchTellsRoutinesByExactAndContainedNames() {
        QFETCH(QString, program);
        QFETCH(int, routine);
        QCOMPARE(int(DispatchRoutine(program)), routine);
    }

    void marginMethodIsTheQuotedName() {
        // The method is what stands between the quotation marks; a name without them gives an
        // empty text.
        QCOMPARE(MarginMethodOf(QStringLiteral("ArresUjraSzamitas\"FIFO\"")), QStringLiteral("FIFO"));
        QCOMPARE(MarginMethodOf(QStringLiteral("ArresUjraSzamitas")), QString());
    }
};

CV_TEST_MAIN(TestRepairList)
#include "test_repairlist.moc"
