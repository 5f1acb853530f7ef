// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/settlement/SettlementPettyCash.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "invoicelists/settlement/InvoicePayments.h"
#include "modules/cashlink/IOnlinekapcsolatClass.h"

namespace cv {

namespace {

// Hands one payment of an invoice to the petty-cash link module, described in base-language texts,
// and then has its voucher printed. The helpers look up a text, falling back to the Hungarian
// literal when the lookup comes back empty, and fetch the module, which can be null. Record asks
// Applies first, so it needs no null check of its own before using the module. The recording alone
// decides the result; the printing comes after it and cannot turn it back to false.
QString baseText(bool incoming, const QString& key, const char* hungarian) {
    const QString text = GetBaseLanguageFormText(
        incoming ? QStringLiteral("BejovoKiegyenlitesForm") : QStringLiteral("KiegyenlitesForm"), key);
    return text.isEmpty() ? QString::fromUtf8(hungarian) : text;
}

IOnlinekapcsolatClass* module() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->CashlinkModule() : nullptr;
}

} // namespace

bool SettlementPettyCash::Applies(const SettlementInvoice& inv) {
    // A setting that is absent reads as "0", so the petty cash is off by default. The mode is
    // trimmed and upper-cased before the comparison: " részkiegy. " matches.
    return ReadRegistryString(QString(), QStringLiteral("Vexa"), QStringLiteral("0"), Hive::LocalMachine) ==
               QLatin1String("1") &&
           inv.paymentModeText.trimmed().toUpper() == QStringLiteral("RÉSZKIEGY.") && module();
}

bool SettlementPettyCash::Record(QWidget* window, const SettlementInvoice& inv, double amount,
                                 const QDate& date, double rate, bool closing) {
    if (!Applies(inv) || amount == 0)
        return false;
    IOnlinekapcsolatClass* link = module();
    QString number, document, text;
    // An incoming invoice is passed by its registration number, an outgoing one by its invoice
    // number. With the fallback text, number A-12 gives "Szla: A-12". Only the incoming branch
    // looks at closing.
    if (inv.incoming) {
        number = baseText(true, QStringLiteral("msgSzamlaszam"), "Szla: %s");
        number.replace(QLatin1String("%s"), inv.number);
        document = QString::number(inv.registration);
        text = closing ? baseText(true, QStringLiteral("msgSzamlaVegkiegy"), "Számla végkiegyenlítése")
                       : baseText(true, QStringLiteral("msgSzamlaReszkiegy"), "Számla részkiegyenlítése");
    } else {
        number = baseText(false, QStringLiteral("msgSzamla"), "Számla:") + QLatin1Char(' ') + inv.number;
        document = inv.number;
        text = baseText(false, QStringLiteral("msgReszkiegy"), "Számla részkiegyenlítése");
    }
    bool recorded = false;
    try {
        recorded = link->HaziRogzites2(window, inv.partner, number, text, inv.currencyName,
                                       inv.incoming ? QStringLiteral("'Q','D'") : QStringLiteral("'S'"),
                                       document, inv.paymentMode, date, amount, rate, !inv.incoming,
                                       inv.incoming, false, false, 0, QString(), QString(), 0);
    } catch (const ECorvantis&) {
        ShowWarning(Msg::MSG_HAZIKAPCSOLAT_KONYVELES_ERROR);
        return false;
    }
    if (!recorded) {
        // The module can refuse without giving a reason; then nothing is shown and only the false
        // result tells.
        if (!link->HaziDatabaseError().isEmpty())
            ShowWarning(MessageText(link->HaziDatabaseError()));
        return false;
    }
    bool printed = false;
    try {
        printed = link->HaziBizonylatNyomtatas(window, link->RogzitettTetelkod(), inv.currencyName,
                                               !inv.incoming, CurrentLanguage());
    } catch (const ECorvantis&) {
        printed = false;
    }
    // The row exists by now, so a voucher that fails to print is a warning and the result stays
    // true.
    if (!printed)
        ShowWarning(Msg::MSG_HAZIBIZONYLAT_NYOMTATAS_ERROR);
    return true;
}

} // namespace cv
