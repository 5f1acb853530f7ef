// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/CrmRoutines.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "platform/BuildConstants.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

namespace cv {

namespace {

// Reads and updates CRM records on the open company's connection, which is fetched anew through
// this function on each use. The build number and row checks for inquiries and contracts share
// three helpers that take the table name. The last purchase date is put together from the open
// year's schema and the schemas of earlier years, with earlierYearSchemas supplying the names and
// lastPurchaseSql the statement. The remaining routines supply clerk and project defaults,
// captions, text helpers and the customer's inquiry list.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// A NULL column counts as 0, so callers cannot tell an unset code from a stored 0.
int intOf(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}

// A table name cannot be a bound parameter, so it goes into the SQL text; the callers pass fixed
// literals, and only the code is bound.
int readBuildNo(const char* table, int code) {
    return intOf(company().scalar(
        QStringLiteral("SELECT buildno FROM %1 WHERE kod = ?").arg(QLatin1String(table)), {code}));
}

// The server does the addition within one UPDATE, so two workstations saving at once both count. A
// NULL build number becomes 1.
void bumpBuildNo(const char* table, int code) {
    company().exec(QStringLiteral("UPDATE %1 SET buildno = coalesce(buildno, 0) + 1 WHERE kod = ?")
                       .arg(QLatin1String(table)),
                   {code});
}

bool rowMissing(const char* table, int code) {
    return company()
               .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE kod = ?").arg(QLatin1String(table)),
                       {code})
               .toInt() == 0;
}

// A valid outgoing invoice of the customer: not voided, not a storno invoice, not cancelled.
const QString kValidInvoice = QStringLiteral("coalesce(rontott, 0) = 0 AND coalesce(storno, 0) = 0 AND "
                                             "coalesce(stornoszam, '') = '' AND ugyfelkod = ?");

// The earlier years of the open company whose schemas exist and hold their invoices, found from the
// open schema's own EVEK row (the company's name is compared without regard to case).
QStringList earlierYearSchemas() {
    // The names come from the system database, are checked against the schemas present in the
    // company database, and are then put back in year order.
    DbConnection& db = company();
    QStringList candidates;
    QSqlQuery years = DataModule().SystemConnection().exec(
        QStringLiteral("SELECT e.adatbazis FROM evek o JOIN evek e ON upper(e.cegnev) = upper(o.cegnev) "
                       "AND e.ev < o.ev WHERE lower(o.adatbazis) = lower(?) ORDER BY e.ev DESC"),
        {db.schema()});
    while (years.next()) {
        const QString schema = years.value(0).toString().trimmed().toLower();
        // The names are later written into SQL text as a schema prefix and joined with commas for
        // string_to_array, so only valid schema names may pass.
        if (DbConnection::IsValidSchemaName(schema))
            candidates << schema;
    }
    if (candidates.isEmpty())
        return {};
    QStringList present;
    QSqlQuery existing = db.exec(
        QStringLiteral("SELECT n.nspname FROM pg_namespace n JOIN pg_class c ON c.relnamespace = n.oid "
                       "WHERE c.relname = 'kimeno' AND n.nspname = ANY(string_to_array(?, ','))"),
        {candidates.join(QLatin1Char(','))});
    while (existing.next())
        present << existing.value(0).toString();
    // The catalogue query returns its rows in no set order. Walking the candidates restores newest
    // year first: candidates c, b, a with a and c present give c, a.
    QStringList ordered;
    for (const QString& s : candidates)
        if (present.contains(s))
            ordered << s;
    return ordered;
}

// The newest valid invoice date: the open year's first, then the earlier years' newest.
QString lastPurchaseSql(const QStringList& earlier) {
    // Each part of the UNION holds one placeholder, so the caller must bind the customer code once
    // for the open year and once per earlier schema.
    QStringList parts{QStringLiteral("SELECT 0 AS cv_ev, max(kelt) AS utolsovasarlas FROM kimeno WHERE ") +
                      kValidInvoice};
    for (const QString& schema : earlier)
        parts << QStringLiteral("SELECT 1, max(kelt) FROM %1.kimeno WHERE ").arg(schema) + kValidInvoice;
    // max() returns a row with NULL when a schema has no matching invoice, hence the filter. cv_ev
    // puts the open year (0) before all earlier ones (1); among those the latest date wins.
    return QStringLiteral("SELECT utolsovasarlas FROM (%1) u WHERE utolsovasarlas IS NOT NULL "
                          "ORDER BY cv_ev, utolsovasarlas DESC LIMIT 1")
        .arg(parts.join(QStringLiteral(" UNION ALL ")));
}

QString groupCaption(int level) {
    // The level must be 1 to 3, as it indexes this array directly.
    const MessageConstant* defaults[] = {&Msg::rsCsoport1, &Msg::rsCsoport2, &Msg::rsCsoport3};
    return ReadCompanyLanguageSetting(QStringLiteral("Aru %1.csoport").arg(level),
                                      defaults[level - 1]->text());
}

} // namespace

