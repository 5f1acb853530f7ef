// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/dialogs/CustomerAddressChoice.h"

#include "common/DataModule.h"
#include "common/Lookups.h"
#include "platform/DbConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <functional>

namespace cv {

namespace {

// Turns a customer's stored addresses into the address block of a document. ReadAddressChoiceRows
// runs the statement AddressChoiceSql builds for the mode, and AddressBlockLines lays out a picked
// row. AddressBlockLines does not apply the limit of kMaxLines itself; LimitAddressLines is a
// separate step for the caller. AddressLinesOf and StoredAddressBlock convert between text and
// lines.
constexpr int kMaxLines = 11;

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

QString AddressChoiceSql(int mode) {
    const QString columns =
        QStringLiteral("sorszam, kod, cimkod, nev1, nev2, irszam, varos, utca, orszag, ugyintezo");
    if (mode == 1)
        return QStringLiteral(
                   "SELECT %1 FROM ugyfel3 WHERE kod = :kod AND cimkod = :ParamCimkod ORDER BY sorszam")
            .arg(columns);
    // The two selects are matched by column position, so both need the same order. ORDER BY 3, 1
    // sorts by cimkod, then sorszam; the main address has 0 in both and comes before rows with
    // positive numbers. The LEFT JOIN keeps it when ugyfel2 has no row.
    return QStringLiteral(
               "SELECT %1 FROM ugyfel3 WHERE kod = :kod UNION ALL SELECT 0, u1.kod, 0, u1.nev, '', "
               "u1.irszam, "
               "u1.varos, u1.utca, u2.orszag, u2.ugyintezo FROM ugyfel1 u1 LEFT JOIN ugyfel2 u2 ON u2.kod = "
               "u1.kod WHERE u1.kod = :kod ORDER BY 3, 1")
        .arg(columns);
}

QList<AddressChoiceRow> ReadAddressChoiceRows(int mode, int customer, int addressKind) {
    QString sql = AddressChoiceSql(mode);
    QVariantList params;
    // The named parameters in the order they stand.
    static const QRegularExpression names(QStringLiteral(":(kod|ParamCimkod)\\b"));
    // One value is added per occurrence, not per name: mode 1 gives customer, addressKind, the
    // other modes customer, customer. This must happen before the names are replaced by question
    // marks.
    for (auto it = names.globalMatch(sql); it.hasNext();)
        params << (it.next().captured(1) == QLatin1String("kod") ? customer : addressKind);
    sql.replace(names, QStringLiteral("?"));
    QSqlQuery q = DataModule().CompanyConnection().exec(sql, params);
    QList<AddressChoiceRow> rows;
    while (q.next()) {
        AddressChoiceRow r;
        r.SORSZAM = q.value(0).toInt();
        r.KOD = q.value(1).toInt();
        r.CIMKOD = q.value(2).toInt();
        // Filled by position, so the column list in AddressChoiceSql and the field order of
        // CustomerAddress must stay in step.
        r.address = {q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                     q.value(6).toString(), q.value(7).toString(), q.value(8).toString(),
                     q.value(9).toString()};
        rows << r;
    }
    return rows;
}

QStringList AddressBlockLines(int mode, const CustomerAddress& a, const CustomerData& c,
                              const CustomerBlockSettings& s) {
    auto labelled = [&s](const std::function<QString(int)>& label, bool bilingual, const QString& value) {
        QString text = label(s.invoiceLanguage);
        if (bilingual && s.invoiceLanguage != 0 && s.hungarianResidence)
            text = label(0) + QLatin1Char('/') + text;
        return text + QStringLiteral(": ") + value;
    };
    QStringList lines{a.NEV1};
    if (!a.NEV2.isEmpty())
        lines << a.NEV2;
    if (!a.UGYINTEZO.isEmpty())
        lines << a.UGYINTEZO;
    // These three are added even when empty, unlike the optional lines around them;
    // LimitAddressLines can drop the empty ones later.
    lines << a.VAROS << a.UTCA << a.IRSZAM;
    if (!a.ORSZAG.isEmpty())
        lines << a.ORSZAG;
    if (!c.adoszam.isEmpty())
        lines << labelled(GetTaxNumberLabel, mode == 1, c.adoszam);
    if (c.EuNyomtathat && !c.EuAdoszam.isEmpty())
        lines << labelled(GetEuTaxNumberLabel, mode == 1, c.EuAdoszam);
    if (!blank(c.Telefon) && s.phone)
        lines << labelled(GetPhoneLabel, true, c.Telefon.trimmed());
    if (!blank(c.UGYFELTERMEKKOD) && s.customerCode)
        lines << labelled(GetCustomerCodeLabel, true, c.UGYFELTERMEKKOD.trimmed());
    return lines;
}

QStringList LimitAddressLines(QStringList lines) {
    // With 13 lines and an empty one at index 4, the first pass removes index 4 and the second
    // removes index 11, which leaves 11.
    while (lines.size() > kMaxLines) {
        qsizetype empty = -1;
        for (qsizetype i = 0; i < kMaxLines && empty < 0; ++i)
            if (lines[i].isEmpty())
                empty = i;
        lines.removeAt(empty >= 0 ? empty : kMaxLines);
    }
    return lines;
}

QStringList AddressLinesOf(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    // Splitting an empty text would give one empty line instead of no lines.
    if (text.isEmpty())
        return {};
    return text.split(breaks);
}

QString StoredAddressBlock(const QStringList& lines) {
    if (lines.isEmpty())
        return QStringLiteral(" \r\n");
    QStringList stored = lines;
    // A single line "A" is stored as "A", CR LF and one blank.
    if (stored.size() < 2)
        stored << QStringLiteral(" ");
    return stored.join(QStringLiteral("\r\n"));
}

QString AddressBlockHint(const QStringList& lines) {
    if (lines.isEmpty())
        return {};
    QString hint = lines.first();
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            hint += QStringLiteral("\r\n") + lines[i];
    return hint;
}

} // namespace cv
