// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/Registry.h"
#include "printing/schemes/PrinterSchemes.h"
#include "support/CupsTestQueue.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QProcess>

using namespace cv;

namespace {

// Passed as the program argument to every scheme call here; the registry paths below spell the
// same name out, so the two have to change together.
const QString kProgram = QStringLiteral("Szamlazo");
// One value per scheme: the value's name is the scheme name and its data is the key name, such as
// PrinterSéma1. Some tests write here directly to register names without going through
// StorePrinterScheme.
const QString kNames = QStringLiteral("Software\\Corvantis\\Szamlazo\\Beállítások\\PrinterSémaNevek");

// Returns the key the scheme went to, or an empty string when no key was free. A name in previous
// turns the call into a rename; fields not set here keep the defaults of TNyomtatoSema.
QString store(const QString& name, bool graphic = true, int paper = 0, const QString& previous = {}) {
    TNyomtatoSema s;
    s.Neve = name;
    s.Grafikus = graphic;
    s.Laptipus = paper;
    return StorePrinterScheme(kProgram, s, previous);
}

// Keeps the order of the entries, so one comparison checks both what is offered and in what
// sequence.
QStringList comboItems(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

} // namespace

class TestPrinterSchemes : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before each test function and each data row. Schemes are in the machine
    // hive and a user's choice per document in the user hive, so both go; a scheme left behind
    // would shift the key numbers expected below.
    void init() {
        Registry::removeKey(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Szamlazo"));
        Registry::removeKey(Hive::CurrentUser, QStringLiteral("Software\\Corvantis\\Szamlazo"));
    }

    void noChoiceGivesTheDefaultScheme() {
        // With no scheme and no choice stored the read still succeeds, and the result is
        // recognised as "none" by its empty name.
        const TNyomtatoSema s = ReadDocumentPrinterScheme(kProgram, SchemeKind::Szamla);
        QVERIFY(s.Neve.isEmpty());
        QVERIFY(s.Grafikus);
        QCOMPARE(s.Laptipus, 0);
        QCOMPARE(s.Minoseg, 0);
        QCOMPARE(s.Kodlap, 0);
        QCOMPARE(s.Kompatibilis, 0);
        QCOMPARE((QList<int>{s.FelsoMargo, s.AlsoMargo, s.BalMargo, s.JobbMargo}),
                 (QList<int>{10, 10, 10, 10}));
        // Width and height in millimetres of an upright A4 sheet.
        QCOMPARE(s.LapSzelesseg, 210);
        QCOMPARE(s.LapMagassag, 297);
        // The default-printer entry of the printer list, in Hungarian.
        QCOMPARE(s.PrinterName, QStringLiteral("Alapértelmezett"));
        QStringList names;
        ListPrinterSchemeNames(kProgram, names);
        QVERIFY(names.isEmpty());
        QComboBox combo;
        FillPrinterSchemeCombo(kProgram, &combo, SchemeKind::Szamla, TLapmeretOptions::All(), true);
        // No placeholder entry is added, so an empty scheme list leaves the box at index -1, Qt's
        // value for no current item.
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.currentIndex(), -1);
    }