int ReadInquiryBuildNo(int code) {
    return readBuildNo("crm_megkereses", code);
}

void BumpInquiryBuildNo(int code) {
    bumpBuildNo("crm_megkereses", code);
}

bool InquiryMissing(int code) {
    return rowMissing("crm_megkereses", code);
}

int ReadContractBuildNo(int code) {
    return readBuildNo("crm_szerzodes", code);
}

void BumpContractBuildNo(int code) {
    bumpBuildNo("crm_szerzodes", code);
}

bool ContractMissing(int code) {
    return rowMissing("crm_szerzodes", code);
}

ClerkDefaults ReadClerkDefaults(int clerkCode) {
    static const QString columns = QStringLiteral(
        "SELECT kod, alap_projekt, alap_megkertipus, irany, kozeg, arukod, statusz, nyomt_sablon_ajanlat, "
        "nyomt_sablon_visszaig FROM crm_ugyintezo WHERE ");
    // Code 0 means the logged-in user, whose name may stand on several clerks; the sort makes the
    // first row the one with the lowest kod.
    QSqlQuery q =
        clerkCode != 0
            ? company().exec(columns + QStringLiteral("kod = ?"), {clerkCode})
            : company().exec(columns + QStringLiteral("upper(loginname_id) = upper(?) ORDER BY kod"),
                             {DataModule().LoginUserName()});
    ClerkDefaults d;
    if (!q.next())
        return d;
    // The values are taken by position, so this order must follow the column list above.
    d.clerk = intOf(q.value(0));
    d.project = intOf(q.value(1));
    d.inquiryType = intOf(q.value(2));
    d.direction = intOf(q.value(3));
    d.medium = intOf(q.value(4));
    d.product = intOf(q.value(5));
    d.status = intOf(q.value(6));
    d.offerTemplate = intOf(q.value(7));
    d.confirmationTemplate = intOf(q.value(8));
    return d;
}

bool ReadClerkDefaultsChecked(int clerkCode, ClerkDefaults& defaults) {
    // The defaults are filled in even when the answer is false. Only direction, medium and status
    // are required; a project or product of 0 passes.
    defaults = ReadClerkDefaults(clerkCode);
    return defaults.direction > 0 && defaults.medium > 0 && defaults.status > 0;
}

ProjectDefaults ReadProjectGroupAndDirection(int projectCode) {
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT csoport, irany, kozeg, arukod FROM crm_projekt WHERE kod = ?"), {projectCode});
    ProjectDefaults d;
    if (q.next()) {
        d.group = intOf(q.value(0));
        d.direction = intOf(q.value(1));
        d.medium = intOf(q.value(2));
        d.product = intOf(q.value(3));
    }
    return d;
}

bool CrmClerkExists(const QString& loginName) {
    return company()
               .scalar(
                   QStringLiteral("SELECT count(*) FROM crm_ugyintezo WHERE upper(loginname_id) = upper(?)"),
                   {loginName})
               .toInt() > 0;
}

QString ReadCrmClerkCodeByLogin(const QString& loginName) {
    // The sort makes the lowest kod the answer when several clerks share the login.
    const QVariant code = company().scalar(
        QStringLiteral("SELECT kod FROM crm_ugyintezo WHERE upper(loginname_id) = upper(?) ORDER BY kod"),
        {loginName});
    return code.isValid() && !code.isNull() ? code.toString() : QStringLiteral("-1");
}

bool ReadClerkDepartmentAndJob(const QString& clerkCode, QString& department, QString& job) {
    // Both outputs are emptied first, so a false result never leaves values from an earlier call
    // in them.
    department.clear();
    job.clear();
    bool ok = false;
    const int code = clerkCode.trimmed().toInt(&ok);
    if (!ok)
        return false;
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT reszlegszam, munkaszam, count(*) OVER () FROM crm_ugyintezo WHERE kod = ?"),
        {code});
    // count(*) OVER () puts the number of matching rows on each row, so one query gives the values
    // and shows whether the code is unique.
    if (!q.next() || q.value(2).toInt() != 1)
        return false;
    department = q.value(0).toString();
    job = q.value(1).toString();
    return true;
}

