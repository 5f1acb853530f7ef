// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/CrmFieldRules.h"

#include "common/Messages.h"
#include "crm/shared/CrmFormTexts.h"

namespace cv {

namespace {

// Turns the columns of a document row into the short remark shown for it, and an address code into
// its name. CalcMegjegyzes picks the rule by document kind: invoices and confirmations go to a
// helper each, offers are settled in place, and the result is cut to length at the end. The
// helpers hold no state and read the row through three small readers that take an absent column
// like a null one.
bool flag(const QVariantMap& row, const char* column) {
    const QVariant v = row.value(QString::fromLatin1(column));
    // Only a number other than 0 counts for non-boolean values, so a text such as "I" reads as not
    // set, because toInt gives 0 for it.
    return !v.isNull() && (v.typeId() == QMetaType::Bool ? v.toBool() : v.toInt() != 0);
}

QString text(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toString().trimmed();
}

// A code column holding 0 means no linked document here, so "0" and blanks count as absent just
// like null.
bool present(const QVariantMap& row, const char* column) {
    const QVariant v = row.value(QString::fromLatin1(column));
    return !v.isNull() && !v.toString().trimmed().isEmpty() && v.toString().trimmed() != QLatin1String("0");
}

QString invoiceRemark(const QVariantMap& row) {
    QStringList parts;
    auto add = [&](const MessageConstant& capital, const MessageConstant& small, const QString& number) {
        // The first part added takes the capital form, so the order of the calls below decides
        // which state opens the sentence.
        parts << (parts.isEmpty() ? capital : small).format(number);
    };
    const bool voided = flag(row, "RONTOTT");
    const bool storno = flag(row, "STORNO");
    const bool corrective = flag(row, "HELYESBITO");
    const QString stornoNumber = text(row, "STORNOSZAM");
    const QString correctiveNumber = text(row, "HELYESBITOSZAM");
    // STORNOSZAM serves two cases: with STORNO set it is the number named by the storno itself,
    // without it the number alone marks the row as cancelled. HELYESBITOSZAM is split by
    // HELYESBITO in the same way.
    const bool cancelled = !stornoNumber.isEmpty() && !storno;
    if (voided)
        parts << Msg::rsRontott.text();
    if (storno)
        add(Msg::rsStornoNagyKBetuvel, Msg::rsStornoKisKBetuvel, stornoNumber);
    if (corrective)
        add(Msg::rsHelyesbitoNagyKBetuvel, Msg::rsHelyesbitoKisKBetuvel, correctiveNumber);
    if (cancelled)
        add(Msg::rsStornirozottNagyKBetuvel, Msg::rsStornirozottKisKBetuvel, stornoNumber);
    if (!correctiveNumber.isEmpty() && !corrective)
        add(Msg::rsHelyesbitettNagyKBetuvel, Msg::rsHelyesbitettKisKBetuvel, correctiveNumber);
    if (text(row, "TIPUS") == QLatin1String("4"))
        add(Msg::rsElolegszlaNagyKBetuvel, Msg::rsElolegszlaKisKBetuvel, QString());
    QString remark = parts.join(QStringLiteral(", "));
    // Each of these three states has already added a part, so the space never leads the remark.
    if (storno || voided || cancelled)
        remark += QLatin1Char(' ') + Msg::rsSzamla.text();
    // A row without the KIFIZETES column also counts as outstanding, so the query must supply it.
    if (row.value(QStringLiteral("KIFIZETES")).isNull() && !voided)
        remark += remark.isEmpty() ? Msg::rsKintlevosegNagyKBetuvel.text()
                                   : QStringLiteral(", ") + Msg::rsKintlevosegKisKBetuvel.text();
    return remark;
}

QString confirmationRemark(const QVariantMap& row, const CrmFormTexts& texts) {
    QString remark = flag(row, "RONTOTT") ? Msg::rsVisszaigazolasRontott.text() : QString();
    auto append = [&](const char* column, const char* small, const char* capital) {
        if (!present(row, column))
            return;
        const QVariantList number{text(row, column)};
        // With SZLA "0" and BIZSZAM "77" the first call adds nothing and the second takes the
        // capital text.
        remark = remark.isEmpty() ? texts.format(capital, number)
                                  : remark + QStringLiteral(", ") + texts.format(small, number);
    };
    append("SZLA", "msgLezartVisszaigSzamlaKisKBetuvel", "msgLezartVisszaigSzamlaNagyKBetuvel");
    append("BIZSZAM", "msgLezartVisszaigSzallevKisKBetuvel", "msgLezartVisszaigSzallevNagyKBetuvel");
    return remark;
}

} // namespace

QString AddressKindName(int addressKind) {
    switch (addressKind) {
    case 1:
        return Msg::rsSzamlazasiCim.text();
    case 2:
        return Msg::rsSzallitasiCim.text();
    case 3:
        return Msg::rsPostazasiCim.text();
    default:
        return QString();
    }
}

QString CalcMegjegyzes(DocumentKind kind, const QVariantMap& row, const CrmFormTexts& texts) {
    QString remark;
    switch (kind) {
    case DocumentKind::OutgoingInvoice:
        remark = invoiceRemark(row);
        break;
    case DocumentKind::Offer:
        remark = flag(row, "RONTOTT") ? texts.text("msgRontottArajanlat") : QString();
        // An ordered offer tells its order whether it was voided or not.
        if (present(row, "MEGRENDELES"))
            remark = texts.format("msgLezartArajanlat", {text(row, "MEGRENDELES")});
        break;
    case DocumentKind::Confirmation:
        remark = confirmationRemark(row, texts);
        break;
    default:
        return QString();
    }
    // Cutting drops the end, so in a long invoice remark the outstanding part is lost first.
    return remark.left(60);
}

} // namespace cv
