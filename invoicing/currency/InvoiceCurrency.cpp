// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/currency/InvoiceCurrency.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoicing/currency/CurrencyWindow.h"
#include "invoicing/currency/TValutaValasztForm.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QDate>

namespace cv {

namespace {

// Today's rate of the currency named, 0 when it has none.
double todaysRate(const QString& currencyName) {
    return DataModule()
        .CompanyConnection()
        .scalar(QStringLiteral("SELECT a.arfolyam FROM arfolyam a JOIN valuta v ON v.valutakod = a.valutakod "
                               "WHERE v.valutanem = ? AND CAST(a.datum AS date) = CAST(? AS date)"),
                {currencyName, QDate::currentDate().toString(Qt::ISODate)})
        .toDouble();
}

} // namespace

void InvoiceCurrency::ApplyTo(TSzamlaKeszitesForm& editor) const {
    editor.SetWithoutVat(withoutVat);
    editor.CurrencyCode = currencyCode;
    editor.DocumentRate = documentRate;
    editor.VatRate = vatRate;
    editor.VatCurrencyName = vatCurrencyName;
}

// Starts from the base currency, lets the window replace it, then settles the rate and currency of
// the VAT amount. An empty result means that the user cancelled or that the VAT currency has no
// rate today, and the caller has nothing to apply.
std::optional<InvoiceCurrency> ChooseInvoiceCurrency(const InvoiceCurrencyRequest& request) {
    const SessionState& s = Session();
    InvoiceCurrency c;
    c.currencyCode = s.BaseCurrencyCode;
    c.currencyName = s.BaseCurrencyName;
    const bool fixed = request.fixedCurrency.has_value();
    // A fixed code of 0 or below stands for the base currency.
    const int fixedCode = fixed && *request.fixedCurrency > 0 ? *request.fixedCurrency : s.BaseCurrencyCode;
    if (fixed) {
        c.currencyCode = fixedCode;
        c.withoutVat = request.fixedWithoutVat;
    }
    // A source in the base currency needs no window: rate 1.
    if ((!fixed || fixedCode != s.BaseCurrencyCode) && SeveralCurrenciesInUse()) {
        TValutaValasztForm& choice = SharedCurrencyWindow();
        // The window is shared and keeps its state between documents, so each of these is set at
        // every call, also when it is only switched off.
        choice.FixedCurrency = fixed;
        // Without an explicit request the VAT rate is shown for outgoing invoices and hidden for
        // incoming ones.
        choice.ShowVatRate = request.vatRateShown.value_or(!request.incoming);
        choice.BookingDate = QDate::currentDate();
        if (fixed)
            choice.SetCurrency(fixedCode);
        choice.cbAfanelkul->setChecked(fixed && request.fixedWithoutVat);
        if (modalRunner().runModal(choice) != mrOk)
            return std::nullopt;
        // Read only after OK; a cancel has already returned without a choice.
        c.currencyCode = choice.CurrencyCode();
        c.currencyName = choice.CurrencyName();
        c.documentRate = choice.Rate();
        c.vatRate = choice.VatRate();
        c.withoutVat = choice.VatFree();
    }
    // Returns before the company's VAT settings, which concern outgoing invoices only.
    if (request.incoming) {
        // An incoming invoice keeps its VAT in the document's currency.
        c.vatCurrencyName = c.currencyName;
        return c;
    }
    // The VAT amount may also be shown in a second currency ("Opcionalis AFA ...").
    c.vatCurrencyName = s.BaseCurrencyName;
    // No second currency is shown here: the VAT stays in the base currency at rate 1.
    if (c.withoutVat ||
        !ReadCompanySettingBool(QStringLiteral("Opcionalis AFA feltuntetese szamlan"), QStringLiteral("1"))) {
        c.vatRate = 1;
        return c;
    }
    c.vatRate = c.documentRate;
    c.vatCurrencyName = ReadCompanySetting(QStringLiteral("Opcionalis AFA valutaneme"), s.BaseCurrencyName);
    // When the VAT currency is the document's or the base one, the document rate set above stands.
    // Only a third currency needs a rate of its own.
    if (c.vatCurrencyName != c.currencyName && c.vatCurrencyName != s.BaseCurrencyName) {
        const double day = todaysRate(c.vatCurrencyName);
        // Stops here because the rate is the divisor below.
        if (day <= 0) {
            ShowInformation(Msg::msgOpcionalisAfaNincsNapiArfolyam);
            return std::nullopt;
        }
        // Both rates are in base currency, so their quotient converts directly: a document rate of
        // 400 and a VAT currency at 320 give 1.25.
        c.vatRate = c.documentRate / day;
    }
    return c;
}

} // namespace cv
