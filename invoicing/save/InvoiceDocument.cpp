// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/InvoiceDocument.h"

#include "common/CompanySettingsSnapshot.h"
#include "common/DataSet.h"
#include "common/DocumentChecks.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "platform/BuildConstants.h"

namespace cv {

// Gathers and checks the input of an invoice save. Decimals are copied from the session, settings
// come from the company settings, and header and lines from the editor's datasets. FromDataSets
// fills only the header and the lines, so kind, currency, rates, decimals and settings keep their
// defaults until the caller sets them. InvoiceDocumentRefusal then reads the filled document and
// changes nothing in it.
InvoiceDecimals InvoiceDecimals::FromSession() {
    const SessionState& s = Session();
    InvoiceDecimals d;
    d.unitPrice = s.UnitPriceDecimals;
    d.quantity = s.QuantityDecimals;
    d.net = s.NetDecimals;
    d.vat = s.VatDecimals;
    d.gross = s.GrossDecimals;
    d.grandTotal = s.GrandTotalDecimals;
    d.weight = s.WeightDecimals;
    d.baseUnitPrice = s.BaseUnitPriceDecimals;
    d.baseNet = s.BaseNetDecimals;
    d.baseVat = s.BaseVatDecimals;
    d.baseGross = s.BaseGrossDecimals;
    return d;
}

// The match is exact, accents and case included; other text, such as the default "Nem számol" or
// an empty setting, ends as None.
StockValuation ParseStockValuation(const QString& setting) {
    if (setting == QStringLiteral("Elszámoló ár"))
        return StockValuation::SettlementPrice;
    if (setting == QLatin1String("FIFO"))
        return StockValuation::Fifo;
    if (setting == QStringLiteral("Mérlegelt átlagár"))
        return StockValuation::WeightedAverage;
    return StockValuation::None;
}

QStringList InvoiceSaveSettings::Keys() {
    return {QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Raktarkeszlet mehet minuszba"),
            QStringLiteral("Gyari szam kezelese"),    QStringLiteral("Szamlamegjegyzes"),
            QStringLiteral("Nyito szamlaszam"),       QStringLiteral("Szamlaszam elotag"),
            QStringLiteral("Szamlaszam utotag")};
}

InvoiceSaveSettings InvoiceSaveSettings::Read() {
    // The snapshot has a name so that it lives until the return; a key read below but absent from
    // Keys() would fall outside its one statement.
    const CompanySettingsSnapshot settings(Keys());
    InvoiceSaveSettings s;
    s.valuation = ParseStockValuation(
        ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol")));
    s.negativeStockAllowed =
        ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
    s.serialNumbersHandled =
        ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    s.itemRemarks = ReadCompanySettingBool(QStringLiteral("Szamlamegjegyzes"), QStringLiteral("0"));
    s.hungarianBuild = build::IsHungarianBuild();
    s.openingSerial = ReadCompanySettingInt(QStringLiteral("Nyito szamlaszam"), QStringLiteral("1"));
    return s;
}

InvoiceDocument InvoiceDocument::FromDataSets(const DataSet& fejlec, const DataSet& tetelek) {
    InvoiceDocument doc;
    // Names are stored as the dataset spells them and value() looks them up case-sensitively; a
    // name met twice keeps the later value.
    for (const Field* f : fejlec.fields())
        doc.header.insert(f->fieldName(), f->value());
    doc.lines = ReadInvoiceLines(tetelek);
    return doc;
}

std::optional<MessageText> InvoiceDocumentRefusal(const InvoiceDocument& doc) {
    if (auto refused = RefuseUnstorableValues(doc.header))
        return refused;
    // The rates are members beside the header map, so the check above doesn't cover them.
    if (auto refused = RefuseUnstorable({doc.documentRate, doc.vatRate}))
        return refused;
    for (const char* field :
         {"KELT", "TELJESITES", "ESEDEKESSEG", "KEZHEZVETEL", "KIFIZETES", "GARANCIALIS_HATARIDO"})
        if (auto refused = RefuseDocumentDate(doc.value(field)))
            return refused;
    // Takes three dates together, after the loop has passed each of them alone.
    if (auto refused = RefuseDueDate(doc.value("KELT"), doc.value("ESEDEKESSEG"), doc.value("TELJESITES")))
        return refused;
    for (const InvoiceLine& l : doc.lines)
        if (auto refused = InvoiceLineRefusal(l))
            return refused;
    return std::nullopt;
}

} // namespace cv
