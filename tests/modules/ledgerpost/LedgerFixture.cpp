// SPDX-License-Identifier: LicenseRef-Corvantis
#include "LedgerFixture.h"

#include "platform/DbConnection.h"

namespace cv::test {

// Sets up a company database for posting tests and lets each test add invoices to it. The
// constructor writes the shared rows first: payment modes, settings and two products, whose codes
// stay in goods and service. After that, outgoing() and incoming() each total an invoice's items,
// insert one header row and pass the items to items(), which writes the ledger rows under the
// document's identifier. The ledger rows use the stored product codes, so these must be set before
// an invoice is added.
LedgerFixture::LedgerFixture(const QString& schema)
    : ShopFixture(schema) {
    forintBasics();
    movementCodes();
    // An invoice's fizetesimod defaults to 1 and so points at this row; a test that wants another
    // mode sets 2 or 3.
    insert(QStringLiteral("fizmod"), {{"kod", 1}, {"szoveg1", QStringLiteral("Készpénz")}});
    insert(QStringLiteral("fizmod"), {{"kod", 2}, {"szoveg1", QStringLiteral("Átutalás")}});
    insert(QStringLiteral("fizmod"), {{"kod", 3}, {"szoveg1", QStringLiteral("Bankkártya")}});
    // Clears beallit ahead of the setting calls, so rows already in the table do not mix with the
    // values given here.
    db().exec(QStringLiteral("DELETE FROM beallit"));
    setting(QStringLiteral("Alapértelmezett valuta"), QStringLiteral("1"));
    setting(QStringLiteral("Cégnév"), QStringLiteral("Próba Kft."));
    setting(QStringLiteral("SMTP_PWD"), QStringLiteral("titok"));
    setting(QStringLiteral("HaziKapcsolat(HaziPassword)"), QStringLiteral("titok2"));
    // Neither product member has an initialiser in the class, so these two assignments give them
    // their first values.
    goods = product(QStringLiteral("A1"), QStringLiteral("Áru"));
    service = product(QStringLiteral("S1"), QStringLiteral("Szolgáltatás"), {{"szolgaltatas", 1}});
}

QString LedgerFixture::connectionText() {
    return db().connectionString();
}

namespace {
// An invalid QDate becomes a null QVariant, so a test can leave a date empty by assigning QDate().
QVariant date(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}
} // namespace

// Makes one ledger call per item, with a fixed 1 ahead of the net amount. The foreign value is
// netto divided by arfolyam: 1000 at a rate of 400 gives 2.5, and the default rate of 1 leaves
// 1000. The rate must therefore not be zero.
void LedgerFixture::items(const LedgerInvoice& inv, const QString& document, const QString& code) {
    for (const LedgerItem& i : inv.items)
        ledger(i.mozgaskod.isEmpty() ? code : i.mozgaskod, i.service ? service : goods, 1, i.netto,
               {{"bizonylatszam", document},
                {"afakod", i.afakod},
                {"afakulcs", i.afakulcs},
                {"netto", i.netto},
                {"afaertek", i.afa},
                {"valutaertek", i.netto / i.arfolyam},
                {"arfolyam", i.arfolyam}},
               {{"elolegszam", i.elolegszam}, {"rejtett", 0}, {"sablonszam", i.sablonszam}});
}

// The values are matched by position, so their order must follow PostingSender.
ledgerpost::PostingSender LedgerFixture::sender() {
    return {QStringLiteral("CORVANTIS-SZAMLA"), QStringLiteral("1.0.0.1005"), QStringLiteral("Kiss Anna"),
            QStringLiteral("Próba Kft."), QStringLiteral("2024")};
}

// The header totals are summed from the items and cannot be set apart from them. The single
// default item gives netto 1000 and brutto 1270; an empty item list gives a header with zero
// totals and no ledger rows. The megjegyzes field is not written here.
void LedgerFixture::outgoing(const LedgerInvoice& inv) {
    double net = 0, vat = 0;
    for (const LedgerItem& i : inv.items) {
        net += i.netto;
        vat += i.afa;
    }
    insert(QStringLiteral("kimeno"), {{"szamlaszam", inv.number},
                                      {"tipus", inv.tipus},
                                      {"kelt", date(inv.kelt)},
                                      {"teljesites", date(inv.teljesites)},
                                      {"esedekesseg", date(inv.esedekesseg)},
                                      {"kifizetes", inv.kifizetes},
                                      {"fizetesimod", inv.fizetesimod},
                                      {"peldanyszam", inv.peldanyszam},
                                      {"ugyfelkod", inv.customer},
                                      {"egyedicim", inv.egyedicim},
                                      {"rontott", inv.rontott},
                                      {"storno", inv.storno},
                                      {"helyesbito", inv.helyesbito},
                                      {"valutanem", inv.valutanem},
                                      {"csopkod", 1},
                                      {"netto", net},
                                      {"brutto", net + vat}});
    // The invoice number goes into bizonylatszam and ties the ledger rows to this header.
    items(inv, inv.number, QStringLiteral("S"));
}

// The caller picks kod and gets it back unchanged. The fields tipus, peldanyszam, storno and
// helyesbito are ignored for incoming invoices, so setting them has no effect.
int LedgerFixture::incoming(int kod, const LedgerInvoice& inv) {
    double net = 0, vat = 0;
    for (const LedgerItem& i : inv.items) {
        net += i.netto;
        vat += i.afa;
    }
    insert(QStringLiteral("bejovo"), {{"kod", kod},
                                      {"szamlaszam", inv.number},
                                      {"kelt", date(inv.kelt)},
                                      {"teljesites", date(inv.teljesites)},
                                      {"esedekesseg", date(inv.esedekesseg)},
                                      {"kifizetes", inv.kifizetes},
                                      {"fizetesimod", inv.fizetesimod},
                                      {"ugyfelkod", inv.customer},
                                      {"egyedicim", inv.egyedicim},
                                      {"rontott", inv.rontott},
                                      {"valutanem", inv.valutanem},
                                      {"megjegyzes", inv.megjegyzes},
                                      {"ugyfelcimkod", 0},
                                      {"hazikod", 0},
                                      {"fokonyv", 0},
                                      {"naplofokonyv", 0},
                                      {"kiegyenlitve", 0},
                                      {"afanelkul", 0},
                                      {"kegysegar", 2},
                                      {"kmennyiseg", 2},
                                      {"knetto", 2},
                                      {"csopkod", 1},
                                      {"netto", net},
                                      {"brutto", net + vat}});
    // Here the rows are tied by kod as text, not by the supplier's number: kod 7 gives
    // bizonylatszam "7".
    items(inv, QString::number(kod), QStringLiteral("Q"));
    return kod;
}

} // namespace cv::test
