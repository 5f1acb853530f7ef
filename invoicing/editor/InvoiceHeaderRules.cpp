// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceHeaderRules.h"

#include "common/DataModule.h"
#include "common/LedgerAccounts.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"

namespace cv {

namespace {

// Separates the lines of the customer block. BuildCustomerBlock puts it between lines and
// RelabelCustomerBlock searches for it in front of a label, so both have to use the same
// separator, or a language change would no longer find the labels.
const QString kCrLf = QStringLiteral("\r\n");

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// "Adószám/Tax number: 123": the base-language label too when the invoice is in another language and
// the company is resident in Hungary.
QString labelled(const std::function<QString(int)>& label, const CustomerBlockSettings& s,
                 const QString& value) {
    QString text = label(s.invoiceLanguage);
    if (s.invoiceLanguage != 0 && s.hungarianResidence)
        text = label(0) + QLatin1Char('/') + text;
    return text + QStringLiteral(": ") + value;
}

} // namespace

CustomerData CustomerData::Read(int customerId) {
    CustomerData c;
    // The left join keeps a customer without an ugyfel2 row. Its country, tax numbers, phone and
    // email then read as empty strings, and coalesce turns the missing print flag into 0.
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral(
            "SELECT u1.kod, u1.nev, u1.irszam, u1.varos, u1.utca, u2.orszag, u2.adoszam, u2.euadoszam, "
            "coalesce(u2.eunyomtathat, 0), u2.telefon, u1.ugyfeltermekkod, u2.email "
            "FROM ugyfel1 u1 LEFT JOIN ugyfel2 u2 ON u2.kod = u1.kod WHERE u1.kod = ?"),
        {customerId});
    // For an unknown code the default record goes back, so KOD stays 0.
    if (!q.next())
        return c;
    c.KOD = q.value(0).toInt();
    c.NEV = q.value(1).toString();
    c.IRSZAM = q.value(2).toString();
    c.VAROS = q.value(3).toString();
    c.UTCA = q.value(4).toString();
    c.orszag = q.value(5).toString();
    c.adoszam = q.value(6).toString();
    c.EuAdoszam = q.value(7).toString();
    c.EuNyomtathat = q.value(8).toInt() != 0;
    c.Telefon = q.value(9).toString();
    c.UGYFELTERMEKKOD = q.value(10).toString();
    c.email = q.value(11).toString();
    return c;
}

// NEV2 and UGYINTEZO stay empty because the list row has neither, and the block then leaves out
// their lines.
CustomerAddress CustomerData::ownAddress() const {
    CustomerAddress a;
    a.NEV1 = NEV;
    a.IRSZAM = IRSZAM;
    a.VAROS = VAROS;
    a.UTCA = UTCA;
    a.ORSZAG = orszag;
    return a;
}

CustomerBlockSettings CustomerBlockSettings::Read(int invoiceLanguage) {
    CustomerBlockSettings s;
    s.customerCode =
        ReadCompanySettingBool(QStringLiteral("Ugyfelkod megjelenitese a szamlan"), QStringLiteral("0"));
    s.phone = ReadCompanySettingBool(QStringLiteral("Szamlan es szalleven telefonszam"), QStringLiteral("0"));
    s.email = ReadCompanySettingBool(QStringLiteral("Szamlan email"), QStringLiteral("0"));
    s.hungarianResidence = ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"));
    s.invoiceLanguage = invoiceLanguage;
    return s;
}

QString RelabelCustomerBlock(const QString& block, int oldLanguage, int newLanguage,
                             bool hungarianResidence) {
    // Builds a whole label line start, to be searched for in the old language and written in the
    // new one. The leading CR LF and the closing colon keep a label word inside a name or street
    // from matching. The text has to stay the same as what labelled writes, including the base
    // label and slash before a foreign one.
    auto line = [hungarianResidence](const std::function<QString(int)>& label, int language) {
        QString text = label(language);
        if (language > 0 && hungarianResidence)
            text = label(0) + QLatin1Char('/') + text;
        return kCrLf + text + QLatin1Char(':');
    };
    QString text = block;
    for (const std::function<QString(int)>& label :
         {std::function<QString(int)>(GetEuTaxNumberLabel), std::function<QString(int)>(GetTaxNumberLabel),
          std::function<QString(int)>(GetPhoneLabel), std::function<QString(int)>(GetCustomerCodeLabel)})
        text.replace(line(label, oldLanguage), line(label, newLanguage));
    return text;
}

