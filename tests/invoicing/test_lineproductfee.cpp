// SPDX-License-Identifier: LicenseRef-Corvantis
// The product fee of invoice lines: the fee of a component by its fee-item type and transaction
// code, the in-use components saved as the line's KONYV_KTKOD rows with the invoice, and a
// corrective invoice taking the stored components back with the opposite sign.
#include "AdvanceInvoiceSteps.h"
#include "InvoiceEditorSteps.h"
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "platform/DbQuery.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestLineProductFee : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0, box = 0, paper = 0, plastic = 0;

    DbConnection& db() { return fx->db(); }

    // A component of the box: 2 kg per unit at 1.5, discount 20 %, exemption 50 %.
    int component(const QString& kt1, const QString& kt3, const QString& name) {
        const int kod = fx->productFeeComponent(kt1, "11", kt3, "01", name);
        const int rate = fx->productFeeRate(kod, 0, 1.5, 1, 20, 50);
        fx->insert("aru2_kt_osszetevo", {{"arukod", box},
                                         {"kt_osszetevokod", kod},
                                         {"kt_osszetevo_dijtetelkod", rate},
                                         {"mennyiseg", 2.0},
                                         {"dijtetel", 1.5},
                                         {"kedvezmenymertek", 20.0},
                                         {"mentessegmertek", 50.0}});
        return kod;
    }
    // The box's components as the window loads them into its component lines.
    int load(MemDataSet& lines) {
        ProductFeeComponents components;
        DbQuery query(QStringLiteral("Query"), &db());
        LoadProductFeeComponents(components, query, QString::number(box));
        return AppendProductFeeComponentRows(lines, components);
    }
    InvoiceDocument document(const QList<InvoiceLine>& lines) {
        return test::outgoingDocument(customer, lines, false);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 2, 2, 2, 2, 2);
        fx->vat("27", 27);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->customer("Vevő Kft.", {{"orszag", ""}, {"arszazalek", 100}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
        box = fx->product("DOBOZ", "Doboz", {{"szolgaltatas", 1}, {"netto1", 100}});
        paper = component("4819", "30", "Papír");
        plastic = component("3923", "10", "Műanyag");
        SessionState& s = Session();
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 2;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 2;
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() { fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "konyv_ktkod"}); }

    // 10 units, 2 kg per unit at 1.5 (30 for the line, 3 per unit), discount 20 %, exemption 50 %: the
    // full fee is 30, less the discount ("K") 24, less the exemption ("M") 15, less both 12, or none.
    // Every transaction code of every fee-item type.
    void theFeeFollowsTheTypeAndTheTransactionCode_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("exemption");
        QTest::addColumn<double>("line");
        QTest::addColumn<double>("unit");
        const QHash<QString, double> fee{{"full", 30}, {"K", 24}, {"M", 15}, {"M, K", 12}, {"0", 0}};
        const auto row = [&](int type, const char* code, const char* rule) {
            QTest::addRow("type %d, %s: %s", type, code, rule)
                << type << QString::fromLatin1(code) << 20.0 << 50.0 << fee.value(rule)
                << fee.value(rule) / 10;
        };
        // Type 0 by the whole code; a code not listed carries none.
        const std::pair<const char*, const char*> typeZero[] = {
            {"00", "full"}, {"10", "K"}, {"20", "0"}, {"30", "M, K"}, {"40", "M"}, {"04", "0"}, {"13", "0"}};
        for (const auto& [code, rule] : typeZero)
            row(0, code, rule);
        // Types 1 to 3 by the code; a code not listed keeps the full fee.
        struct Rules {
            const char* code;
            const char* byType[3];
        };
        const Rules table[] = {
            {"00", {"full", "full", "0"}}, {"02", {"full", "0", "0"}},      {"04", {"full", "M", "0"}},
            {"05", {"full", "0", "0"}},    {"09", {"0", "0", "full"}},      {"10", {"K", "full", "0"}},
            {"12", {"full", "0", "0"}},    {"13", {"K", "M, K", "0"}},      {"15", {"K", "0", "0"}},
            {"19", {"0", "0", "K"}},       {"20", {"0", "full", "0"}},      {"22", {"0", "0", "0"}},
            {"24", {"0", "M", "0"}},       {"25", {"0", "0", "0"}},         {"29", {"0", "0", "0"}},
            {"30", {"M, K", "M, K", "0"}}, {"31", {"M, K", "K", "0"}},      {"32", {"M, K", "0", "0"}},
            {"35", {"M, K", "0", "0"}},    {"39", {"0", "0", "M, K"}},      {"40", {"M", "full", "0"}},
            {"42", {"M", "0", "0"}},       {"44", {"M", "M", "0"}},         {"45", {"M", "0", "0"}},
            {"49", {"0", "0", "M"}},       {"03", {"full", "full", "full"}}};
        for (const Rules& r : table)
            for (int type = 1; type <= 3; ++type)
                row(type, r.code, r.byType[type - 1]);
        row(4, "20", "full");
        // A rate of 100 or more leaves the fee; only the table's "0" clears it. From 50 on, no fee.
        QTest::newRow("a discount of 100 leaves the fee") << 0 << "10" << 100.0 << 0.0 << 30.0 << 3.0;
        QTest::newRow("an exemption over 100 leaves the fee") << 1 << "40" << 0.0 << 150.0 << 30.0 << 3.0;
        QTest::newRow("code 51: none") << 1 << "51" << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("code 50: none") << 0 << "50" << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void theFeeFollowsTheTypeAndTheTransactionCode() {
        QFETCH(int, type);
        QFETCH(QString, code);
        QFETCH(double, discount);
        QFETCH(double, exemption);
        QFETCH(double, line);
        QFETCH(double, unit);
        const ComponentFee fee = ComputeComponentFee(10, 2, 1.5, type, code, discount, exemption);
        QCOMPARE(fee.line, line);
        QCOMPARE(fee.unit, unit);
    }

    // The line's fee is the sum of its in-use components; a component switched off carries none
    // and is not saved, the others are saved with the line's row.
    void theInUseComponentsAreSavedWithTheLine() {
        MemDataSet lines(QStringLiteral("memKTOsszetevok"));
        AddProductFeeLineFields(lines);
        lines.open();
        InvoiceLine l;
        l.Arukod = box;
        l.Szolgaltatas = true;
        l.Raktar = 1;
        l.Mennyiseg = 10;
        l.EgysegAr = 100;
        l.Afakod = QStringLiteral("27");
        l.Afakulcs = 27;
        l.AruMegnevezes = QStringLiteral("Doboz");
        l.KTID = load(lines);
        // The plastic component is switched off in the dialog.
        QVERIFY(lines.locate(QStringLiteral("KT_OSSZETEVOKOD"), {plastic}));
        lines.edit();
        lines.fieldByName("HASZNALATBAN").setValue(false);
        lines.post();
        ApplyLineFee(l, lines);
        QCOMPARE(l.CSKTERTEK, 12.0);
        LineEntryContext ctx;
        ctx.productFeePerLine = true;
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, {});
        QCOMPARE(l.KedvEsCSKNetto, 1012.0);
        InvoiceDocument doc = document({l});
        doc.feeComponents = FeeComponentsOfLines(lines, doc.lines);
        const InvoiceSaveResult saved = OutgoingInvoiceSave::Save(doc);
        QCOMPARE(
            fx->rows("SELECT konyvsorszam, ktkod, mennyiseg, fizetendo_dij, megnevezes FROM konyv_ktkod"),
            QStringList({QStringLiteral("%1 4819113001 2 12 Papír").arg(saved.lineRows.value(0))}));
    }

    // A corrective invoice takes the stored components of the corrected line with the opposite
    // sign, followed by the product's other components, not in use.
    void aCorrectiveInvoiceTakesTheStoredFeesNegated() {
        const int row = fx->ledger("S", box, 10, 100, {{"bizonylatszam", "1/2026"}});
        const int rate = db().scalar("SELECT kt_osszetevo_dijtetelkod FROM aru2_kt_osszetevo WHERE "
                                     "kt_osszetevokod = ?",
                                     {paper})
                             .toInt();
        fx->insert("konyv_ktkod", {{"konyvsorszam", row},
                                   {"kt1", "4819"},
                                   {"kt2", "11"},
                                   {"kt3", "30"},
                                   {"kt4", "01"},
                                   {"ktkod", "4819113001"},
                                   {"kt_osszetevokod", paper},
                                   {"kt_osszetevo_dijtetelkod", rate},
                                   {"dijtetel_tipus", 0},
                                   {"mennyiseg", 2.0},
                                   {"dijtetel", 1.5},
                                   {"kedvezmenymertek", 20.0},
                                   {"mentessegmertek", 50.0},
                                   {"fizetendo_dij", 12.0},
                                   {"megnevezes", "Papír"}});
        MemDataSet lines(QStringLiteral("memKTOsszetevok"));
        AddProductFeeLineFields(lines);
        lines.open();
        QCOMPARE(LoadFeeComponentsFromSavedLine(lines, row, box, true), 1);
        QStringList loaded;
        for (lines.first(); !lines.eof(); lines.next())
            loaded << QStringLiteral("%1 %2 %3")
                          .arg(lines.fieldByName("MEGNEVEZES").asString())
                          .arg(lines.fieldByName("HASZNALATBAN").asBoolean() ? "be" : "ki")
                          .arg(lines.fieldByName("FIZETENDO_DIJ").asFloat());
        QCOMPARE(loaded, QStringList({QString::fromUtf8("Papír be -12"), QString::fromUtf8("Műanyag ki 0")}));
        // The negated quantity of the corrective line keeps the fee negative.
        InvoiceLine l;
        l.KTID = 1;
        l.Mennyiseg = -10;
        ApplyLineFee(l, lines);
        QCOMPARE(l.CSKTERTEK, -12.0);
    }

    // In the window the chosen product brings its components: the line's fee button shows, the
    // fee of ten boxes reaches the net with fee, and OK saves the components with the line.
    void theWindowSavesTheComponentsOfItsLine() {
        fx->setting("KornyVedelmiTermekdij nyomtatas", "1");
        ScriptedDialogs dialogs;
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, box, QStringLiteral("10"));
        QVERIFY(form->TermekdijButton->isVisibleTo(form.get()));
        // Paper 12 and plastic 24 (code 10: less the discount of 20 %).
        QCOMPARE(form->Tetelek->fieldByName("CSKTERTEK").asFloat(), 36.0);
        QCOMPARE(form->Tetelek->fieldByName("KedvEsCSKNetto").asFloat(), 1036.0);
        test::confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->rows("SELECT ktkod, fizetendo_dij FROM konyv_ktkod ORDER BY ktkod"),
                 QStringList({"3923111001 24", "4819113001 12"}));
        form->close();
        fx->setting("KornyVedelmiTermekdij nyomtatas", "0");
    }

    // With no complete component code the fee button only says so.
    void theFeeButtonNeedsCompleteCodes() {
        db().exec("UPDATE kt_osszetevo SET kt4 = NULL");
        const test::Finally codes([this] { db().exec("UPDATE kt_osszetevo SET kt4 = '01'"); });
        ScriptedDialogs dialogs;
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        dialogs.expect(DialogKind::Warning, "MSG_KTKODOKHIANYOSAK")
            .saying(
                QString::fromUtf8("A környezetvédelmi termékdíj iformációk nem elérhetők, mert a KT kódok "
                                  "beállításai hiányosak."));
        form->btnTetelesKTermekdijClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        form->close();
    }
};

CV_TEST_MAIN(TestLineProductFee)
#include "test_lineproductfee.moc"