    // Keys are numbered from 1 and the lowest free number is taken, so the numbers depend on the
    // order of the calls.
    void keysAreTakenAndGivenBack() {
        QCOMPARE(store(QStringLiteral("Alap")), QStringLiteral("PrinterSéma1"));
        QCOMPARE(store(QStringLiteral("Mátrix"), false, 2), QStringLiteral("PrinterSéma2"));
        QCOMPARE(store(QStringLiteral("Széles"), false, 3), QStringLiteral("PrinterSéma3"));
        // Names compare without regard to case, as the registry compares value names.
        QCOMPARE(ReadPrinterSchemeName(kProgram, QStringLiteral("MÁTRIX")), QStringLiteral("PrinterSéma2"));
        QVERIFY(PrinterSchemeNameExists(kProgram, QStringLiteral("alap")));
        QVERIFY(!PrinterSchemeNameExists(kProgram, QStringLiteral("Alapító")));
        QCOMPARE(PrinterSchemeKeyToName(kProgram, QStringLiteral("printersÉma3")), QStringLiteral("Széles"));
        // Reads by key, not by name; the values differ from the defaults (graphic, paper 0), which
        // shows that they came from the store.
        const TNyomtatoSema matrix = ReadPrinterScheme(kProgram, QStringLiteral("PrinterSéma2"));
        QCOMPARE(matrix.Neve, QStringLiteral("Mátrix"));
        QVERIFY(!matrix.Grafikus);
        QCOMPARE(matrix.Laptipus, 2);

        // Deleting goes by name, again without regard to case, and removes the scheme's own key,
        // not just the entry in the name list.
        DeletePrinterScheme(kProgram, QStringLiteral("mátrix"));
        QVERIFY(!Registry::keyExists(
            Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Szamlazo\\Beállítások\\PrinterSéma2")));
        // Keys 1 and 3 are in use, so the gap at 2 is filled before 4 is considered.
        QCOMPARE(NewPrinterSchemeKey(kProgram, QString()), QStringLiteral("PrinterSéma2"));
        // A key handed in comes back unchanged, even though no scheme holds number 9.
        QCOMPARE(NewPrinterSchemeKey(kProgram, QStringLiteral("PrinterSéma9")),
                 QStringLiteral("PrinterSéma9"));
        // A name whose key is gone is not listed.
        Registry::write(Hive::LocalMachine, kNames, QStringLiteral("Kulcs nélkül"), QString());
        TNyomtatoSemaTableArray table = ReadPrinterSchemeTable(kProgram);
        QStringList listed;
        for (const TNyomtatoSemaTable& row : table)
            listed << row.Neve + QLatin1Char('=') + row.Azonosito;
        // Sorted so that the check does not depend on the order in which the registry lists its
        // values.
        listed.sort();
        QCOMPARE(listed,
                 (QStringList{QStringLiteral("Alap=PrinterSéma1"), QStringLiteral("Széles=PrinterSéma3")}));
    }

    // The rename has to write over the old key: documents refer to a scheme by number, and a new
    // number would cut them off from it.
    void renamingKeepsKeyAndNumber() {
        store(QStringLiteral("Első"));
        store(QStringLiteral("Alap"));
        WriteDocumentPrinterScheme(kProgram, SchemeKind::Szallito, QStringLiteral("Alap"));
        // "Alap" was stored second and owns number 2. The new name and values go into that key
        // instead of PrinterSéma3, and the old name disappears.
        QCOMPARE(store(QStringLiteral("Irodai"), false, 2, QStringLiteral("Alap")),
                 QStringLiteral("PrinterSéma2"));
        QVERIFY(!PrinterSchemeNameExists(kProgram, QStringLiteral("Alap")));
        // The user's choice is a number, so it still points at the renamed scheme.
        const TNyomtatoSema chosen = ReadDocumentPrinterScheme(kProgram, SchemeKind::Szallito);
        QCOMPARE(chosen.Neve, QStringLiteral("Irodai"));
        QVERIFY(!chosen.Grafikus);
    }

    void choiceKeepsEveryDigit() {
        // Registers names alone, without creating the scheme keys. That is enough to go from name
        // to number and back, so the read below can still return "S23".
        for (int i = 1; i <= 23; ++i)
            Registry::write(Hive::LocalMachine, kNames, QStringLiteral("S%1").arg(i),
                            QStringLiteral("PrinterSéma%1").arg(i));
        WriteDocumentPrinterScheme(kProgram, SchemeKind::Arajanlat, QStringLiteral("s23"));
        // The choice is the bare number as text, 23 here. A two-digit number is used because code
        // taking a single digit of PrinterSéma23 would store 2 or 3.
        QCOMPARE(Registry::read(Hive::CurrentUser,
                                QStringLiteral("Software\\Corvantis\\Szamlazo\\Beállítások\\Nyomtatás"),
                                SchemeKind::Arajanlat),
                 std::optional<QString>(QStringLiteral("23")));
        QCOMPARE(ReadDocumentPrinterScheme(kProgram, SchemeKind::Arajanlat).Neve, QStringLiteral("S23"));
        // A name that is not registered is stored as no choice.
        WriteDocumentPrinterScheme(kProgram, SchemeKind::Karton, QStringLiteral("Nincs ilyen"));
        QCOMPARE(PrinterSchemeNumber(kProgram, QStringLiteral("Nincs ilyen")), 0);
        QVERIFY(ReadDocumentPrinterScheme(kProgram, SchemeKind::Karton).Neve.isEmpty());
    }

    void noMoreThan101Schemes() {
        // Uses up every number from 1 to MaxPrinterSchemes, so the next store finds no free one.
        for (int i = 1; i <= MaxPrinterSchemes; ++i)
            Registry::write(Hive::LocalMachine, kNames, QStringLiteral("S%1").arg(i),
                            QStringLiteral("PrinterSéma%1").arg(i));
        // A refused store gives back an empty key and must leave no entry in the name list either.
        QVERIFY(store(QStringLiteral("Egy több")).isEmpty());
        QVERIFY(!PrinterSchemeNameExists(kProgram, QStringLiteral("Egy több")));
        // Removing the name S7 frees its number although that scheme never had a key of its own; 7
        // is then the one free number, and the next store gets it.
        DeletePrinterScheme(kProgram, QStringLiteral("S7"));
        QCOMPARE(store(QStringLiteral("Egy több")), QStringLiteral("PrinterSéma7"));
    }

    void storedTextThatIsNoNumberReadsAsItsDefault() {
        // Stored properly first, then three of its values are overwritten, so the untouched paper
        // type shows that a bad value does not reset its neighbours.
        store(QStringLiteral("Kézi"), false, 5);
        const QString key = QStringLiteral("Software\\Corvantis\\Szamlazo\\Beállítások\\PrinterSéma1");
        // The word means ten, but it is not parsed: the 10 read back is the default margin.
        Registry::write(Hive::LocalMachine, key, QStringLiteral("AlsóMargó"), QStringLiteral("tíz"));
        Registry::write(Hive::LocalMachine, key, QStringLiteral("LapMagasság"), QString());
        Registry::write(Hive::LocalMachine, key, QStringLiteral("Grafikus"), QStringLiteral("10"));
        const TNyomtatoSema s = ReadPrinterScheme(kProgram, QStringLiteral("PrinterSéma1"));
        QCOMPARE(s.AlsoMargo, 10);
        QCOMPARE(s.LapMagassag, 297);
        QCOMPARE(s.Laptipus, 5);
        QVERIFY(s.Grafikus); // the first character decides
    }

    void removedPrinterPrintsToTheDefaultPrinter() {
        // The process id keeps the queue name apart from that of another test process running at
        // the same time.
        test::CupsTestQueue queue(QStringLiteral("cv_schemes_%1").arg(QCoreApplication::applicationPid()));
        if (!queue.Real())
            QSKIP("needs the private CUPS scheduler to remove a printer");
        TNyomtatoSema s;
        s.Neve = QStringLiteral("Mátrix");
        s.PrinterName = queue.PrinterName();
        StorePrinterScheme(kProgram, s, QString());
        TNyomtatoSema device;
        device.Neve = QStringLiteral("Eszköz");
        device.PrinterName = QStringLiteral("/dev/null");
        StorePrinterScheme(kProgram, device, QString());
        WriteDocumentPrinterScheme(kProgram, SchemeKind::Szamla, QStringLiteral("Mátrix"));
        WriteDocumentPrinterScheme(kProgram, SchemeKind::Szallito, QStringLiteral("Eszköz"));
        // Checked before the removal too, so that the fallback further down can come from nothing
        // but the missing queue.
        QCOMPARE(ReadDocumentPrinterScheme(kProgram, SchemeKind::Szamla).PrinterName, queue.PrinterName());
        // Nothing is stored again after this, so the installed printers must be looked up during
        // the read itself.
        queue.Remove();
        QCOMPARE(ReadDocumentPrinterScheme(kProgram, SchemeKind::Szamla).PrinterName,
                 QStringLiteral("Default"));
        // A device is no installed printer, and stays.
        QCOMPARE(ReadDocumentPrinterScheme(kProgram, SchemeKind::Szallito).PrinterName,
                 QStringLiteral("/dev/null"));
    }

    // The set of papers travels as one int with a bit per option, which the test unpacks again.
    // The user's choice is the same scheme in every row, so chosen is either that scheme or empty.
    void comboOffersByPaperAndMode_data() {
        QTest::addColumn<int>("allowed");
        QTest::addColumn<bool>("textAllowed");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("chosen");
        const int a4 = 1 << int(TLapmeretOption::lmA4);
        const int a5 = 1 << int(TLapmeretOption::lmA5);
        const int lep = 1 << int(TLapmeretOption::lmLeporello);
        const int harm = 1 << int(TLapmeretOption::lmHarmadoltLeporello);
        QTest::newRow("invoice") << (a4 | lep) << true
                                 << QStringList{QStringLiteral("a grafikus A4"),
                                                QStringLiteral("b szöveges leporelló")}
                                 << QStringLiteral("b szöveges leporelló");
        // Same papers as the invoice but no text mode: the text scheme drops out, and as it was
        // the user's choice, nothing is selected.
        QTest::newRow("delivery note")
            << (a4 | lep) << false << QStringList{QStringLiteral("a grafikus A4")} << QString();
        // Four papers are allowed here, yet the fifth scheme stays out because its paper type 5 is
        // not among them.
        QTest::newRow("petty-cash voucher")
            << (a4 | a5 | lep | harm) << true
            << QStringList{QStringLiteral("a grafikus A4"), QStringLiteral("b szöveges leporelló"),
                           QStringLiteral("c harmadolt"), QStringLiteral("d grafikus A5")}
            << QStringLiteral("b szöveges leporelló");
        QTest::newRow("inventory sheet")
            << a4 << false << QStringList{QStringLiteral("a grafikus A4")} << QString();
    }

    void comboOffersByPaperAndMode() {
        QFETCH(int, allowed);
        QFETCH(bool, textAllowed);
        QFETCH(QStringList, offered);
        QFETCH(QString, chosen);
        store(QStringLiteral("a grafikus A4"), true, 0);
        store(QStringLiteral("b szöveges leporelló"), false, 2);
        store(QStringLiteral("c harmadolt"), false, 4);
        store(QStringLiteral("d grafikus A5"), true, 1);
        store(QStringLiteral("e egyedi"), false, 5);
        WriteDocumentPrinterScheme(kProgram, SchemeKind::Szamla, QStringLiteral("b szöveges leporelló"));
        TLapmeretOptions papers;
        // Covers option values 0 to 5; a set bit n becomes TLapmeretOption(n).
        for (int o = 0; o < 6; ++o)
            if (allowed & (1 << o))
                papers.insert(TLapmeretOption(o));
        QComboBox combo;
        FillPrinterSchemeCombo(kProgram, &combo, SchemeKind::Szamla, papers, textAllowed);
        QCOMPARE(comboItems(combo), offered);
        // Without a current item currentText() is empty, which matches the rows that expect no
        // selection.
        QCOMPARE(combo.currentText(), chosen);
    }

    void twoProgramsTakeDifferentKeys() {
        QProcess first;
        QProcess second;
        // Handed to both helper processes so that they work on the same registry as this test.
        const QString root = Registry::settingsRoot();
        // Both are started before either is waited for, so their saves overlap and compete for the
        // same free numbers.
        first.start(QStringLiteral(CV_SCHEME_SAVER),
                    {root, kProgram, QStringLiteral("első "), QStringLiteral("15")});
        second.start(QStringLiteral(CV_SCHEME_SAVER),
                     {root, kProgram, QStringLiteral("második "), QStringLiteral("15")});
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        QStringList keys;
        ListPrinterSchemeKeys(kProgram, keys);
        // The count is taken before and after duplicates are dropped: 15 and 15 make 30 entries,
        // and it must still be 30 afterwards, or two schemes share a key.
        QCOMPARE(keys.size(), 30);
        keys.removeDuplicates();
        QCOMPARE(keys.size(), 30);
        QVERIFY(!keys.contains(QString()));
    }
};

// The moc file is included after this because the Q_OBJECT class is declared in a .cpp file.
CV_TEST_MAIN(TestPrinterSchemes)
#include "test_printerschemes.moc"
