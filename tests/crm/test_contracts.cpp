// SPDX-License-Identifier: LicenseRef-Corvantis
// CRM contracts without the editor window: the proposed number and a copy, the one transaction of a
// save (a new contract, a changed one dropping, keeping and adding items), the number taken again
// under the lock, the refusals before and inside the save, a failed save that leaves nothing, the
// checks of the OK button, the prices and discounts of items, and workstations saving at once.
#include "CrmFixture.h"
#include "common/DocumentNumbering.h"
#include "common/SessionState.h"
#include "crm/contracts/ContractPricing.h"
#include "crm/contracts/ContractSave.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QMutex>
#include <atomic>
#include <thread>

using namespace cv;
using cv::test::ScriptedDialogs;
using Outcome = ContractSave::Outcome;
using FocusField = ContractSave::Field;

// Calls ContractSave and ContractPricing directly on a test database and compares the returned
// outcomes and messages with the rows then found in the tables. One fixture, one set of texts and
// one ContractSave serve the whole class, while init() clears the data and makes a customer and
// two products before each test or data row. The contracts come from newContract(), which exists
// in memory until it is saved, or from storedContract(), which is written by plain inserts. Save
// works on the caller's ContractData and puts key, number and version back into it, so a test can
// go on with the same object.
class TestContracts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    // A bare QObject handed to CrmFormTexts in place of a form. It is declared before texts and
    // save, so it is destroyed after both.
    std::unique_ptr<QObject> window;
    std::unique_ptr<CrmFormTexts> texts;
    std::unique_ptr<ContractSave> save;
    // The codes of the rows init() creates anew, so they hold for one test or data row and must
    // not be kept across them.
    int customer = 0;
    int screws = 0;
    int cable = 0;
    // Suffix of the expected numbers. It is the current year, not the year of kelt: a copy dated
    // 2025-05-01 is still expected to be numbered with this year.
    const QString year = QString::number(CurrentYear());

    DbConnection& db() { return fx->db(); }
    // Returns one string per row with the cells separated by a space, so a contract 5 with three
    // items reads "5 3".
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        return fx->shop.rows(sql, params);
    }

    // Leaves the item's own kod and its nets unset. A save inserts such an item and works out the
    // nets, whereas an item that came from Load has its kod and is updated.
    ContractItem item(int product, const QString& name, double quantity, double price, double discount = 0) {
        ContractItem i;
        i.arukod = product;
        i.arumegnevezes = name;
        i.mennyiseg = quantity;
        i.egysegar = price;
        i.engedmenyszazalek = discount;
        i.mee = QStringLiteral("db");
        return i;
    }
    // Needs the customer and products of init(). The number is proposed here from what is stored
    // now and is not reserved, so a contract stored afterwards can take it.
    ContractData newContract() {
        ContractData d = save->NewContract(db(), customer);
        // Fixed dates with the expiry after the conclusion, so the date check passes until a test
        // moves one of them.
        d.header.kelt = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        d.header.lejarat = QDateTime(QDate(2027, 3, 1), QTime(0, 0));
        d.header.tipus = 2;
        d.header.felsoszoveg = QStringLiteral("{\\rtf1 Felső}");
        d.header.alsoszoveg = QStringLiteral("{\\rtf1 Alsó}");
        // The first price has one decimal more than the session's two, and a double cannot hold
        // 1000.005 exactly; cutting it off would give 1000.00 instead of the expected 1000.01. The
        // second item covers the full discount.
        d.items = {item(screws, QStringLiteral("Csavar"), 3, 1000.005, 10),
                   item(cable, QStringLiteral("Kábel"), 2, 150, 100)};
        d.links = {{0, QStringLiteral("/srv/szerzodes.pdf")}};
        return d;
    }
    // A stored contract as an older program left it: BUILDNO NULL, three items.
    int storedContract(int kod) {
        // The value 600 agrees with the nets of the three items below, 100 + 200 + 300, so the
        // stored contract is consistent when it is loaded.
        fx->shop.insert(QStringLiteral("crm_szerzodes"), {{"kod", kod},
                                                          {"evszam", 2025},
                                                          {"ugyfelkod", customer},
                                                          {"tipus", 1},
                                                          {"azonosito", QStringLiteral("%1/2025").arg(kod)},
                                                          {"ertek", 600},
                                                          {"kelt", QDate(2025, 5, 1)},
                                                          {"lejarat", QDate(2026, 5, 1)},
                                                          {"egyedicim", QStringLiteral("Vevő Kft.")}});
        // The quantity equals n, so the items can be told apart by name, quantity and net: "Tétel
        // 2" has quantity 2 and net 200.
        for (int n = 1; n <= 3; ++n)
            fx->shop.insert(QStringLiteral("crm_szerzodestetel"),
                            {{"szerzodeskod", kod},
                             {"arukod", screws},
                             {"arumegnevezes", QStringLiteral("Tétel %1").arg(n)},
                             {"mennyiseg", n},
                             {"mee", QStringLiteral("db")},
                             {"egysegar", 100},
                             {"netto", 100 * n},
                             {"afakod", 1},
                             {"kegysegar", 2},
                             {"knetto", 0},
                             {"kmennyiseg", 0}});
        // One old link, so a test can see whether a save replaced the links or left them alone.
        fx->shop.insert(QStringLiteral("crm_szerzodes_hiperlinkek"),
                        {{"szerzodeskod", kod}, {"hiperlink", QStringLiteral("/srv/regi.pdf")}});
        return kod;
    }
    // A table name cannot be a bound parameter, so it is joined into the statement; pass a
    // constant name.
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_szerzodes_2026"));
        // The next objects build on each other: the texts take the window, and the save object
        // takes the texts, so the order of these lines matters.
        window = std::make_unique<QObject>();
        window->setObjectName(QStringLiteral("CRM_Szerzodesrogzites"));
        texts = std::make_unique<CrmFormTexts>(window.get(), ContractSave::FormTexts());
        save = std::make_unique<ContractSave>(*texts);
    }
    void cleanupTestCase() {
        // The save object goes before the fixture that owns the database connection, and both go
        // here instead of waiting for the destructor of the test object.
        save.reset();
        fx.reset();
    }
    // QtTest calls this before each test function and also before each row of a data-driven one,
    // so no row sees what an earlier one stored.
    void init() {
        fx->clearCrm();
        // The price tables are filled by the pricing tests themselves. A level left from an
        // earlier row would appear twice in the list of levels and shift the indexes the tests
        // use.
        fx->shop.clear({QStringLiteral("crm_szerzodes_hiperlinkek"), QStringLiteral("aru1"),
                        QStringLiteral("aru2"), QStringLiteral("aru3"), QStringLiteral("arszorzo"),
                        QStringLiteral("arlista"), QStringLiteral("aruarlista"), QStringLiteral("beallit")});
        SessionState& s = Session();
        // The expected amounts rest on these settings. With whole nets 3 × 1000.01 = 3000.03
        // becomes 3000, and 3 × 900.01 = 2700.03 becomes 2700.
        s.UnitPriceDecimals = 2;
        s.QuantityDecimals = 0;
        s.NetDecimals = 0;
        // The address parts come back in egyedicim, composed by NewContract, so a change here must
        // be followed in the expected texts of two tests.
        customer = fx->customer(QStringLiteral("Vevő Kft."), {{"irszam", QStringLiteral("1051")},
                                                              {"varos", QStringLiteral("Budapest")},
                                                              {"utca", QStringLiteral("Sas utca 3.")}});
        screws = fx->shop.product(QStringLiteral("CSAV"), QStringLiteral("Csavar"));
        cable = fx->shop.product(QStringLiteral("KAB"), QStringLiteral("Kábel"));
    }

    void newContractProposesTheNextNumberOfTheYear() {
        // With no contract stored the count starts at 1, and a customer code of 0 is accepted at
        // this stage; Validate is what refuses it.
        QCOMPARE(save->NewContract(db(), 0).header.azonosito, QStringLiteral("1/") + year);
        // This contract is numbered 16/2025, yet the proposal that follows is 17 with the current
        // year: the count goes on from the stored contracts and does not begin again at 1.
        storedContract(16);
        const ContractData d = save->NewContract(db(), customer);
        QCOMPARE(d.header.azonosito, QStringLiteral("17/") + year);
        QCOMPARE(d.header.egyedicim, QStringLiteral("Vevő Kft.\r\n1051, Budapest, Sas utca 3."));
        QCOMPARE(d.header.kelt.date(), QDate::currentDate());
        QVERIFY(!d.modifyMode);
    }

    // A copy keeps the header, the items and the bodies under a new number; saving it stores a second
    // contract and leaves the pattern as it was.
    void copyKeepsEverythingUnderANewNumber() {
        storedContract(5);
        // storedContract() writes no bodies, so the pattern gets two here; otherwise the copy
        // would have nothing to show that they are carried over.
        db().exec(QStringLiteral(
            "UPDATE crm_szerzodes SET felsoszoveg = 'Felső', alsoszoveg = 'Alsó' WHERE kod = 5"));
        // The last argument of Load asks for a copy: it gets a new number and modifyMode stays
        // false, so Save inserts. With false, Load prepares the contract for changing.
        ContractData copy = save->Load(db(), 5, true);
        QCOMPARE(copy.header.azonosito, QStringLiteral("6/") + year);
        QVERIFY(!copy.modifyMode);
        QCOMPARE(copy.items.size(), 3);
        QCOMPARE(copy.header.felsoszoveg, QStringLiteral("Felső"));
        QCOMPARE(save->Save(db(), copy).outcome, Outcome::Saved);
        // The dates are copied too, although the number takes the current year. The coalesce makes
        // a NULL version readable as text, which shows that the pattern was not saved again while
        // the copy got version 1.
        QCOMPARE(rows(QStringLiteral("SELECT kod, azonosito, tipus, kelt::date, felsoszoveg, alsoszoveg, "
                                     "coalesce(buildno::text, 'NULL') "
                                     "FROM crm_szerzodes ORDER BY kod")),
                 (QStringList{QStringLiteral("5 5/2025 1 2025-05-01 Felső Alsó NULL"),
                              QStringLiteral("6 6/%1 1 2025-05-01 Felső Alsó 1").arg(year)}));
        // Three items on both sides means the items were duplicated, not moved from contract 5 to
        // contract 6.
        QCOMPARE(rows(QStringLiteral(
                     "SELECT szerzodeskod, count(*) FROM crm_szerzodestetel GROUP BY 1 ORDER BY 1")),
                 (QStringList{QStringLiteral("5 3"), QStringLiteral("6 3")}));
    }

    // The header's value is the sum of the discounted nets; 100 % is stored as 99.999; the version
    // starts at 1; the link and the event come with it.
    void newContractIsWrittenInOneTransaction() {
        ContractData d = newContract();
        const ContractSave::Result r = save->Save(db(), d);
        QCOMPARE(r.outcome, Outcome::Saved);
        // The proposed number was still free, so there is nothing to tell the user; a changed
        // number would set a message even though the outcome is Saved.
        QVERIFY(!r.hasMessage);
        // 3 × 1000.01 = 3000 net; 10 % off gives 900.01 a piece, 2700 net; the cable is free.
        QCOMPARE(
            rows(QStringLiteral("SELECT kod, azonosito, ugyfelkod = ?, ertek, buildno, dokumentum, egyedicim "
                                "FROM crm_szerzodes"),
                 {customer}),
            QStringList{
                QStringLiteral("1 1/%1 true 2700 1 0 Vevő Kft.\r\n1051, Budapest, Sas utca 3.").arg(year)});
        // An item's netto is taken before the discount: the cable keeps 2 × 150 = 300 although it
        // adds nothing to the header. Its discounted price is 150 × 0.00001 = 0.0015, which is 0
        // at two decimals.
        QCOMPARE(
            rows(QStringLiteral("SELECT arumegnevezes, mennyiseg, egysegar, netto, engedmenyszazalek, "
                                "kedvezmenyesegysegar, kegysegar, knetto, kmennyiseg FROM crm_szerzodestetel "
                                "ORDER BY kod")),
            (QStringList{QStringLiteral("Csavar 3 1000.01 3000 10 900.01 2 0 0"),
                         QStringLiteral("Kábel 2 150 300 99.999 0 2 0 0")}));
        QCOMPARE(
            rows(QStringLiteral("SELECT hiperlink FROM crm_szerzodes_hiperlinkek WHERE szerzodeskod = 1")),
            QStringList{QStringLiteral("/srv/szerzodes.pdf")});
        // The fixture collects the logged events. A new contract logs 22200 with its number as the
        // document, a changed one 22205.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events.first().id, 22200);
        QCOMPARE(fx->events.first().document, QStringLiteral("1/") + year);
        // The save turns the object into a stored contract with the version just written, so
        // another save of it is an update.
        QVERIFY(d.modifyMode);
        QCOMPARE(d.loadedBuildNo, 1);
        // A contract that is loaded and left alone must not count as changed, also when its stored
        // values were rounded or capped by the save.
        QVERIFY(!save->DiffersFromStored(db(), save->Load(db(), 1, false)));
    }

    // Another workstation stored a contract under the proposed number meanwhile: the save takes the
    // next free one and says so.
    void proposedNumberTakenMeanwhile() {
        ContractData d = newContract();
        // Stored after the proposal was made, so d still carries 1 while that number is already
        // taken.
        storedContract(1);
        const ContractSave::Result r = save->Save(db(), d);
        QCOMPARE(r.outcome, Outcome::Saved);
        // The message comes with the outcome Saved: it informs and does not refuse. The single
        // arg(year) fills both places marked %1.
        QCOMPARE(
            r.message.text(),
            QStringLiteral("A szerződés az előre jelzetthez képest más sorszámmal lett kiállítva.\r\n\r\n"
                           "A régi sorszám: 1/%1, az új sorszám: 2/%1.")
                .arg(year));
        QCOMPARE(d.header.kod, 2);
        QCOMPARE(count(QStringLiteral("crm_szerzodes")), 2);
    }

    // Dropping two of three stored items and adding one deletes two, updates one, inserts one; the
    // links are replaced; a contract without a version gets 1.
    void modifiedContractKeepsChangesAndDropsItems() {
        // The row has NULL as its version, which Load gives as 0; the comparison in Save has to
        // treat the two as equal or this contract could not be saved.
        storedContract(7);
        ContractData d = save->Load(db(), 7, false);
        QVERIFY(d.modifyMode);
        QCOMPARE(d.loadedBuildNo, 0);
        QCOMPARE(d.items.size(), 3);
        QVERIFY(!save->DiffersFromStored(db(), d));
        // Remembered before the list is replaced, to prove below that the row was updated in place
        // and not deleted and inserted under a new key.
        const int kept = d.items.at(1).kod;
        // The middle item is copied into the new list before the old list is replaced. Items 1 and
        // 3 are missing from it, and that absence is what makes Save delete them.
        d.items = {d.items.at(1), item(cable, QStringLiteral("Kábel"), 4, 50)};
        // The item's net is left as loaded, 200. Save has to work it out again as 5 × 100 = 500.
        d.items[0].mennyiseg = 5;
        d.links = {{0, QStringLiteral("/srv/uj.pdf")}};
        QVERIFY(save->DiffersFromStored(db(), d));
        QCOMPARE(save->Save(db(), d).outcome, Outcome::Saved);
        QCOMPARE(
            rows(QStringLiteral("SELECT kod = ?, arumegnevezes, mennyiseg, netto FROM crm_szerzodestetel "
                                "WHERE szerzodeskod = 7 ORDER BY kod"),
                 {kept}),
            (QStringList{QStringLiteral("true Tétel 2 5 500"), QStringLiteral("false Kábel 4 200")}));
        QCOMPARE(rows(QStringLiteral("SELECT hiperlink FROM crm_szerzodes_hiperlinkek")),
                 QStringList{QStringLiteral("/srv/uj.pdf")});
        // The value is 5 × 100 + 4 × 50 = 700. The number keeps its year 2025, since a change does
        // not renumber the contract.
        QCOMPARE(rows(QStringLiteral("SELECT azonosito, ertek, buildno FROM crm_szerzodes")),
                 QStringList{QStringLiteral("7/2025 700 1")});
        QCOMPARE(fx->events.last().id, 22205);
        // Saved again from what the save gave back: no version refusal, the version rises.
        QCOMPARE(save->Save(db(), d).outcome, Outcome::Saved);
        QCOMPARE(db().scalar(QStringLiteral("SELECT buildno FROM crm_szerzodes WHERE kod = 7")).toInt(), 2);
        // Still two rows, so the second save neither repeats the item added by the first nor loses
        // one.
        QCOMPARE(count(QStringLiteral("crm_szerzodestetel")), 2);
    }

    // What another workstation did between loading and OK refuses the save, before the confirmation
    // and again inside the transaction, and writes nothing.
    void changesElsewhereRefuseTheSave_data() {
        // A statement run between Load and Save, as another workstation would do it.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("contract deleted")
            << QStringLiteral("DELETE FROM crm_szerzodes WHERE kod = 7") << int(Outcome::ContractDeleted)
            << QStringLiteral("A szerződést időközben törölték, nem lehetséges a "
                              "módosítások mentése!");
        // Load read the missing version as 0, and the row now says 1, so the versions no longer
        // agree.
        QTest::newRow("saved elsewhere")
            << QStringLiteral("UPDATE crm_szerzodes SET buildno = 1 WHERE kod = 7")
            << int(Outcome::ChangedElsewhere)
            << QStringLiteral("A szerkesztett adatok időközben megváltoztak, ezért nem "
                              "lehetséges a rögzítés. Lépjen ki a szerkesztésből és "
                              "frissítse a listát a változások megtekintéséhez!");
        // The contract row itself stays and its version is unchanged; the refusal comes from the
        // missing customer alone.
        QTest::newRow("customer deleted")
            << QStringLiteral("DELETE FROM ugyfel1") << int(Outcome::CustomerDeleted)
            << QStringLiteral("Az ügyfél ki lett törölve, ezért a szerződés kiállítása "
                              "nem lehetséges.");
    }
    void changesElsewhereRefuseTheSave() {
        QFETCH(QString, meanwhile);
        QFETCH(int, outcome);
        QFETCH(QString, sentence);
        storedContract(7);
        ContractData d = save->Load(db(), 7, false);
        // Gives Save an item to delete. Without a pending change, unchanged tables would prove
        // nothing about the refusal.
        d.items.removeFirst();
        db().exec(meanwhile);
        // Taken after the other workstation's change, so the comparison below shows what Save did
        // and not what that statement did.
        const QStringList before =
            rows(QStringLiteral("SELECT kod, szerzodeskod, mennyiseg FROM crm_szerzodestetel ORDER BY kod"));
        // Precheck gives the early answer, and Save repeats the checks itself, since the data may
        // change between the two calls.
        const ContractSave::Result pre = save->Precheck(db(), d);
        QCOMPARE(int(pre.outcome), outcome);
        QCOMPARE(pre.message.text(), sentence);
        const ContractSave::Result r = save->Save(db(), d);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.message.text(), sentence);
        QCOMPARE(
            rows(QStringLiteral("SELECT kod, szerzodeskod, mennyiseg FROM crm_szerzodestetel ORDER BY kod")),
            before);
        // This holds for the deleted contract as well: its link row is still there, because
        // deleting the header does not remove it.
        QCOMPARE(rows(QStringLiteral("SELECT hiperlink FROM crm_szerzodes_hiperlinkek")),
                 QStringList{QStringLiteral("/srv/regi.pdf")});
        QVERIFY(fx->events.isEmpty());
        // The script must exist before Show() opens the warning, because the dialog is answered
        // while Show() runs.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        ContractSave::Show(r);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The server refuses an item (a unit longer than its column): nothing of the contract stays, the
    // number is free again, and the message carries the server's own words.
    void failedSaveWritesNothing() {
        ContractData d = newContract();
        // Thirteen characters for a column of five. The first item stays valid, so the save has to
        // take back whatever was written before the server refused the second.
        d.items[1].mee = QStringLiteral("hosszú egység");
        const ContractSave::Result r = save->Save(db(), d);
        QCOMPARE(r.outcome, Outcome::Failed);
        QVERIFY(r.message.text().startsWith(
            QStringLiteral("Hiba történt a szerződés rögzítése közben! Eredeti hibaüzenet:\r\n")));
        // The type name is part of PostgreSQL's own error text, so finding it shows that the
        // server's words reached the message.
        QVERIFY(r.message.text().contains(QStringLiteral("character varying(5)")));
        // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
        QCOMPARE(count(QStringLiteral("crm_szerzodes")) + count(QStringLiteral("crm_szerzodestetel")) +
                     count(QStringLiteral("crm_szerzodes_hiperlinkek")),
                 0);
        QVERIFY(fx->events.isEmpty());
        // A failed save must leave the object a new contract; in modify mode the retry below would
        // look for a row that does not exist.
        QVERIFY(!d.modifyMode);
        d.items[1].mee = QStringLiteral("db");
        QCOMPARE(save->Save(db(), d).outcome, Outcome::Saved);
        QCOMPARE(d.header.azonosito, QStringLiteral("1/") + year);
    }

    // The checks of OK: each refusal says its sentence and names the field that takes the focus.
    void badInputIsRefused_data() {
        // The row names the spoiled part, the expected sentence, the field for the focus and the
        // index of the item, with -1 where no single item is at fault.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("row");
        QTest::newRow("no customer") << "customer" << QStringLiteral("Nem választott ki ügyfelet.")
                                     << int(FocusField::Customer) << -1;
        QTest::newRow("expiry before conclusion")
            << "expiry" << QStringLiteral("A szerződés keletkezés dátuma nagyobb, mint az érvényesség dátuma")
            << int(FocusField::Expiry) << -1;
        QTest::newRow("no item") << "items" << QStringLiteral("Nincs tétel.") << int(FocusField::Product)
                                 << -1;
        QTest::newRow("zero quantity") << "quantity" << QStringLiteral("Nem töltötte ki a mennyiség mezőt.")
                                       << int(FocusField::Quantity) << 1;
        // The test sets two blanks, so a name made of spaces counts as not filled in.
        QTest::newRow("no product name") << "name" << QStringLiteral("Nem töltötte ki a terméknév mezőt.")
                                         << int(FocusField::Product) << 1;
        // 1000 × 1e9 gives a net of 1e12, beyond the limit.
        QTest::newRow("net over the limit")
            << "net" << QStringLiteral("A bruttó érték túllépte a megengedett határt!")
            << int(FocusField::Net) << 1;
    }
    // Starts from a contract that is otherwise good and spoils one thing, so the refusal can come
    // from nothing else.
    void badInputIsRefused() {
        QFETCH(QString, change);
        QFETCH(QString, sentence);
        QFETCH(int, field);
        QFETCH(int, row);
        ContractData d = newContract();
        // The last branch has no condition and serves the "net" row; a new row needs a branch of
        // its own or it ends up there.
        if (change == QLatin1String("customer"))
            d.header.ugyfelkod = 0;
        else if (change == QLatin1String("expiry"))
            d.header.lejarat = d.header.kelt.addDays(-1);
        else if (change == QLatin1String("items"))
            d.items.clear();
        else if (change == QLatin1String("quantity"))
            d.items[1].mennyiseg = 0;
        else if (change == QLatin1String("name"))
            d.items[1].arumegnevezes = QStringLiteral("  ");
        else
            d.items[1] = item(cable, QStringLiteral("Kábel"), 1000, 1e9);
        // Validate opens the warning itself, so the expected dialog is set up before the call.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        ContractSave::Focus focus;
        QVERIFY(!save->Validate(d, focus));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(int(focus.field), field);
        QCOMPARE(focus.item, row);
    }

    // What a product's item takes from the chosen level and the customer: (level, customer's terms,
    // product) → unit price and discount.
    void itemPricesAndDiscounts_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<double>("customerPercent");
        QTest::addColumn<bool>("special");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        // The customer pays 90 % of the price, which is a discount of 100 − 90 = 10. The first
        // ratio reads netto1.
        QTest::newRow("first ratio, 90 % customer") << "Nagyker" << 90.0 << false << 120.5 << 10.0;
        QTest::newRow("second ratio, full price") << "Kisker" << 100.0 << false << 150.0 << 0.0;
        QTest::newRow("price list 3") << "Akciós lista" << 100.0 << false << 99.99 << 0.0;
        // The special discount of 25 replaces the 10 that the customer's 90 % would give; the two
        // are not added.
        QTest::newRow("last purchase, special discount")
            << "Utolsó beszerzési ár" << 90.0 << true << 80.0 << 25.0;
    }
    void itemPricesAndDiscounts() {
        QFETCH(QString, level);
        QFETCH(double, customerPercent);
        QFETCH(bool, special);
        QFETCH(double, price);
        QFETCH(double, discount);
        // The order of the ratios decides the price column: the first gives netto1, the second
        // netto2. Their percentages do not enter the expected prices.
        fx->shop.insert(QStringLiteral("arszorzo"), {{"nev", QStringLiteral("Nagyker")}, {"szazalek", 10}});
        fx->shop.insert(QStringLiteral("arszorzo"), {{"nev", QStringLiteral("Kisker")}, {"szazalek", 20}});
        fx->shop.insert(QStringLiteral("arlista"), {{"kod", 3}, {"nev", QStringLiteral("Akciós lista")}});
        const int product = fx->shop.product(QStringLiteral("TERM"), QStringLiteral("Termék"),
                                             {{"netto1", 120.5}, {"netto2", 150}});
        fx->shop.insert(QStringLiteral("aruarlista"),
                        {{"arukod", product}, {"arlistakod", 3}, {"egysegar", 99.99}});
        // Two purchases at 70 and then 80; the later one is the last purchase price, not the
        // average 75.
        fx->shop.ledger(QStringLiteral("B"), product, 10, 70);
        fx->shop.ledger(QStringLiteral("B"), product, 10, 80);
        db().exec(QStringLiteral("UPDATE ugyfel2 SET arszazalek = ? WHERE kod = ?"),
                  {customerPercent, customer});
        // The validity covers 2026, so the date 2 March 2026 passed to CustomerDiscount below
        // falls inside it.
        if (special)
            fx->shop.insert(QStringLiteral("egyedi_engedmenyek"), {{"ugyfelkod", customer},
                                                                   {"arukod", product},
                                                                   {"kedvezmeny", 25},
                                                                   {"focsoport", 0},
                                                                   {"csoportkod", 0},
                                                                   {"csoport", 0},
                                                                   {"idoponttol", QDate(2026, 1, 1)},
                                                                   {"idopontig", QDate(2026, 12, 31)}});
        const QList<PriceLevelEntry> levels = ContractPricing::PriceLevels();
        QStringList captions;
        for (const PriceLevelEntry& l : levels)
            captions << l.caption;
        // Ratios come first, then the last purchase price, then the price lists. A mismatch ends
        // the test here, before the indexes below are used.
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Nagyker"), QStringLiteral("Kisker"),
                              QStringLiteral("Utolsó beszerzési ár"), QStringLiteral("Akciós lista")}));
        // An entry's value is not its position: the list with kod 3 stands at index 3 and has the
        // value 13.
        QCOMPARE(levels.at(3).value, 13);
        const int index = int(captions.indexOf(level));
        QCOMPARE(ContractPricing::UnitPrice(levels.at(index), index, product).unitPrice, price);
        QCOMPARE(ContractPricing::CustomerDiscount(customer, product, QDate(2026, 3, 2)), discount);
    }

    // A product without a price on the chosen level takes the level of the customer's second terms,
    // unless the level is held; a customer's own level is where the box starts.
    void customerLevels() {
        fx->shop.insert(QStringLiteral("arszorzo"), {{"nev", QStringLiteral("Nagyker")}});
        fx->shop.insert(QStringLiteral("arszorzo"), {{"nev", QStringLiteral("Kisker")}});
        // Both columns hold a zero-based level: 1 is Kisker, where the box starts, and 0 is
        // Nagyker, the level to fall back on.
        db().exec(QStringLiteral("UPDATE ugyfel2 SET hasznalandoar = 1, hasznalandoar2 = 0 WHERE kod = ?"),
                  {customer});
        const QList<PriceLevelEntry> levels = ContractPricing::PriceLevels();
        QCOMPARE(ContractPricing::CustomerLevelIndex(levels, customer), 1);
        // The fourth argument is the price found so far. With 0 the fallback index is returned; -1
        // means that the level stays, here because it is held, a price of 12 was found, or level 0
        // already is the fallback.
        QCOMPARE(ContractPricing::FallbackLevelIndex(levels, 1, customer, 0, false), 0);
        QCOMPARE(ContractPricing::FallbackLevelIndex(levels, 1, customer, 0, true), -1);
        QCOMPARE(ContractPricing::FallbackLevelIndex(levels, 1, customer, 12, false), -1);
        QCOMPARE(ContractPricing::FallbackLevelIndex(levels, 0, customer, 0, false), -1);
    }

    // Typed discounts: out of range or empty gives 0, the rest two decimals.
    void typedDiscounts() {
        // A value over 100 becomes 0 and is not cut to 100, while exactly 100 is kept; the change
        // to 99.999 happens when the item is saved.
        QCOMPARE(ContractPricing::ClampDiscount(150), 0.0);
        QCOMPARE(ContractPricing::ClampDiscount(-100), 0.0);
        QCOMPARE(ContractPricing::ClampDiscount(std::nullopt), 0.0);
        QCOMPARE(ContractPricing::ClampDiscount(12.3456), 12.35);
        QCOMPARE(ContractPricing::ClampDiscount(100), 100.0);
    }

    // Two workstations recording contracts at the same moment never take one number and lose none;
    // two saving the same contract: one wins, the other is refused and writes nothing.
    void workstationsSavingAtOnce() {
        constexpr int perStation = 10;
        QMutex eventsLock;
        QList<int> eventIds;
        // Both threads log through this hook, and a QList must not be appended to from two threads
        // at once, hence the lock.
        Session().LogEvent = [&](int id, int, const QString&, const QString&) {
            QMutexLocker lock(&eventsLock);
            eventIds << id;
        };
        // The hook above refers to local variables, so it has to be replaced before they go. This
        // guard is declared after them, is destroyed first, and also runs when a failed QCOMPARE
        // leaves the test early.
        const test::Finally logger([this] {
            Session().LogEvent = [this](int id, int type, const QString& remark, const QString& document) {
                fx->events << test::LoggedEvent{id, type, remark, document};
            };
        });
        // Both stations start from the same proposal, 1, so 19 of the 20 saves must find another
        // number.
        const ContractData pattern = newContract();
        std::atomic<int> failures{0}, refused{0};
        auto station = [&] {
            try {
                // Opened inside the thread, because a Qt database connection may be used only in
                // the thread that created it.
                auto connection = fx->workstation();
                for (int n = 0; n < perStation; ++n) {
                    // A fresh copy for each round: Save turns its object into a stored contract,
                    // and saving that again would update it instead of adding one.
                    ContractData d = pattern;
                    if (save->Save(*connection, d).outcome != Outcome::Saved)
                        ++failures;
                }
            } catch (const std::exception&) {
                // An exception that left the thread function would end the whole program, so it is
                // counted and reported after the join.
                ++failures;
            }
        };
        std::thread a(station);
        std::thread b(station);
        a.join();
        b.join();
        QCOMPARE(failures.load(), 0);
        // Twenty rows, twenty different numbers and a highest key of 20: nothing is doubled and no
        // gap is left.
        QCOMPARE(
            rows(QStringLiteral("SELECT count(*), count(DISTINCT azonosito), max(kod) FROM crm_szerzodes")),
            QStringList{QStringLiteral("20 20 20")});
        QCOMPARE(count(QStringLiteral("crm_szerzodestetel")), 2 * 20);
        QCOMPARE(eventIds.count(22200), 20);

        storedContract(500);
        ContractData first = save->Load(db(), 500, false);
        ContractData second = first;
        // The two versions drop different items. Had both changes gone through, only the middle
        // item would remain, so the count of 2 at the end shows that one was applied.
        first.items.removeFirst();
        second.items.removeLast();
        std::atomic<int> saved{0};
        auto modify = [&](ContractData& d) {
            auto connection = fx->workstation();
            const Outcome o = save->Save(*connection, d).outcome;
            // Other outcomes are not counted, so exactly one saved and one refused also rules out
            // a failed save.
            if (o == Outcome::Saved)
                ++saved;
            else if (o == Outcome::ChangedElsewhere)
                ++refused;
        };
        std::thread c([&] { modify(first); });
        std::thread e([&] { modify(second); });
        c.join();
        e.join();
        QCOMPARE(saved.load(), 1);
        QCOMPARE(refused.load(), 1);
        // The version rose once from NULL to 1; a second successful save would have made it 2.
        QCOMPARE(rows(QStringLiteral("SELECT buildno FROM crm_szerzodes WHERE kod = 500")),
                 QStringList{QStringLiteral("1")});
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT count(*) FROM crm_szerzodestetel WHERE szerzodeskod = 500"))
                .toInt(),
            2);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output is included after it.
CV_TEST_MAIN(TestContracts)
#include "test_contracts.moc"
