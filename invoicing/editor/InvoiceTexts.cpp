// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceTexts.h"

#include "common/AmountWords.h"
#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/Translation.h"

#include <QSqlQuery>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace cv {

namespace {

// Composes invoice texts: the amount in words, the buyer's block, and free text with its address
// placeholders filled in. ResolveAddressPlaceholderText takes a placeholder from each line, has
// AddressPlaceholderKind classify it and asks the caller's callback for the address;
// CustomerAddressOfKind can serve there once a customer is bound to it. AmountForWords works out a
// figure that AmountInWordsText can spell. No state is kept between calls.
const QString kCrLf = QStringLiteral("\r\n");

// The placeholder of a line: the text from its first "[" to the first "]" after it, when that
// comes at least two characters later.
QString placeholderOf(const QString& line, qsizetype& at) {
    at = line.indexOf(QLatin1Char('['));
    if (at < 0)
        return {};
    const qsizetype end = line.indexOf(QLatin1Char(']'), at);
    // This also catches a missing "]", where end is -1. For "[]" at position 4, end is 5 and below
    // 6, so there is no placeholder. Only the first bracket pair counts: "[1] [POSTAZASICIM]"
    // yields "[1]", and the line stays unchanged.
    if (end < at + 2)
        return {};
    return line.mid(at, end - at + 1);
}

QStringList furtherLines(const CustomerAddress& a) {
    QStringList lines;
    if (!a.ORSZAG.isEmpty())
        lines << a.ORSZAG;
    // Postal code and city are added even when empty, so an address without any data still gives
    // two blank lines. NEV1 is missing here because it takes the placeholder's own position.
    lines << a.IRSZAM;
    if (!a.UTCA.isEmpty())
        lines << a.UTCA;
    lines << a.VAROS;
    if (!a.UGYINTEZO.isEmpty())
        lines << a.UGYINTEZO;
    if (!a.NEV2.isEmpty())
        lines << a.NEV2;
    return lines;
}

QString labelled(QString (*label)(int), const CustomerBlockSettings& s, const QString& value) {
    QString text = label(s.invoiceLanguage);
    // For invoice language 1 and a resident company the result is the base label, "/", the English
    // label, ": " and the value. Language 0 is never doubled.
    if (s.invoiceLanguage > 0 && s.hungarianResidence)
        text = label(0) + QLatin1Char('/') + text;
    return text + QStringLiteral(": ") + value;
}

} // namespace

double AmountForWords(double gross, double performanceGuarantee, double retention, int grandTotalDecimals,
                      bool roundToFive) {
    double amount = RoundOnServer(grandTotalDecimals, gross + performanceGuarantee + retention);
    // Rounding to five comes last and sees the already rounded amount: with 0 decimals, 1003.4
    // becomes 1003 and then 1005.
    if (roundToFive)
        amount = RoundToFive(amount);
    return amount;
}

QString AmountInWordsText(double amount, int invoiceLanguage, bool hungarianResidence) {
    if (hungarianResidence) {
        QString azaz = GetBaseLanguageMessageText(QStringLiteral("msgAzaz"));
        // The built-in default stands in when the base language has no text for the key, so the
        // words don't lose their lead-in.
        if (azaz.isEmpty())
            azaz = Msg::msgAzaz.defaultText();
        return azaz + QLatin1Char(' ') + AmountToWords(0, amount);
    }
    return Msg::msgAzaz.text() + QLatin1Char(' ') + AmountToWords(invoiceLanguage, amount);
}

int AddressPlaceholderKind(const QString& placeholder) {
    // The comparison is exact apart from case, so blanks inside the brackets make the kind 0.
    // Upper-casing covers accented letters too, hence one accented and one plain spelling are
    // enough.
    const QString upper = placeholder.toUpper();
    if (upper == QLatin1String("[SZALLITASICIM]") || upper == QStringLiteral("[SZÁLLÍTÁSICÍM]"))
        return 2;
    if (upper == QLatin1String("[POSTAZASICIM]") || upper == QStringLiteral("[POSTÁZÁSICÍM]"))
        return 3;
    return 0;
}

