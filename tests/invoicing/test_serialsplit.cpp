// SPDX-License-Identifier: LicenseRef-Corvantis
// Serial numbers of goods in invoice lines: a line of several units split into one line per serial
// number (a credit into lines of minus one, the units without a number on one more line), the
// window's batch entry with its question for a large quantity, and the warning of lines whose
// serial number has less in stock than the line issues.
#include "InvoiceEditorSteps.h"
#include "common/ProductFee.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/serials/SerialSplit.h"
#include "platform/DbQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLabel>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestSerialSplit : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0, phone = 0;

    InvoiceLine line(double quantity) {
        InvoiceLine l;
        l.Arukod = phone;
        l.Raktar = 1;
        l.Mennyiseg = quantity;
        l.EgysegAr = 1000;
        l.Afakod = QStringLiteral("27");
        l.Afakulcs = 27;
        l.AruMegnevezes = QStringLiteral("Telefon");
        l.Megjegyzes = QStringLiteral("Garanciális");
        l.Tetelsorszam = 2;
        return l;
    }
    static QStringList shown(const QList<InvoiceLine>& lines) {
        QStringList rows;
        for (const InvoiceLine& l : lines)
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(l.Tetelsorszam)
                        .arg(l.Gyariszam.isEmpty() ? QStringLiteral("-") : l.Gyariszam)
                        .arg(l.Mennyiseg)
                        .arg(l.EgysegAr)
                        .arg(l.Brutto)
                        .arg(l.Megjegyzes);
        return rows;
    }
    std::unique_ptr<TSzamlaKeszitesForm> open() { return test::OpenInvoiceWindow(fx->dm()); }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        fx->setting("Raktarkeszlet mehet minuszba", "1");
        fx->setting("Gyari szam egynel nagyobb mennyiseggel is", "1");
        customer = fx->customer("Vevő Kft.", {{"orszag", ""}, {"arszazalek", 100}});
        phone = fx->product("TEL", "Telefon", {{"netto1", 1000}});
        SessionState& s = Session();
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() { fx->clear({"gyariszam", "rakkesz", "aru2_kt_osszetevo"}); }

    // Five units with five numbers become five lines of one unit at the same price and texts.
    void eachNumberGetsALineOfOneUnit() {
        const QList<InvoiceLine> lines = SerialSplit::Split(line(5), {"A1", "A2", "A3", "A4", "A5"}, true);
        QCOMPARE(shown(lines), QStringList({QString::fromUtf8("2 A1 1 1000 1270 Garanciális"),
                                            QString::fromUtf8("3 A2 1 1000 1270 Garanciális"),
                                            QString::fromUtf8("4 A3 1 1000 1270 Garanciális"),
                                            QString::fromUtf8("5 A4 1 1000 1270 Garanciális"),
                                            QString::fromUtf8("6 A5 1 1000 1270 Garanciális")}));
    }

    // A credit of three units with two numbers: two lines of minus one with their numbers and a
    // third of minus one without a number.
    void aCreditWithFewerNumbersKeepsTheRestOnOneLine() {
        const QList<InvoiceLine> lines = SerialSplit::Split(line(-3), {"B1", "B2"}, true);
        QCOMPARE(shown(lines), QStringList({QString::fromUtf8("2 B1 -1 1000 -1270 Garanciális"),
                                            QString::fromUtf8("3 B2 -1 1000 -1270 Garanciális"),
                                            QString::fromUtf8("4 - -1 1000 -1270 Garanciális")}));
    }

    // The window's batch entry: in the line of five units the numbers make five lines; the footer
    // follows.
    void theWindowSplitsItsLine() {
        ScriptedDialogs dialogs;
        auto form = open();
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, phone, QStringLiteral("5"));
        form->SplitLineBySerialNumbers({"C1", "C2", "C3", "C4", "C5"}, false);
        QCOMPARE(form->Tetelek->recordCount(), 5);
        QStringList numbers;
        for (form->Tetelek->first(); !form->Tetelek->eof(); form->Tetelek->next())
            numbers << form->Tetelek->fieldByName("Gyariszam").asString() + QLatin1Char('/') +
                           form->Tetelek->fieldByName("Mennyiseg").asString();
        QCOMPARE(numbers, QStringList({"C1/1", "C2/1", "C3/1", "C4/1", "C5/1"}));
        QCOMPARE(form->OsszBrutto->text(), QStringLiteral("6 350 Ft"));
        form->close();
    }

    // Above 1000 units the batch entry asks first; No leaves the line as it was.
    void aLargeQuantityAsksFirst() {
        ScriptedDialogs dialogs;
        auto form = open();
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, phone, QStringLiteral("1500"));
        dialogs.expect(DialogKind::Confirmation, "MSG_GYARISZAM_NAGY_MENNYISEG")
            .containing(QString::fromUtf8("Biztosan folytatja?"))
            .answer(mrNo);
        form->actGyariSzamExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->fieldByName("Mennyiseg").asFloat(), 1500.0);
        QCOMPARE(form->Tetelek->recordCount(), 1);
        form->close();
    }

    // Without a product the batch entry says what is missing.
    void withoutAProductTheEntrySaysWhatIsMissing() {
        ScriptedDialogs dialogs;
        auto form = open();
        dialogs.expect(DialogKind::Warning, "MSG_NEM_ADOTT_MEG_MENNYISEGET_TERMEKNEVET")
            .saying(QString::fromUtf8("Nem töltötte ki a terméknév és a mennyiség mezőt."));
        form->actGyariSzamExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        form->close();
    }

    // Lines 2 and 5 issue more of their number than is in stock.
    void theLinesShortOfTheirNumberAreNamed() {
        fx->insert("gyariszam", {{"arukod", phone}, {"raktarkod", 1}, {"gyariszam", "D1"}, {"mennyiseg", 1}});
        fx->insert("gyariszam", {{"arukod", phone}, {"raktarkod", 1}, {"gyariszam", "D3"}, {"mennyiseg", 2}});
        QList<InvoiceLine> lines;
        const QStringList serials{"D1", "D2", "D3", "", "D5"};
        for (int i = 0; i < serials.size(); ++i) {
            InvoiceLine l = line(i == 2 ? 2 : 1);
            l.Gyariszam = serials[i];
            l.Tetelsorszam = i + 1;
            lines << l;
        }
        const std::optional<MessageText> warning = SerialSplit::ShortSerialWarning(lines);
        QVERIFY(warning);
        QCOMPARE(
            test::DisplayedText(*warning),
            QString::fromUtf8("Az alábbi tételeken a megadott gyáriszámból kevesebb van bevételezve: 2, 5"));
        lines.removeAt(4);
        lines.removeAt(1);
        QVERIFY(!SerialSplit::ShortSerialWarning(lines));
    }

    // A line of three units with a fee component of 2 kg per unit at 1.5, transaction code "00"
    // chosen for it: every line of the split keeps 2 kg per unit and the code, and its fee follows
    // its own quantity.
    void theSplitKeepsTheComponentsQuantityPerUnit() {
        const int component = fx->productFeeComponent("4819", "11", "30", "01", QString::fromUtf8("Papír"));
        const int rate = fx->productFeeRate(component, 0, 1.5, 1, 20, 50);
        fx->insert("aru2_kt_osszetevo", {{"arukod", phone},
                                         {"kt_osszetevokod", component},
                                         {"kt_osszetevo_dijtetelkod", rate},
                                         {"mennyiseg", 2.0},
                                         {"dijtetel", 1.5},
                                         {"kedvezmenymertek", 20.0},
                                         {"mentessegmertek", 50.0}});
        MemDataSet components(QStringLiteral("memKTOsszetevok"));
        AddProductFeeLineFields(components);
        components.open();
        ProductFeeComponents loaded;
        DbQuery query(QStringLiteral("Query"), &fx->db());
        LoadProductFeeComponents(loaded, query, QString::number(phone));
        InvoiceLine l = line(3);
        l.KTID = AppendProductFeeComponentRows(components, loaded);
        components.first();
        components.edit();
        components.fieldByName("KT3").setValue(QStringLiteral("00"));
        components.fieldByName("KTKOD").setValue(QStringLiteral("4819110001"));
        components.post();
        QList<InvoiceLine> lines = SerialSplit::Split(l, {"E1", "E2"}, true);
        SerialSplit::SplitFeeGroups(lines, components);
        QStringList fees;
        for (const InvoiceLine& split : lines)
            fees << QStringLiteral("%1 %2").arg(split.Mennyiseg).arg(split.CSKTERTEK);
        QCOMPARE(fees, QStringList({"1 3", "1 3", "1 3"}));
        QStringList groups;
        for (components.first(); !components.eof(); components.next())
            groups << QStringLiteral("%1 %2 %3 %4")
                          .arg(components.fieldByName("KTID").asInteger())
                          .arg(components.fieldByName("KT3").asString())
                          .arg(components.fieldByName("MENNYISEG").asFloat())
                          .arg(components.fieldByName("FIZETENDO_DIJ").asFloat());
        QCOMPARE(groups, QStringList({"1 00 2 3", "2 00 2 3", "3 00 2 3"}));
    }
};

CV_TEST_MAIN(TestSerialSplit)
#include "test_serialsplit.moc"