QString ReadDocumentTypeMovement(int typeNumber) {
    return company()
        .scalar(QStringLiteral("SELECT mozgas FROM crm_bizonylattipus WHERE sorszam = ?"), {typeNumber})
        .toString();
}

QString ReadInquirySubjectName(int subjectCode) {
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT t.megnevezes, count(*) OVER () FROM crm_megkereses_targy t WHERE t.kod = ?"),
        {subjectCode});
    // No row, or more than one row with this code, gives an empty name.
    return q.next() && q.value(1).toInt() == 1 ? q.value(0).toString() : QString();
}

QString ReadCustomerAddressBlock(int customerCode) {
    QSqlQuery q = company().exec(QStringLiteral("SELECT nev, irszam, varos, utca FROM ugyfel1 WHERE kod = ?"),
                                 {customerCode});
    if (!q.next())
        return {};
    // Two lines: the name, then postcode, city and street. The separators are fixed, so an empty
    // city leaves ", , " between its neighbours.
    return q.value(0).toString() + QStringLiteral("\r\n") + q.value(1).toString() + QStringLiteral(", ") +
           q.value(2).toString() + QStringLiteral(", ") + q.value(3).toString();
}

void SetCrmCustomerModifiedToday(int customerCode) {
    company().exec(QStringLiteral("UPDATE crm_ugyfel SET utolsomodositas = ? WHERE kod = ?"),
                   {QDate::currentDate(), customerCode});
}

QDateTime ReadCrmCustomerLastModified(int customerCode) {
    const QVariant v = company().scalar(
        QStringLiteral("SELECT utolsomodositas FROM crm_ugyfel WHERE kod = ?"), {customerCode});
    return v.isNull() ? QDateTime() : v.toDateTime();
}

QDateTime ReadLastPurchaseDate(int customerCode) {
    const QStringList earlier = earlierYearSchemas();
    // One value per UNION part: with two earlier schemas the customer code is bound three times.
    QVariantList params{customerCode};
    for (qsizetype i = 0; i < earlier.size(); ++i)
        params << customerCode;
    const QVariant v = company().scalar(lastPurchaseSql(earlier), params);
    return v.isNull() ? QDateTime() : v.toDateTime();
}

void UpdateCrmCustomerLastPurchase(int customerCode) {
    if (customerCode == 0)
        return;
    // The open year's newest valid invoice decides when it has one (the usual case after an invoice
    // was saved); the earlier years are asked only when it has none.
    QSqlQuery open = company().exec(
        QStringLiteral(
            "UPDATE crm_ugyfel SET utolsovasarlas = l.kelt FROM (SELECT max(kelt) AS kelt FROM kimeno "
            "WHERE %1) l WHERE kod = ? AND l.kelt IS NOT NULL RETURNING kod")
            .arg(kValidInvoice),
        {customerCode, customerCode});
    // RETURNING yields a row only if the update took place. No row means either that the open year
    // has no valid invoice or that the customer has no CRM record, which the next query tells
    // apart.
    if (open.next())
        return;
    // A customer without a CRM record has nothing to update.
    if (!company().scalar(QStringLiteral("SELECT 1 FROM crm_ugyfel WHERE kod = ?"), {customerCode}).isValid())
        return;
    const QStringList earlier = earlierYearSchemas();
    QVariantList params;
    // The loop runs to size() inclusive, for the open year and each earlier schema; the value
    // after it belongs to the outer WHERE. Two earlier schemas make 3 + 1 = 4 values.
    for (qsizetype i = 0; i <= earlier.size(); ++i)
        params << customerCode;
    params << customerCode;
    // When no year has a valid invoice the subquery returns no row, which sets utolsovasarlas to
    // NULL and so clears an outdated date.
    company().exec(QStringLiteral("UPDATE crm_ugyfel SET utolsovasarlas = (%1) WHERE kod = ?")
                       .arg(lastPurchaseSql(earlier)),
                   params);
}

