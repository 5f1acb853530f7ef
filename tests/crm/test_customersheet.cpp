// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM customer data sheet: a new customer's defaults, a deleted customer, the one transaction of
// a save with a contact on a new address and a deleted relation, a failed save that leaves nothing and
// can be repeated, another workstation's save meanwhile, the refusals before a save, and the page of
// the customer's documents.
#include "CrmFixture.h"
#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "customers/CustomerWidgets.h"
#include "support/GridFooterChecks.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>

using namespace cv;
using cv::test::ScriptedDialogs;

// Drives the real sheet window against a PostgreSQL database and checks three sides of each step:
// the sheet's working rows, the stored tables and the dialogs raised. One fixture with its
// database serves the whole run, while init() empties the customer tables and builds a new sheet
// before each test, so a test may count whole tables. Input goes in through set() and the model's
// data sets, SaveCustomer() writes it, and value() and count() read the result back over the
// fixture's connection. Tests that insert contracts or documents delete them again through a scope
// guard, which also runs when a check fails and returns early. Expected dialogs have to be
// announced to ScriptedDialogs before the call that raises them.
class TestCustomerSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    // Built by init() and released by cleanup(), so no working row or flag passes from one test to
    // the next.
    std::unique_ptr<Tcrm_ugyfelszerk> sheet;

    DbConnection& db() { return fx->db(); }
    // The table name is joined into the statement because a name cannot be bound as a parameter.
    // The count covers every customer, so a test comparing it with a fixed number relies on the
    // clearing done in init().
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // Code 0 opens a new customer, any other code a stored one. The result is false when the
    // customer cannot be opened, as with a code that no longer exists.
    bool load(int code) {
        sheet->CustomerCode = code;
        return sheet->LoadUgyfel(true);
    }
    // Enters edit mode only when the row is not in it yet, so several calls after one append()
    // fill the same new row. It does not post: the caller does that once the row is complete.
    void set(DataSet& ds, const char* field, const QVariant& v) {
        if (!ds.isEditing())
            ds.edit();
        ds.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    // A further address and a default contact on it, both new.
    void addContactOnNewAddress() {
        // The address has no stored number yet, so the contact refers to it by the working row's
        // Memoid and says so with CIMKODMEMO. A save has to turn this into the stored SORSZAM and
        // clear the flag, which the save tests check.
        DataSet& a = sheet->Model().Addresses();
        a.append();
        set(a, "CIMKOD", 2);
        set(a, "NEV1", QStringLiteral("Raktár"));
        set(a, "VAROS", QStringLiteral("Győr"));
        set(a, "TOROLT", false);
        // Read while the new address is still the current row. Nothing here sets Memoid, so the
        // append itself must have filled it.
        const int memoid = a.fieldByName(QStringLiteral("Memoid")).asInteger();
        a.post();
        DataSet& c = sheet->Model().Contacts();
        c.append();
        set(c, "NEV", QStringLiteral("Tóth Éva"));
        set(c, "CIMKOD", memoid);
        set(c, "CIMKODMEMO", true);
        set(c, "ALAPERTELMEZETT", true);
        set(c, "TOROLT", false);
        c.post();
    }
    // Leaves exactly one relation type, code 1, which the relation rows of the save test refer to.
    // Deleting first keeps a repeated call from inserting the same code twice.
    void relationType() {
        db().exec(QStringLiteral("DELETE FROM crm_ugyfel_kapcstipus"));
        db().exec(
            QStringLiteral("INSERT INTO crm_ugyfel_kapcstipus (kod, megnevezes) VALUES (1, 'Anyavállalat')"));
    }

    // A contract "<kod>/2026" of the customer worth the value.
    void contract(int kod, int customer, double value) {
        // The identifier comes from the code, so code 2 gives "2/2026". The row stays until the
        // calling test deletes it.
        fx->shop.insert(QStringLiteral("crm_szerzodes"), {{"kod", kod},
                                                          {"evszam", 2026},
                                                          {"ugyfelkod", customer},
                                                          {"tipus", 1},
                                                          {"azonosito", QStringLiteral("%1/2026").arg(kod)},
                                                          {"ertek", value},
                                                          {"kelt", QDate(2026, 3, 2)},
                                                          {"lejarat", QDate(2026, 12, 31)}});
    }

private slots:
    void initTestCase() {
        // Set before any window exists, because a QLocale made without arguments takes the default
        // of that moment. The tests type a decimal comma ("12,5") and compare dates and amounts in
        // Hungarian form.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_adatlap_2026"));
    }
    void cleanupTestCase() {
        // The sheet goes before the fixture, whose database and data modules it works on.
        sheet.reset();
        fx.reset();
    }
    void init() {
        // Clearing comes before the sheet is built, so the new window never sees rows of the test
        // before.
        fx->clearCrm();
        db().exec(QStringLiteral("DELETE FROM fizmod"));
        // Mode 2 carries 8 in esed and mode 1 carries 0; dueDaysFollowThePaymentMode() expects
        // that 8 as the customer's due days.
        db().exec(QStringLiteral(
            "INSERT INTO fizmod (kod, szoveg1, esed) VALUES (1, 'Készpénz', 0), (2, 'Átutalás', 8)"));
        sheet = std::make_unique<Tcrm_ugyfelszerk>();
    }
    void cleanup() { sheet.reset(); }

    // Over the current contract of the contracts page the grid's hint names its products; a contract
    // without items shows the caption alone; another row shows none.
    void theContractsHintNamesTheProducts() {
        const auto kept = Session().HasRight;
        Session().HasRight = [](const QString&) { return true; };
        // Session() is shared by the whole program, so the replaced rights check must be put back
        // on every way out, including the early return of a failed QVERIFY. The guard holds its
        // own copy of the old function.
        auto rights = qScopeGuard([kept] { Session().HasRight = kept; });
        const int customer = fx->customer(QStringLiteral("Szerződő Kft."));
        for (int kod : {1, 2})
            contract(kod, customer, 100);
        // Both items belong to contract 1; contract 2 stays without items for the last check.
        for (const char* name : {"Karbantartás", "Bérleti díj"})
            fx->shop.insert(QStringLiteral("crm_szerzodestetel"), {{"szerzodeskod", 1},
                                                                   {"arukod", 1},
                                                                   {"arumegnevezes", QString::fromUtf8(name)},
                                                                   {"mennyiseg", 1},
                                                                   {"mee", QStringLiteral("db")},
                                                                   {"egysegar", 50},
                                                                   {"netto", 50},
                                                                   {"afakod", 1},
                                                                   {"kegysegar", 2},
                                                                   {"knetto", 0},
                                                                   {"kmennyiseg", 0}});
        // The items are deleted before the contracts they name.
        const test::Finally contracts([&] {
            for (const char* table : {"crm_szerzodestetel", "crm_szerzodes"})
                db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        });
        // The code has to be in place before show(), since showing the sheet loads the customer.
        sheet->CustomerCode = customer;
        sheet->resize(1200, 700);
        sheet->show();
        sheet->PageCtrl->setCurrentWidget(sheet->TSSzerzodesekTS);
        QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
        // Sends a made-up mouse move to the centre of a cell in the given row, so no real pointer
        // is needed. sendEvent() delivers it before returning, so the tooltip read next already
        // belongs to that position. The window must be exposed first, or the cell has no settled
        // place.
        auto hover = [&](int row) {
            QWidget* viewport = sheet->dbgSzerzodes->viewport();
            const QPoint at =
                sheet->dbgSzerzodes->visualRect(sheet->dbgSzerzodes->model()->index(row, 1)).center();
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            return sheet->dbgSzerzodes->toolTip();
        };
        QCOMPARE(hover(0), QStringLiteral("Termékek:\nKarbantartás\nBérleti díj"));
        QCOMPARE(hover(1), QString());
        // Moves the data set to the second contract. The same row 1 that gave no hint a line
        // earlier is now the current one and gives the caption without names.
        sheet->Contracts().qrySzerzFejlec.next();
        QCOMPARE(hover(1), QStringLiteral("Termékek:"));
        sheet->hide();
    }

    // On a sheet too narrow for the value column the footer shows the total whole or gives it no room,
    // never a figure cut by the grid's edge.
    void theContractsTotalIsNeverShownCut() {
        const int customer = fx->customer(QStringLiteral("Szerződő Kft."));
        contract(1, customer, 1234567);
        const test::Finally contracts([&] { db().exec(QStringLiteral("DELETE FROM crm_szerzodes")); });
        sheet->CustomerCode = customer;
        sheet->resize(900, 600);
        sheet->show();
        sheet->PageCtrl->setCurrentWidget(sheet->TSSzerzodesekTS);
        QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
        QLabel* total = sheet->lblSzerzodesOsszesen;
        // Retried, because the total may be filled in only after the window is exposed.
        QTRY_VERIFY(!total->text().isEmpty());
        DataGrid* grid = sheet->dbgSzerzodes;
        const int value = grid->gridModel()->columnOf(QStringLiteral("ERTEK"));
        // The header calls below need a real column, so a negative index has to stop the test
        // here.
        QVERIFY(value >= 0);
        QHeaderView* header = grid->horizontalHeader();
        // Walks the whole scroll range in steps of 7 pixels, so the value column is met whole, cut
        // at either edge and out of view. When nothing can be scrolled the maximum is 0 and the
        // body runs once.
        for (int scrolled = 0; scrolled <= grid->horizontalScrollBar()->maximum(); scrolled += 7) {
            grid->horizontalScrollBar()->setValue(scrolled);
            QCoreApplication::processEvents();
            const int from = header->sectionViewportPosition(value);
            // Positions are in viewport pixels: a negative start means the left side is scrolled
            // away, and an end beyond the width means the right side is cut. In a viewport 800
            // wide, a column of 100 starting at 750 ends at 850 and counts as cut. A column wholly
            // out of view counts too.
            const bool partly = from < 0 || from + header->sectionSize(value) > grid->viewport()->width();
            // A hidden label or one of zero width passes, as it shows no figure at all. Any other
            // must have at least the width its text asks for.
            if (partly && total->isVisible() && total->width() > 0)
                QVERIFY2(
                    total->width() >= total->sizeHint().width(),
                    qPrintable(QStringLiteral("%1 in %2 pixels").arg(total->text()).arg(total->width())));
        }
        sheet->hide();
    }

    // The total of the customer's contracts stands in the contracts grid's footer under their value.
    void theContractsTotalStandsUnderTheirValue() {
        const auto kept = Session().HasRight;
        Session().HasRight = [](const QString&) { return true; };
        auto rights = qScopeGuard([kept] { Session().HasRight = kept; });
        const int customer = fx->customer(QStringLiteral("Szerződő Kft."));
        // Contract 1 is worth 150 and contract 2 is worth 300, which makes the 450 expected in the
        // footer.
        for (int kod : {1, 2})
            contract(kod, customer, 150 * kod);
        const test::Finally contracts([&] { db().exec(QStringLiteral("DELETE FROM crm_szerzodes")); });
        sheet->CustomerCode = customer;
        sheet->resize(1200, 700);
        sheet->show();
        sheet->PageCtrl->setCurrentWidget(sheet->TSSzerzodesekTS);
        QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
        // Non-breaking spaces are replaced before comparing, and only the start is compared, which
        // leaves open what follows the figure.
        QTRY_VERIFY(ReplaceNbsp(sheet->lblSzerzodesOsszesen->text()).startsWith(QStringLiteral("450")));
        const DataGrid* grid = sheet->dbgSzerzodes;
        const int value = grid->gridModel()->columnOf(QStringLiteral("ERTEK"));
        QVERIFY(value >= 0);
        // The placement check is given the column by its displayed title, so the title is read
        // from the grid and not written out here.
        const QString title = grid->model()->headerData(value, Qt::Horizontal).toString();
        // An empty string means nothing is wrong with the placement; otherwise the text appears in
        // the failure. Retried, as the footer may be laid out after the grid.
        QTRY_COMPARE(test::FooterCellPlacement(sheet->dbgSzerzodes, sheet->lblSzerzodesOsszesen, title),
                     QString());
        sheet->hide();
    }

    // The documents page of a customer with an invoice, its settlement and a delivery note: every
    // kind at first, then one kind with its totals, then a period without documents.
    void theDocumentsPageListsTheCustomersDocuments() {
        const auto kept = Session().HasRight;
        Session().HasRight = [](const QString&) { return true; };
        auto rights = qScopeGuard([kept] { Session().HasRight = kept; });
        const int customer = fx->customer(QStringLiteral("Alfa Kft."));
        fx->shop.insert(QStringLiteral("kimeno"), {{"szamlasorszam", 1},
                                                   {"szamlaszam", QStringLiteral("A-1/2026")},
                                                   {"szamlaev", 2026},
                                                   {"ugyfelkod", customer},
                                                   {"kelt", QDate(2026, 3, 2)},
                                                   {"netto", 1000.0},
                                                   {"afaertek", 270.0},
                                                   {"brutto", 1270.0},
                                                   {"arfolyam", 1.0},
                                                   {"rontott", 0},
                                                   {"tipus", QStringLiteral("1")}});
        fx->shop.insert(QStringLiteral("kszallito"), {{"sorszam", 7},
                                                      {"azonosito", QStringLiteral("SZL-7/2026")},
                                                      {"evszam", 2026},
                                                      {"celkod", customer},
                                                      {"datum", QDate(2026, 3, 5)},
                                                      {"netto", 500.0},
                                                      {"brutto", 635.0},
                                                      {"rontott", 0}});
        // The settlement names its invoice by number and covers it in full, 1270 of 1270. The last
        // step of the test depends on this link.
        fx->shop.insert(QStringLiteral("kkiegy"), {{"szamlaszam", QStringLiteral("A-1/2026")},
                                                   {"datum", QDate(2026, 3, 10)},
                                                   {"brutto", 1270.0},
                                                   {"arfolyam", 1.0},
                                                   {"valutakod", 1},
                                                   {"knetto", 0}});
        const test::Finally documents([&] {
            for (const char* table : {"kkiegy", "kszallito", "kimeno"})
                db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        });
        // No dialog is announced, and the last check requires that none was shown in any of the
        // steps.
        ScriptedDialogs dialogs;
        sheet->CustomerCode = customer;
        sheet->show();
        // Gives each listed document as "kind | identifier | gross". Reading with valueAt() leaves
        // the current row where it is, and sorting makes the comparison independent of the order
        // of the list.
        const auto listed = [&] {
            QStringList out;
            MemDataSet& rows = TCRM_CEGESDM::Instance().MemoEsemenyek;
            for (int r = 0; r < rows.recordCount(); ++r)
                out << QStringLiteral("%1 | %2 | %3")
                           .arg(
                               rows.valueAt(r, rows.fieldByName(QStringLiteral("BIZONYLATTIPUS"))).toString(),
                               rows.valueAt(r, rows.fieldByName(QStringLiteral("AZONOSITO"))).toString())
                           .arg(rows.valueAt(r, rows.fieldByName(QStringLiteral("BRUTTO"))).toDouble());
            out.sort();
            return out;
        };
        QCOMPARE(listed(), (QStringList{QStringLiteral("Kiegyenlítés | Számlaszám: A-1/2026 | 1270"),
                                        QStringLiteral("Kimenő számla | A-1/2026 | 1270"),
                                        QStringLiteral("Szállítólevél | SZL-7/2026 | 635")}));
        QCOMPARE(sheet->BizonylatCombo->itemText(0), QStringLiteral("Minden bizonylat"));
        // isHidden() asks whether the label itself was hidden, whatever the state of the page
        // around it. With every kind listed there are no totals, so it must be hidden.
        QVERIFY(sheet->lblEsemenyekOsszesen->isHidden());

        sheet->BizonylatCombo->setCurrentIndex(
            sheet->BizonylatCombo->findText(QStringLiteral("Szállítólevél")));
        // The list is compared only after the button is pressed, which applies the chosen kind.
        sheet->SzuresButton->click();
        QCOMPARE(listed(), QStringList{QStringLiteral("Szállítólevél | SZL-7/2026 | 635")});
        QVERIFY(!sheet->lblEsemenyekOsszesen->isHidden());
        // The delivery note was inserted without a VAT amount, so the 135 is the difference of its
        // gross and net, 635 - 500.
        QCOMPARE(ReplaceNbsp(sheet->lblEsemenyekOsszesen->text()),
                 QStringLiteral("Nettó: 500 Ft    Bruttó: 635 Ft    Áfaérték: 135 Ft"));

        // Back to every kind, so that the date alone decides what the next search leaves out.
        sheet->BizonylatCombo->setCurrentIndex(0);
        // From a later day the invoice is not listed, nor then its settlement.
        SetDate(sheet->KeltetolPicker, QDate(2026, 3, 3));
        sheet->SzuresButton->click();
        // The invoice of 2 March falls before the period. Its settlement of 10 March lies within
        // it but goes with the invoice, and only the delivery note of 5 March remains.
        QCOMPARE(listed(), QStringList{QStringLiteral("Szállítólevél | SZL-7/2026 | 635")});
        QVERIFY(dialogs.shown().isEmpty());
        sheet->hide();
    }

    void aNewCustomerStartsWithItsDefaultsUnchanged() {
        ScriptedDialogs dialogs;
        QVERIFY(load(0));
        DataSet& mu = sheet->Model().MemoUgyfel;
        QCOMPARE(mu.fieldByName(QStringLiteral("TELEFON_ORSZAG")).asInteger(), 36);
        QCOMPARE(mu.fieldByName(QStringLiteral("TELEFON_KORZET")).asString(), QStringLiteral("1"));
        QCOMPARE(mu.fieldByName(QStringLiteral("ISOKOD")).asString(), QStringLiteral("HU"));
        QCOMPARE(mu.fieldByName(QStringLiteral("ORSZAG")).asString(), QStringLiteral("Magyarország"));
        QCOMPARE(mu.fieldByName(QStringLiteral("ARSZAZALEK")).asFloat(), 100.0);
        QCOMPARE(mu.fieldByName(QStringLiteral("FELVITELDATUMA")).value().toDate(), QDate::currentDate());
        // The defaults, the ledger accounts among them, are no change of the user's.
        QVERIFY(!sheet->HasChanges());
        set(mu, "NEV", QStringLiteral("Új Kft."));
        // One changed field is enough to count as a change, which shows that the check above was
        // not false merely because the sheet is new.
        QVERIFY(sheet->HasChanges());
        QVERIFY(dialogs.shown().isEmpty());
    }

    void aDeletedCustomerIsReported() {
        ScriptedDialogs dialogs;
        // Announced before loading, since the warning comes up during the load itself.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_UGYFELET_KITOROLTEK"));
        QVERIFY(!load(987654));
        QCOMPARE(dialogs.last().text, QStringLiteral("A módosítandó ügyfél ki lett törölve."));
        // The sheet has nothing left to edit, so it marks itself to be closed.
        QVERIFY(sheet->ForcedClose);
        dialogs.verifyDone(__FILE__, __LINE__);
    }

    void openingAStoredCustomerIsLogged() {
        const int customer = fx->customer(QStringLiteral("Alfa Kft."));
        QVERIFY(load(customer));
        QCOMPARE(sheet->Model().MemoUgyfel.fieldByName(QStringLiteral("NEV")).asString(),
                 QStringLiteral("Alfa Kft."));
        QVERIFY(!sheet->HasChanges());
        // Exactly one event: loading a stored customer logs the opening once, with the customer's
        // code as the document.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].id, 16002);
        QCOMPARE(fx->events[0].document, QString::number(customer));
    }

    // The activity log names the customer this session has open, and that the sheet was closed.
    void theActivityLogNamesTheOpenCustomer() {
        const int customer = fx->customer(QStringLiteral("Alfa Kft."));
        // The users of the system schema, whose full names the log takes.
        fx->dm().RendszerConnection.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS felhasznalok (username varchar(50), fullname varchar(60))"));
        db().exec(QStringLiteral("DELETE FROM tevekenysegek"));
        // Looks the row up by the server process of this connection, so the sheet must log under
        // the same session. coalesce() is needed because joining a null reference would make the
        // whole text null.
        const auto activity = [this] {
            return db()
                .scalar(
                    QStringLiteral("SELECT esemeny_kod || '|' || coalesce(hivatkozas, '') FROM tevekenysegek "
                                   "WHERE process_id = pg_backend_pid()"))
                .toString();
        };
        QVERIFY(load(customer));
        QCOMPARE(activity(), QStringLiteral("16002|%1").arg(customer));
        // Closing through done() replaces the session's entry: the event becomes 7001 and the
        // customer's reference goes.
        sheet->done(QDialog::Rejected);
        QCOMPARE(activity(), QStringLiteral("7001|"));
    }

    void aSaveWritesEverythingInOneTransaction() {
        relationType();
        const int customer = fx->customer(QStringLiteral("Alfa Kft."));
        const int parent = fx->customer(QStringLiteral("Béta Zrt."));
        // A customer never saved by the sheet may have a null version, which counts as 0 in the
        // later comparison with one more.
        const int parentVersion =
            value(QStringLiteral("SELECT coalesce(buildno, 0) FROM ugyfel1 WHERE kod = ?"), {parent}).toInt();
        // A relation is stored as two rows, one from each customer's side. The sheet lists only
        // its own customer's row, yet the save has to remove both.
        fx->shop.insert(QStringLiteral("crm_ugyfel_kapcsolatok"),
                        {{"ugyfelkod", customer}, {"kapcsugyfelkod", parent}, {"kapcstipuskod", 1}});
        fx->shop.insert(QStringLiteral("crm_ugyfel_kapcsolatok"),
                        {{"ugyfelkod", parent}, {"kapcsugyfelkod", customer}, {"kapcstipuskod", 1}});
        QVERIFY(load(customer));
        const int version = sheet->Model().LoadedBuildNo;
        DataSet& mu = sheet->Model().MemoUgyfel;
        set(mu, "NEV", QStringLiteral("Alfa Kereskedelmi Kft."));
        set(mu, "TELEFON_ORSZAG", 36);
        set(mu, "TELEFON_KORZET", QStringLiteral("1"));
        set(mu, "TELEFON_SZAM", QStringLiteral("2345678"));
        set(mu, "TELEFON_MELLEK", QStringLiteral("12"));
        addContactOnNewAddress();
        DataSet& r = sheet->Model().Relations();
        QCOMPARE(r.recordCount(), 1);
        r.first();
        set(r, "TOROLT", true);
        // The row is only marked as deleted here; the stored rows go when the sheet is saved.
        r.post();
        QVERIFY(sheet->HasChanges());

        QVERIFY(sheet->SaveCustomer());
        QCOMPARE(value(QStringLiteral("SELECT nev FROM ugyfel1 WHERE kod = ?"), {customer}).toString(),
                 QStringLiteral("Alfa Kereskedelmi Kft."));
        // The four parts are joined into one stored text: country 36, area 1, number 2345678 and
        // extension 12 give "(36) 1-2345678/12".
        QCOMPARE(value(QStringLiteral("SELECT telefon FROM ugyfel2 WHERE kod = ?"), {customer}).toString(),
                 QStringLiteral("(36) 1-2345678/12"));
        // The new default contact's name is also written to the customer's own row.
        QCOMPARE(value(QStringLiteral("SELECT ugyintezo FROM ugyfel2 WHERE kod = ?"), {customer}).toString(),
                 QStringLiteral("Tóth Éva"));
        // The contact points at the address's stored number.
        const int sorszam =
            value(QStringLiteral("SELECT sorszam FROM ugyfel3 WHERE kod = ? AND nev1 = 'Raktár'"), {customer})
                .toInt();
        QVERIFY(sorszam > 0);
        QCOMPARE(
            value(QStringLiteral("SELECT cimkod FROM crm_ugyfel_struktura WHERE ugyfelkod = ?"), {customer})
                .toInt(),
            sorszam);
        // The relation went with its mirror, and the related customer's version rose.
        QCOMPARE(count(QStringLiteral("crm_ugyfel_kapcsolatok")), 0);
        QCOMPARE(value(QStringLiteral("SELECT buildno FROM ugyfel1 WHERE kod = ?"), {parent}).toInt(),
                 parentVersion + 1);
        QCOMPARE(value(QStringLiteral("SELECT buildno FROM ugyfel1 WHERE kod = ?"), {customer}).toInt(),
                 version + 1);
        // The sheet's loaded version moves along with the stored one, so both agree again after
        // its own save.
        QCOMPARE(sheet->Model().LoadedBuildNo, version + 1);
        QCOMPARE(value(QStringLiteral("SELECT utolsomodositas FROM crm_ugyfel WHERE kod = ?"), {customer})
                     .toDate(),
                 QDate::currentDate());
        // Saving an already stored customer logs 12015; the first save of a new one logs 12001, as
        // the next test shows.
        QCOMPARE(fx->events.last().id, 12015);
        // The working rows took the stored keys.
        DataSet& c = sheet->Model().Contacts();
        c.first();
        QCOMPARE(c.fieldByName(QStringLiteral("CIMKOD")).asInteger(), sorszam);
        QVERIFY(!c.fieldByName(QStringLiteral("CIMKODMEMO")).asBoolean());
        // The row marked as deleted leaves the working rows as well, so it cannot be sent again by
        // a later save.
        QCOMPARE(sheet->Model().Relations().recordCount(), 0);
        QVERIFY(!sheet->HasChanges());
    }

    void aFailedSaveLeavesNothingAndCanBeRepeated() {
        QVERIFY(load(0));
        set(sheet->Model().MemoUgyfel, "NEV", QStringLiteral("Gamma Bt."));
        addContactOnNewAddress();
        {
            // Makes the server refuse the contact's row, so the save fails inside its transaction
            // and not at a check made beforehand. Adding the constraint also tests existing rows,
            // so no such contact may be stored yet.
            db().exec(QStringLiteral(
                "ALTER TABLE crm_ugyfel_struktura ADD CONSTRAINT cv_teszt_nev CHECK (nev <> 'Tóth Éva')"));
            // The block ends before the second save, which could not succeed with the constraint
            // still in place.
            const test::Finally dropped([this] {
                db().exec(QStringLiteral("ALTER TABLE crm_ugyfel_struktura DROP CONSTRAINT cv_teszt_nev"));
            });
            {
                ScriptedDialogs dialogs;
                dialogs.expect(DialogKind::Warning, QStringLiteral("msgHibaMentesKozben"));
                QVERIFY(!sheet->SaveCustomer());
                QVERIFY(dialogs.last().text.startsWith(
                    QStringLiteral("Az ügyféladatok mentése közben hiba lépett fel, az eredeti hibaüzenet a "
                                   "következő volt: ")));
                // The constraint's name can come only from the server, so this proves that the
                // original error is passed on to the user.
                QVERIFY(dialogs.last().text.contains(QStringLiteral("cv_teszt_nev")));
                dialogs.verifyDone(__FILE__, __LINE__);
            }
        }
        // All five tables must be empty, as a new customer was being saved: a row left in one of
        // them would mean a part was written outside the transaction.
        for (const char* table : {"ugyfel1", "ugyfel2", "ugyfel3", "crm_ugyfel", "crm_ugyfel_struktura"})
            QCOMPARE(count(QString::fromLatin1(table)), 0);
        // The input stays, without keys of the rolled-back rows.
        QCOMPARE(sheet->Model().MemoUgyfel.fieldByName(QStringLiteral("NEV")).asString(),
                 QStringLiteral("Gamma Bt."));
        DataSet& a = sheet->Model().Addresses();
        QCOMPARE(a.recordCount(), 1);
        a.first();
        QVERIFY(a.fieldByName(QStringLiteral("SORSZAM")).asInteger() == 0);

        // Saves the same input without loading or typing anything again.
        QVERIFY(sheet->SaveCustomer());
        QVERIFY(sheet->SavedCustomerCode > 0);
        QCOMPARE(sheet->SavedCustomerName, QStringLiteral("Gamma Bt."));
        // There is one contact and one address, so the join gives a single row. It is true when
        // the contact took the number the address got in this second save.
        QCOMPARE(
            value(QStringLiteral("SELECT s.cimkod = a.sorszam FROM crm_ugyfel_struktura s JOIN ugyfel3 a ON "
                                 "a.kod = s.ugyfelkod WHERE s.ugyfelkod = ?"),
                  {sheet->SavedCustomerCode})
                .toBool(),
            true);
        QCOMPARE(fx->events.last().id, 12001);
    }

    void anotherWorkstationsSaveMeanwhileWritesNothing() {
        const int customer = fx->customer(QStringLiteral("Alfa Kft."));
        QVERIFY(load(customer));
        // Stands in for the other workstation: it changes the name and raises the version behind
        // the sheet's back, after the sheet has loaded the customer.
        db().exec(
            QStringLiteral(
                "UPDATE ugyfel1 SET nev = 'Máshol mentve', buildno = coalesce(buildno, 0) + 1 WHERE kod = ?"),
            {customer});
        set(sheet->Model().MemoUgyfel, "NEV", QStringLiteral("Itt mentve"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_ADATOK_MAS"));
        QVERIFY(!sheet->SaveCustomer());
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral(
                "A szerkesztett adatok időközben megváltoztak, ezért nem lehetséges a rögzítés. Lépjen ki "
                "a szerkesztésből és frissítse a listát a változások megtekintéséhez!"));
        // The other workstation's name must survive; finding "Itt mentve" here would mean its save
        // was overwritten.
        QCOMPARE(value(QStringLiteral("SELECT nev FROM ugyfel1 WHERE kod = ?"), {customer}).toString(),
                 QStringLiteral("Máshol mentve"));
        QVERIFY(sheet->ForcedClose);
        dialogs.verifyDone(__FILE__, __LINE__);
    }

    void anotherCustomersCodeIsRefusedAtItsField() {
        fx->customer(QStringLiteral("Alfa Kft."), {{"ugyfeltermekkod", QStringLiteral("VK-1")}});
        sheet->CustomerCode = 0;
        // Showing the sheet loads the customer.
        sheet->show();
        set(sheet->Model().MemoUgyfel, "NEV", QStringLiteral("Delta Kft."));
        set(sheet->Model().MemoUgyfel, "UGYFELTERMEKKOD", QStringLiteral("VK-1"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_MAR_LETEZO_UGYFELTERMEKKOD"));
        QVERIFY(!sheet->SaveCustomer());
        QCOMPARE(dialogs.last().text, QStringLiteral("Már létező ügyfélkódot adott meg !"));
        // Only the customer inserted at the start is stored; the refused one left no row.
        QCOMPARE(count(QStringLiteral("ugyfel1")), 1);
        QCOMPARE(sheet->PageCtrl->currentWidget(), sheet->TSTorzsadatokTS);
        // Asks the sheet for the child that last took the focus, which holds even when the window
        // is not the active one. QApplication::focusWidget() would depend on that.
        QCOMPARE(sheet->focusWidget(), static_cast<QWidget*>(sheet->EditKod));
        dialogs.verifyDone(__FILE__, __LINE__);
        sheet->hide();
    }

    void overlappingDiscountsAreRefused() {
        QVERIFY(load(0));
        set(sheet->Model().MemoUgyfel, "NEV", QStringLiteral("Epszilon Kft."));
        DataSet& d = sheet->Model().Discounts();
        // Both discounts are for the same article, and the days from 1 to 30 June belong to both
        // periods.
        for (const auto& [from, to] : {std::pair{QDate(2026, 1, 1), QDate(2026, 6, 30)},
                                       std::pair{QDate(2026, 6, 1), QDate(2026, 12, 31)}}) {
            d.append();
            set(d, "IDOPONTTOL", from);
            set(d, "IDOPONTIG", to);
            set(d, "KEDVEZMENY", 5);
            set(d, "ARUKOD", 11);
            set(d, "CSOPORT", false);
            set(d, "TOROLT", false);
            d.post();
        }
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgEngedmenyTobbszor"));
        QVERIFY(!sheet->SaveCustomer());
        // The message names the whole period of the first discount, not the days the two share.
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral(
                "Egy megadott időszak (2026.01.01.) - (2026.06.30.) engedménye többször lett rögzítve."));
        QCOMPARE(count(QStringLiteral("ugyfel1")), 0);
        dialogs.verifyDone(__FILE__, __LINE__);
    }

    // A discount is taken from 100: 12.5 gives 87.5, and -15, a markup, gives 115. With 120 the
    // result would fall below zero and "sok" is no number, so for both the percent stays at 100,
    // the value a new customer starts with.
    void aMarkupBecomesThePricePercent_data() {
        // A variant, because the value can arrive as typed text with a decimal comma or as a
        // number.
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<double>("percent");
        QTest::newRow("discount") << QVariant(QStringLiteral("12,5")) << 87.5;
        QTest::newRow("markup") << QVariant(-15.0) << 115.0;
        QTest::newRow("too large") << QVariant(120.0) << 100.0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("sok")) << 100.0;
    }
    void aMarkupBecomesThePricePercent() {
        QFETCH(QVariant, typed);
        QFETCH(double, percent);
        QVERIFY(load(0));
        sheet->Model().SetDiscountPercent(typed);
        QCOMPARE(sheet->Model().MemoUgyfel.fieldByName(QStringLiteral("ARSZAZALEK")).asFloat(), percent);
    }

    void dueDaysFollowThePaymentMode() {
        QVERIFY(load(0));
        sheet->Model().LoadingFinished = true;
        sheet->Model().PaymentModeChosen(2);
        // The 8 is the esed value that init() stored for payment mode 2.
        QCOMPARE(sheet->Model().MemoUgyfel.fieldByName(QStringLiteral("FIZETESESEDEKESSEG")).asInteger(), 8);
    }
};

CV_TEST_MAIN(TestCustomerSheet)
#include "test_customersheet.moc"
