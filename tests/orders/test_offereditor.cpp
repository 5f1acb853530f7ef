// SPDX-License-Identifier: LicenseRef-Corvantis
// The offer and order editor on a company schema: an offer made, turned into a customer order
// confirmation and that into a supplier order, with the order figures of RAKKESZM after each save;
// activation while saving; a stored confirmation modified; the refusals before any write and those
// inside the transaction, each leaving nothing behind.
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "support/BadEntries.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTextEdit>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;

// Runs the real editor form against a real schema and checks the rows it leaves behind. The usual
// path is `editor` or `editorFrom`, then `SetCustomer` and `AddLine`, then `SaveDocument`, which
// gives the document's code or 0 when it refuses. Schema, partners and session rights are made
// once, while `init` empties the documents and creates the two products anew before each test.
// Refusals come as warnings, so the expected dialog is scripted before the call that raises it.
// After a refusal the tests also check that tables and order figures are unchanged.
class TestOfferEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0;
    int supplier = 0;
    // The codes of the two products change hands in `init`, which creates them again for each
    // test; the partners' codes above stay the same for the whole run.
    int chair = 0;
    int table = 0;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }
    // Without a matching row the record is empty, and `figures` relies on that to tell a missing
    // row from a row of zeros. Only the first row of a result is given.
    QSqlRecord row(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q = db().exec(sql, params);
        return q.next() ? q.record() : QSqlRecord();
    }
    // FOGLALT, MEGRENDELT, BEERKEZO of a product in warehouse 1; zeros without a row.
    QList<double> figures(int product) {
        const QSqlRecord r = row(
            "SELECT foglalt, megrendelt, beerkezo FROM rakkeszm WHERE rakkod = 1 AND arukod = ?", {product});
        if (r.isEmpty())
            return {0, 0, 0};
        return {r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble()};
    }

    // All three modes are set each time, so exactly one is on. The currency is chosen here, before
    // the caller runs `PrepareDocument`; a test may still select another one in between.
    std::unique_ptr<TAjanlatKeszitesForm> editor(OrderKind kind) {
        auto form = std::make_unique<TAjanlatKeszitesForm>(fx->dm());
        form->SetOfferMode(kind == OrderKind::Offer);
        form->SetConfirmationMode(kind == OrderKind::Confirmation);
        form->SetSupplierOrderMode(kind == OrderKind::SupplierOrder);
        form->SelectCurrency(1);
        return form;
    }
    // A list of stored documents as an offer or order list holds them, positioned on `code`.
    std::unique_ptr<SqlDataSet> list(const QString& sql, int code = 0) {
        auto ds = std::make_unique<SqlDataSet>(QStringLiteral("Lista"), &db());
        ds->setSql(sql);
        ds->open();
        // Code 0 means no particular document, and the list stays where opening it put the cursor.
        // The test of the whole offer list uses it that way.
        if (code)
            ds->locate(QStringLiteral("KOD"), {code});
        return ds;
    }
    // The editor over a stored document of the list of `table` (the offer or order list's rows),
    // started from it: a copy, a modification (locked partner) or the next kind made from it.
    enum class Start { Copy, Modify, NextKind };
    // The list and its source are members because the form keeps a plain pointer to the source
    // after `editorFrom` has returned. A further call of `editorFrom` replaces both, so a form
    // from an earlier call must not be used after it.
    std::unique_ptr<SqlDataSet> m_list;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<TAjanlatKeszitesForm> editorFrom(OrderKind kind, const QString& table, int code,
                                                     Start start) {
        // The aliases are quoted because PostgreSQL turns unquoted names into lower case, and the
        // list is searched by the upper-case name KOD.
        m_list = list(
            QStringLiteral("SELECT kod AS \"KOD\", rontott AS \"RONTOTT\", megrendeles AS \"MEGRENDELES\" "
                           "FROM %1 ORDER BY kod")
                .arg(table),
            code);
        m_source = std::make_unique<DataSource>(QStringLiteral("Lista"));
        m_source->setDataSet(m_list.get());
        auto form = editor(kind);
        form->SablonDS = m_source.get();
        // These settings must come before `PrepareDocument`, which loads the source. `NextKind`
        // sets `FromOffer`; `Copy` and `Modify` both set `StartFromSource` and differ only in the
        // partner lock, so the lock is what makes a save replace the stored document.
        form->FromOffer = start == Start::NextKind;
        form->StartFromSource = start != Start::NextKind;
        form->LockPartnerFields(start == Start::Modify);
        form->PrepareDocument(false);
        return form;
    }
    // The second line is always one table at 5000 with 10 % off, so the net is chairs × 1000 +
    // 4500: three chairs give 7500 net and 9525 gross with 27 % VAT.
    int saveOffer(double chairs) {
        auto form = editor(OrderKind::Offer);
        form->PrepareDocument(false);
        form->SetCustomer(customer);
        form->AddLine(QStringLiteral("SZEK"), chairs, 1000);
        form->AddLine(QStringLiteral("ASZTAL"), 1, 5000, 10);
        return form->SaveDocument(true);
    }
    // The form is a temporary that lives until the end of the statement, so it is gone when the
    // code comes back; the list and the source stay in the members.
    int confirmationFrom(int offer) {
        return editorFrom(OrderKind::Confirmation, QStringLiteral("arajanlat"), offer, Start::NextKind)
            ->SaveDocument(true);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>(QStringLiteral("cv_ajanlat_szerk_2026"));
        fx->forintBasics();
        fx->movementCodes();
        customer = fx->customer("Vevő Kft.");
        supplier = fx->customer("Szállító Bt.");
        // The session is global to the process: the base currency must be the one the schema knows
        // as code 1, and `HasRight` grants every right until `cleanupTestCase` removes it.
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    // With the document tables empty, numbering starts again, which is why the tests can expect
    // code 1 for their first document. The partners are not cleared, only their deleted mark is
    // taken back.
    void init() {
        fx->clear({"arajanlat", "vmegrendeles", "szmegrendeles", "konyv", "konyv2", "rakkeszm", "aru1",
                   "aru2", "aru3", "alkatreszek", "beallit"});
        db().exec("UPDATE ugyfel1 SET torolt = 0");
        Session().LogEvent = nullptr;
        chair = fx->product("SZEK", "Szék", {{"afakod", "27"}, {"mee", "db"}});
        table = fx->product("ASZTAL", "Asztal", {{"afakod", "27"}, {"mee", "db"}});
    }

    void anOfferBecomesAConfirmationAndThenASupplierOrder() {
        // The offer: its header and J rows, and no order figures.
        const int offer = saveOffer(3);
        // Each kind is numbered in its own table, so the offer, the confirmation and the supplier
        // order of this test all get code 1.
        QCOMPARE(offer, 1);
        const QSqlRecord head = row("SELECT * FROM arajanlat WHERE kod = ?", {offer});
        QCOMPARE(head.value("azonosito").toString(), QStringLiteral("1"));
        QCOMPARE(head.value("evszam").toInt(), QDate::currentDate().year());
        QCOMPARE(head.value("ugyfelkod").toInt(), customer);
        // 3 × 1000 for the chairs and 5000 less 10 % for the table make 7500; 27 % VAT adds 2025.
        QCOMPARE(head.value("netto").toDouble(), 7500.0);
        QCOMPARE(head.value("brutto").toDouble(), 9525.0);
        QVERIFY(head.value("egyedicim").toString().startsWith(QStringLiteral("Vevő Kft.")));
        QCOMPARE(count("SELECT count(*) FROM konyv WHERE mozgaskod = 'J' AND bizonylatszam = '1'"), 2);
        const QSqlRecord discounted =
            row("SELECT k.egysegar, k.eredetiegysegar, k.netto, k2.engedmenyszazalek, "
                "k2.arumegnevezes FROM konyv k JOIN konyv2 k2 USING (sorszam) "
                "WHERE k.arukod = ?",
                {table});
        // The ledger row holds the price after discount, 4500, beside the original 5000, and the
        // percentage is kept in the second table, `konyv2`.
        QCOMPARE(discounted.value(0).toDouble(), 4500.0);
        QCOMPARE(discounted.value(1).toDouble(), 5000.0);
        QCOMPARE(discounted.value(2).toDouble(), 4500.0);
        QCOMPARE(discounted.value(3).toDouble(), 10.0);
        QCOMPARE(discounted.value(4).toString(), QStringLiteral("Asztal"));
        QCOMPARE(figures(chair), (QList<double>{0, 0, 0}));

        // The confirmation from the offer: the offer is marked with it, the goods are reserved.
        const int confirmation = confirmationFrom(offer);
        QCOMPARE(confirmation, 1);
        // The mark is the code of the new document. It is also what later stops the offer from
        // being confirmed a second time.
        QCOMPARE(value("SELECT megrendeles FROM arajanlat WHERE kod = ?", {offer}).toInt(), confirmation);
        QCOMPARE(value("SELECT ugyfelkod FROM vmegrendeles WHERE kod = ?", {confirmation}).toInt(), customer);
        QCOMPARE(value("SELECT brutto FROM vmegrendeles WHERE kod = ?", {confirmation}).toDouble(), 9525.0);
        QCOMPARE(count("SELECT count(*) FROM konyv WHERE mozgaskod = 'R' AND bizonylatszam = ?",
                       {QString::number(confirmation)}),
                 2);
        QCOMPARE(figures(chair), (QList<double>{3, 0, 0}));
        QCOMPARE(figures(table), (QList<double>{1, 0, 0}));

        // The supplier order from the confirmation: the supplier is chosen in the editor, the
        // quantities are ordered, the confirmation is marked with the order.
        auto form = editorFrom(OrderKind::SupplierOrder, QStringLiteral("vmegrendeles"), confirmation,
                               Start::NextKind);
        // The lines are taken over, but the customer is not: the code is 0, since the buyer of the
        // confirmation is no supplier. Without the `SetCustomer` below the save would refuse.
        QCOMPARE(form->Tetelek->recordCount(), 2);
        QCOMPARE(form->Fejlec->fieldValue(QStringLiteral("UGYFELKOD")).toInt(), 0);
        QVERIFY(form->SetCustomer(supplier));
        const int order = form->SaveDocument(true);
        QCOMPARE(order, 1);
        QCOMPARE(value("SELECT megrendeles FROM vmegrendeles WHERE kod = ?", {confirmation}).toInt(), order);
        QCOMPARE(value("SELECT ugyfelkod FROM szmegrendeles WHERE kod = ?", {order}).toInt(), supplier);
        // An order that is not activated has no date here, so its quantities count as ordered and
        // not as incoming.
        QVERIFY(value("SELECT aktivalas FROM szmegrendeles WHERE kod = ?", {order}).isNull());
        QCOMPARE(count("SELECT count(*) FROM konyv WHERE mozgaskod = 'M' AND bizonylatszam = '1'"), 2);
        // The reservation of the confirmation stays beside the new order: 3 reserved and 3 ordered
        // for the chair, 1 and 1 for the table.
        QCOMPARE(figures(chair), (QList<double>{3, 3, 0}));
        QCOMPARE(figures(table), (QList<double>{1, 1, 0}));
        // The editor closes after a document made from a source, and forgets the source.
        QVERIFY(!form->FromOffer);
    }

    void theIssueAndTheModificationAreLoggedInTheTransaction() {
        struct Logged {
            int id;
            QString remark, document;
            bool inTransaction;
        };
        QList<Logged> events;
        // The state of the transaction is read inside the callback, at the moment of logging;
        // after the save it would say nothing about when the event was written.
        Session().LogEvent = [&](int id, int, const QString& remark, const QString& document) {
            events.append({id, remark, document, db().inTransaction()});
        };
        // The hook refers to the local `events`. If a check fails, the test returns early, and the
        // guard removes the hook before the list is gone.
        const test::Finally logged([] { Session().LogEvent = nullptr; });
        const int confirmation = confirmationFrom(saveOffer(1));
        auto form =
            editorFrom(OrderKind::Confirmation, QStringLiteral("vmegrendeles"), confirmation, Start::Modify);
        form->SaveDocument(true);
        Session().LogEvent = nullptr;
        const QString number = QStringLiteral("1/%1").arg(QDate::currentDate().year());
        // One event for each save, in order: the offer, the confirmation made from it and the
        // modification of that confirmation.
        QCOMPARE(events.size(), 3);
        QCOMPARE(events[0].id, 10011);
        QCOMPARE(events[1].id, 10012);
        QCOMPARE(events[2].id, 11013);
        QCOMPARE(events[2].remark, QStringLiteral("Iktatószám: 1"));
        QCOMPARE(events[2].document, number);
        QVERIFY(events[0].inTransaction && events[1].inTransaction && events[2].inTransaction);
    }

    void aSupplierOrderActivatedWhileSavingIsIncoming() {
        auto form = editor(OrderKind::SupplierOrder);
        form->PrepareDocument(false);
        form->SetCustomer(supplier);
        form->AddLine(QStringLiteral("SZEK"), 4, 800);
        // The activation date is put in the header before the save, so the order is stored as
        // active in one step.
        form->SetMegrendelesFejlecAKTIVALAS(form->KeltDt->date());
        const int order = form->SaveDocument(true);
        QCOMPARE(value("SELECT aktivalas FROM szmegrendeles WHERE kod = ?", {order}).toDate(),
                 form->KeltDt->date());
        // Being active, the order raises the incoming figure by 4 and leaves the ordered figure at
        // 0.
        QCOMPARE(figures(chair), (QList<double>{0, 0, 4}));
    }

    void aModifiedConfirmationReplacesItsLinesAndReservation() {
        // Starting point: 3 chairs and 1 table reserved, which the modification has to take back
        // before it reserves the new lines.
        const int confirmation = confirmationFrom(saveOffer(3));
        auto form =
            editorFrom(OrderKind::Confirmation, QStringLiteral("vmegrendeles"), confirmation, Start::Modify);
        QCOMPARE(form->windowTitle(), QStringLiteral("Visszaigazolás módosítása"));
        QCOMPARE(form->Tetelek->recordCount(), 2);
        // The customer stays locked; the chairs go, five tables come.
        QVERIFY(!form->SetCustomer(supplier));
        // Both deletions act on the current line, so the cursor is put on the first one; two
        // clicks empty the two-line document.
        form->Tetelek->first();
        form->DelBtnClick();
        form->DelBtnClick();
        QVERIFY(form->AddLine(QStringLiteral("ASZTAL"), 5, 5000));
        // A modification gives back the code it started from, and the count below shows that no
        // second header was written.
        QCOMPARE(form->SaveDocument(true), confirmation);
        QCOMPARE(count("SELECT count(*) FROM vmegrendeles"), 1);
        QCOMPARE(count("SELECT count(*) FROM konyv WHERE mozgaskod = 'R'"), 1);
        // The two ledger tables share SORSZAM. This looks for second halves whose first half is
        // gone, which would remain if only `konyv` were emptied of the old lines.
        QCOMPARE(
            count("SELECT count(*) FROM konyv2 k2 WHERE NOT EXISTS (SELECT 1 FROM konyv k WHERE k.sorszam = "
                  "k2.sorszam)"),
            0);
        // 5 tables at 5000, with no trace of the former 7500.
        QCOMPARE(value("SELECT netto FROM vmegrendeles WHERE kod = ?", {confirmation}).toDouble(), 25000.0);
        QCOMPARE(figures(chair), (QList<double>{0, 0, 0}));
        // The table goes from 1 to 5 and not to 6: the old reservation was undone and the new one
        // booked.
        QCOMPARE(figures(table), (QList<double>{5, 0, 0}));
    }

    void incompleteDocumentsAreRefusedBeforeAnyWrite_data() {
        // Each row leaves out exactly one thing, either partner or lines, so the warning can have
        // only one cause. The missing partner has a different sentence for sales and purchases.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("withCustomer");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("offer without customer")
            << int(OrderKind::Offer) << false << true << "Nem választott ki ügyfelet.";
        QTest::newRow("supplier order without supplier")
            << int(OrderKind::SupplierOrder) << false << true << "Nem választott ki szállítót.";
        QTest::newRow("confirmation without lines")
            << int(OrderKind::Confirmation) << true << false << "Nincs tétel.";
    }
    void incompleteDocumentsAreRefusedBeforeAnyWrite() {
        QFETCH(int, kind);
        QFETCH(bool, withCustomer);
        QFETCH(bool, withLine);
        QFETCH(QString, sentence);
        auto form = editor(OrderKind(kind));
        form->PrepareDocument(false);
        if (withCustomer)
            form->SetCustomer(customer);
        if (withLine)
            form->AddLine(QStringLiteral("SZEK"), 2, 1000);
        ScriptedDialogs dialogs;
        // Scripted before the save, because the warning comes up inside `SaveDocument`.
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        QCOMPARE(form->SaveDocument(true), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The counts of the three header tables and the ledger are added up: a sum of 0 proves
        // that all four are empty.
        QCOMPARE(count("SELECT (SELECT count(*) FROM arajanlat) + (SELECT count(*) FROM vmegrendeles) + "
                       "(SELECT count(*) FROM szmegrendeles) + (SELECT count(*) FROM konyv)"),
                 0);
        QCOMPARE(figures(chair), (QList<double>{0, 0, 0}));
        // The document stays in the editor.
        QCOMPARE(form->Tetelek->recordCount(), withLine ? 1 : 0);
    }

    // An order beyond its limits, handed to the save by any caller, is refused before anything is
    // written: the sentence, no row, the order figures as they were.
    void aDocumentBeyondItsLimitsIsRefusedBeforeAnyWrite_data() {
        // The helper adds rows for the named figures and for a date. The row below has to follow
        // the same column order: field, figure, date, sentence.
        test::AddBadFigureRows({"quantity", "unit price", "discount", "rate"}, true, true, "date");
        // The customer without his block (name and address), as a choice that stopped half way left it.
        QTest::newRow("buyer's block only a line break")
            << "buyer block" << 0.0 << QDate()
            << QStringLiteral(
                   "A bizonylaton nincsenek ott a vevő adatai (név és cím). Válassza ki újra a vevőt, "
                   "vagy írja be az adatait.");
    }
    void aDocumentBeyondItsLimitsIsRefusedBeforeAnyWrite() {
        QFETCH(QString, field);
        QFETCH(double, figure);
        QFETCH(QDate, date);
        QFETCH(QString, sentence);
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        auto form = editor(OrderKind::Confirmation);
        form->PrepareDocument(false);
        form->SetCustomer(customer);
        QVERIFY(form->AddLine(QStringLiteral("SZEK"), 2, 1000));
        // A copy of a document that is valid as it stands; the test then spoils one value in it,
        // so the refusal can only come from that value.
        OrderDocument doc = form->Document();
        InvoiceLine& l = doc.lines[0];
        // A row with a valid date is about the issue date, whatever its field is called. The
        // others are chosen by name, and a name not listed falls through to the gross amount of
        // the line.
        if (date.isValid())
            doc.header.issued = date;
        else if (field == QLatin1String("quantity"))
            l.Mennyiseg = figure;
        else if (field == QLatin1String("unit price"))
            l.EgysegAr = figure;
        else if (field == QLatin1String("discount"))
            l.EngedmenySzazalek = figure;
        else if (field == QLatin1String("rate"))
            doc.header.rate = figure;
        else if (field == QLatin1String("buyer block"))
            doc.header.address = QStringLiteral("\r\n");
        else
            l.Brutto = figure;
        // The save is called directly, without the form, so the limits must hold in the save
        // itself. Only `EOrderSaveRefused` is caught; an exception of another type fails the test.
        try {
            OrderDocumentSave::Save(doc);
            QFAIL("the save took the document");
        } catch (const EOrderSaveRefused& e) {
            QCOMPARE(e.messageText().text(), sentence);
        }
        QCOMPARE(count("SELECT (SELECT count(*) FROM arajanlat) + (SELECT count(*) FROM vmegrendeles) + "
                       "(SELECT count(*) FROM szmegrendeles) + (SELECT count(*) FROM konyv)"),
                 0);
        QCOMPARE(figures(chair), (QList<double>{0, 0, 0}));
    }

    // Every bad entry typed into the editor's quantity, unit price or discount is refused at the field.
    void badNumbersAreRefusedAtTheEditorsFields_data() {
        // The fields are given by their widget names, which the test uses to find them. The extra
        // row covers a discount that is a proper number but over the limit.
        test::AddBadTypingRows({"MennyisegEdit", "EgysegarEdit", "SorengedmenyEdit"});
        QTest::newRow("SorengedmenyEdit 150 %") << "SorengedmenyEdit"
                                                << "150" << test::DiscountLimitSentence();
    }
    void badNumbersAreRefusedAtTheEditorsFields() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        // The default locale belongs to the whole process and stays set for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        auto form = editor(OrderKind::Offer);
        form->PrepareDocument(false);
        form->show();
        form->SetCustomer(customer);
        // A product is filled in, so that the bad entry is the only thing that keeps the line from
        // being added.
        form->TermekkodEdit->setText(QStringLiteral("SZEK"));
        auto* edit = form->findChild<AmountEdit*>(field);
        QVERIFY(edit);
        ScriptedDialogs dialogs;
        edit->setFocus();
        // `Enter` and `Leave` are called directly, so the check does not depend on the window
        // system moving the focus. `Leave` gives false when it refuses the entry.
        edit->Enter();
        edit->setText(typed);
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        QVERIFY(!edit->Leave());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The refused text stays in the field as typed and is not replaced by a number.
        QCOMPARE(edit->text(), typed);
        // Adding the line and saving are tried with the bad text still there. No further dialog is
        // scripted for them, and neither a line nor an offer may result.
        form->NewBtnClick();
        QCOMPARE(form->SaveDocument(true), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->recordCount(), 0);
        QCOMPARE(count("SELECT count(*) FROM arajanlat"), 0);
    }

    void aWarehouseDeletedMeanwhileIsRefused() {
        // The warehouse must exist before the editor is made, so that its combo box offers it; the
        // entries carry the warehouse code as their data, which `findData` looks up.
        fx->warehouse(7);
        auto form = editor(OrderKind::Confirmation);
        form->PrepareDocument(false);
        form->SetCustomer(customer);
        form->RaktarCombo->setCurrentIndex(form->RaktarCombo->findData(7));
        form->AddLine(QStringLiteral("SZEK"), 2, 1000);
        // Deleted after it was chosen, so only a check at saving time can notice it.
        db().exec("DELETE FROM raktar WHERE kod = 7");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("A raktár ki lett törölve, ezért a bizonylat kiállítása nem lehetséges."));
        QCOMPARE(form->SaveDocument(true), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(count("SELECT count(*) FROM vmegrendeles"), 0);
        // Stricter than figures of zero: not even an empty stock row may have been created.
        QCOMPARE(count("SELECT count(*) FROM rakkeszm"), 0);
    }

    void aSaleTakesTheCustomersDiscountAndAPurchaseDoesNot() {
        // `arszazalek` 90 means the customer pays 90 % of the price, which the line shows as a
        // discount of 10.
        const int regular = fx->customer("Törzsvevő Kft.", {{"arszazalek", 90}});
        auto offer = editor(OrderKind::Offer);
        offer->PrepareDocument(false);
        offer->SetCustomer(regular);
        offer->AddLine(QStringLiteral("SZEK"), 2, 1000);
        QCOMPARE(offer->Tetelek->fieldValue(QStringLiteral("EngedmenySzazalek")).toDouble(), 10.0);
        // 2 × 1000 less 10 % is 1800. The supplier order below, with the same partner and prices,
        // must show no discount.
        QCOMPARE(offer->Tetelek->fieldValue(QStringLiteral("KedvezmenyesNetto")).toDouble(), 1800.0);
        auto order = editor(OrderKind::SupplierOrder);
        order->PrepareDocument(false);
        order->SetCustomer(regular);
        order->AddLine(QStringLiteral("SZEK"), 2, 1000);
        QCOMPARE(order->Tetelek->fieldValue(QStringLiteral("EngedmenySzazalek")).toDouble(), 0.0);
    }

    // A purchase line carries the VAT of its product's rate, as a sale does.
    void aSupplierOrderLineCarriesItsVat() {
        auto order = editor(OrderKind::SupplierOrder);
        order->PrepareDocument(false);
        order->SetCustomer(supplier);
        QVERIFY(order->AddLine(QStringLiteral("SZEK"), 2, 1000));
        // 27 % of 2 × 1000 is 540, so the gross is 2540. Without a discount the discounted gross
        // is the same, and the stored header must agree with the line.
        QCOMPARE(order->Tetelek->fieldValue(QStringLiteral("Afaertek")).toDouble(), 540.0);
        QCOMPARE(order->Tetelek->fieldValue(QStringLiteral("Brutto")).toDouble(), 2540.0);
        QCOMPARE(order->Tetelek->fieldValue(QStringLiteral("KedvezmenyesBrutto")).toDouble(), 2540.0);
        const int code = order->SaveDocument(true);
        QCOMPARE(value("SELECT brutto FROM szmegrendeles WHERE kod = ?", {code}).toDouble(), 2540.0);
    }

    // A line without a typed price takes it at the customer's price level: a price column, the
    // last purchase price after the columns, or a price list (its KOD + 10); where the first level
    // gives no price, the second level's.
    void aSaleTakesTheCustomersPriceLevel_data() {
        // A null level stands for a customer without one, so the column is left out when the
        // customer is created.
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<double>("price");
        QTest::newRow("no level: the first column") << QVariant() << QVariant() << 1000.0;
        // Levels count from 0, so 1 is the second price column, `netto2`.
        QTest::newRow("the second column") << QVariant(1) << QVariant() << 900.0;
        // There are three price columns, levels 0 to 2, so the next number, 3, means the last
        // purchase price.
        QTest::newRow("the last purchase price") << QVariant(3) << QVariant() << 640.0;
        // The price list has KOD 7, and 7 + 10 gives 17.
        QTest::newRow("a price list") << QVariant(17) << QVariant() << 750.0;
        // Level 2 points to `netto3`, which is 0 and counts as no price; the second level 1 then
        // gives the 900 of `netto2`.
        QTest::newRow("no price at the first level: the second") << QVariant(2) << QVariant(1) << 900.0;
    }
    void aSaleTakesTheCustomersPriceLevel() {
        QFETCH(QVariant, level);
        QFETCH(QVariant, second);
        QFETCH(double, price);
        fx->clear({"arszorzo", "arlista", "aruarlista"});
        // Three rows here make three price columns, which fixes what level 3 means. The table is
        // cleared first so that the number is exact.
        for (const char* name : {"Kisker", "Nagyker", "Akciós"})
            fx->insert("arszorzo", {{"nev", name}, {"szazalek", 100}});
        fx->insert("arlista", {{"kod", 7}, {"nev", "Viszonteladói"}, {"valutakod", 1}});
        fx->insert("aruarlista", {{"arukod", chair}, {"arlistakod", 7}, {"egysegar", 750}});
        db().exec("UPDATE aru2 SET netto1 = 1000, netto2 = 900, netto3 = 0 WHERE kod = ?", {chair});
        // A purchase of 5 chairs at 640 becomes the last purchase price, used by level 3 and by
        // the supplier order at the end.
        fx->ledger("B", chair, 5, 640);
        QVariantMap terms;
        if (!level.isNull())
            terms.insert("hasznalandoar", level);
        if (!second.isNull())
            terms.insert("hasznalandoar2", second);
        const int buyer = fx->customer("Árszintes Kft.", terms);
        auto offer = editor(OrderKind::Offer);
        offer->PrepareDocument(false);
        offer->SetCustomer(buyer);
        // `AddLine` gets no price, which makes the editor look one up; a given price would hide
        // the level.
        QVERIFY(offer->AddLine(QStringLiteral("SZEK"), 2));
        QCOMPARE(offer->Tetelek->fieldValue(QStringLiteral("EgysegAr")).toDouble(), price);
        // A supplier order keeps the purchase price whatever the partner's level.
        auto order = editor(OrderKind::SupplierOrder);
        order->PrepareDocument(false);
        order->SetCustomer(buyer);
        QVERIFY(order->AddLine(QStringLiteral("SZEK"), 2));
        QCOMPARE(order->Tetelek->fieldValue(QStringLiteral("EgysegAr")).toDouble(), 640.0);
    }

    void theAddressWindowOffersTheMainAddressFirstAndWritesThePickedOne() {
        fx->clear({"ugyfel3"});
        // The second address is remembered by its SORSZAM, the number the offer's header must hold
        // in the end, and not by its `cimkod` 2.
        const int site =
            fx->insert("ugyfel3",
                       {{"kod", customer}, {"cimkod", 2}, {"nev1", "Telephely"}, {"varos", "Győr"}},
                       QStringLiteral("sorszam"))
                .toInt();
        auto form = editor(OrderKind::Offer);
        form->PrepareDocument(false);
        form->SetCustomer(customer);
        ScriptedDialogs dialogs;
        QString caption;
        QStringList offered;
        // The handlers are nested because the windows are: the inner one must be registered before
        // the button that opens the browser is clicked.
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesVevocimForm"), [&](QDialog& d) {
            auto& w = static_cast<TSzamlaKeszitesVevocimForm&>(d);
            caption = w.windowTitle();
            dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog& b) {
                auto& browser = static_cast<TTallozForm&>(b);
                DataSet& rows = *browser.BrowseDataSet();
                for (rows.first(); !rows.eof(); rows.next())
                    offered << rows.fieldValue(QStringLiteral("nev1")).toString();
                // The cursor of the browser's data set is the choice; the button then accepts the
                // row it stands on.
                QVERIFY(rows.locate(QStringLiteral("sorszam"), {site}));
                browser.RendbenBtn->click();
            });
            // The click returns after the browser has closed, so the picked address is in the
            // window before OK takes it over.
            w.CimComboButton->click();
            w.OKBtn->click();
        });
        form->VevoBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(caption, QStringLiteral("Ügyfél adatai"));
        QCOMPARE(offered, (QStringList{"Vevő Kft.", "Telephely"}));
        QCOMPARE(form->Fejlec->fieldValue(QStringLiteral("UGYFELCIMKOD")).toInt(), site);
        // The address block has several lines divided by CR LF; the part before the first CR is
        // the name.
        QCOMPARE(
            form->Fejlec->fieldValue(QStringLiteral("EGYEDICIM")).toString().section(QLatin1Char('\r'), 0, 0),
            QStringLiteral("Telephely"));
        // The name of the picked address, and not the customer's own name, is shown in the partner
        // field.
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Telephely"));
    }

    void aLineWithoutProductOrQuantityIsRefused() {
        auto form = editor(OrderKind::Offer);
        form->PrepareDocument(false);
        ScriptedDialogs dialogs;
        // The two warnings are scripted in the order of the calls: first the unknown product, then
        // the known product with quantity 0. The "1." in the second is the number of the line
        // being added.
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("A kiválasztott termék nem található."));
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("A(z) 1. tételnél nincs megadva termék vagy mennyiség."));
        QVERIFY(!form->AddLine(QStringLiteral("NINCS"), 1, 100));
        QVERIFY(!form->AddLine(QStringLiteral("SZEK"), 0, 100));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->recordCount(), 0);
    }

    void aKitCannotGoOnAnOffer() {
        // `kesztermek` 1 marks the product as a finished product, which is what the offer refuses;
        // otherwise it is an ordinary product with a VAT code.
        const int kit = fx->product("GARNITURA", "Garnitúra", {{"afakod", "27"}, {"kesztermek", 1}});
        Q_UNUSED(kit);
        auto form = editor(OrderKind::Offer);
        form->PrepareDocument(false);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("Árajánlatra nem vihető fel késztermék!"));
        QVERIFY(!form->AddLine(QStringLiteral("GARNITURA"), 1, 100));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void anOfferTakenOverMeanwhileIsNotConfirmedAgain() {
        const int offer = saveOffer(3);
        // The editor is opened while the offer is still free, so the form holds an outdated state
        // and only a fresh look at the offer during the save can refuse it.
        auto form = editorFrom(OrderKind::Confirmation, QStringLiteral("arajanlat"), offer, Start::NextKind);
        // Another workstation confirms the offer while this editor is open.
        db().exec("UPDATE arajanlat SET megrendeles = 77 WHERE kod = ?", {offer});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral(
                "Egy forrásbizonylatot időközben lerontottak, vagy már készült belőle bizonylat, "
                "ezért a bizonylat nem állítható ki."));
        QCOMPARE(form->SaveDocument(true), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(count("SELECT count(*) FROM vmegrendeles"), 0);
        QCOMPARE(count("SELECT count(*) FROM konyv WHERE mozgaskod = 'R'"), 0);
        QCOMPARE(figures(chair), (QList<double>{0, 0, 0}));
        // The refusal comes after the transaction has begun, so the save must also have ended it;
        // an open one would catch the statements of the next test.
        QVERIFY(!db().inTransaction());
    }

    void aVoidedOfferCannotBeModified() {
        const int offer = saveOffer(3);
        // Opened before the offer is voided, so the list the form started from still shows it as
        // valid.
        auto form = editorFrom(OrderKind::Offer, QStringLiteral("arajanlat"), offer, Start::Modify);
        form->AddLine(QStringLiteral("SZEK"), 1, 1000);
        db().exec("UPDATE arajanlat SET rontott = 1 WHERE kod = ?", {offer});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("A kiválasztott árajánlat már le lett rontva!"));
        QCOMPARE(form->SaveDocument(true), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The two original rows are still there, and the third line added in the editor was not
        // stored: the old lines were not replaced.
        QCOMPARE(count("SELECT count(*) FROM konyv WHERE mozgaskod = 'J'"), 2);
    }

    void aConfirmationWithAnInvoiceCannotBeModified() {
        const int confirmation = confirmationFrom(saveOffer(2));
        auto form =
            editorFrom(OrderKind::Confirmation, QStringLiteral("vmegrendeles"), confirmation, Start::Modify);
        // An invoice number in the header is the sign that a further document was made from the
        // confirmation.
        db().exec("UPDATE vmegrendeles SET szamlaszam = '5/2026' WHERE kod = ?", {confirmation});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(
                QStringLiteral("A bizonylatból időközben másik bizonylat készült, vagy lezárták, ezért nem "
                               "módosítható."));
        QCOMPARE(form->SaveDocument(true), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // A modification takes back the old reservation and books a new one; after the refusal the
        // original 2 chairs must stand unchanged.
        QCOMPARE(figures(chair), (QList<double>{2, 0, 0}));
    }

    void aConfirmationFromTheWholeOfferListTakesEveryOpenOffer() {
        const int first = saveOffer(1);
        const int second = saveOffer(2);
        const int voided = saveOffer(5);
        db().exec("UPDATE arajanlat SET rontott = 1 WHERE kod = ?", {voided});
        // No code is given, so the list is not positioned on one offer; `FromWholeList` below
        // makes the editor go through all its rows.
        m_list = list(QStringLiteral("SELECT kod AS \"KOD\", rontott AS \"RONTOTT\", megrendeles AS "
                                     "\"MEGRENDELES\" FROM arajanlat ORDER BY kod"));
        m_source = std::make_unique<DataSource>(QStringLiteral("Lista"));
        m_source->setDataSet(m_list.get());
        auto form = editor(OrderKind::Confirmation);
        form->SablonDS = m_source.get();
        form->FromOffer = true;
        form->FromWholeList = true;
        form->PrepareDocument(false);
        // Two open offers with two lines each make 4. The voided third offer would have brought 6.
        QCOMPARE(form->Tetelek->recordCount(), 4);
        const int confirmation = form->SaveDocument(true);
        // Both open offers carry the code of the one confirmation, while the voided one keeps no
        // mark.
        QCOMPARE(value("SELECT count(*) FROM arajanlat WHERE megrendeles = ?", {confirmation}).toInt(), 2);
        QCOMPARE(value("SELECT megrendeles FROM arajanlat WHERE kod = ?", {voided}).toInt(), 0);
        // 1 + 2 chairs, without the 5 of the voided offer, and one table from each of the two open
        // offers.
        QCOMPARE(figures(chair), (QList<double>{3, 0, 0}));
        QCOMPARE(figures(table), (QList<double>{2, 0, 0}));
        Q_UNUSED(first);
        Q_UNUSED(second);
    }

    void aForeignCurrencyOfferStoresBothCurrencies() {
        fx->clear({"arfolyam"});
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        // The rate is dated at the start of today, so it applies to an offer issued today.
        fx->insert("arfolyam",
                   {{"valutakod", 2}, {"datum", QDate::currentDate().startOfDay()}, {"arfolyam", 400.0}});
        auto form = editor(OrderKind::Offer);
        // The currency must be changed before `PrepareDocument`; the rate of 400 is checked right
        // after it, before any line is added.
        form->SelectCurrency(2);
        form->PrepareDocument(false);
        QCOMPARE(form->ExchangeRate, 400.0);
        form->SetCustomer(customer);
        QVERIFY(form->AddLine(QStringLiteral("SZEK"), 3, 12.5));
        const int offer = form->SaveDocument(true);
        const QSqlRecord head = row("SELECT * FROM arajanlat WHERE kod = ?", {offer});
        QCOMPARE(head.value("valutakod").toInt(), 2);
        QCOMPARE(head.value("arfolyam").toDouble(), 400.0);
        // 3 × 12.5 is 37.5 euros. With 27 % VAT that is 47.625, stored as 47.63 with two decimals.
        QCOMPARE(head.value("valutanetto").toDouble(), 37.5);
        QCOMPARE(head.value("valutabrutto").toDouble(), 47.63);
        // The forint net is the euro net times the rate: 37.5 × 400 = 15000.
        QCOMPARE(head.value("netto").toDouble(), 15000.0);
        const QSqlRecord line = row("SELECT netto, valutaertek, egysegar, valutaegysegar FROM konyv WHERE "
                                    "bizonylatszam = ? AND mozgaskod = 'J'",
                                    {QString::number(offer)});
        QCOMPARE(line.value(0).toDouble(), 15000.0);
        QCOMPARE(line.value(1).toDouble(), 37.5);
        // The unit price is kept in both currencies as well: 12.5 euros × 400 gives 5000 forints.
        QCOMPARE(line.value(2).toDouble(), 5000.0);
        QCOMPARE(line.value(3).toDouble(), 12.5);
    }

    void aNewOfferStartsWithTheDefaultTemplateAndItsTexts() {
        fx->clear({"nyomtatasisablonok", "ajanlatalap"});
        // The chain runs from the setting to template 5, and from its `alapszovegkod` 3 to this
        // row, whose two texts fill the editor. If one of the numbers changes, the others must
        // follow.
        fx->insert("ajanlatalap", {{"tipus", 0},
                                   {"kod", 3},
                                   {"megnevezes", "Alap"},
                                   {"felso", "<p>Tisztelt Partnerünk!</p>"},
                                   {"also", "<p>Üdvözlettel</p>"},
                                   {"nyelvkod", 0}});
        fx->insert("nyomtatasisablonok", {{"sorszam", 5},
                                          {"megnevezes", "Ajánlat"},
                                          {"alapszovegkod", 3},
                                          {"tipus", "J"},
                                          {"fejleclathatosag", "1"},
                                          {"tetellathatosag", "1"},
                                          {"nyelvkod", 0}});
        fx->setting("Alapertelmezett arajanlat sablon", "5");
        auto form = editor(OrderKind::Offer);
        form->PrepareDocument(false);
        // The texts are stored as HTML, so the editor is compared by its plain text.
        QCOMPARE(form->FelsoSzoveg->toPlainText(), QStringLiteral("Tisztelt Partnerünk!"));
        QCOMPARE(form->AlsoSzoveg->toPlainText(), QStringLiteral("Üdvözlettel"));
        form->SetCustomer(customer);
        form->AddLine(QStringLiteral("SZEK"), 1, 1000);
        const int offer = form->SaveDocument(true);
        QCOMPARE(value("SELECT sablonkod FROM arajanlat WHERE kod = ?", {offer}).toInt(), 5);
        QVERIFY(value("SELECT felsoszoveg FROM arajanlat WHERE kod = ?", {offer})
                    .toString()
                    .contains(QStringLiteral("Tisztelt Partnerünk!")));
    }

    void aCopyOfAnOfferIsANewOfferWithTheNextNumber() {
        fx->clear({"aamrcsop"});
        // The two groups share code 4 and differ only in `tipus`, so a lookup by code alone could
        // show the name of the confirmations' group.
        fx->insert("aamrcsop", {{"tipus", 0}, {"kod", 4}, {"megnevezes", "Lakossági"}});
        fx->insert("aamrcsop", {{"tipus", 1}, {"kod", 4}, {"megnevezes", "Visszaigazolások"}});
        const int offer = saveOffer(3);
        db().exec("UPDATE arajanlat SET csopkod = 4 WHERE kod = ?", {offer});
        // The source is the same as for a modification; only the unlocked partner makes it a copy,
        // and the window title says that a new offer is being made.
        auto form = editorFrom(OrderKind::Offer, QStringLiteral("arajanlat"), offer, Start::Copy);
        QCOMPARE(form->windowTitle(), QStringLiteral("Árajánlat készítése"));
        // Only the offers' groups are offered; the copy keeps the group.
        QCOMPARE(form->CsoportCombo->count(), 2);
        QCOMPARE(form->CsoportCombo->currentText(), QStringLiteral("Lakossági"));
        const int copy = form->SaveDocument(true);
        // A new code and not the source's 1: the original offer stays, and the copy has its own
        // header, number and ledger rows.
        QCOMPARE(copy, 2);
        QCOMPARE(value("SELECT azonosito FROM arajanlat WHERE kod = 2").toString(), QStringLiteral("2"));
        QCOMPARE(count("SELECT count(*) FROM konyv WHERE mozgaskod = 'J' AND bizonylatszam = '2'"), 2);
        // The discount of the table line was copied too; without it the gross would be 8000 × 1.27
        // = 10160.
        QCOMPARE(value("SELECT brutto FROM arajanlat WHERE kod = 2").toDouble(), 9525.0);
        QCOMPARE(value("SELECT csopkod FROM arajanlat WHERE kod = 2").toInt(), 4);
    }
};

CV_TEST_MAIN(TestOfferEditor)
#include "test_offereditor.moc"
