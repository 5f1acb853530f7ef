// SPDX-License-Identifier: LicenseRef-Corvantis
// The offer list on offers written as the editor leaves them: what each criterion selects and how the
// filter reads, the sorts and totals, offers whose profile or group is gone, the window headless with
// its caption and actions, the voiding with its refusals, and the view's changes.
#include "BrowserChoice.h"
#include "OfferFixture.h"

#include "orders/offers/OfferListQuery.h"
#include "orders/offers/OfferSourceChecks.h"
#include "orders/offers/OfferView.h"
#include "orders/offers/OfferVoiding.h"
#include "orders/offers/TAjanlatKivetitForm.h"
#include "orders/offers/TAjanlatLekerdForm.h"
#include "orders/offers/TAjanlatSzuresForm.h"

#include "LastColumns.h"
#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/ListPrintRequest.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>

using namespace cv;
using cv::test::ChooseInBrowser;
using cv::test::OfferFixture;
using cv::test::OfferItem;
using cv::test::ScriptedDialogs;

// Checks the offer list at two levels on rows written straight into the fixture database.
// OfferListQuery, OfferVoiding, OfferSourceChecks and OfferView are called directly where a result
// or a stored row is the point, and the windows are opened where captions, actions and grids
// matter. Many tests start from the same five offers of offers(), whose codes, dates and amounts
// the expected lists and sums rely on. init() resets the data and grants every right before each
// test and data row, and scripted dialogs must be armed before the call that opens them.
class TestOfferList : public QObject {
    Q_OBJECT
    std::unique_ptr<OfferFixture> fx;
    // A fixed day handed to the queries, so that expiry does not depend on the clock: offer 4,
    // valid until 1 March, is expired on 20 March and the others are not.
    const QDate today = QDate(2024, 3, 20);

    DbConnection& db() { return fx->db(); }
    // The KODs the criteria list, in the order of the sort.
    QList<int> listed(const TAjanlatSzuroadatok& c, OfferSort sort = OfferSort::Number,
                      QStringList* lines = nullptr) {
        // Sql() fills params along with the text, and the values are then bound by name; the
        // statement cannot be opened with the text alone.
        QVariantMap params;
        SqlDataSet q("AjanlatLekerdTeszt", &db());
        q.setKeepAllColumns(true);
        q.sql = OfferListQuery::Sql(c, sort, 1, today, params, lines);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QList<int> out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldValue("KOD").toInt();
        return out;
    }
    // Code of the second customer, made once in initTestCase and used by offer 5, so a criterion
    // on the customer can single out one offer.
    int other = 0;
    // A label as the user reads it (the grouping's non-breaking space is a space).
    static QString shown(const QLabel* label) {
        return label->text().replace(QChar(0x00A0), QLatin1Char(' '));
    }