CustomerAddress CustomerAddressOfKind(int customerId, int kind) {
    CustomerAddress a;
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral("SELECT nev1, nev2, irszam, varos, utca, orszag, ugyintezo FROM ugyfel3 "
                       "WHERE kod = ? AND cimkod = ? ORDER BY sorszam LIMIT 1"),
        {customerId, kind});
    // The members are filled by position, so the column order of the SELECT must follow the member
    // order of CustomerAddress. Every value is text, and a swapped pair would still compile.
    if (q.next())
        a = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
             q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
    return a;
}

QString ResolveAddressPlaceholderText(const QString& text,
                                      const std::function<CustomerAddress(int kind)>& address) {
    if (text.isEmpty())
        return text;
    const bool rich = Qt::mightBeRichText(text);
    QTextDocument document;
    if (rich)
        document.setHtml(text);
    else
        document.setPlainText(QString(text).replace(kCrLf, QStringLiteral("\n")));
    bool changed = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        qsizetype at = 0;
        const QString placeholder = placeholderOf(block.text(), at);
        const int kind = placeholder.isEmpty() ? 0 : AddressPlaceholderKind(placeholder);
        if (kind == 0)
            continue;
        // The callback runs once for each line with a recognised placeholder, so a text without
        // one costs no lookup.
        const CustomerAddress a = address(kind);
        QTextCursor cursor(block);
        // The offset counts from the start of the line while the cursor needs a document position,
        // hence the block position is added.
        cursor.setPosition(block.position() + int(at));
        cursor.setPosition(block.position() + int(at + placeholder.size()), QTextCursor::KeepAnchor);
        cursor.insertText(a.NEV1);
        QTextCursor end(block);
        // The further lines go in after the whole line, so text behind the placeholder stays
        // beside the first name: "To [POSTAZASICIM]!" becomes "To ", NEV1 and "!", followed by the
        // rest of the address.
        end.movePosition(QTextCursor::EndOfBlock);
        for (const QString& line : furtherLines(a)) {
            end.insertBlock();
            end.insertText(line);
        }
        // The inserted lines are passed over.
        block = end.block();
        changed = true;
    }
    // Returning the input itself keeps untouched rich text from being replaced by the markup that
    // toHtml generates.
    if (!changed)
        return text;
    // Plain text gets its "\r\n" line ends back here; input with bare "\n" also leaves with "\r\n"
    // once something was replaced.
    return rich ? document.toHtml() : document.toPlainText().replace(QLatin1Char('\n'), kCrLf);
}

QString BuildBuyerDataBlock(const CustomerData& c, const CustomerBlockSettings& s) {
    QString t = c.NEV + kCrLf + c.VAROS + kCrLf + c.UTCA + kCrLf + c.IRSZAM;
    // Every optional line brings its own leading line break, so the block never ends in one. A
    // value of blanks only counts as missing, but a printed value is not trimmed.
    if (!c.adoszam.trimmed().isEmpty())
        t += kCrLf + labelled(GetTaxNumberLabel, s, c.adoszam);
    if (c.EuNyomtathat && !c.EuAdoszam.trimmed().isEmpty())
        t += kCrLf + labelled(GetEuTaxNumberLabel, s, c.EuAdoszam);
    if (s.phone && !c.Telefon.trimmed().isEmpty())
        t += kCrLf + labelled(GetPhoneLabel, s, c.Telefon);
    if (s.email)
        t += kCrLf + QStringLiteral("Email: ") + GetCustomerEmail(c.KOD);
    if (s.customerCode && !c.UGYFELTERMEKKOD.trimmed().isEmpty())
        t += kCrLf + labelled(GetCustomerCodeLabel, s, c.UGYFELTERMEKKOD);
    return t;
}

} // namespace cv