QString GetCrmFieldCaption(const QString& columnName) {
    const QString name = columnName.toUpper();
    // Built once, on the first call. It holds pointers to the message constants and not their
    // texts, so a caption follows a language loaded later.
    static const QHash<QString, const MessageConstant*> captions = [] {
        QHash<QString, const MessageConstant*> c{
            {QStringLiteral("STATUSZ"), &Msg::rvSTATUSZ},
            {QStringLiteral("KOD"), &Msg::rvKod},
            {QStringLiteral("RESZKOD"), &Msg::rvKod},
            {QStringLiteral("MUNKOD"), &Msg::rvKod},
            {QStringLiteral("NEV"), &Msg::rvNev},
            {QStringLiteral("CSOPORT"), &Msg::rvCsop},
            {QStringLiteral("IRSZAM"), &Msg::rsIrsz},
            {QStringLiteral("MOBILTELEFON"), &Msg::rvMobiltelefon},
            {QStringLiteral("TELEFON"), &Msg::rvTelefon},
            {QStringLiteral("JUTALEK"), &Msg::rvJutalek},
            {QStringLiteral("BEOSZTAS"), &Msg::rvBeosztas},
            {QStringLiteral("EMAIL"), &Msg::rvEmail},
            {QStringLiteral("RESZLEGSZAM"), &Msg::rvReszlegszam},
            {QStringLiteral("MUNKASZAM"), &Msg::rvMunkaszam},
            {QStringLiteral("HELYSEG"), &Msg::rvHelyseg},
            {QStringLiteral("KOZEG"), &Msg::rvKOZEG},
            {QStringLiteral("IRANY"), &Msg::rvIRANY},
            {QStringLiteral("IDOPONTTOL"), &Msg::rvKEZDOIDOPONT},
            {QStringLiteral("IDOPONTIG"), &Msg::rvZAROIDOPONT},
            {QStringLiteral("ARUKOD"), &Msg::rvTermekSorszama},
            {QStringLiteral("NYITOTT"), &Msg::rvNyitott},
            {QStringLiteral("TEAOR"), &Msg::rvTEAOR},
            {QStringLiteral("ALAP_MEGKERTIPUS"), &Msg::rvMegkeresesTipus},
            {QStringLiteral("ALAP_PROJEKT"), &Msg::rvPROJEKT},
            {QStringLiteral("LOGINNAME_ID"), &Msg::rvFelhasznalonev},
            {QStringLiteral("INTERVALLUM"), &Msg::rvIntervallum},
            {QStringLiteral("ALAPERTELMEZETT"), &Msg::rvAlapertelmezett},
            {QStringLiteral("AKTIV"), &Msg::rvAktiv},
            {QStringLiteral("MONOGRAM"), &Msg::rvMonogramm},
            {QStringLiteral("SZIN"), &Msg::rvSzin},
            {QStringLiteral("ALAP_BIZONYLATTIPUS"), &Msg::rvAlapertBizTipus},
            {QStringLiteral("KULCS"), &Msg::rvKedvezmenySzazalek},
            {QStringLiteral("SAV"), &Msg::rvSav},
            {QStringLiteral("ATVET"), &Msg::rvAtvetelUjCegEv},
            {QStringLiteral("MEGJEGYZES"), &Msg::rvMegjegyzes},
            {QStringLiteral("LATHATO"), &Msg::rvLathato},
            {QStringLiteral("KEDVEZMENYKULCS"), &Msg::rvKedvezmenyKulcs},
            {QStringLiteral("KEDVEZMENYKOD"), &Msg::rvKedvezmenyKod},
            {QStringLiteral("ARLISTAKOD"), &Msg::rvArlista},
            {QStringLiteral("HINT"), &Msg::rvSugo},
            {QStringLiteral("NYOMT_SABLON_AJANLAT"), &Msg::rvAjanlatNyomt},
            {QStringLiteral("NYOMT_SABLON_VISSZAIG"), &Msg::rvVisszaigNyomt},
            {QStringLiteral("SORSZAM"), &Msg::rvSorszam},
            {QStringLiteral("CALCNYELV"), &Msg::rvNyelv},
        };
        // Each stem is entered bare and with the suffixes 2 to 6, so MEGNEVEZES and MEGNEVEZES4
        // share one caption.
        for (const char* stem : {"MEGNEVEZES", "RESZNEV", "MUNMEGNEV"}) {
            c.insert(QString::fromLatin1(stem), &Msg::rvMegnevezes);
            for (int n = 2; n <= 6; ++n)
                c.insert(QString::fromLatin1(stem) + QString::number(n), &Msg::rvMegnevezes);
        }
        return c;
    }();
    // value() gives a null pointer for a name not in the table, which leads on to the special
    // cases below.
    if (const MessageConstant* caption = captions.value(name))
        return caption->text();
    // The last digit is the level: ACSOP2 asks for the setting "Aru 2.csoport". These captions are
    // read on each call because a company can word them itself.
    if (name == QLatin1String("ACSOP1") || name == QLatin1String("ACSOP2") || name == QLatin1String("ACSOP3"))
        return groupCaption(name.right(1).toInt());
    if (name == QLatin1String("SZERZODES_TETEL_STATUSZ"))
        return QStringLiteral("Szerz.tétel státusz");
    // An unknown column is shown under its own name, in upper case.
    return name;
}

