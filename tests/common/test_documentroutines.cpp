// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"
#include "common/DocumentRoutines.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QStandardPaths>
#include <QTextEdit>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

// A window's memory dataset: rows of named fields.
class MemoryDataset : public IItemDataset {
public:
    explicit MemoryDataset(QStringList fields, QStringList calculated = {})
        : m_fields(std::move(fields))
        , m_calculated(std::move(calculated)) {}
    QList<QVariantMap> rows;
    int autoCalcOffs = 0;
    bool controlsDisabled = false;

    int recordCount() const override { return int(rows.size()); }
    bool hasField(const QString& f) const override { return !name(f).isEmpty(); }
    QStringList fieldNames() const override { return m_fields; }
    QVariant value(int row, const QString& f) const override { return rows.at(row).value(name(f)); }
    void setValue(int row, const QString& f, const QVariant& v) override {
        if (name(f).isEmpty())
            throw std::runtime_error("no field " + f.toStdString());
        rows[row].insert(name(f), v);
    }
    int appendRecord() override {
        rows.append(QVariantMap());
        return int(rows.size()) - 1;
    }
    void deleteRecord(int row) override { rows.removeAt(row); }
    void clear() override { rows.clear(); }
    bool isCalculatedField(const QString& f) const override { return m_calculated.contains(name(f)); }
    void disableControls() override { controlsDisabled = true; }
    void enableControls() override { controlsDisabled = false; }
    void setAutoCalcFields(bool on) override { autoCalcOffs += on ? -1 : 1; }

private:
    QString name(const QString& f) const {
        for (const QString& n : m_fields)
            if (n.compare(f, Qt::CaseInsensitive) == 0)
                return n;
        return {};
    }
    QStringList m_fields, m_calculated;
};

class Window : public IDocumentWindow {
public:
    bool suppressed = false;
    IItemDataset* links = nullptr;
    bool& eventsSuppressed() override { return suppressed; }
    IItemDataset* linksFollowingMergedLines() override { return links; }
};

class Editor : public IInvoiceEditor {
public:
    MemoryDataset head{{"SZAMLASZAM",     "KELT",        "TELJESITES",   "ESEDEKESSEG", "RONTOTT",
                        "STORNO",         "STORNOSZAM",  "KIEGYENLITVE", "KIFIZETES",   "HELYESBITO",
                        "HELYESBITOSZAM", "PELDANYSZAM", "UGYFELKOD",    "VALUTAKOD",   "NYELV",
                        "IS_SZALLMOD",    "FELSOSZOVEG", "ALSOSZOVEG",   "EGYEDICIM",   "TIPUS"}};
    MemoryDataset lines{{"ARUKOD", "MENNYISEG", "EGYSEGAR", "NETTO", "AFAERTEK", "BRUTTO", "AFAKULCS",
                         "RAKTAR", "SABLONSZAM", "ARUARUKOD", "SZOLGALTATAS", "TETELSORSZAM",
                         "EREDETIKONYVSORSZAM", "ELOLEGSZAM", "ARFOLYAM", "VALUTAKOD", "ARUMEGNEVEZES"}};
    bool corrective = false, flagDuringCopy = false, suppressed = false;
    QStringList calls;
    bool& eventsSuppressed() override { return suppressed; }
    IItemDataset& header() override { return head; }
    IItemDataset& items() override { return lines; }
    bool isCorrective() const override { return corrective; }
    bool isAdvanceInvoice() const override { return false; }
    bool isWithoutVat() const override { return false; }
    void headerCopied() override { calls << "header"; }
    void checkComponentStock(int warehouse, int product) override {
        calls << QStringLiteral("component %1 %2").arg(warehouse).arg(product);
    }
    bool checkStockAvailable(int warehouse, int product, double quantity) override {
        calls << QStringLiteral("available %1 %2 %3").arg(warehouse).arg(product).arg(quantity);
        return true;
    }
    void recalculateItemLine(int) override { flagDuringCopy = suppressed; }
    void showCustomerNameFromAddress() override { calls << "name"; }
};

MemoryDataset itemLines(std::initializer_list<std::tuple<int, double, double>> rows) {
    MemoryDataset d({"Arukod", "EgysegAr", "MEnnyiseg", "Netto", "TetelSorszam"});
    int n = 0;
    for (const auto& [product, price, quantity] : rows)
        d.rows.append({{"Arukod", product},
                       {"EgysegAr", price},
                       {"MEnnyiseg", quantity},
                       {"Netto", price * quantity},
                       {"TetelSorszam", ++n}});
    return d;
}

} // namespace

