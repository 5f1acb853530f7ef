// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/advances/AdvanceDeduction.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Builds and checks the invoice lines that deduct an earlier advance, and keeps the VAT exemption
// sentence in a line's long remark in step with its VAT code. A deduction line carries the
// advance's item row in Elolegszam, and the checks use that number to look up the unused remainder
// and the advance's own invoice. CheckLines runs the checks line by line and returns the first
// message, or nothing when the lines pass. Database reads and server-side rounding go through the
// company connection.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

const QString kCrLf = QStringLiteral("\r\n");

// The exemption sentences in the order they are taken out of a remark.
QStringList exemptionSentences() {
    // VatExemptionSentence picks from this list by position, so a reordering here must be matched
    // there.
    return {Msg::msgAFATorvenyTeruletiHatalyonKivul.text(), Msg::msgAFAFizetesereAVevoKotelezett.text(),
            Msg::msgMentesAzAdoAlol.text(), Msg::msgCsoportosAfaMentes.text()};
}

} // namespace

QString VatExemptionSentence(const QString& vatCode) {
    const QStringList t = exemptionSentences();
    const QString code = vatCode.trimmed();
    if (code == QLatin1String("12"))
        return t[0];
    if (code == QLatin1String("14") || code == QLatin1String("16"))
        return t[1];
    if (code == QLatin1String("17"))
        return t[2];
    if (code == QLatin1String("18"))
        return t[3];
    return QString();
}

// Swaps the sentence when the VAT code changes: the known sentences are taken out first, then the
// one for the new code goes on top. A code without a sentence only loses the old one.
QString WithVatExemptionSentence(const QString& longRemark, const QString& vatCode) {
    QString remark = longRemark;
    for (const QString& sentence : exemptionSentences()) {
        // An empty text would match any remark, and the search with the line break would then
        // delete the remark's first break.
        if (sentence.isEmpty())
            continue;
        // The sentence with its line break is looked for first, so that removing it leaves no
        // blank line behind.
        const int withBreak = remark.indexOf(sentence + kCrLf);
        const int at = withBreak >= 0 ? withBreak : remark.indexOf(sentence);
        if (at >= 0)
            remark.remove(at, sentence.size() + (withBreak >= 0 ? kCrLf.size() : 0));
    }
    const QString own = VatExemptionSentence(vatCode);
    if (!own.isEmpty() && !remark.contains(own))
        remark = own + kCrLf + remark;
    return remark;
}

int AdvanceDeductionContext::ReadRateDecimals() {
    bool ok = false;
    const int n = ReadCompanySetting(QStringLiteral("Arfolyam pontossag"), QStringLiteral("4")).toInt(&ok);
    // Zero decimals is a valid setting; text that is no number, or a negative one, gives 4.
    return ok && n >= 0 ? n : 4;
}

QString AdvanceSettlementRemark(const AdvanceItem& item, const AdvanceDeductionContext& ctx) {
    const QString settled = Msg::msgXSzamlaRendezese.arg(item.invoiceNumber).text();
    if (item.currencyName.trimmed() == ctx.baseCurrencyName.trimmed())
        return settled;
    return settled + QLatin1Char(' ') + Msg::rsArfolyam.text() + QLatin1Char(' ') +
           FormatAmountPlain(ctx.rateDecimals, item.rate) + QLatin1Char(' ') + ctx.baseCurrencyName +
           QLatin1Char('/') + ctx.invoiceCurrencyName;
}

void MakeAdvanceDeductionLine(InvoiceLine& l, const AdvanceItem& item, const AdvanceDeductionContext& ctx,
                              const QString& productCode, double vatRate) {
    l.Arukod = item.product;
    l.Szolgaltatas = true;
    l.AruMegnevezes = item.name;
    l.Megnevezes2 = item.name2;
    l.AruArukod = productCode;
    const QString remark = AdvanceSettlementRemark(item, ctx);
    l.Megjegyzes = remark;
    l.HosszuMegjegyzes = remark;
    l.Mennyiseg = 1;
    l.ARFOLYAM = item.rate;
    // The whole remainder is deducted: 500 left gives a gross of -500.
    l.Brutto = -item.remainder;
    l.Elolegszam = item.itemRow;
    l.EngedmenySzazalek = 0;
    l.EgysegSuly = 0;
    l.NettoSuly = 0;
    l.Afakod = item.vatCode;
    l.Afakulcs = vatRate;
    l.TERMEKDIJ = 0;
    l.TERMEKDIJSZOVEGESEN.clear();
    l.KTID = -1;
    l.CSKTERTEK = 0;
}

// Deductions are stored negative, so subtracting their sum adds them back: 300 left and -200 on
// the corrected invoice give 500. Returns nullopt when the item row doesn't exist.
std::optional<double> AdvanceChecks::Remaining(int advanceItem, const QString& correctedNumber) {
    // What the corrected invoice deducted of the item (a negative gross in the advance's currency)
    // is available again to the corrective invoice.
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT k2.fennmarado - coalesce((SELECT sum(round(CAST(kk.valutaertek * (100 + "
            "coalesce(kk.afakulcs, 0)) / 100 AS numeric), coalesce(kk.kbrutto, 0))) FROM konyv kk JOIN "
            "konyv2 kk2 ON kk2.sorszam = kk.sorszam WHERE kk.bizonylatszam = CAST(? AS varchar) AND "
            "kk2.elolegszam = k2.sorszam), 0) FROM konyv2 k2 WHERE k2.sorszam = ?"),
        {correctedNumber, advanceItem});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toDouble();
}

bool AdvanceChecks::WithinRemaining(const InvoiceLine& l, bool corrective, const QString& correctedNumber) {
    if (l.Elolegszam < 1)
        return true;
    const std::optional<double> left = Remaining(l.Elolegszam, corrective ? correctedNumber : QString());
    if (!left)
        return true;
    // Both sides are negative and rounded alike: with 500 left, -500 passes and -501 fails.
    const QList<double> r = RoundEachOnServer(
        company(), {{Session().GrossDecimals, -*left}, {Session().GrossDecimals, l.Brutto}});
    return r.value(0) <= r.value(1);
}

// Goes from the advance's item row to its invoice number, then to that invoice's storno number. No
// invoice found counts as no storno.
bool AdvanceChecks::HasNoStorno(const InvoiceLine& l, bool corrective) {
    if (corrective || l.Elolegszam < 1)
        return true;
    const QVariant storno = company().scalar(
        QStringLiteral("SELECT coalesce(trim(stornoszam), '') FROM kimeno WHERE szamlaszam = "
                       "(SELECT bizonylatszam FROM konyv WHERE sorszam = ?)"),
        {l.Elolegszam});
    return !storno.isValid() || storno.toString().isEmpty();
}

std::optional<MessageText> AdvanceChecks::CheckLines(const QList<InvoiceLine>& lines, bool corrective,
                                                     const QString& correctedNumber) {
    for (const InvoiceLine& l : lines) {
        if (l.Elolegszam <= 0)
            continue;
        if (!WithinRemaining(l, corrective, correctedNumber))
            return MessageText(Msg::MSG_ELOLEGTETEL_FENMMARADOHIBA);
        if (!HasNoStorno(l, corrective))
            return MessageText(Msg::msgElolegStornozva);
        // The net must still be below zero after rounding: at 2 decimals -0.004 becomes 0 and is
        // refused.
        if (l.Sablonszam == 0 && RoundOnServer(Session().NetDecimals, l.Netto) >= 0)
            return MessageText(Msg::msgElolegTetelErtekNagyobbMintNulla);
    }
    return std::nullopt;
}

} // namespace cv