CustomerBlock BuildCustomerBlock(const CustomerAddress& a, const CustomerData& c,
                                 const CustomerBlockSettings& s) {
    CustomerBlock block;
    // The flag follows the country of the address passed in, not that of the customer's record, so
    // two addresses of one customer can give different answers.
    block.domestic = IsHomeCountry(a.ORSZAG);
    block.addressLine = QStringLiteral("%1, %2, %3").arg(a.IRSZAM, a.VAROS, a.UTCA);
    const QString codeLine = s.customerCode && !blank(c.UGYFELTERMEKKOD)
                                 ? labelled(GetCustomerCodeLabel, s, c.UGYFELTERMEKKOD)
                                 : QString();
    QString t = a.NEV1;
    if (!a.NEV2.isEmpty())
        t += kCrLf + a.NEV2;
    if (!a.UGYINTEZO.isEmpty())
        t += kCrLf + a.UGYINTEZO;
    // Town and postal code get their lines even when empty, whereas the second name, the contact,
    // the street and the country are left out when they have no value.
    t += kCrLf + a.VAROS;
    if (!a.UTCA.isEmpty())
        t += kCrLf + a.UTCA;
    t += kCrLf + a.IRSZAM;
    if (!a.ORSZAG.isEmpty())
        t += kCrLf + a.ORSZAG;
    if (!blank(c.adoszam))
        t += kCrLf + labelled(GetTaxNumberLabel, s, c.adoszam);
    // The EU tax number depends on the customer's own print flag; the phone and email below depend
    // on company settings.
    if (!blank(c.EuAdoszam) && c.EuNyomtathat)
        t += kCrLf + labelled(GetEuTaxNumberLabel, s, c.EuAdoszam);
    if (!blank(c.Telefon) && s.phone)
        t += kCrLf + labelled(GetPhoneLabel, s, c.Telefon);
    if (!blank(c.email) && s.email)
        t += kCrLf + QStringLiteral("Email: ") + c.email;
    // The code line is added even when it is empty, and the block then ends with a CR LF.
    t += kCrLf + codeLine;
    block.text = t;
    // A name alone gives no hint: at least one address field or UGYINTEZO has to be filled.
    if (!(a.IRSZAM.isEmpty() && a.VAROS.isEmpty() && a.UTCA.isEmpty() && a.ORSZAG.isEmpty() &&
          a.UGYINTEZO.isEmpty())) {
        block.hint = a.IRSZAM + QStringLiteral(", ") + a.VAROS + kCrLf + a.UTCA;
        if (!a.ORSZAG.isEmpty())
            block.hint += kCrLf + a.ORSZAG;
        if (!a.UGYINTEZO.isEmpty())
            block.hint += kCrLf + a.UGYINTEZO;
    }
    return block;
}

CustomerBlock BuildCustomerBlockFromLookup(const CustomerData& c, const CustomerBlockSettings& s) {
    // Text, address line and domestic flag come from the common builder. Only the hint is
    // replaced, by one that leaves out the country.
    CustomerBlock block = BuildCustomerBlock(c.ownAddress(), c, s);
    // The hint of a row without an address stays as it was.
    block.hint = c.IRSZAM.isEmpty() && c.VAROS.isEmpty() && c.UTCA.isEmpty()
                     ? QString()
                     : c.IRSZAM + QStringLiteral(", ") + c.VAROS + kCrLf + c.UTCA;
    return block;
}

QDate DueDate(const QDateTime& basis, int days) {
    return basis.date().addDays(days);
}

double DiscountFromPriceRatio(double priceRatio) {
    // A ratio above 100 gives a negative discount, a surcharge: 110 gives -10.
    return priceRatio == 100 ? 0 : 100 - priceRatio;
}

