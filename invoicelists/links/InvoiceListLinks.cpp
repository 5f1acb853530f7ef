// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/links/InvoiceListLinks.h"

#include "invoicelists/list/InvoiceListQuery.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/ProgramRoutines.h"
#include "common/SettingsStore.h"
#include "platform/AppPaths.h"
#include "platform/MessageService.h"

#include <QDir>
#include <QSaveFile>

namespace cv {

namespace {

const QString kSubkey = QStringLiteral("Beállítások\\");
const QString kFolderValue = QStringLiteral("EDIEXPORTDIR");

// The converter's lines the user reads: the ones without "#", each closed by a line feed and a
// carriage return.
QString visibleLog(const QStringList& logLines) {
    QString out;
    for (const QString& line : logLines)
        if (!line.contains(QLatin1Char('#')))
            out += line + QStringLiteral("\n\r");
    return out;
}

} // namespace

QStringList InvoiceListLinks::ProductLabelSql(const QStringList& listSql, bool incoming) {
    return {
        QStringLiteral("SELECT k.arukod AS kod, sum(CAST(floor(k.mennyiseg) AS int)) AS etikettpeldanyszam"),
        QStringLiteral("FROM konyv k"),
        QStringLiteral("WHERE k.mozgaskod IN (%1) AND k.bizonylatszam IN (")
                .arg(incoming ? QStringLiteral("'Q', 'D'") : QStringLiteral("'S', 'E'")) +
            InvoiceListQuery::ListedNumbersSql(listSql, incoming) + QLatin1Char(')'),
        QStringLiteral("GROUP BY k.arukod ORDER BY k.arukod")};
}

QStringList InvoiceListLinks::PostListSql() {
    // The postage item of an invoice, taken off its value.
    const QString postage =
        QStringLiteral("coalesce((SELECT sum(p.brutto) FROM konyv p WHERE p.bizonylatszam = m.szamlaszam AND "
                       "p.mozgaskod = 'S' "
                       "AND p.arukod IN (SELECT a1.kod FROM aru1 a1 WHERE a1.arukod = 'POSTAKTG')), 0)");
    const QString address = QStringLiteral(
        "trim(concat_ws(' ', coalesce(%1.irszam, ''), coalesce(%1.varos, ''), coalesce(%1.utca, '')))");
    const QString period =
        QStringLiteral("coalesce(m.rontott, 0) = 0 AND m.kelt >= :paramdatumtol AND m.kelt < :paramdatumig");
    return {
        QStringLiteral("SELECT t.nev, t.cimadatok, t.ertek, t.utanvet, t.ragszam, t.szamlaszam FROM ("),
        QStringLiteral("SELECT CAST(u.nev AS varchar(101)) AS nev, CAST(%1 AS varchar(152)) AS cimadatok,")
            .arg(address.arg(QStringLiteral("u"))),
        QStringLiteral("  m.brutto - %1 AS ertek, m.brutto AS utanvet, CAST('' AS varchar(20)) AS ragszam,")
            .arg(postage),
        QStringLiteral("  m.szamlaszam FROM kimeno m JOIN ugyfel1 u ON u.kod = m.ugyfelkod"),
        QStringLiteral("  WHERE u.kod NOT IN (SELECT c.kod FROM ugyfel3 c WHERE c.kod IS NOT NULL) AND ") +
            period,
        QStringLiteral("UNION ALL"),
        QStringLiteral(
            "SELECT CAST(trim(concat_ws(' ', coalesce(c.nev1, ''), coalesce(c.nev2, ''))) AS varchar(101)),"),
        QStringLiteral("  CAST(%1 AS varchar(152)),").arg(address.arg(QStringLiteral("c"))),
        QStringLiteral("  m.brutto - %1, m.brutto, CAST('' AS varchar(20)),").arg(postage),
        QStringLiteral("  m.szamlaszam FROM ugyfel3 c JOIN kimeno m ON c.kod = m.ugyfelkod"),
        QStringLiteral("  WHERE ") + period,
        QStringLiteral(") t"),
        QStringLiteral("ORDER BY t.szamlaszam, t.nev")};
}

QVariantMap InvoiceListLinks::PostListParams(const QDate& from, const QDate& to) {
    // Open bounds stand for the widest range; the "until" day is included whole.
    const QDate first = from.isValid() ? from : QDate(1980, 1, 1);
    const QDate last = to.isValid() ? to : QDate(2070, 1, 1);
    return {{QStringLiteral("paramdatumtol"), first.startOfDay()},
            {QStringLiteral("paramdatumig"), last.addDays(1).startOfDay()}};
}

QString InvoiceListLinks::ExportFileName(const QString& folder, const QString& number) {
    QString name;
    for (const QChar c : number)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            name += c;
    return QDir(folder).filePath(name + QStringLiteral(".xml"));
}

QString InvoiceListLinks::ExportFolder() {
    return ReadRegistryString(kSubkey, kFolderValue, QStringLiteral("C:\\"));
}

void InvoiceListLinks::StoreExportFolder(const QString& folder) {
    QString f = QDir::toNativeSeparators(folder);
    if (!f.endsWith(QDir::separator()))
        f += QDir::separator();
    WriteRegistryString(kSubkey, kFolderValue, f);
}

bool InvoiceListLinks::ExportInvoice(const QString& number, const QString& folder) {
    QStringList log;
    const bool ok = RunInvoiceExportTool(number, ExportFileName(folder, number), log);
    if (ok)
        ShowInformation(Msg::MSG_EDI_EXPORT_SIKERES);
    else
        ShowWarning(Msg::MSG_EDI_IMPORT_HIBA.arg(visibleLog(log)));
    StoreExportFolder(folder);
    return ok;
}

InvoiceListLinks::BatchExport InvoiceListLinks::ExportInvoices(const QStringList& numbers,
                                                               const QString& folder,
                                                               const std::function<bool()>& cancelled,
                                                               const std::function<void(int)>& step) {
    BatchExport result;
    QStringList log;
    int done = 0;
    for (const QString& number : numbers) {
        if (cancelled && cancelled())
            break;
        if (RunInvoiceExportTool(number, ExportFileName(folder, number), log))
            ++result.succeeded;
        else
            ++result.failed;
        if (step)
            step(++done);
    }
    result.logFile = QDir(AppPaths::dataFolder()).filePath(QStringLiteral("ediexport.log"));
    QSaveFile out(result.logFile);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(log.join(QStringLiteral("\r\n")).toUtf8());
        if (!log.isEmpty())
            out.write("\r\n");
        out.commit();
    }
    return result;
}

QString InvoiceListLinks::BatchSummary(const BatchExport& result) {
    const QString link = QStringLiteral("file://") +
                         QString(AppPaths::dataFolder()).replace(QLatin1Char('\\'), QLatin1Char('/')) +
                         QStringLiteral("/ediexport.log");
    return Msg::MSG_EDI_EXPORT_OSSZEGZES.format(result.succeeded, result.failed, link);
}

} // namespace cv