class TestDocumentRoutines : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;

    DbConnection& db() { return fx->db(); }
    QSqlRecord row(const QString& sql, const QVariantList& params) {
        QSqlQuery q = db().exec(sql, params);
        return q.next() ? q.record() : QSqlRecord();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<cv::test::ShopFixture>();
        Session().UnitPriceDecimals = 2;
        Session().QuantityDecimals = 0;
        Session().NetDecimals = 0;
        Session().VatDecimals = 0;
        Session().GrossDecimals = 0;
        Session().BaseCurrencyCode = 1;
    }
    void cleanupTestCase() { fx.reset(); }

    void mergingIdenticalLines() {
        MemoryDataset d = itemLines({{7, 10, 1}, {8, 5, 2}, {7, 10, 2}, {7, 10, 4}, {7, 11, 1}});
        Window w;
        w.suppressed = false;
        MemoryDataset links({"D_SORSZAM"});
        links.rows = {{{"D_SORSZAM", 3}}, {{"D_SORSZAM", 2}}};
        w.links = &links;
        QVERIFY(MergeIdenticalItemLines(d, {"Arukod", "EgysegAr"}, {"MEnnyiseg", "Netto"}, w, true));
        QCOMPARE(d.recordCount(), 3);
        QCOMPARE(d.value(0, "MEnnyiseg").toDouble(), 7.0);
        QCOMPARE(d.value(0, "Netto").toDouble(), 70.0);
        QCOMPARE(d.value(1, "Arukod").toInt(), 8);
        QCOMPARE(d.value(2, "EgysegAr").toDouble(), 11.0);
        // The link of an absorbed line follows the line that absorbed it.
        QCOMPARE(links.rows[0].value("D_SORSZAM").toInt(), 1);
        QCOMPARE(links.rows[1].value("D_SORSZAM").toInt(), 2);
        // Flag, controls and calculated fields are given back.
        QVERIFY(!w.suppressed);
        QVERIFY(!d.controlsDisabled);
        QCOMPARE(d.autoCalcOffs, 0);
        QVERIFY(RemovedProductCodes().isEmpty());
    }

    void linesCancellingEachOtherOut() {
        MemoryDataset d = itemLines({{7, 10, 5}, {9, 1, 1}, {7, 10, -5}});
        Window w;
        w.suppressed = true;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Information, "MSG_KOTEGELES_0_MENNYISEG");
        QVERIFY(MergeIdenticalItemLines(d, {"Arukod", "EgysegAr"}, {"MEnnyiseg"}, w, true));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(d.recordCount(), 1);
        QCOMPARE(d.value(0, "Arukod").toInt(), 9);
        QCOMPARE(RemovedProductCodes(), QString("7"));
        QVERIFY(dialogs.last().text.contains("(7 árukód(ok))"));
        QVERIFY(w.suppressed);
    }

    void onlyAskingWhetherLinesMerge() {
        Window w;
        MemoryDataset distinct = itemLines({{7, 10, 1}, {8, 10, 1}});
        QVERIFY(!MergeIdenticalItemLines(distinct, {"Arukod"}, {"MEnnyiseg"}, w, false));
        MemoryDataset same = itemLines({{7, 10, 1}, {7, 10, 1}, {7, 10, 0}});
        QVERIFY(MergeIdenticalItemLines(same, {"Arukod"}, {"MEnnyiseg"}, w, false));
        QCOMPARE(same.recordCount(), 3); // nothing changes
        QCOMPARE(same.value(0, "MEnnyiseg").toDouble(), 1.0);
        MemoryDataset one = itemLines({{7, 10, 0}});
        QVERIFY(!MergeIdenticalItemLines(one, {"Arukod"}, {"MEnnyiseg"}, w, false));
    }

    void copyingAnInvoice() {
        const int product = fx->product("CP", "Csap");
        fx->insert("kimeno", {{"szamlaszam", "12/2024"},
                              {"tipus", "1"},
                              {"ugyfelkod", 3},
                              {"valutakod", 2},
                              {"rontott", 1},
                              {"kiegyenlitve", 50.0},
                              {"stornoszam", "13/2024"},
                              {"is_szallmod", 0},
                              {"felsoszoveg", "fent"},
                              {"alsoszoveg", "lent"},
                              {"egyedicim", "Cím"},
                              {"helyesbitoszam", "X"}});
        fx->ledger("S", product, 2, 800,
                   {{"bizonylatszam", "12/2024"},
                    {"forras", 3},
                    {"arfolyam", 400.0},
                    {"valutakod", 2},
                    {"afaertek", 432.0},
                    {"afakulcs", 27.0}});
        fx->ledger("S", product, 1, 400, {{"bizonylatszam", "12/2024"}}, {{"rejtett", 1}});
        fx->ledger("S", product, 1, 400, {{"bizonylatszam", "12/2024"}}, {{"engedmenyszazalek", 100.0}});
        fx->setting("Szamla peldany", "2");
        const QSqlRecord source = row("SELECT * FROM kimeno WHERE szamlaszam = ?", {"12/2024"});

        Editor editor;
        editor.corrective = true;
        CopyInvoiceToEditor(false, source, editor);
        const QVariantMap& h = editor.head.rows.at(0);
        QCOMPARE(h.value("UGYFELKOD").toInt(), 3);
        QCOMPARE(h.value("RONTOTT").toBool(), false);
        QCOMPARE(h.value("STORNOSZAM").toString(), QString());
        QCOMPARE(h.value("KIEGYENLITVE").toDouble(), 0.0);
        QCOMPARE(h.value("KELT").toDate(), QDate::currentDate());
        QCOMPARE(h.value("HELYESBITO").toBool(), true);
        QCOMPARE(h.value("HELYESBITOSZAM").toString(), QString("12/2024"));
        QCOMPARE(h.value("PELDANYSZAM").toInt(), 2);
        QVERIFY(!h.contains("IS_SZALLMOD"));
        QCOMPARE(h.value("FELSOSZOVEG").toString(), QString("fent"));
        QCOMPARE(h.value("ALSOSZOVEG").toString(), QString("lent"));
        // One line: the hidden one and the fully discounted one stay behind. A corrective copy has
        // negative quantities and VAT; the unit price is divided by the line's rate.
        QCOMPARE(editor.lines.recordCount(), 1);
        const QVariantMap& t = editor.lines.rows.at(0);
        QCOMPARE(t.value("MENNYISEG").toDouble(), -2.0);
        QCOMPARE(t.value("EGYSEGAR").toDouble(), 2.0);
        QCOMPARE(t.value("NETTO").toDouble(), -4.0);
        QCOMPARE(t.value("AFAERTEK").toDouble(), -1.0);
        QCOMPARE(t.value("BRUTTO").toDouble(), -5.0);
        QCOMPARE(t.value("RAKTAR").toInt(), 3);
        QCOMPARE(t.value("ARUARUKOD").toString(), QString("CP"));
        QCOMPARE(t.value("TETELSORSZAM").toInt(), 1);
        QVERIFY(t.value("SABLONSZAM").toInt() > 0);
        QCOMPARE(t.value("SABLONSZAM"), t.value("EREDETIKONYVSORSZAM"));
        QVERIFY(editor.flagDuringCopy);
        QVERIFY(!editor.suppressed);
        QCOMPARE(editor.calls,
                 (QStringList{"header", QStringLiteral("component 3 %1").arg(product), "name"}));

        // A plain copy checks the stock of what the new invoice takes.
        Editor plain;
        CopyInvoiceToEditor(false, source, plain);
        QCOMPARE(plain.lines.rows.at(0).value("MENNYISEG").toDouble(), 2.0);
        QCOMPARE(plain.head.rows.at(0).value("HELYESBITOSZAM"), QVariant());
        QVERIFY(plain.calls.contains(QStringLiteral("available 3 %1 -2").arg(product)));
    }

    void invoiceChecksAndProperties() {
        fx->insert("kimeno", {{"szamlaszam", "20/2024"},
                              {"tipus", "4"},
                              {"valutakod", 1},
                              {"helyesbito", 1},
                              {"elektronikus", 1},
                              {"teljesites", "2024-05-06"},
                              {"kiegyenlitve", 0.0},
                              {"rontott", 0},
                              {"storno", 0},
                              {"stornoszam", ""},
                              {"helyesbitoszam", ""}});
        const QSqlRecord listRow = row("SELECT * FROM kimeno WHERE szamlaszam = ?", {"20/2024"});
        QVERIFY(IsInvoiceUnchanged(listRow, "20/2024"));
        QVERIFY(!IsInvoiceUnchanged(listRow, "21/2024"));
        for (const char* change : {"kiegyenlitve = 10", "rontott = 1", "storno = 1", "stornoszam = 'S'"}) {
            db().exec(QStringLiteral("UPDATE kimeno SET %1 WHERE szamlaszam = '20/2024'").arg(change));
            QVERIFY2(!IsInvoiceUnchanged(listRow, "20/2024"), change);
            db().exec("UPDATE kimeno SET kiegyenlitve = 0, rontott = 0, storno = 0, stornoszam = '' "
                      "WHERE szamlaszam = '20/2024'");
        }
        QVERIFY(IsInvoiceUnchanged(listRow, "20/2024"));
        QVERIFY(!HasCorrectingInvoice("20/2024"));
        SetInvoiceCopyCount("20/2024", 3);
        QCOMPARE(db().scalar("SELECT peldanyszam FROM kimeno WHERE szamlaszam = '20/2024'").toInt(), 3);
        QVERIFY(IsCorrectiveInvoice("20/2024"));
        QVERIFY(!IsCorrectiveInvoice("nincs"));
        QVERIFY(IsInvoiceOfType4("20/2024"));
        QVERIFY(!IsForeignCurrencyInvoice("20/2024"));
        QVERIFY(IsForeignCurrencyInvoice("12/2024"));
        QVERIFY(IsElectronicInvoice("20/2024"));
        QCOMPARE(GetInvoiceFulfilmentDate("20/2024"),
                 QLocale().toString(QDate(2024, 5, 6), QLocale::ShortFormat));
        QCOMPARE(GetInvoiceFulfilmentDate("nincs"), QString());
        db().exec("UPDATE kimeno SET helyesbitoszam = '22/2024' WHERE szamlaszam = '20/2024'");
        QVERIFY(HasCorrectingInvoice("20/2024"));
    }

    void domesticCustomers() {
        const int home = fx->customer("Hazai", {{"orszag", "Magyarország"}});
        const int abroad = fx->customer("Külföldi", {{"orszag", "Ausztria"}});
        fx->insert("ugyfel3", {{"kod", abroad}, {"cimkod", 2}, {"orszag", ""}});
        fx->insert("kimeno", {{"szamlaszam", "D1"}, {"ugyfelkod", home}, {"ugyfelcimkod", 0}});
        fx->insert("kimeno", {{"szamlaszam", "D2"}, {"ugyfelkod", abroad}, {"ugyfelcimkod", 0}});
        fx->insert("kimeno", {{"szamlaszam", "D3"}, {"ugyfelkod", abroad}, {"ugyfelcimkod", 2}});
        QVERIFY(IsInvoiceCustomerDomestic("D1"));
        QVERIFY(!IsInvoiceCustomerDomestic("D2"));
        QVERIFY(IsInvoiceCustomerDomestic("D3"));
        QVERIFY(IsInvoiceCustomerDomestic("nincs"));
        QVERIFY(!CustomerWantsXmlInvoice(home));
        db().exec("UPDATE ugyfel2 SET xmlkeszit = 1 WHERE kod = ?", {home});
        QVERIFY(CustomerWantsXmlInvoice(home));
    }

    void guaranteePaymentsDueAgain() {
        const QString past = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
        const QString future = QDate::currentDate().addDays(2).toString(Qt::ISODate);
        auto guarantee = [&](const char* number, const QString& deadline, double settled) {
            fx->insert("kimeno", {{"szamlaszam", number},
                                  {"garancialis_hatarido", deadline},
                                  {"kifizetes", "2024-01-01"},
                                  {"kiegyenlitve", settled},
                                  {"brutto", 100.0},
                                  {"joteljesites", 10.0},
                                  {"arfolyam", 1.0},
                                  {"rontott", 0}});
        };
        guarantee("G1", past, 100);
        guarantee("G2", past, 110);
        guarantee("G3", future, 100);
        ClearOverdueGuaranteePayments();
        QSqlQuery q =
            db().exec("SELECT szamlaszam FROM kimeno WHERE szamlaszam LIKE 'G%' AND kifizetes IS NULL");
        QStringList unpaid;
        while (q.next())
            unpaid << q.value(0).toString();
        QCOMPARE(unpaid, QStringList{"G1"});
    }

    void smallReaders() {
        fx->insert("arajanlat", {{"kod", 1},
                                 {"azonosito", "1"},
                                 {"evszam", 2024},
                                 {"netto", 0.0},
                                 {"brutto", 0.0},
                                 {"valutakod", 1},
                                 {"szallitokod", 1},
                                 {"atvezetve", 17}});
        QCOMPARE(IsDocumentTransferred("J", 1), 17);
        QCOMPARE(IsDocumentTransferred("J", 2), 0);
        QCOMPARE(IsDocumentTransferred("X", 1), 0);
        QCOMPARE(GetMovementKindCaption(""), QString("n/a"));
        QCOMPARE(GetMovementKindCaption("Q"), QString("bevét"));
        QCOMPARE(GetMovementKindCaption("S"), QString("kivét"));
        QCOMPARE(GetMovementKindCaption("A"), QString("átadás"));
        QCOMPARE(GetMovementKindCaption("R"), QString("függő kivét"));
        QCOMPARE(GetMovementKindCaption("M"), QString("függő bevét"));
        QCOMPARE(GetMovementKindCaption("Y"), QString("kivét"));

        Session().CompanyYear = 2023;
        QCOMPARE(GetDefaultDocumentDateOn(QDate(2024, 2, 29)), QDate(2024, 2, 29));
        WriteRegistryString("Beállítások\\", "Időszakfelajánlás", "Cégválasztás szerint");
        QCOMPARE(GetDefaultDocumentDateOn(QDate(2024, 2, 29)), QDate(2023, 2, 28));
        QCOMPARE(GetDefaultDocumentDateOn(QDate(2024, 7, 9)), QDate(2023, 7, 9));
        WriteRegistryString("Beállítások\\", "Időszakfelajánlás", "Rendszerdátum szerint");

        fx->insert("bszcsopengedelyek", {{"kod", 3}, {"username", "anna"}, {"engedelyezett", 1}});
        fx->insert("bszcsopengedelyek", {{"kod", 4}, {"username", "anna"}, {"engedelyezett", 0}});
        QVERIFY(IsInvoiceGroupAllowed("anna", 3));
        QVERIFY(!IsInvoiceGroupAllowed("anna", 4));
        QVERIFY(!IsInvoiceGroupAllowed("béla", 3));
        QVERIFY(!IsInvoiceGroupAllowed("anna' OR '1'='1", 3));

        QVERIFY(IsCashRegisterSimulated());
        WriteRegistryString("Beállítások\\Pénztárgép", "All_Cash_Registers", "1", Hive::LocalMachine);
        QVERIFY(!IsCashRegisterSimulated());
        WriteRegistryString("Beállítások\\Pénztárgép", "Pénztárgép szimulál", "1", Hive::LocalMachine);
        QVERIFY(IsCashRegisterSimulated());
        QVERIFY(AlwaysTrue());
        QCOMPARE(GetSpecialFolderPath(nullptr, 0x0005),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(GetSpecialFolderPath(nullptr, 0x7777), QString());
    }

    void staffPlaceholders() {
        fx->insert("crm_beosztas", {{"kod", 1}, {"megnevezes", "Értékesítő"}});
        fx->insert("crm_ugyintezo", {{"kod", 9},
                                     {"nev", "Kis Anna"},
                                     {"mobiltelefon", "+36 30"},
                                     {"telefon", "1234"},
                                     {"beosztas", 1},
                                     {"email", "anna@ceg.hu"},
                                     {"alap_megkertipus", 0},
                                     {"loginname_id", "anna"},
                                     {"aktiv", 1},
                                     {"monogram", "KA"}});
        Session().UserName = "anna";
        QTextEdit first, second;
        first.setHtml("<p>Üdv: <b>[KT_NEV]</b> ([KT_BEOSZTAS]), [KT_EMAIL] [KT_NEV]</p>");
        second.setPlainText("[KT_LOGIN]/[KT_MONOGRAM]/[KT_RESZLEG]/[KT_KOD]");
        ReplaceStaffPlaceholders(&first, &second);
        QCOMPARE(first.toPlainText(), QString("Üdv: Kis Anna (Értékesítő), anna@ceg.hu Kis Anna"));
        QVERIFY(first.toHtml().contains("font-weight:700;\">Kis Anna</span>")); // the bold stays bold
        QCOMPARE(second.toPlainText(), QString("anna/KA//9"));
        Session().UserName = "senki";
        second.setPlainText("[KT_NEV]");
        ReplaceStaffPlaceholders(&first, &second);
        QCOMPARE(second.toPlainText(), QString("[KT_NEV]"));
    }
};

CV_TEST_MAIN(TestDocumentRoutines)
#include "test_documentroutines.moc"