// The steps run from weakest to strongest, so their order decides the result. With no discount on
// the line, a ratio of 95 gives 5, a special discount of 12 replaces it with 12, and a fixed or
// individual price on an outgoing invoice ends at 0.
ProductDiscount ApplyProductDiscount(const ProductDiscountInput& in) {
    ProductDiscount out{in.currentDiscount, in.shortNote, in.longNote};
    // The customer's general terms only fill a gap; a discount already on the line is kept.
    if (out.discount == 0 && in.hasCustomer && in.priceRatio)
        out.discount = DiscountFromPriceRatio(*in.priceRatio);
    if (in.specialDiscount != 0)
        out.discount = in.specialDiscount;
    if (out.discount == 0 && in.lineDiscountDefault != 0)
        out.discount = in.lineDiscountDefault;
    // A fixed price overwrites both notes, while an individual price below appends to them. A
    // product with both therefore keeps the two notes, the fixed one first.
    if (in.outgoing && in.fixedPriceForUser) {
        out.shortNote = out.longNote = in.fixedPriceNote;
        out.discount = 0;
    }
    if (in.outgoing && in.individualPrice) {
        auto append = [&in](QString& note) {
            note += (note.isEmpty() ? QString() : QStringLiteral("\r")) + in.individualPriceNote;
        };
        append(out.longNote);
        append(out.shortNote);
        out.discount = 0;
    }
    return out;
}

bool SettledOnIssueRule::Apply(bool settledAtOnce, const QDate& issue, const QDate& due,
                               const std::function<bool()>& ask) {
    // The answer is dropped as soon as the question no longer applies, but m_asked stays set until
    // Reset. Moving the due date to the issue date and away again therefore gives false without
    // asking a second time.
    if (!settledAtOnce || due == issue) {
        m_answer = false;
    } else if (!m_asked) {
        // Without a callback the answer counts as no.
        m_answer = ask && ask();
        m_asked = true;
    }
    return settledAtOnce && (due == issue || m_answer);
}

// The table is built once and shared by all calls, so its functions take everything they need from
// the input. Order matters: the missing-number check stands before the duplicate check, so the
// lookup sees a number that was really typed.
const QList<HeaderCheck>& InvoiceHeaderChecks() {
    static const QList<HeaderCheck> checks = {
        {[](const HeaderCheckInput& in) {
             return !in.kind.IsBatchMode() && in.customerText.trimmed().isEmpty();
         },
         [](const HeaderCheckInput& in) -> MessageText {
             return in.kind.IsIncomingInvoice() ? Msg::MSG_NEM_ADOTT_MEG_SZALLITOT
                                                : Msg::MSG_NEM_ADOTT_MEG_VEVOT;
         },
         QStringLiteral("VevoCombo")},
        {[](const HeaderCheckInput& in) {
             return (in.kind.IsIncomingInvoice() || in.kind.IsManualInvoice()) &&
                    in.manualNumber.trimmed().isEmpty();
         },
         [](const HeaderCheckInput& in) -> MessageText {
             return in.kind.IsIncomingInvoice() ? Msg::msgBejovoSzamlaSORSZAM : Msg::MSG_KEZISZAMLA_SORSZAM;
         },
         QStringLiteral("KeziSzamlaSzam")},
        {[](const HeaderCheckInput& in) {
             // Manual numbers are looked up with the F_ prefix: a typed " 123 " is searched for as
             // F_123. A valid result means the number is taken. The kind is tested first, so other
             // invoices cause no query.
             return in.kind.IsManualInvoice() &&
                    DataModule()
                        .CompanyConnection()
                        .scalar(QStringLiteral("SELECT szamlaszam FROM kimeno WHERE szamlaszam = ?"),
                                {QStringLiteral("F_") + in.manualNumber.trimmed()})
                        .isValid();
         },
         [](const HeaderCheckInput& in) -> MessageText {
             return Msg::MSG_LETEZO_KEZISZAMLA.arg(QStringLiteral("F_") + in.manualNumber.trimmed());
         },
         QStringLiteral("KeziSzamlaSzam")},
    };
    return checks;
}

// Stops at the first failure, so one message is built and later checks, with their database query,
// don't run. An empty result means that every check passed.
std::optional<HeaderCheckFailure> FirstFailingHeaderCheck(const HeaderCheckInput& input) {
    for (const HeaderCheck& check : InvoiceHeaderChecks())
        if (check.fails(input))
            return HeaderCheckFailure{check.message(input), check.focus};
    return std::nullopt;
}

} // namespace cv
