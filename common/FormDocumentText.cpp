// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/FormDocumentText.h"

#include "common/SettingsStore.h"
#include "platform/DbConnection.h"

namespace cv {

// Reads address texts line by line, either in C++ or through an SQL expression that splits the
// stored column the same way. The issuer's text is fetched by profile number, cut into lines and
// handed to statements as named values.
QString ReadIssuerProfileText(DbConnection& connection) {
    const int profile = ReadCompanySettingInt(QStringLiteral("Alapprofil"), QStringLiteral("1"));
    return connection.scalar(QStringLiteral("SELECT leiras FROM szallitotorzs WHERE sorszam = ?"), {profile})
        .toString();
}

QString StoredTextLineSql(const QString& column, int n) {
    // CR LF is replaced first, or it would count as two line ends. A null column or a line past
    // the end gives empty text.
    return QStringLiteral("split_part(replace(replace(coalesce(%1, ''), E'\\r\\n', E'\\n'), E'\\r', E'\\n'), "
                          "E'\\n', %2)")
        .arg(column)
        .arg(n);
}

QStringList TextLinesOf(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

void AddIssuerParams(QVariantMap& params, const QString& issuerText) {
    const QStringList issuer = TextLinesOf(issuerText);
    // value() returns an empty string past the last line, so short texts need no check.
    const auto line = [&](int n) { return issuer.value(n - 1).trimmed(); };
    params.insert(QStringLiteral(":snev"), line(1));
    params.insert(QStringLiteral(":svaros"), line(2));
    params.insert(QStringLiteral(":sutca"), line(3));
    params.insert(QStringLiteral(":sirszam"), line(4));
    params.insert(QStringLiteral(":sbank"), line(7));
}

} // namespace cv
