// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/ContractPrintData.h"

#include "common/Amounts.h"
#include "common/Lookups.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "crm/contracts/ContractPricing.h"
#include "crm/contracts/ContractSave.h"
#include "crm/contracts/CrmPrintTemplateStore.h"
#include "platform/DbConnection.h"
#include "printing/PrintHelpers.h"
#include "printing/PrintTemplateTexts.h"

#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace cv {

namespace {

// Builds the printable form of a contract from stored or editor data. ReadStoredContractPrint and
// ContractPrintFromEditor both hand a ContractData to fill, which recomputes the items through
// printItems, rounds the totals on the server and reads the template's captions; the stored path
// then sets the upper and lower texts again from the database. Amounts run from discounted net to
// VAT, to gross, to the totals, each step taking the rounded result of the one before.
QString intArray(const QList<int>& values) {
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QStringList trimmed(QStringList list) {
    for (QString& s : list)
        s = s.trimmed();
    return list;
}

// The items' amounts as the editor computes them, then VAT and gross of the discounted net at the
// rate of the product's VAT code (left joins: a product or rate that is gone gives 0 %).
QList<ContractPrintItem> printItems(DbConnection& company, QList<ContractItem> items) {
    // The items come by value, so recomputing them leaves the caller's contract as it is. Stored
    // items need it too, because ContractSave::ReadStored does not read the discounted net.
    ContractPricing::ComputeItems(company, items);
    QList<int> products;
    QList<int> vatCodes;
    for (const ContractItem& i : std::as_const(items)) {
        products << i.arukod;
        vatCodes << i.afakod;
    }
    QList<double> rates(items.size(), 0.0);
    if (!items.isEmpty()) {
        // One query serves all items: the two arrays are unnested side by side and n names the
        // item each row belongs to. The item's own VAT code counts only where the product is gone
        // or has none.
        QSqlQuery q = company.exec(
            QStringLiteral("SELECT x.n, coalesce(k.kulcs, 0) FROM unnest(?::int[], ?::int[]) WITH ORDINALITY "
                           "AS x(arukod, afakod, n) LEFT JOIN aru2 a ON a.kod = x.arukod "
                           "LEFT JOIN afakulcs k ON k.kod = coalesce(a.afakod, x.afakod::text)"),
            {intArray(products), intArray(vatCodes)});
        while (q.next()) {
            // The ordinality starts at 1 and the rows may come in any order, so each rate is
            // placed by its n and not by its turn.
            const int n = q.value(0).toInt() - 1;
            if (n >= 0 && n < rates.size())
                rates[n] = q.value(1).toDouble();
        }
    }
    const SessionState& s = Session();
    QList<RoundingRequest> vat;
    for (int n = 0; n < items.size(); ++n) {
        const double net = items.at(n).kedvezmenyesNetto;
        // A net of 1000 at 27 % gives 1000 - 1000 * 73 / 100 = 270; a rate of 0 gives 0.
        vat << RoundingRequest{s.VatDecimals, net - net * (100 - rates.at(n)) / 100};
    }
    const QList<double> vats = RoundEachOnServer(company, vat);
    QList<RoundingRequest> gross;
    for (int n = 0; n < items.size(); ++n)
        gross << RoundingRequest{s.GrossDecimals, items.at(n).kedvezmenyesNetto + vats.value(n)};
    const QList<double> grosses = RoundEachOnServer(company, gross);
    QList<ContractPrintItem> out;
    for (int n = 0; n < items.size(); ++n) {
        const ContractItem& i = items.at(n);
        ContractPrintItem p;
        p.productCode = i.termekkod;
        p.name = i.arumegnevezes;
        p.tariff = i.vtsz;
        p.unit = i.mee;
        p.remark = i.megjegyzes;
        p.longRemark = i.hosszumegjegyzes.isEmpty() ? i.megjegyzes : i.hosszumegjegyzes;
        p.quantity = i.mennyiseg;
        p.unitPrice = i.egysegar;
        p.net = i.netto;
        p.discountPercent = i.engedmenyszazalek;
        p.discountedUnitPrice = i.kedvezmenyesEgysegar;
        p.discountedNet = i.kedvezmenyesNetto;
        p.vatRate = rates.at(n);
        p.discountedVat = vats.value(n);
        p.discountedGross = grosses.value(n);
        out << p;
    }
    return out;
}

ContractPrint fill(DbConnection& company, const ContractData& contract) {
    const ContractHeader& h = contract.header;
    ContractPrint p;
    p.kod = h.kod;
    p.azonosito = h.azonosito;
    p.kelt = h.kelt.date();
    p.lejarat = h.lejarat.date();
    p.buyer = h.egyedicim;
    p.templateCode = h.sablonkod;
    p.currencyCode = ReadCompanySettingInt(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1"));
    p.currencyName = GetCurrencyName(p.currencyCode);
    p.upperText = h.felsoszoveg;
    p.lowerText = h.alsoszoveg;
    p.supplier = company.scalar(QStringLiteral("SELECT leiras FROM szallitotorzs ORDER BY sorszam LIMIT 1"))
                     .toString();
    if (ReadCompanySetting(QStringLiteral("Szamla logo"), QStringLiteral("0")).trimmed() ==
        QLatin1String("1"))
        p.logo = ReadCompanyLogo(company);
    p.items = printItems(company, contract.items);
    double net = 0;
    double gross = 0;
    for (const ContractPrintItem& i : std::as_const(p.items)) {
        net += i.discountedNet;
        gross += i.discountedGross;
    }
    const int d = Session().NetDecimals;
    // The gross is rounded twice, to the finer of the two precisions and to the net decimals. With
    // 0 net and 2 gross decimals, 1234.56 stays as grossTotal and gives 1235 as roundedGross, so
    // roundingShown is true; when the gross decimals are not finer, both figures agree.
    const QList<double> sums = RoundEachOnServer(
        company, {{d, net}, {std::max<int>(d, Session().GrossDecimals), gross}, {d, gross}});
    p.netTotal = sums.value(0);
    p.grossTotal = sums.value(1);
    p.roundedGross = sums.value(2);
    p.captions = ReadContractPrintCaptions(company, h.sablonkod);
    return p;
}

} // namespace

bool ContractPrint::roundingShown() const {
    // The tolerance keeps a tiny binary remainder of the doubles from counting as a rounding
    // difference.
    return std::abs(roundedGross - grossTotal) > 1e-9;
}

QString ContractPrint::documentTitle() const {
    // The slash is replaced in a copy, so azonosito keeps its own form for the printed page.
    return captions.headerText(0).trimmed() + QStringLiteral(" - ") +
           QString(azonosito).replace(QLatin1Char('/'), QLatin1Char('-'));
}

ContractPrintCaptions ReadContractPrintCaptions(DbConnection& company, int templateCode) {
    ContractPrintCaptions c;
    QStringList header;
    BuildContractTemplateFieldList(header);
    // The defaults are set first because their lengths decide below whether the template's stored
    // lists fit, and because each early return hands them out as they are.
    c.header = trimmed(header);
    c.headerOn = QList<bool>(c.header.size(), true);
    c.items = trimmed(InquiryItemCaptions().split(QLatin1Char('|')));
    c.itemOn = QList<bool>(c.items.size(), true);
    if (templateCode == 0)
        return c;
    const std::optional<CrmTemplateKind> kind = CrmPrintTemplateStore::Kind(1);
    const std::optional<CrmTemplateValues> t = CrmPrintTemplateStore(company).Load(*kind, templateCode);
    if (!t)
        return c;
    if (!t->font.isEmpty())
        c.fontName = t->font;
    // A stored size of 9 or less keeps the default of 10.
    if (t->fontSize > 9)
        c.fontSize = t->fontSize;
    c.rules = t->lines;
    // A stored list whose length no longer fits the defaults gives way to them, all on.
    if (t->headerCaptions.size() == c.header.size()) {
        c.header = t->headerCaptions;
        c.headerOn = t->headerFlags;
    }
    if (t->itemCaptions.size() == c.items.size()) {
        // Captions and flags are replaced together, since itemText and itemShown read the two
        // lists by the same index; an index beyond the flags counts as not shown.
        c.items = t->itemCaptions;
        c.itemOn = t->itemFlags;
    }
    return c;
}

std::optional<ContractPrint> ReadStoredContractPrint(DbConnection& company, int code) {
    const std::optional<ContractData> stored = ContractSave::ReadStored(company, code);
    if (!stored)
        return std::nullopt;
    ContractPrint p = fill(company, *stored);
    // The contract's own texts, else its template's base texts in the template's language.
    QSqlQuery q = company.exec(
        QStringLiteral("SELECT coalesce(s.felsoszoveg, n.felso), coalesce(s.alsoszoveg, n.also) "
                       "FROM crm_szerzodes s LEFT JOIN nyomtatasisablonok t ON t.sorszam = s.sablonkod "
                       "AND trim(t.tipus) = 'C' LEFT JOIN crm_szerzodesalap n ON n.kod = t.alapszovegkod "
                       "AND n.nyelvkod = t.nyelvkod WHERE s.kod = ?"),
        {code});
    // Replaces the texts that fill took from the header. A NULL text gives way to the template's
    // base text, and ContractSave stores an empty text as NULL, so a text cleared in the editor
    // prints as the base text once saved. The left joins keep the row when the template or base
    // text is gone; the text is then empty.
    if (q.next()) {
        p.upperText = q.value(0).toString();
        p.lowerText = q.value(1).toString();
    }
    return p;
}

ContractPrint ContractPrintFromEditor(DbConnection& company, const ContractData& contract) {
    return fill(company, contract);
}

} // namespace cv