    // Offers 1 to 5: 1 open and valid, 2 closed by confirmation 7, 3 voided, 4 expired, 5 of another
    // customer without an issuer profile or group and with a one-line address.
    void offers() {
        // The amounts leave VAT of 270, 100, 810, 135 and 27 for offers 1 to 5. Sorting by VAT and
        // sorting by gross thus give different orders, and a mix-up of the two shows.
        fx->offer(1, {{"netto", 1000.0},
                      {"brutto", 1270.0},
                      {"kelt", QDate(2024, 3, 1)},
                      {"ervenyes", QDate(2024, 4, 1)}});
        // The offer names confirmation 7, but no such document is stored here; tests that need it
        // add it themselves.
        fx->offer(2, {{"netto", 2000.0},
                      {"brutto", 2100.0},
                      {"megrendeles", 7},
                      {"kelt", QDate(2024, 3, 2)},
                      {"ervenyes", QDate(2024, 4, 1)}});
        fx->offer(3, {{"netto", 3000.0},
                      {"brutto", 3810.0},
                      {"rontott", 1},
                      {"kelt", QDate(2024, 3, 3)},
                      {"ervenyes", QDate(2024, 4, 1)}});
        fx->offer(4, {{"netto", 500.0},
                      {"brutto", 635.0},
                      {"kelt", QDate(2024, 2, 1)},
                      {"ervenyes", QDate(2024, 3, 1)}});
        // Profile 9 and group 4 have no rows of their own, so the offer also shows that the list
        // keeps offers whose references lead nowhere.
        fx->offer(5, {{"netto", 100.0},
                      {"brutto", 127.0},
                      {"ugyfelkod", other},
                      {"szallitokod", 9},
                      {"egyedicim", QStringLiteral("Zöld Bt.")},
                      {"csopkod", 4},
                      {"kelt", QDate(2024, 3, 5)},
                      {"ervenyes", QDate(2024, 4, 5)}});
        fx->item(OrderKind::Offer, 1, {QStringLiteral("Asztal"), 1, 1000});
        fx->item(OrderKind::Offer, 2, {QStringLiteral("Szék"), 2, 1000});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<OfferFixture>();
        other = fx->shop().customer(QStringLiteral("Zöld Bt."));
    }
    void init() {
        fx->reset();
        // Set again before every test because one of them replaces the check with its own and
        // leaves it in place.
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() { fx.reset(); }

    void criteriaSelectTheirOffers_data() {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("none") << "" << QList<int>{1, 2, 3, 4, 5};
        // From 2 March on, that day included: offer 1 of 1 March falls out, and so does offer 4 of
        // February.
        QTest::newRow("issued from") << "issuedFrom" << QList<int>{2, 3, 5};
        QTest::newRow("issued on one day") << "issuedDay" << QList<int>{3};
        // Open means without a confirmation, so only offer 2 is left out; the voided offer 3 still
        // counts as open.
        QTest::newRow("open") << "open" << QList<int>{1, 3, 4, 5};
        QTest::newRow("closed") << "closed" << QList<int>{2};
        QTest::newRow("voided") << "voided" << QList<int>{3};
        QTest::newRow("normal") << "normal" << QList<int>{1, 2, 4, 5};
        // Validity looks at the date alone, so the voided and the confirmed offer stay in.
        QTest::newRow("valid") << "valid" << QList<int>{1, 2, 3, 5};
        QTest::newRow("expired") << "expired" << QList<int>{4};
        QTest::newRow("customer name") << "customerName" << QList<int>{5};
        QTest::newRow("customer chosen") << "customerChosen" << QList<int>{5};
        // A customer marked as chosen but without a code restricts nothing, so the full list comes
        // back.
        QTest::newRow("customer chosen without code") << "customerZero" << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("identifier") << "identifier" << QList<int>{2};
        // Both ends of the range belong to it.
        QTest::newRow("registration numbers") << "numbers" << QList<int>{2, 3, 4};
        // The text has to begin the item's name: Asztal of offer 1 contains the same letters
        // further on and is not found.
        QTest::newRow("item name") << "itemName" << QList<int>{2};
        // The typed text is compared as it stands, apostrophes included, and no customer's name
        // begins so.
        QTest::newRow("typed apostrophe") << "apostrophe" << QList<int>{};
    }
    void criteriaSelectTheirOffers() {
        QFETCH(QString, criterion);
        QFETCH(QList<int>, expected);
        offers();
        // Untouched criteria list everything. The flags work by exclusion: open offers, for
        // instance, are got by switching the closed ones off.
        TAjanlatSzuroadatok c;
        if (criterion == "issuedFrom")
            c.IssuedFrom = QDate(2024, 3, 2);
        if (criterion == "issuedDay")
            c.IssuedFrom = c.IssuedTo = QDate(2024, 3, 3);
        if (criterion == "open")
            c.ShowClosed = false;
        if (criterion == "closed")
            c.ShowOpen = false;
        if (criterion == "voided")
            c.ShowNormal = false;
        if (criterion == "normal")
            c.ShowVoided = false;
        if (criterion == "valid")
            c.ShowExpired = false;
        if (criterion == "expired")
            c.ShowValid = false;
        // Typed in lower case, yet it finds Zöld Bt., so the comparison ignores case.
        if (criterion == "customerName")
            c.CustomerNamePrefix = QStringLiteral("zö");
        // The name typed here belongs to no chosen customer on purpose: once a code is chosen it
        // decides alone, and offer 5 is still found.
        if (criterion == "customerChosen") {
            c.CustomerChosen = true;
            c.CustomerCode = other;
            c.CustomerNamePrefix = QStringLiteral("Vevő");
        }
        if (criterion == "customerZero")
            c.CustomerChosen = true;
        if (criterion == "identifier")
            c.IdentifierPrefix = QStringLiteral("2/20");
        if (criterion == "numbers") {
            c.RegNumberFrom = 2;
            c.RegNumberTo = 4;
        }
        if (criterion == "itemName")
            c.ProductNamePrefix = QStringLiteral("sz");
        // The quotation marks are part of the value, which reaches the statement as a parameter.
        if (criterion == "apostrophe")
            c.CustomerNamePrefix = QStringLiteral("x' OR '1'='1");
        QCOMPARE(listed(c), expected);
    }

    void filterDescriptionReadsAsTheUserSetIt() {
        TAjanlatSzuroadatok c;
        c.IssuedFrom = QDate(2024, 3, 1);
        c.ShowVoided = false;
        c.ShowClosed = false;
        QStringList lines;
        // Called only for the description it writes into lines. No offers are needed, as the text
        // follows from the criteria and not from the rows found.
        listed(c, OfferSort::Number, &lines);
        // Only criteria that differ from the default give a line: the date, the voided offers and
        // the closed ones. The lines end in a comma except the last, which ends in a full stop.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Árajánlat kelte: 2024.03.01. dátumtól,"));
        QCOMPARE(lines[1], QStringLiteral("Csak élő árajánlatok,"));
        // The last line is joined by one of two words, as the shared description varies its wording.
        QVERIFY2(lines[2] == QStringLiteral("valamint Nyitott árajánlatok.") ||
                     lines[2] == QStringLiteral("továbbá Nyitott árajánlatok."),
                 qPrintable(lines[2]));
    }

    void sortsAndTotalsRunOnTheServer() {
        offers();
        TAjanlatSzuroadatok c;
        QCOMPARE(listed(c, OfferSort::Vat), (QList<int>{5, 2, 4, 1, 3}));
        // Only the last place is compared, since the other four offers share one customer and the
        // name does not order them among themselves.
        QCOMPARE(listed(c, OfferSort::Customer).last(), 5);
        QCOMPARE(listed(c, OfferSort::Gross), (QList<int>{5, 4, 1, 2, 3}));
        // Net 1000, 2000, 3000, 500 and 100 make 6600, gross comes to 7942, and the difference is
        // the VAT of 1342. With untouched criteria the voided and the expired offer are counted
        // too.
        const OfferListQuery::Totals t = OfferListQuery::ReadTotals(db(), c, today);
        QCOMPARE(t.count, 5);
        QCOMPARE(t.net, 6600.0);
        QCOMPARE(t.vat, 1342.0);
        QCOMPARE(t.gross, 7942.0);
    }

    void listWindowShowsTheOffersWithCaptionAndActions() {
        offers();
        TAjanlatLekerdForm form;
        form.InitList();
        // The filter is set without opening its window, and before show(), so the list already
        // comes up filtered with the note in its caption.
        form.Szures->Criteria.ShowVoided = false;
        form.Szures->LastResult = 1;
        form.show();
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("Árajánlatok lekérdezése - 4 tétel listázva (Szűrt lista)"));
        QVERIFY(form.TeljesLista->isEnabled());
        // The full gross of 7942 less the 3810 of the voided offer 3, so the totals follow the
        // filter and not the whole table.
        QCOMPARE(shown(form.BruttoOsszesen), QStringLiteral("4 132 Ft"));
        QVERIFY(form.List->locate("KOD", {5}));
        QCOMPARE(form.List->fieldValue("UGYFEL").toString(), QStringLiteral("Zöld Bt."));
        // Profile 9 does not exist, so its description is null, yet the offer keeps its row.
        QVERIFY(form.List->fieldValue("LEIRAS").isNull());
        QVERIFY(form.ActRont->isEnabled());
        QVERIFY(form.Actmodositas->isEnabled() && form.ActMasolas->isEnabled());
        QVERIFY(!form.ActSzamlazas->isVisible());
        // Drops the filter, so offer 3 is back. The caption then ends in a space where the note
        // stood, and the action disables itself because there is nothing left to drop.
        form.TeljesListaExecute();
        QCOMPARE(form.windowTitle(), QStringLiteral("Árajánlatok lekérdezése - 5 tétel listázva "));
        QVERIFY(!form.TeljesLista->isEnabled());
        // Voided: no voiding and no confirmation from it; confirmed: no second confirmation.
        QVERIFY(form.List->locate("KOD", {3}));
        QVERIFY(!form.ActRont->isEnabled());
        QVERIFY(!form.ActArajanlatBolVevoiM->isEnabled());
        QVERIFY(form.List->locate("KOD", {2}));
        QVERIFY(!form.ActArajanlatBolVevoiM->isEnabled());
        form.close();
    }