// DZS has to be tested before the pairs, or DZ would match first: "DZSUNGEL" gives "DZS", "SZABÓ"
// gives "SZ". The comparison is case-sensitive, so the word must come in upper case; an empty word
// gives an empty string.
QString HungarianInitial(const QString& word) {
    if (word.startsWith(QLatin1String("DZS")))
        return word.left(3);
    static const QStringList pairs = {QStringLiteral("CS"), QStringLiteral("DZ"), QStringLiteral("GY"),
                                      QStringLiteral("LY"), QStringLiteral("NY"), QStringLiteral("SZ"),
                                      QStringLiteral("TY"), QStringLiteral("ZS")};
    for (const QString& p : pairs)
        if (word.startsWith(p))
            return p;
    return word.left(1);
}

QString ReplaceNamedParams(const QString& text, const QStringList& pairs) {
    // The list alternates name and value, so an odd count is reported and the text goes back
    // unchanged.
    if (pairs.size() % 2 != 0) {
        ShowError(Msg::MSG_ERR_REPLACEPARAMSERR.arg(QString::number(pairs.size())));
        return text;
    }
    QString result = text;
    // The pairs work one after another on the same text, so a later name is also replaced inside
    // an earlier value. A name that begins another must come after the longer one: replacing ":A"
    // first would break ":AB".
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        if (!pairs[i].isEmpty())
            result.replace(pairs[i], pairs[i + 1]);
    return result;
}

bool BuildCustomerInquiryList(const QString& customerCode, QStringList& lines) {
    bool ok = false;
    const int code = customerCode.trimmed().toInt(&ok);
    // A code that is not a whole number returns before the list is touched, so the caller's lines
    // stay as they were.
    if (!ok)
        return false;
    lines.clear();
    try {
        const QString note =
            company()
                .scalar(QStringLiteral("SELECT megjegyzes FROM ugyfel2 WHERE kod = ?"), {code})
                .toString();
        // Splitting an empty note would add one blank line at the top of the list.
        if (!note.isEmpty())
            lines = note.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        // The outer join keeps inquiries without a product, which then show a substitute text; the
        // inner join lists only those whose clerk exists.
        QSqlQuery q = company().exec(
            QStringLiteral("SELECT CAST(m.kezdoidopont AS date), a.megnevezes, m.targy, m.megjegyzes, "
                           "m.bizonylatszam, u.nev FROM crm_megkereses m "
                           "LEFT OUTER JOIN aru3 a ON a.kod = m.arukod "
                           "JOIN crm_ugyintezo u ON m.ugyintezo = u.kod "
                           "WHERE m.ugyfelkod = ? ORDER BY m.kezdoidopont"),
            {code});
        while (q.next()) {
            // Only NULL brings the substitute text; an empty string stays empty between its
            // commas.
            auto orText = [&](int column, const MessageConstant& none) {
                return q.value(column).isNull() ? none.text() : q.value(column).toString();
            };
            QString remark;
            if (q.value(3).isNull())
                remark = Msg::rsNincsMegjegyzes.text();
            else
                for (const QString& line :
                     q.value(3).toString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
                    remark += QLatin1Char(' ') + line;
            lines << DateText(q.value(0).toDate()) + QStringLiteral(", ") + orText(1, Msg::rsNincsTermek) +
                         QStringLiteral(", ") + orText(2, Msg::rsNincsTargy) + QStringLiteral(", ") + remark +
                         QStringLiteral(", ") + orText(4, Msg::rsNincsBizsonylatszam) + QStringLiteral(", ") +
                         q.value(5).toString();
        }
        return true;
    } catch (const std::exception& e) {
        // A failure midway discards the lines gathered so far, so the caller never gets a partial
        // list. A customer with neither note nor inquiries gives true and an empty list.
        lines.clear();
        ShowError(Msg::MSG_ERR_GETUGYFMEGJBELSO.arg(QString::fromUtf8(e.what())));
        return false;
    }
}

QString GetLocalDataFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = QDir(base).filePath(QStringLiteral("Corvantis/") + build::ProgramIdentifier());
    // mkpath also creates missing parent folders and accepts a folder that is already there, so
    // each call may repeat it.
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(folder);
}

} // namespace cv