    // The offer's department and job stand by their names in the list's last two columns, in the
    // program's language (the Hungarian name where the language has none); an offer without them
    // leaves the columns empty.
    void departmentAndJobStandByTheirNames_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("Hungarian") << "LAN1" << QStringList{"Értékesítés", "Kiállítás", "", ""};
        // The department has a German name and shows it; the job has only the Hungarian one and
        // falls back to it. The last two cells belong to offer 2, which has neither.
        QTest::newRow("German") << "LAN3" << QStringList{"Vertrieb", "Kiállítás", "", ""};
    }
    void departmentAndJobStandByTheirNames() {
        QFETCH(QString, language);
        QFETCH(QStringList, cells);
        // The inserts below use fixed codes and run once for each language row, so the rows of the
        // previous run have to go first.
        fx->db().exec("DELETE FROM reszleg");
        fx->db().exec("DELETE FROM munkaszam");
        fx->db().exec(
            "INSERT INTO reszleg (reszkod, resznev, resznev3) VALUES (2, 'Értékesítés', 'Vertrieb')");
        fx->db().exec("INSERT INTO munkaszam (munkod, munmegnev) VALUES (5, 'Kiállítás')");
        fx->offer(1, {{"reszlegszam", 2}, {"munkaszam", 5}});
        fx->offer(2, {});
        SetCurrentLanguage(language);
        // Puts the language back even when a comparison fails and leaves the function early.
        const auto hungarian = qScopeGuard([] { SetCurrentLanguage(QStringLiteral("LAN1")); });
        TAjanlatLekerdForm form;
        form.InitList();
        form.show();
        // The two headings come first in the result and are expected to be the same in both
        // languages; only the cells under them change.
        QCOMPARE(test::LastTwoColumns(*form.wwDBGrid1, *form.List, {1, 2}),
                 QStringList({"Részlegszám", "Munkaszám"}) + cells);
        form.close();
    }

    void listPrintHandsTheListWithItsFilter() {
        offers();
        // Declared before the window and outliving it, so the print started by the action lands
        // here and can be examined after the window has gone.
        test::ShippedLayoutCapture printer;
        {
            TAjanlatLekerdForm form;
            form.InitList();
            form.Szures->Criteria.ShowClosed = false;
            form.Szures->LastResult = 1;
            form.show();
            QVERIFY(form.ActListNyomt->isEnabled());
            form.ActListNyomt->trigger();
            form.close();
        }
        const QList<ListPrintRequest>& requests = printer.requests;
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].dataSetName, QStringLiteral("AjanlatLekerd"));
        // A single criterion stands without a joining word and ends in a full stop.
        QCOMPARE(requests[0].filterDescription, QStringList{QStringLiteral("Nyitott árajánlatok.")});
        // The request says for itself that the list is filtered, apart from the text that
        // describes the filter.
        QVERIFY(requests[0].filtered);
        QCOMPARE(requests[0].registryKey, QStringLiteral("Nyomtatás\\Árajánlat"));
        QVERIFY(requests[0].layoutFile.endsWith(QStringLiteral("arajanlatlek.ini")));
        // Compared with an empty list rather than by its size, so a failure points to the problem
        // found.
        QCOMPARE(printer.problems, QStringList());
    }

    // The product labels of the listed offers: one row per product with the whole units of its items;
    // the offers the filter leaves out give none.
    void productLabelsCountTheUnitsOfTheListedOffers() {
        const int asztal = fx->shop().product(QStringLiteral("CIMKE-ASZTAL"), QStringLiteral("Asztal"));
        const int szek = fx->shop().product(QStringLiteral("CIMKE-SZEK"), QStringLiteral("Szék"));
        fx->offer(1, {{"kelt", QDate(2024, 3, 1)}, {"ervenyes", QDate(2024, 4, 1)}});
        fx->offer(2, {{"megrendeles", 7}, {"kelt", QDate(2024, 3, 2)}, {"ervenyes", QDate(2024, 4, 1)}});
        // A broken quantity on purpose: 2.6 units give 2 labels, as only whole units count, while
        // rounding would give 3.
        OfferItem table{QStringLiteral("Asztal"), 2.6};
        table.konyv = {{"arukod", asztal}};
        OfferItem chair{QStringLiteral("Szék"), 1};
        chair.konyv = {{"arukod", szek}};
        fx->item(OrderKind::Offer, 1, table);
        fx->item(OrderKind::Offer, 1, chair);
        // The same item is written again with 5 pieces for offer 2. That offer is closed and
        // filtered out, so a count of 6 chairs instead of 1 would mean the filter was ignored.
        chair.quantity = 5;
        fx->item(OrderKind::Offer, 2, chair);
        TAjanlatSzuroadatok c;
        c.ShowClosed = false;
        QVariantMap params;
        // The statement comes as lines and is joined before it runs; it uses the same criteria as
        // the list, so labels and rows cover the same offers.
        QSqlQuery q = db().execNamed(
            OfferListQuery::LabelSql(c, QDate(2024, 3, 10), params).join(QLatin1Char('\n')), params);
        QMap<int, int> copies;
        while (q.next())
            copies.insert(q.value(QStringLiteral("kod")).toInt(),
                          q.value(QStringLiteral("etikettpeldanyszam")).toInt());
        QCOMPARE(copies, (QMap<int, int>{{asztal, 2}, {szek, 1}}));
        TAjanlatLekerdForm form;
        form.InitList();
        form.show();
        // The action is enabled on the plain list too, without a filter.
        QVERIFY(form.ActTermekEtikett->isEnabled());
        form.close();
    }

    // A window that borrows the list's query keeps the list's state first: the filter, the sort and the
    // current offer come back on the next refresh.
    void savedStateComesBackAfterABorrower() {
        offers();
        TAjanlatLekerdForm form;
        form.InitList();
        // Hiding the closed offers leaves four, and together with the sort by customer and offer 4
        // as the current row this is the state that must come back.
        form.Szures->Criteria.ShowClosed = false;
        form.Szures->LastResult = 1;
        form.show();
        form.SetOrderBy(QStringLiteral("Ügyfél neve"));
        QVERIFY(form.List->locate("KOD", {4}));
        // Has to be called before anything is changed; the next three steps then play the borrower
        // by changing filter, sort and current row.
        form.SaveListState();
        form.TeljesListaExecute();
        form.SetOrderBy(QStringLiteral("Iktatószám"));
        QVERIFY(form.List->locate("KOD", {1}));
        QCOMPARE(form.windowTitle(), QStringLiteral("Árajánlatok lekérdezése - 5 tétel listázva "));
        form.RestoreListState();
        // RestoreListState only puts the saved state in place; the refresh runs the query with it
        // and finds the current offer again.
        form.ActFrissitExecute();
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("Árajánlatok lekérdezése - 4 tétel listázva (Szűrt lista)"));
        QCOMPARE(form.RendezettsegCombo->currentText(), QStringLiteral("Ügyfél neve"));
        QVERIFY(form.TeljesLista->isEnabled());
        // Offer 4 is current again although the borrower left the list on offer 1.
        QCOMPARE(form.CurrentKod(), 4);
        form.close();
    }

    // The filter's browse buttons: a customer chosen in the browser is that customer (not every name
    // beginning with it), a product chosen by code or by name fills both boxes; the list shows the
    // offers of the choice.
    void filterBrowsersChooseTheCriterion_data() {
        // The box is the edit's object name, and the column is the one in which the browser looks
        // for the chosen text. The last three columns hold what the filter's boxes must show
        // afterwards.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("nameText");
        QTest::addColumn<QString>("customerText");
        QTest::newRow("customer") << "VevoCombo"
                                  << "NEV"
                                  << "Zöld Bt."
                                  << ""
                                  << ""
                                  << "Zöld Bt.";
        QTest::newRow("product by code") << "TermekKodCombo"
                                         << "arukod"
                                         << "FOTEL-1"
                                         << "FOTEL-1"
                                         << "Fotel"
                                         << "";
        QTest::newRow("product by name") << "TermekNevCombo"
                                         << "megnevezes"
                                         << "Fotel"
                                         << "FOTEL-1"
                                         << "Fotel"
                                         << "";
    }
    void filterBrowsersChooseTheCriterion() {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, chosen);
        QFETCH(QString, codeText);
        QFETCH(QString, nameText);
        QFETCH(QString, customerText);
        offers();
        // A second customer whose name begins with the chosen one's: a name beginning would list it.
        const int heir = fx->shop().customer(QStringLiteral("Zöld Bt. utód"));
        fx->offer(6, {{"ugyfelkod", heir}, {"kelt", QDate(2024, 3, 6)}, {"ervenyes", QDate(2024, 4, 6)}});
        // The three data rows create the same product anew, so the earlier one is removed first.
        // aru1 comes last because the subquery finds the product's code there; without that row
        // nothing would be deleted from the other two tables.
        for (const char* table : {"aru3", "aru2", "aru1"})
            db().exec(QStringLiteral("DELETE FROM %1 WHERE kod IN (SELECT kod FROM aru1 WHERE arukod = ?)")
                          .arg(QLatin1String(table)),
                      {QStringLiteral("FOTEL-1")});
        const int fotel = fx->shop().product(QStringLiteral("FOTEL-1"), QStringLiteral("Fotel"));
        OfferItem item{QStringLiteral("Fotel"), 1};
        item.konyv = {{"arukod", fotel}};
        // The product is put on offer 4 alone, so both product rows must find that offer.
        fx->item(OrderKind::Offer, 4, item);
        TAjanlatLekerdForm form;
        form.InitList();
        form.show();
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AjanlatSzuresForm"), [&](QDialog& d) {
            auto* edit = d.findChild<QLineEdit*>(box);
            // The browse button is an action inside the edit, named after it with Button added.
            // Triggering it opens the browser while the filter window is still open.
            edit->findChild<QAction*>(box + QStringLiteral("Button"))->trigger();
            QCOMPARE(form.Szures->TermekKodCombo->text(), codeText);
            QCOMPARE(form.Szures->TermekNevCombo->text(), nameText);
            QCOMPARE(form.Szures->VevoCombo->text(), customerText);
            form.Szures->OKBtn->click();
        });
        // Armed after the filter's handler but before the filter opens, as the browser appears
        // from within that handler.
        ChooseInBrowser(dialogs, column, chosen);
        form.ActSzuresExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("Árajánlatok lekérdezése - 1 tétel listázva (Szűrt lista)"));
        // The customer row must lead to offer 5 only, not to offer 6 of the longer name; the
        // product rows lead to offer 4.
        QCOMPARE(form.CurrentKod(), box == QLatin1String("VevoCombo") ? 5 : 4);
        form.close();
    }

    void emptyListDisablesTheRowActions() {
        TAjanlatLekerdForm form;
        form.InitList();
        form.show();
        // The note about the filter stands in the caption although the test sets no criterion: the
        // window starts as a filtered list.
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("Árajánlatok lekérdezése - 0 tétel listázva (Szűrt lista)"));
        // These actions work on a current row or search among rows, and an empty list has none; a
        // failure names the action.
        for (QAction* a : {form.ActKivetit, form.ActRont, form.ActAjanlatnyomt, form.ActKeres})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        form.close();
    }

    void voidingVoidsTheOfferAndItsItemsOnce() {
        offers();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_RONTJA_ARAJANLAT"))
            .saying(QStringLiteral("Biztosan rontja a 1. számú árajánlatot?"))
            .answer(mrYes);
        // The braces hold the row as the list shows it: code, identifier, voided or not, code of
        // the confirmation, warehouse. VoidOffer compares it with what is stored.
        QVERIFY(OfferVoiding(db()).VoidOffer({1, QStringLiteral("1/2024"), false, 0, 1}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar("SELECT rontott FROM arajanlat WHERE kod = 1").toInt(), 1);
        // The minimum is 1 only when every item of the offer is marked, so one forgotten item
        // would show.
        QCOMPARE(db().scalar("SELECT min(rontott) FROM konyv WHERE mozgaskod = 'J' AND bizonylatszam = '1'")
                     .toInt(),
                 1);
        // The item of offer 2 must stay untouched, which shows that the update is limited to the
        // one document number.
        QCOMPARE(db().scalar("SELECT rontott FROM konyv WHERE bizonylatszam = '2'").toInt(), 0);
        QCOMPARE(fx->events.last().id, 11009);
        QCOMPARE(fx->events.last().document, QStringLiteral("1/2024"));
        // The event names the offer by its identifier and adds the registration number in the
        // remark.
        QCOMPARE(fx->events.last().remark, QStringLiteral("Iktatószám: 1"));
        // The list row still shows it normal: the stored offer refuses.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_IDOKOZBEN_RONTOTT_ARAJANLAT"))
            .saying(QStringLiteral("A kiválasztott árajánlat már le lett rontva!"));
        QVERIFY(!OfferVoiding(db()).VoidOffer({1, QStringLiteral("1/2024"), false, 0, 1}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void voidingIsRefusedWhileItsConfirmationStands() {
        offers();
        // The row passed in only names confirmation 7. What refuses the voiding is the stored
        // confirmation, which has to exist and not be voided.
        fx->document(OrderKind::Confirmation, 7);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_KESZULT_VISSZAIGAZOLAS"))
            .saying(
                QStringLiteral("Az árajánlatból már készült visszaigazolás. Amíg azt nem rontja, addig az "
                               "árajánlatot sem ronthatja."));
        QVERIFY(!OfferVoiding(db()).VoidOffer({2, QStringLiteral("2/2024"), false, 7, 1}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Once the confirmation is voided the offer may go.
        db().exec("UPDATE vmegrendeles SET rontott = 1 WHERE kod = 7");
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_RONTJA_ARAJANLAT")).answer(mrYes);
        // The row still carries confirmation 7; only the confirmation's stored state has changed,
        // and that decides.
        QVERIFY(OfferVoiding(db()).VoidOffer({2, QStringLiteral("2/2024"), false, 7, 1}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void voidingOfACarriedOfferIsRefused() {
        // The carry-over is stored with the offer and is no part of the row handed to VoidOffer,
        // so it has to be read from the database; its number appears in the message.
        fx->offer(8, {{"atvezetve", 120}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_ATVEZETETT_ARAJANLAT"))
            .saying(QStringLiteral("Átvezetve új évbe, iktatószám: 120."));
        QVERIFY(!OfferVoiding(db()).VoidOffer({8, QStringLiteral("8/2024"), false, 0, 1}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar("SELECT rontott FROM arajanlat WHERE kod = 8").toInt(), 0);
    }

    void hiddenWarehouseRefusedLeavesTheOfferAlone() {
        fx->offer(9, {{"raktarkod", 2}});
        ScriptedDialogs dialogs;
        // The two questions come in this order: first whether to void, then whether to make the
        // hidden warehouse active. A No to the second calls off the voiding already agreed to.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_RONTJA_ARAJANLAT")).answer(mrYes);
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_REJTETT_RAKTARAT_AKTIVALNI"))
            .answer(mrNo);
        QVERIFY(!OfferVoiding(db()).VoidOffer({9, QStringLiteral("9/2024"), false, 0, 2}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar("SELECT rontott FROM arajanlat WHERE kod = 9").toInt(), 0);
        // Here aktiv is 1 for a hidden warehouse and 0 for an active one, the reverse of what the
        // column's name suggests; the check after the Yes expects 0.
        QCOMPARE(db().scalar("SELECT aktiv FROM raktar WHERE kod = 2").toInt(), 1);
        // Yes makes the warehouse active again and voids.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_RONTJA_ARAJANLAT")).answer(mrYes);
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_REJTETT_RAKTARAT_AKTIVALNI"))
            .answer(mrYes);
        QVERIFY(OfferVoiding(db()).VoidOffer({9, QStringLiteral("9/2024"), false, 0, 2}));
        QCOMPARE(db().scalar("SELECT aktiv FROM raktar WHERE kod = 2").toInt(), 0);
    }

    void editingChecksFollowTheOfferState() {
        offers();
        OfferSourceChecks checks(db());
        // The caller supplies the question, so the same check can be used for different actions
        // with their own wording.
        const QString question =
            QStringLiteral("Az árajánlatból már készült visszaigazolás. Biztosan folytatja?");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_RONTOTTAT_NEM"))
            .saying(QStringLiteral("Rontott bizonylat esetén a művelet nem végrehajtható"));
        // The flag after the row makes a voided offer a reason to refuse; with false, as for
        // copying, the same offer passes without a dialog.
        QVERIFY(!checks.CanEditFrom({3, QStringLiteral("3/2024"), true, 0, 1}, true, question));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // A voided offer may still be copied.
        QVERIFY(checks.CanEditFrom({3, QStringLiteral("3/2024"), true, 0, 1}, false, question));
        dialogs.expect(DialogKind::Confirmation, QString()).saying(question).answer(mrNo);
        // An existing confirmation does not forbid the change, it only asks: No stops it and Yes
        // lets it go on.
        QVERIFY(!checks.CanEditFrom({2, QStringLiteral("2/2024"), false, 7, 1}, true, question));
        dialogs.expect(DialogKind::Confirmation, QString()).saying(question).answer(mrYes);
        QVERIFY(checks.CanEditFrom({2, QStringLiteral("2/2024"), false, 7, 1}, true, question));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void confirmationFromTheListNeedsOneCurrencyAndAsksForWarehouses() {
        offers();
        OfferSourceChecks checks(db());
        TAjanlatSzuroadatok c;
        // With true the whole filtered list is the source and the row stays empty. The five offers
        // share one currency and one warehouse, so no dialog appears.
        QVERIFY(checks.CanMakeConfirmation({}, true, c, today));
        db().exec("UPDATE arajanlat SET raktarkod = 2 WHERE kod = 4");
        ScriptedDialogs dialogs;
        // Different warehouses are only a warning: Cancel stops, while OK goes on and makes one
        // confirmation for them.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_AA_LISTABOL_VI_TOBBRAKTAR"))
            .saying(QStringLiteral(
                "A listázott ajánlatokat különböző raktár paraméterekkel rögzítette. A készülő "
                "visszaigazolás azonban csak egy raktár mozgásait tartalmazhatja!"))
            .answer(mrCancel);
        QVERIFY(!checks.CanMakeConfirmation({}, true, c, today));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_AA_LISTABOL_VI_TOBBRAKTAR")).answer(mrOk);
        QVERIFY(checks.CanMakeConfirmation({}, true, c, today));
        db().exec("UPDATE arajanlat SET valutakod = 2 WHERE kod = 5");
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SZURNI_VALUTA_SZERINT"))
            .saying(QStringLiteral("A listát szűrje be egy valutanem szerint!"));
        // Different currencies are refused without a choice. The warehouses still differ at this
        // point, yet only this warning is expected, so the currency is looked at first.
        QVERIFY(!checks.CanMakeConfirmation({}, true, c, today));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void viewWritesDepartmentToHeaderAndItemsAndLogsOnlyChanges() {
        offers();
        OfferView view(db());
        OfferViewHeader h = view.ReadHeader(1);
        QCOMPARE(h.identifier, QStringLiteral("1/2024"));
        QVERIFY(h.confirmation.isEmpty());
        // Writes department 3 and job 4 to the header and to the items, and returns true only when
        // something has changed. The checks below take one value from the header and the other
        // from the items.
        QVERIFY(view.ChangeDepartmentAndJob(h, 3, 4));
        QCOMPARE(db().scalar("SELECT reszlegszam FROM arajanlat WHERE kod = 1").toInt(), 3);
        QCOMPARE(
            db().scalar("SELECT k2.munkaszam FROM konyv2 k2 JOIN konyv k ON k.sorszam = k2.sorszam WHERE "
                        "k.bizonylatszam = '1'")
                .toInt(),
            4);
        // One event covers the whole change, although two values were written in two places.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].id, 11015);
        // This event names the offer by its code, unlike the voiding, which uses the identifier
        // 1/2024.
        QCOMPARE(fx->events[0].document, QStringLiteral("1"));
        // Writing the same values again records nothing.
        QVERIFY(!view.ChangeDepartmentAndJob(view.ReadHeader(1), 3, 4));
        // The header was read again before the second call, so the values were compared with the
        // stored 3 and 4 and found equal.
        QCOMPARE(fx->events.size(), 1);
        // The other offer's items keep theirs.
        QVERIFY(db().scalar("SELECT k2.munkaszam FROM konyv2 k2 JOIN konyv k ON k.sorszam = k2.sorszam WHERE "
                            "k.bizonylatszam = '2'")
                    .isNull());
    }

    void viewWindowStepsThroughTheListAndShowsItsInformation() {
        offers();
        fx->document(OrderKind::Confirmation, 7);
        TAjanlatLekerdForm list;
        list.InitList();
        list.show();
        // Offer 2 lies inside the list, so both step buttons are enabled when the view opens.
        QVERIFY(list.List->locate("KOD", {2}));
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AjanlatKivetitForm"), [&](QDialog& d) {
            auto& view = static_cast<TAjanlatKivetitForm&>(d);
            QCOMPARE(view.DBIktato->text(), QStringLiteral("2"));
            QCOMPARE(view.LabelMegrendeles->text(), QStringLiteral("7/2024"));
            QCOMPARE(shown(view.OsszNetto), QStringLiteral("2 000 Ft"));
            QVERIFY(view.btnElozo->isEnabled() && view.btnKovetkezo->isEnabled());
            // Moves on to offer 3 without closing the view. The voided note and the missing
            // confirmation show that the labels are filled again at each step and keep nothing of
            // offer 2.
            view.btnKovetkezo->click();
            QCOMPARE(view.DBIktato->text(), QStringLiteral("3"));
            QCOMPARE(view.MegjegyzesLabel->text(), QStringLiteral("Rontott árajánlat"));
            QCOMPARE(view.LabelMegrendeles->text(), QStringLiteral("<Nem készült>"));
            view.btnKovetkezo->click();
            view.btnKovetkezo->click();
            QCOMPARE(view.DBIktato->text(), QStringLiteral("5"));
            // Offer 5 is the last in the list, so the step forward ends here and does not start
            // over.
            QVERIFY(!view.btnKovetkezo->isEnabled());
            view.btnMegse->click();
        });
        list.ActKivetitExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Viewing is recorded for each offer shown.
        int views = 0;
        for (const auto& e : fx->events)
            views += e.id == 13010 ? 1 : 0;
        // Offers 2, 3, 4 and 5 were shown, the first by opening the view and three by stepping.
        QCOMPARE(views, 4);
        list.close();
    }

    // The view's items: an offer in another currency shows each amount in it too, right after its twin
    // in the base currency, with the item's decimals and currency.
    void viewShowsTheOffersCurrencyBesideTheBase_data() {
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("net");
        const QString head =
            "Termékkód|Cikkszám|Árumegnevezés|VTSZ/SZJ|Gyáriszám|Mennyiség|Mennyiségi egység|";
        QTest::newRow("base currency")
            << false << QString(head + "Egységár|Nettó|Áfa|Áfaérték|Bruttó|Megjegyzés").split('|') << "";
        QTest::newRow("euro") << true
                              << QString(head +
                                         "Egységár|Egységár|Nettó|Nettó|Áfa|Áfaérték|Áfaérték|Bruttó|Bruttó|"
                                         "Megjegyzés")
                                     .split('|')
                              << "5,00 EUR";
    }
    void viewShowsTheOffersCurrencyBesideTheBase() {
        QFETCH(bool, foreign);
        QFETCH(QStringList, titles);
        QFETCH(QString, net);
        // Currency 2 is made again for each data row, so the one from before has to go first.
        fx->db().exec("DELETE FROM valuta WHERE valutakod = 2");
        fx->shop().currency(2, "EUR", 2, 2, 2, 2, 2);
        fx->offer(1, {{"netto", 2000.0}, {"brutto", 2540.0}});
        // 2 pieces at 1000 give the base net of 2000; in euro the same item is 2 times 2.5, that
        // is 5.
        OfferItem item{QStringLiteral("Asztal"), 2, 1000};
        if (foreign)
            item.konyv = {{"valutakod", 2}, {"valutaegysegar", 2.5}, {"valutaertek", 5.0},
                          {"knetto", 2},    {"kegysegar", 2},        {"kafa", 2},
                          {"kbrutto", 2}};
        fx->item(OrderKind::Offer, 1, item);
        TAjanlatLekerdForm list;
        list.InitList();
        list.show();
        ScriptedDialogs dialogs;
        QStringList shownTitles;
        QString shownNet;
        dialogs.whenShown(QStringLiteral("AjanlatKivetitForm"), [&](QDialog& d) {
            auto& view = static_cast<TAjanlatKivetitForm&>(d);
            const QAbstractItemModel* model = view.wwDBGrid1->model();
            for (int c = 0; c < model->columnCount(); ++c) {
                shownTitles << model->headerData(c, Qt::Horizontal).toString();
                // The currency column carries the same heading as its base twin and stands right
                // after it, so the second of two equal neighbours is the euro amount. In the base
                // currency there is no such pair and shownNet stays unset. The test for c above 0
                // keeps the look back inside the list.
                if (c > 0 && shownTitles.last() == "Nettó" && shownTitles[c - 1] == "Nettó")
                    shownNet = model->data(model->index(0, c)).toString();
            }
            view.btnMegse->click();
        });
        list.ActKivetitExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shownTitles, titles);
        QCOMPARE(shownNet, net);
        list.close();
    }

    // Each right of the list governs its own actions: with one right taken away only the actions
    // under it are disabled on an open offer, every other stays enabled.
    void eachActionFollowsItsOwnRight_data() {
        QTest::addColumn<QString>("denied");
        QTest::newRow("every right") << "";
        for (const char* right :
             {"ARAJANLAT_KIVETIT", "ARAJANLAT_RONTAS", "ARAJANLAT_NYOMTATAS", "ARAJANLAT_KIALLITAS",
              "ARAJANLAT_VISSZAIGAZOLAS", "ARAJANLAT_LISTAS_VISSZAIGAZOLAS", "ARAJANLAT_LISTANYOMTATAS"})
            QTest::newRow(right) << QString::fromLatin1(right);
    }
    void eachActionFollowsItsOwnRight() {
        QFETCH(QString, denied);
        // Dated from the current day, since the window judges validity by the clock and not by the
        // fixed day used in the query tests.
        fx->offer(1, {{"netto", 1000.0},
                      {"brutto", 1270.0},
                      {"kelt", QDate::currentDate()},
                      {"ervenyes", QDate::currentDate().addDays(30)}});
        fx->item(OrderKind::Offer, 1, {QStringLiteral("Asztal"), 1, 1000});
        // The right is captured by value because the check stays in the session after this
        // function returns, until init() replaces it.
        Session().HasRight = [denied](const QString& right) { return right != denied; };
        // A printer that does nothing is installed so that the print action depends on its right
        // alone; the guard removes it again.
        SetListPrinter([](const ListPrintRequest&) {});
        const auto printer = qScopeGuard([] { SetListPrinter({}); });
        TAjanlatLekerdForm form;
        form.InitList();
        form.Szures->Criteria.ShowVoided = false;
        form.Szures->LastResult = 1;
        form.show();
        // The checks below need a current open offer, or the row actions would be off for another
        // reason.
        QCOMPARE(form.List->recordCount(), 1);
        // ARAJANLAT_KIALLITAS stands twice, as copying and changing share one right and go off
        // together.
        const QList<std::pair<QString, QAction*>> actions{
            {"ARAJANLAT_KIVETIT", form.ActKivetit},
            {"ARAJANLAT_RONTAS", form.ActRont},
            {"ARAJANLAT_NYOMTATAS", form.ActAjanlatnyomt},
            {"ARAJANLAT_KIALLITAS", form.ActMasolas},
            {"ARAJANLAT_KIALLITAS", form.Actmodositas},
            {"ARAJANLAT_VISSZAIGAZOLAS", form.ActArajanlatBolVevoiM},
            {"ARAJANLAT_LISTAS_VISSZAIGAZOLAS", form.ActListabolVisszaig},
            {"ARAJANLAT_LISTANYOMTATAS", form.ActListNyomt}};
        // Checks both directions at once: the actions under the denied right must be off and the
        // others on. In the row that takes no right away, all of them have to be on.
        for (const auto& [right, action] : actions)
            QVERIFY2(action->isEnabled() == (right != denied),
                     qPrintable(QStringLiteral("%1 (%2)").arg(action->text(), right)));
    }
};

CV_TEST_MAIN(TestOfferList)
#include "test_offerlist.moc"
