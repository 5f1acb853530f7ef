// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/ledgerpost/TdmCegadat.h"

#include "modules/ledgerpost/LedgerPostTexts.h"
#include "modules/ledgerpost/PostingTables.h"
#include "platform/Cp1250.h"
#include "platform/DbBatch.h"
#include "platform/RunInTransaction.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace ledgerpost {

using cv::FieldType;

// Copies a company's invoices from PostgreSQL into the two memory tables of the ledger package and
// records what was posted. SelectInvoices fills a temporary table per kind. CollectInvoices reads
// it, groups the items by VAT, and appends to m_fejlec, m_tetel and m_exported; RecordPostedItems
// later writes m_exported to FELADVA2 under the ID that RecordPosting returned. Temporary tables
// belong to one session, so these steps must share m_conn and run in that order for a kind.
// ResetMemoryTables starts a new run; without it the rows and rids of the last one stay. The rest
// upgrades the posting tables, looks up earlier postings and builds list queries.
QString AltipusOf(InvoiceKind kind) {
    switch (kind) {
    case InvoiceKind::Kim:
        return QStringLiteral("KIMENO SZAMLA");
    case InvoiceKind::Kezi:
        return QStringLiteral("KEZI SZAMLA");
    case InvoiceKind::Bej:
        return QStringLiteral("BEJOVO SZAMLA");
    }
    // Reached only with a value that is none of the cases above.
    return {};
}

// The result names the kind's temporary table and is pasted into SQL as an identifier, so it must
// stay a plain lower-case word. It must also differ from kim1 and kim2, which CollectInvoices uses
// for the items.
QString ShortNameOf(InvoiceKind kind) {
    switch (kind) {
    case InvoiceKind::Kim:
        return QStringLiteral("kim");
    case InvoiceKind::Kezi:
        return QStringLiteral("kezi");
    case InvoiceKind::Bej:
        return QStringLiteral("bej");
    }
    return {};
}

namespace {

// The movement codes of a kind's items; the header's rate and advance checks of an outgoing invoice
// look at both of the outgoing codes.
QString movementCodes(InvoiceKind kind) {
    // The text goes straight after "MOZGASKOD IN", so the parentheses and quotes are part of it.
    // An item of another code never reaches the VAT groups, and so adds nothing to the invoice's
    // sums.
    switch (kind) {
    case InvoiceKind::Kim:
        return QStringLiteral("('S')");
    case InvoiceKind::Kezi:
        return QStringLiteral("('S', 'E')");
    case InvoiceKind::Bej:
        return QStringLiteral("('Q', 'D')");
    }
    return {};
}

// Differs from movementCodes only for Kim: an 'E' item can give such an invoice its rate or its
// advance mark although its amount is not summed.
QString headerMovementCodes(InvoiceKind kind) {
    return kind == InvoiceKind::Bej ? QStringLiteral("('Q', 'D')") : QStringLiteral("('S', 'E')");
}

// Follows the enumerator's value, which is also the index into m_exported. Reordering InvoiceKind
// would therefore change the beredet number written into the package.
int beredetOf(InvoiceKind kind) {
    return int(kind) + 1;
}

// Zero has a sign of its own, so that leaveOutMixedSignInvoices can tell an amount of zero from a
// positive or negative one.
int signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The first line of a text stored with CR LF, LF or CR line ends.
QString firstLine(const QString& text) {
    // The pattern is compiled once and kept. A text without a line end comes back whole, and
    // "A\r\nB" gives "A".
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return text.section(lineEnd, 0, 0);
}

// A null stays an empty QVariant. Converting it with toDate() would wrap an invalid date in a
// variant that no longer counts as null, and the isNull() check in RecordPostedItems would miss
// it. A time of day is dropped.
QVariant dateOrNull(const QVariant& v) {
    return v.isNull() ? QVariant() : QVariant(v.toDate());
}

// The fields of the package's memory tables, as the ledger program reads them.
struct FieldDef {
    const char* name;
    FieldType type;
    // The length of a String field; 0 for the other types.
    int size;
};

// CollectInvoices sets these fields by name, so a field renamed here must be renamed in its list
// of values too. The due date esedekesseg is a text field, unlike the other dates, and gets a
// formatted date. The rid ties a header to its rows in kLineFields.
const FieldDef kHeaderFields[] = {
    {"bizonylatszam", FieldType::String, 12},
    {"ugyfelkod", FieldType::Integer, 0},
    {"ugyfelnev", FieldType::String, 40},
    {"ugyfelcim", FieldType::String, 60},
    {"ugyfelkulfoldi", FieldType::Boolean, 0},
    {"adoszam", FieldType::String, 13},
    {"ugyintezo", FieldType::String, 30},
    {"telefon", FieldType::String, 20},
    {"email", FieldType::String, 30},
    {"bankszamla", FieldType::String, 26},
    {"teljesites", FieldType::Date, 0},
    {"kelt", FieldType::Date, 0},
    {"esedekesseg", FieldType::String, 20},
    {"kifizetes", FieldType::Date, 0},
    {"fizmodszoveg", FieldType::String, 16},
    {"netto", FieldType::Float, 0},
    {"brutto", FieldType::Float, 0},
    {"afanelkul", FieldType::Boolean, 0},
    {"storno", FieldType::Boolean, 0},
    {"valutas", FieldType::Boolean, 0},
    {"csoportkod", FieldType::Integer, 0},
    {"beredet", FieldType::Integer, 0},
    {"megjegyzes", FieldType::String, 30},
    {"fizmodkod", FieldType::Integer, 0},
    {"szamlacsoportnev", FieldType::String, 30},
    {"rid", FieldType::Integer, 0},
    {"eloleggel", FieldType::Boolean, 0},
    {"valutanem", FieldType::String, 4},
    {"arfolyam", FieldType::Float, 0},
    {"valutanetto", FieldType::Float, 0},
    {"valutabrutto", FieldType::Float, 0},
    {"helyesbito", FieldType::Boolean, 0},
};

// Each VAT group of an invoice makes two of these rows, one for the net amount and one for the
// VAT; afatetel is true on the VAT row. The rid repeats that of the header.
const FieldDef kLineFields[] = {
    {"rid", FieldType::Integer, 0},        {"afakulcs", FieldType::Float, 0},
    {"afakod", FieldType::String, 3},      {"osszeg", FieldType::Float, 0},
    {"afatetel", FieldType::Boolean, 0},   {"szolgaltatas", FieldType::Boolean, 0},
    {"valutaosszeg", FieldType::Float, 0},
};

// One VAT group of an invoice: the items that share code, rate and service flag. CollectInvoices
// fills it by position from a query, so the order of the members must match the order of the
// selected columns.
struct VatGroup {
    QString afakod;
    double afakulcs = 0;
    bool szolgaltatas = false;
    double net = 0, vat = 0, currencyNet = 0, currencyVat = 0;
};

} // namespace

// After construction the connection is open and both memory tables are open with their fields, so
// the other methods need no preparing call.
TdmCegadat::TdmCegadat(const QString& connectionString)
    : m_conn(QStringLiteral("CegConn")) {
    // A malformed text is refused by the connection itself. The connection keeps the host's program
    // identifier, so that it counts as one of the program's sessions in the company.
    m_conn.setConnectionString(connectionString);
    m_conn.open();
    buildMemoryTables();
}

// Defined here, where MemDataSet is a complete type, as the unique_ptr members need for deleting
// it.
TdmCegadat::~TdmCegadat() = default;

// The fields are added while the tables are still closed; ResetMemoryTables then opens them. That
// first call closes tables that have not been opened yet.
void TdmCegadat::buildMemoryTables() {
    m_fejlec = std::make_unique<cv::MemDataSet>(QStringLiteral("mFejlec"));
    for (const FieldDef& f : kHeaderFields)
        m_fejlec->addField(QString::fromLatin1(f.name), f.type, f.size);
    m_tetel = std::make_unique<cv::MemDataSet>(QStringLiteral("mTetel"));
    for (const FieldDef& f : kLineFields)
        m_tetel->addField(QString::fromLatin1(f.name), f.type, f.size);
    ResetMemoryTables();
}

// For statements whose result is not needed; the parameters are bound to the question marks in
// their order.
void TdmCegadat::exec(const QString& sql, const QVariantList& params) {
    m_conn.exec(sql, params);
}

// PostgreSQL folds unquoted names to lower case, hence lower(?): callers may pass FELADVA1 as the
// SQL texts spell it. Views do not count, nor do tables of other schemas, temporary ones included.
bool TdmCegadat::tableExists(const QString& table) {
    return m_conn
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM information_schema.tables WHERE table_schema = "
                               "current_schema() AND table_type = 'BASE TABLE' AND table_name = lower(?))"),
                {table})
        .toBool();
}

// Compares with >= 0 and not > 0, because a column that exists but has no declared length reports
// 0.
bool TdmCegadat::columnExists(const QString& table, const QString& column) {
    return columnLength(table, column) >= 0;
}

// The declared length of a text column, 0 for other columns, -1 when there is no such column.
int TdmCegadat::columnLength(const QString& table, const QString& column) {
    const QVariant v = m_conn.scalar(
        QStringLiteral(
            "SELECT coalesce(character_maximum_length, 0) FROM information_schema.columns WHERE "
            "table_schema = current_schema() AND table_name = lower(?) AND column_name = lower(?)"),
        {table, column});
    // The coalesce in the query makes the value non-null for an existing column, so an invalid or
    // null value means that no row was found.
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

// Looks for the name on any table of the schema, since the table is not part of the question.
bool TdmCegadat::constraintExists(const QString& name) {
    return m_conn
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_constraint c JOIN pg_namespace n ON n.oid = "
                               "c.connamespace WHERE n.nspname = current_schema() AND c.conname = lower(?))"),
                {name})
        .toBool();
}

// Goes by the constraint's type and not by its name, so a key that was created under another name
// is found as well.
bool TdmCegadat::primaryKeyExists(const QString& table) {
    return m_conn
        .scalar(QStringLiteral(
                    "SELECT EXISTS (SELECT 1 FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid "
                    "JOIN pg_namespace n ON n.oid = t.relnamespace WHERE n.nspname = current_schema() AND "
                    "t.relname = lower(?) AND c.contype = 'p')"),
                {table})
        .toBool();
}

bool TdmCegadat::indexExists(const QString& table, const QString& index) {
    return m_conn
        .scalar(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND "
                           "tablename = lower(?) AND indexname = lower(?))"),
            {table, index})
        .toBool();
}

// Wraps upgradePostingTables to translate one error. `progress` is handed on and gets true before
// the rebuild of an earlier layout and false after it; it may be empty.
void TdmCegadat::UpgradePostingTables(const std::function<void(bool)>& progress) {
    // The ordinary users' login reads and writes the company's tables but creates and alters none:
    // when the administrator's upgrade has not made the tables yet, the user is told what to do
    // instead of the server's refusal.
    try {
        upgradePostingTables(progress);
    } catch (const cv::EDbError& e) {
        // 42501 is PostgreSQL's code for insufficient privilege.
        if (e.sqlState() == QLatin1String("42501"))
            throw ELedgerPostError(Message(QStringLiteral("MSG_LP_NINCS_TABLAJOG")));
        // Any other database error goes on unchanged to the caller.
        throw;
    }
}

// Everything the upgrade below makes, asked in one statement: a company entered every day has it all,
// and the upgrade then costs one round trip instead of one per question.
bool TdmCegadat::postingTablesCurrent() {
    // `more` is an extra condition placed inside the EXISTS. The names are compared as given,
    // without lower(), so the list below must spell them in lower case.
    const auto column = [](const char* table, const char* name, const char* more = "") {
        return QStringLiteral("EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = "
                              "current_schema() AND table_name = '%1' AND column_name = '%2'%3)")
            .arg(QLatin1String(table), QLatin1String(name), QLatin1String(more));
    };
    const auto table = [](const char* name) {
        return QStringLiteral("EXISTS (SELECT 1 FROM information_schema.tables WHERE table_schema = "
                              "current_schema() AND table_type = 'BASE TABLE' AND table_name = '%1')")
            .arg(QLatin1String(name));
    };
    const auto key = [](const char* name) {
        return QStringLiteral(
                   "EXISTS (SELECT 1 FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid "
                   "JOIN pg_namespace n ON n.oid = t.relnamespace WHERE n.nspname = current_schema() "
                   "AND t.relname = '%1' AND c.contype = 'p')")
            .arg(QLatin1String(name));
    };
    // Bound to feladva2, the only table whose indexes are checked.
    const auto index = [](const char* name) {
        return QStringLiteral("EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND "
                              "tablename = 'feladva2' AND indexname = '%1')")
            .arg(QLatin1String(name));
    };
    // This list must keep step with upgradePostingTables. A step added there without its condition
    // here would never run in a company that meets the other conditions, because the upgrade
    // returns early. The NOT entry is met once BIZONYLATSZAM no longer has a length of 15, which
    // is the state after the widening step.
    const QStringList all{
        table("feladva1"),
        table("feladva2"),
        column("feladva2", "feladbizonylatszam"),
        key("feladva1"),
        key("feladva2"),
        index("ix_feladva2_1"),
        index("ix_feladva2"),
        QStringLiteral("EXISTS (SELECT 1 FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace "
                       "WHERE n.nspname = current_schema() AND c.conname = 'fk_feladva2_feladva1')"),
        column("feladva1", "nyitotelj"),
        QStringLiteral("NOT ") + column("feladva2", "bizonylatszam", " AND character_maximum_length = 15"),
        column("feladva2", "rontott")};
    // Only catalogue views are queried, so a company without the posting tables gets false and not
    // an error. EXISTS never yields null, so the AND chain is plainly true or false.
    return m_conn.scalar(QStringLiteral("SELECT ") + all.join(QStringLiteral(" AND "))).toBool();
}

// Each step first checks whether it is still needed, so an upgrade that was broken off goes on
// where it stopped. The order matters: first the tables, then the rebuild of an earlier layout,
// then keys, indexes, the reference and the later columns, which must land on the final FELADVA2.
void TdmCegadat::upgradePostingTables(const std::function<void(bool)>& progress) {
    if (postingTablesCurrent())
        return;
    if (!tableExists(QStringLiteral("FELADVA1")))
        exec(QString::fromLatin1(kCreateFeladva1));
    // A table made here has the current columns, FELADBIZONYLATSZAM among them, so the rebuild
    // below is skipped for it.
    if (!tableExists(QStringLiteral("FELADVA2")))
        exec(QStringLiteral("CREATE TABLE FELADVA2 ") + QString::fromLatin1(kFeladva2Columns));

    // The earlier layout (ID, ALTIPUS, BIZONYLATSZAM, SORSZAM, ...) is rebuilt in one transaction:
    // outgoing rows keep their number, incoming rows their registration number as text.
    if (!columnExists(QStringLiteral("FELADVA2"), QStringLiteral("FELADBIZONYLATSZAM"))) {
        if (progress)
            progress(true);
        // The catch below reports progress(false) before passing the error on, so that a caller
        // showing a wait state is released on failure too.
        try {
            // PostgreSQL can roll back table changes, so a failure at any statement leaves the old
            // FELADVA2 with its rows in place, and the next entry tries again.
            cv::RunInTransaction(m_conn, [&] {
                if (constraintExists(QStringLiteral("FK_FELADVA2_FELADVA1")))
                    exec(QStringLiteral("ALTER TABLE FELADVA2 DROP CONSTRAINT FK_FELADVA2_FELADVA1"));
                exec(QStringLiteral("CREATE TABLE Tmp_FELADVA2 ") + QString::fromLatin1(kFeladva2Columns));
                // In the earlier layout BIZONYLATSZAM held the invoice number of outgoing rows. It
                // moves to FELADBIZONYLATSZAM, and the new BIZONYLATSZAM, which is for the
                // supplier's number, stays null.
                exec(QStringLiteral(
                    "INSERT INTO Tmp_FELADVA2 (ID, ALTIPUS, FELADBIZONYLATSZAM, BIZONYLATSZAM, KELT, "
                    "TELJESITES, "
                    "ESEDEKESSEG, KIFIZETES, UGYFELNEV, UGYFELCIM, NETTO, BRUTTO, STORNO) "
                    "SELECT ID, ALTIPUS, BIZONYLATSZAM, NULL, KELT, TELJESITES, ESEDEKESSEG, KIFIZETES, "
                    "UGYFELNEV, "
                    "UGYFELCIM, CAST(NETTO AS double precision), CAST(BRUTTO AS double precision), STORNO "
                    "FROM FELADVA2 WHERE ALTIPUS IN ('KIMENO SZAMLA', 'KEZI SZAMLA')"));
                // For incoming rows the registration number becomes the posted number and the
                // supplier's number keeps its column. A row with SORSZAM 123 and BIZONYLATSZAM
                // 'A-7' becomes FELADBIZONYLATSZAM '123' and BIZONYLATSZAM 'A-7'.
                exec(QStringLiteral("INSERT INTO Tmp_FELADVA2 (ID, ALTIPUS, FELADBIZONYLATSZAM, "
                                    "BIZONYLATSZAM, KELT, TELJESITES, "
                                    "ESEDEKESSEG, KIFIZETES, UGYFELNEV, UGYFELCIM, NETTO, BRUTTO, STORNO) "
                                    "SELECT ID, ALTIPUS, CAST(SORSZAM AS varchar(15)), BIZONYLATSZAM, KELT, "
                                    "TELJESITES, ESEDEKESSEG, "
                                    "KIFIZETES, UGYFELNEV, UGYFELCIM, CAST(NETTO AS double precision), "
                                    "CAST(BRUTTO AS double precision), STORNO FROM FELADVA2 WHERE ALTIPUS = "
                                    "'BEJOVO SZAMLA'"));
                // Dropping the old table takes its indexes and constraints with it, which is why
                // the checks for them come after the rebuild and not before.
                exec(QStringLiteral("DROP TABLE FELADVA2"));
                exec(QStringLiteral("ALTER TABLE Tmp_FELADVA2 RENAME TO FELADVA2"));
            });
        } catch (...) {
            if (progress)
                progress(false);
            throw;
        }
        if (progress)
            progress(false);
    }

    // A table whose key has another name keeps it.
    if (!primaryKeyExists(QStringLiteral("FELADVA1")))
        exec(QString::fromLatin1(kFeladva1Key));
    if (!primaryKeyExists(QStringLiteral("FELADVA2")))
        exec(QString::fromLatin1(kFeladva2Key));
    if (!indexExists(QStringLiteral("FELADVA2"), QStringLiteral("IX_FELADVA2_1")))
        exec(QString::fromLatin1(kFeladva2IdIndex));
    if (!indexExists(QStringLiteral("FELADVA2"), QStringLiteral("IX_FELADVA2")))
        exec(QString::fromLatin1(kFeladva2DocumentIndex));
    // A foreign key needs a unique key on the table it points to, so this has to follow the key
    // step of FELADVA1.
    if (!constraintExists(QStringLiteral("FK_FELADVA2_FELADVA1")))
        exec(QString::fromLatin1(kFeladva2Reference));
    if (!columnExists(QStringLiteral("FELADVA1"), QStringLiteral("NYITOTELJ")))
        exec(QString::fromLatin1(kFeladva1Dates));
    // Only a length of exactly 15 triggers the change, so it is not repeated once the column has
    // another length.
    if (columnLength(QStringLiteral("FELADVA2"), QStringLiteral("BIZONYLATSZAM")) == 15)
        exec(QString::fromLatin1(kFeladva2DocumentLength));
    if (!columnExists(QStringLiteral("FELADVA2"), QStringLiteral("RONTOTT")))
        exec(QString::fromLatin1(kFeladva2Voided));
}

// Follows two lookups: the setting gives a currency code, and VALUTA gives that code's name, which
// must be "Ft".
bool TdmCegadat::IsDefaultCurrencyForint() {
    QSqlQuery q = m_conn.exec(QStringLiteral("SELECT ERTEK FROM BEALLIT WHERE lower(CIM) = lower(?)"),
                              {QStringLiteral("Alapértelmezett valuta")});
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    // Code 1 stands in when the setting is missing or occurs more than once. A single row is used
    // as it is, even if its text turns out not to be a number.
    const QString code = values.size() == 1 ? values.first().trimmed() : QStringLiteral("1");
    bool ok = false;
    const int n = code.toInt(&ok);
    // A setting that is not a whole number, an empty one included, answers false without a second
    // query.
    if (!ok)
        return false;
    QSqlQuery v = m_conn.exec(QStringLiteral("SELECT VALUTANEM FROM VALUTA WHERE VALUTAKOD = ?"), {n});
    QStringList names;
    while (v.next())
        names << v.value(0).toString().trimmed();
    // No row for the code, or several, also answers false.
    return names.size() == 1 && names.first() == QLatin1String("Ft");
}

QList<PaymentMode> TdmCegadat::LoadPaymentModes(int languageNumber) {
    QList<PaymentMode> modes;
    // The name in the language, the first language's where it has none.
    const int n = std::clamp(languageNumber, 1, 6);
    // A column name cannot be a bound parameter, so the number is pasted into it; the clamp keeps
    // it to SZOVEG1 to SZOVEG6. Language 9 reads SZOVEG6 and language 0 reads SZOVEG1. The nullif
    // turns an empty name into null, so that coalesce falls back on SZOVEG1.
    QSqlQuery q = m_conn.exec(
        QStringLiteral("SELECT KOD, coalesce(nullif(SZOVEG%1, ''), SZOVEG1) FROM FIZMOD ORDER BY KOD")
            .arg(n));
    while (q.next())
        modes.append({q.value(0).toInt(), q.value(1).toString()});
    return modes;
}

// Collects conditions in `where` and their values in `params`, then creates the kind's temporary
// table from them and returns its row count. Values are bound by position, so each condition with
// a question mark must be added together with its value and in the same order.
int TdmCegadat::SelectInvoices(InvoiceKind kind, const PostingFilter& filter) {
    const QString table = ShortNameOf(kind);
    // A repeated selection replaces the earlier one. The pg_temp prefix makes sure that only the
    // session's own table is dropped and never a company table of the same name.
    exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.") + table);
    const bool incoming = kind == InvoiceKind::Bej;
    QStringList where;
    QVariantList params;
    where << QStringLiteral("coalesce(h.RONTOTT, 0) = 0");
    // Both outgoing kinds come from KIMENO and are told apart by TIPUS. Incoming invoices have
    // BEJOVO to themselves and need no such condition.
    if (kind == InvoiceKind::Kim)
        where << QStringLiteral("h.TIPUS = '1'");
    else if (kind == InvoiceKind::Kezi)
        where << QStringLiteral("h.TIPUS IN ('2', '3')");
    // The posted number is text while an incoming invoice's KOD is a number. CASE makes sure the
    // cast runs only on texts the pattern accepts; a plain AND gives no such order in PostgreSQL.
    // At most nine digits are allowed, so the value fits an integer (999999999 is below
    // 2147483647). ' 42 ' matches KOD 42, and 'A-7' becomes null, which matches nothing.
    const QString notPosted =
        incoming
            ? QStringLiteral("NOT EXISTS (SELECT 1 FROM FELADVA2 fd WHERE fd.ALTIPUS = 'BEJOVO SZAMLA' AND "
                             "CASE WHEN fd.FELADBIZONYLATSZAM ~ '^ *-?[0-9]{1,9} *$' THEN "
                             "CAST(trim(fd.FELADBIZONYLATSZAM) AS integer) END = h.KOD)")
            : QStringLiteral("NOT EXISTS (SELECT 1 FROM FELADVA2 fd WHERE fd.ALTIPUS = ? AND "
                             "fd.FELADBIZONYLATSZAM = h.SZAMLASZAM)");
    // The outgoing condition has a question mark for the kind and the incoming one has its kind
    // written in, so a value is added only for outgoing invoices. An extra value would shift the
    // positions.
    auto addNotPosted = [&] {
        where << notPosted;
        if (!incoming)
            params << AltipusOf(kind);
    };
    // Adds the condition and its value together, or neither when the limit is not set.
    auto bound = [&](const std::optional<QDate>& d, const char* condition) {
        if (d) {
            where << QString::fromLatin1(condition);
            params << d->toString(Qt::ISODate);
        }
    };
    if (filter.on) {
        // An empty list means no restriction by payment mode. Otherwise the codes travel as one
        // array value: modes 1 and 3 are bound as {1,3}.
        if (!filter.paymentModes.isEmpty()) {
            QStringList codes;
            for (int c : filter.paymentModes)
                codes << QString::number(c);
            where << QStringLiteral("h.FIZETESIMOD = ANY (CAST(? AS integer[]))");
            params << QLatin1Char('{') + codes.join(QLatin1Char(',')) + QLatin1Char('}');
        }
        // Casting to date drops the time of day, so both ends are inclusive: an invoice stamped
        // 15:30 on the last day still passes. An invoice without the date fails a limit that is
        // set on it.
        bound(filter.keltFrom, "CAST(h.KELT AS date) >= CAST(? AS date)");
        bound(filter.keltTo, "CAST(h.KELT AS date) <= CAST(? AS date)");
        bound(filter.teljFrom, "CAST(h.TELJESITES AS date) >= CAST(? AS date)");
        bound(filter.teljTo, "CAST(h.TELJESITES AS date) <= CAST(? AS date)");
        // Registration number limits mean nothing for outgoing invoices, so they are ignored there
        // even when the filter has them.
        if (incoming) {
            if (filter.iktatoFrom) {
                where << QStringLiteral("h.KOD >= ?");
                params << *filter.iktatoFrom;
            }
            if (filter.iktatoTo) {
                where << QStringLiteral("h.KOD <= ?");
                params << *filter.iktatoTo;
            }
        }
        if (kind == InvoiceKind::Kim && filter.skipUnprinted)
            where << QStringLiteral("coalesce(h.PELDANYSZAM, 0) > 0");
        // With this switch off, invoices that are already in FELADVA2 are selected again.
        if (filter.onlyNotPosted)
            addNotPosted();
    } else {
        // Without a filter the rules are fixed: machine-made invoices need at least one printed
        // copy, and no kind takes an invoice that was already posted. RecordPosting writes
        // matching values for this case, so the two must change together.
        if (kind == InvoiceKind::Kim)
            where << QStringLiteral("coalesce(h.PELDANYSZAM, 0) > 0");
        addNotPosted();
    }
    // KOD is a number and SZAMLASZAM a text. NUMBER inherits that type, hence the casts to text
    // where it is later compared with document numbers.
    const QString number = incoming ? QStringLiteral("h.KOD") : QStringLiteral("h.SZAMLASZAM");
    // The join with FIZMOD is an inner one, so an invoice whose payment mode is not there drops
    // out. The customer joins are outer ones and keep an invoice without a customer record. CIM is
    // empty unless postcode, town and street are all filled in. The arguments are replaced in one
    // pass, so %10 takes the tenth and a percent sign inside an argument is not read again.
    const QString sql =
        QStringLiteral(
            "CREATE TEMP TABLE %1 AS SELECT %2 AS NUMBER, %3 AS SUPPLIERNUMBER, CAST(h.KELT AS date) AS "
            "KELT, "
            "CAST(h.ESEDEKESSEG AS date) AS ESEDEKESSEG, CAST(h.KIFIZETES AS date) AS KIFIZETES, "
            "CAST(h.TELJESITES AS date) AS TELJESITES, h.FIZETESIMOD, f.SZOVEG1 AS FIZMODSZOVEG, "
            "h.VALUTANEM, "
            "h.EGYEDICIM, h.NETTO, h.BRUTTO, coalesce(h.AFANELKUL, 0) AS AFANELKUL, %4 AS STORNO, %5 AS "
            "HELYESBITO, coalesce(h.UGYFELKOD, 0) AS UGYFELKOD, h.CSOPKOD, "
            "(SELECT min(cs.MEGNEVEZES) FROM %6 cs WHERE cs.KOD = h.CSOPKOD) AS CSOPORTNEV, %7 AS "
            "MEGJEGYZES, "
            "u1.NEV, CASE WHEN coalesce(u1.IRSZAM, '') = '' OR coalesce(u1.VAROS, '') = '' OR "
            "coalesce(u1.UTCA, '') = '' THEN '' ELSE u1.IRSZAM || ' ' || u1.VAROS || ', ' || u1.UTCA END AS "
            "CIM, "
            "(coalesce(u2.ORSZAG, '') NOT IN ('', 'Magyarország')) AS KULFOLDI, u2.ADOSZAM, u2.UGYINTEZO, "
            "u2.TELEFON, u2.EMAIL, u2.BANKSZAMLA, %8 AS BEREDET "
            "FROM %9 h JOIN FIZMOD f ON f.KOD = h.FIZETESIMOD LEFT JOIN UGYFEL1 u1 ON u1.KOD = h.UGYFELKOD "
            "LEFT JOIN UGYFEL2 u2 ON u2.KOD = h.UGYFELKOD WHERE %10")
            .arg(table, number,
                 incoming ? QStringLiteral("h.SZAMLASZAM") : QStringLiteral("CAST(NULL AS varchar)"),
                 incoming ? QStringLiteral("0") : QStringLiteral("coalesce(h.STORNO, 0)"),
                 incoming ? QStringLiteral("0") : QStringLiteral("coalesce(h.HELYESBITO, 0)"),
                 incoming ? QStringLiteral("BSZCSOP") : QStringLiteral("KSZCSOP"),
                 incoming ? QStringLiteral("h.MEGJEGYZES") : QStringLiteral("CAST(NULL AS text)"),
                 QString::number(beredetOf(kind)),
                 incoming ? QStringLiteral("BEJOVO") : QStringLiteral("KIMENO"),
                 where.join(QStringLiteral(" AND ")));
    exec(sql, params);
    // Counts the invoices before CollectInvoices takes out those with mixed signs or zero gross,
    // so the table may hold fewer rows afterwards.
    return m_conn.scalar(QStringLiteral("SELECT count(*) FROM pg_temp.") + table).toInt();
}

// The tables, the export lists and the rid counter are reset together: a rid must identify one
// header among those in the tables, and m_exported must list the same invoices as m_fejlec.
void TdmCegadat::ResetMemoryTables() {
    m_fejlec->close();
    m_fejlec->open();
    m_tetel->close();
    m_tetel->open();
    for (auto& list : m_exported)
        list.clear();
    m_nextRid = 1;
}

// One header is posted for each exported invoice, so this counts the invoices of the kinds
// collected since the last reset.
int TdmCegadat::HeaderCount() const {
    return m_fejlec->recordCount();
}

// Walks the VAT groups in kim2 and removes each invoice whose amounts do not share one sign. It
// works on the rows of one kind, which CollectInvoices has just put there.
void TdmCegadat::leaveOutMixedSignInvoices(InvoiceKind kind) {
    // Ordering by invoice keeps its groups together, which the comparison with `current` relies
    // on. Ordering by rate puts groups of rate 0 ahead of the positive rates, so their zero VAT
    // does not get compared with a sign already set.
    QSqlQuery q = m_conn.exec(QStringLiteral(
        "SELECT BIZONYLATSZAM, NETTO, AFA FROM pg_temp.kim2 ORDER BY BIZONYLATSZAM, AFAKULCS"));
    QStringList leftOut;
    QString current;
    int first = 0;
    bool firstGroup = true, out = false;
    while (q.next()) {
        const QString doc = q.value(0).toString();
        if (doc != current) {
            current = doc;
            firstGroup = true;
            out = false;
        }
        // The rest of an invoice already left out is skipped, so its number enters the list once.
        if (out)
            continue;
        const int net = signOf(q.value(1).toDouble());
        const int vat = signOf(q.value(2).toDouble());
        // Net 100 with VAT -27 is mixed. An amount of zero on either side never makes a group
        // mixed by itself.
        bool mixed = net != 0 && vat != 0 && net != vat;
        if (firstGroup) {
            first = vat;
            firstGroup = false;
        } else if (first != 0) {
            // Once a VAT sign other than zero is known, each later group must have the same one.
            // VAT sums of 0, 270 and -50 leave the sign open, set it to 1 and then fail with -1.
            mixed = mixed || vat != first;
        } else {
            first = vat;
        }
        if (mixed) {
            out = true;
            leftOut << doc;
        }
    }
    if (leftOut.isEmpty())
        return;
    const QString list = QLatin1Char('{') + leftOut.join(QLatin1Char(',')) + QLatin1Char('}');
    // Both tables must lose the invoice: kim2 feeds the VAT groups and the kind's table feeds the
    // headers. The rows in kim1 may stay, since it is not read again after kim2 is made.
    exec(QStringLiteral("DELETE FROM pg_temp.kim2 WHERE BIZONYLATSZAM = ANY (CAST(? AS text[]))"), {list});
    const QString number =
        kind == InvoiceKind::Bej ? QStringLiteral("CAST(NUMBER AS text)") : QStringLiteral("NUMBER");
    exec(QStringLiteral("DELETE FROM pg_temp.%1 WHERE %2 = ANY (CAST(? AS text[]))")
             .arg(ShortNameOf(kind), number),
         {list});
}

// Turns the kind's selected invoices into package rows. It needs the temporary table of
// SelectInvoices for the same kind, and it appends, so kinds can be collected one after another.
// The first invoice that cannot be exported ends it with an ELedgerPostError; the rows of earlier
// invoices then remain in the memory tables. `step` may be empty.
void TdmCegadat::CollectInvoices(InvoiceKind kind, const std::function<void()>& step) {
    const QString table = ShortNameOf(kind);
    const bool incoming = kind == InvoiceKind::Bej;
    // KONYV holds document numbers as text, so the numeric registration number of incoming
    // invoices is cast before the comparison.
    const QString docOf = incoming ? QStringLiteral("CAST(s.NUMBER AS text)") : QStringLiteral("s.NUMBER");
    // Every kind uses the same two item tables, so those of the kind collected before must go
    // first.
    exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.kim1"));
    exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.kim2"));
    // The items of the selected invoices; advance deductions and hidden items are not exported.
    exec(QStringLiteral(
             "CREATE TEMP TABLE kim1 AS SELECT k.BIZONYLATSZAM, k.AFAKOD, k.AFAKULCS, coalesce(CASE a1.HELY "
             "WHEN 'A' THEN a2.SZOLGALTATAS WHEN 'B' THEN a2p.SZOLGALTATAS END, 0) AS SZOLGALTATAS, k.NETTO, "
             "k.AFAERTEK, k.VALUTAERTEK, k.ARFOLYAM FROM KONYV k JOIN KONYV2 k2 ON k2.SORSZAM = k.SORSZAM "
             "LEFT JOIN ARU1 a1 ON a1.KOD = k.ARUKOD LEFT JOIN ARU2 a2 ON a2.KOD = k.ARUKOD "
             "LEFT JOIN ARU2P a2p ON a2p.KOD = k.ARUKOD WHERE coalesce(k2.ELOLEGSZAM, 0) = 0 AND "
             "coalesce(k2.REJTETT, 0) = 0 AND k.MOZGASKOD IN %1 AND k.BIZONYLATSZAM IN (SELECT %2 FROM "
             "pg_temp.%3 s)")
             .arg(movementCodes(kind), docOf, table));
    // One group per invoice, VAT code, rate and service flag. An item without an exchange rate adds
    // nothing to the VAT in currency (there is nothing to divide by).
    exec(QStringLiteral(
        "CREATE TEMP TABLE kim2 AS SELECT BIZONYLATSZAM, coalesce(AFAKOD, '') AS AFAKOD, coalesce(AFAKULCS, "
        "0) "
        "AS AFAKULCS, coalesce(SZOLGALTATAS, 0) AS SZOLGALTATAS, sum(coalesce(NETTO, 0)) AS NETTO, "
        "sum(coalesce(AFAERTEK, 0)) AS AFA, sum(coalesce(VALUTAERTEK, 0)) AS VNETTO, sum(CASE WHEN "
        "coalesce(ARFOLYAM, 0) <> 0 THEN coalesce(AFAERTEK, 0) / ARFOLYAM ELSE 0 END) AS VAFA FROM "
        "pg_temp.kim1 GROUP BY 1, 2, 3, 4"));
    // Has to run between the making of kim2 and the reading of the groups and headers below, or
    // the invoices it removes would still be exported.
    leaveOutMixedSignInvoices(kind);

    // Keyed by document number. The query's fixed order decides the order of an invoice's line
    // rows in the package.
    QMap<QString, QList<VatGroup>> groups;
    {
        QSqlQuery g = m_conn.exec(QStringLiteral("SELECT BIZONYLATSZAM, AFAKOD, AFAKULCS, SZOLGALTATAS, "
                                                 "NETTO, AFA, VNETTO, VAFA FROM pg_temp.kim2 "
                                                 "ORDER BY BIZONYLATSZAM, AFAKOD, AFAKULCS, SZOLGALTATAS"));
        while (g.next())
            groups[g.value(0).toString()].append(
                {g.value(1).toString(), g.value(2).toDouble(), g.value(3).toInt() != 0, g.value(4).toDouble(),
                 g.value(5).toDouble(), g.value(6).toDouble(), g.value(7).toDouble()});
    }
    // The header's exchange rate (of the first item), the advance and correction marks.
    struct Marks {
        // The rate of the item with the lowest SORSZAM; 0 when that item has none.
        double rate = 0;
        // True when at least one item refers to an advance. Such items are missing from the sums.
        bool advance = false;
        // True when at least one item has no SABLONSZAM. A correction is marked as one in the
        // package only if this holds.
        bool notFromTemplate = false;
    };
    QHash<QString, Marks> marks;
    {
        // Reads KONYV again and not kim1, because kim1 has already lost the advance items and, for
        // Kim, the 'E' items that these marks depend on.
        QSqlQuery m = m_conn.exec(
            QStringLiteral(
                "SELECT k.BIZONYLATSZAM, (array_agg(coalesce(k.ARFOLYAM, 0) ORDER BY k.SORSZAM))[1], "
                "bool_or(coalesce(k2.ELOLEGSZAM, 0) > 0), bool_or(coalesce(k2.SABLONSZAM, 0) = 0) "
                "FROM KONYV k JOIN KONYV2 k2 ON k2.SORSZAM = k.SORSZAM WHERE k.MOZGASKOD IN %1 AND "
                "k.BIZONYLATSZAM IN (SELECT %2 FROM pg_temp.%3 s) GROUP BY k.BIZONYLATSZAM")
                .arg(headerMovementCodes(kind), docOf, table));
        while (m.next())
            marks.insert(m.value(0).toString(),
                         {m.value(1).toDouble(), m.value(2).toBool(), m.value(3).toBool()});
    }

    // The rids follow this order: incoming invoices by registration number, outgoing ones by date
    // and then number.
    QSqlQuery s =
        m_conn.exec(QStringLiteral("SELECT * FROM pg_temp.%1 ORDER BY %2")
                        .arg(table, incoming ? QStringLiteral("NUMBER") : QStringLiteral("KELT, NUMBER")));
    QStringList zeroGross;
    int done = 0;
    cv::MemDataSet& h = *m_fejlec;
    cv::MemDataSet& t = *m_tetel;
    while (s.next()) {
        const QSqlRecord r = s.record();
        auto col = [&](const char* name) { return r.value(QString::fromLatin1(name)); };
        const QString doc = col("number").toString();
        // For messages only. An incoming invoice shows both numbers, as in "A-7 (123)".
        const QString shownNumber =
            incoming ? col("suppliernumber").toString() + QStringLiteral(" (") + doc + QLatin1Char(')') : doc;
        // An invoice whose items were all filtered out has no group. Its sums then stay 0 and it
        // is left out like any other of zero gross.
        const QList<VatGroup> invoiceGroups = groups.value(doc);
        // The header's totals are the sums of the groups. Groups of 1000 + 270 and 500 + 25 give
        // net 1500 and gross 1795; the currency amounts are summed the same way.
        double net = 0, gross = 0, cnet = 0, cgross = 0;
        for (const VatGroup& g : invoiceGroups) {
            net += g.net;
            gross += g.net + g.vat;
            cnet += g.currencyNet;
            cgross += g.currencyNet + g.currencyVat;
        }
        // An invoice of zero gross is left out, silently; the wizard counts it.
        if (gross == 0) {
            // Only noted here; the rows are deleted after the loop, when the query has been read
            // to its end.
            zeroGross << doc;
            continue;
        }
        try {
            const int customer = col("ugyfelkod").toInt();
            const Marks mk = marks.value(doc);
            const QString currency = col("valutanem").toString().trimmed();
            // The whole header is prepared before any record is opened, so that its texts can be
            // checked first. The document number is cut to the 12 characters of its field, while
            // m_exported keeps it in full. The due date becomes text such as "2024.03.05.". A
            // missing group name is sent as an empty text and not as null.
            QList<QPair<const char*, QVariant>> values = {
                {"bizonylatszam", (incoming ? col("suppliernumber").toString() : doc).left(12)},
                {"ugyfelkod", customer},
                {"teljesites", dateOrNull(col("teljesites"))},
                {"kelt", dateOrNull(col("kelt"))},
                {"esedekesseg",
                 col("esedekesseg").isNull()
                     ? QVariant()
                     : QVariant(col("esedekesseg").toDate().toString(QStringLiteral("yyyy.MM.dd.")))},
                {"kifizetes", dateOrNull(col("kifizetes"))},
                {"fizmodszoveg", col("fizmodszoveg")},
                {"netto", net},
                {"brutto", gross},
                {"afanelkul", col("afanelkul").toInt() != 0},
                {"storno", col("storno").toInt() != 0},
                {"valutas", currency != QLatin1String("HUF") && currency != QLatin1String("Ft")},
                {"csoportkod", col("csopkod")},
                {"beredet", beredetOf(kind)},
                {"megjegyzes", incoming ? col("megjegyzes") : QVariant()},
                {"fizmodkod", col("fizetesimod")},
                {"szamlacsoportnev",
                 col("csoportnev").isNull() ? QVariant(QString(QLatin1String(""))) : col("csoportnev")},
                {"rid", m_nextRid},
                {"eloleggel", !incoming && mk.advance},
                {"valutanem", col("valutanem")},
                {"arfolyam", mk.rate},
                {"valutanetto", cnet},
                {"valutabrutto", cgross},
                {"helyesbito", !incoming && col("helyesbito").toInt() == 1 && mk.notFromTemplate},
            };
            // UGYFELKOD 0 also covers a null one. Such an invoice has no customer record: its name
            // is the first line of EGYEDICIM, and the address and contact fields are not set.
            if (customer != 0) {
                values += {{"ugyfelnev", col("nev")},
                           {"ugyfelcim", col("cim")},
                           {"ugyfelkulfoldi", col("kulfoldi")},
                           {"adoszam", col("adoszam")},
                           {"ugyintezo", col("ugyintezo")},
                           {"telefon", col("telefon")},
                           {"email", col("email")},
                           {"bankszamla", col("bankszamla")}};
            } else {
                values += {{"ugyfelnev", firstLine(col("egyedicim").toString())}};
            }
            // Every text must travel in code page 1250; a text that cannot stops the posting here,
            // naming the invoice and the field, before anything is written.
            for (const auto& [name, value] : values)
                if (value.typeId() == QMetaType::QString && !cv::EncodeCp1250Exact(value.toString())) {
                    // The text as a whole has failed, so it is now tested character by character,
                    // to show the user which ones to replace.
                    QString outside;
                    for (const QChar ch : value.toString())
                        if (!cv::EncodeCp1250Exact(QString(ch)))
                            outside += ch;
                    throw ELedgerPostError(Message(QStringLiteral("MSG_LP_KODLAP"),
                                                   {shownNumber, QString::fromLatin1(name), outside}));
                }
            // The VAT codes go to the line rows and are not in `values`, so they need their own
            // check before the header is appended.
            for (const VatGroup& g : invoiceGroups)
                if (!cv::EncodeCp1250Exact(g.afakod))
                    throw ELedgerPostError(Message(QStringLiteral("MSG_LP_KODLAP"),
                                                   {shownNumber, QStringLiteral("afakod"), g.afakod}));

            h.append();
            for (const auto& [name, value] : values)
                h.fieldByName(QString::fromLatin1(name)).setValue(value);
            h.post();
            // Two rows for each group, net first. A group of 1000 with VAT 270 gives osszeg 1000
            // with afatetel false and then 270 with afatetel true. The VAT row is written even
            // when it is 0.
            for (const VatGroup& g : invoiceGroups) {
                for (const bool vatLine : {false, true}) {
                    t.append();
                    t.fieldByName(QStringLiteral("rid")).setValue(m_nextRid);
                    t.fieldByName(QStringLiteral("afakulcs")).setValue(g.afakulcs);
                    t.fieldByName(QStringLiteral("afakod")).setValue(g.afakod);
                    t.fieldByName(QStringLiteral("osszeg")).setValue(vatLine ? g.vat : g.net);
                    t.fieldByName(QStringLiteral("afatetel")).setValue(vatLine);
                    t.fieldByName(QStringLiteral("szolgaltatas")).setValue(g.szolgaltatas);
                    t.fieldByName(QStringLiteral("valutaosszeg"))
                        .setValue(vatLine ? g.currencyVat : g.currencyNet);
                    t.post();
                }
            }
        } catch (const ELedgerPostError&) {
            // This handler passes the code page message on as it is, without the wrapping of the
            // next one. A header still being edited is cancelled first, so that the table is not
            // left in the middle of an append.
            if (h.isEditing())
                h.cancel();
            throw;
        } catch (const cv::ECorvantis& e) {
            if (h.isEditing())
                h.cancel();
            // A data set error does not say which invoice caused it, so the number is added around
            // the original message.
            throw ELedgerPostError(Message(QStringLiteral("MSG_LP_SZAMLA_HIBA"), {shownNumber, e.message()}));
        }
        // Noted only after the header and its lines are posted, so m_exported never lists an
        // invoice that is not in the package.
        ExportedInvoice ex;
        ex.number = doc;
        ex.supplierNumber = incoming ? col("suppliernumber") : QVariant();
        ex.kelt = dateOrNull(col("kelt"));
        ex.teljesites = dateOrNull(col("teljesites"));
        ex.esedekesseg = dateOrNull(col("esedekesseg"));
        ex.kifizetes = dateOrNull(col("kifizetes"));
        // Chosen by the same rule as the header's ugyfelnev, but cut to 45 characters for the
        // posting record, where the package's field has 40.
        ex.customerName =
            (col("ugyfelkod").toInt() != 0 ? col("nev").toString() : firstLine(col("egyedicim").toString()))
                .left(45);
        ex.customerAddress = col("cim").toString().left(90);
        ex.net = net;
        ex.gross = gross;
        // Null for incoming invoices, whose STORNO was selected as a constant 0 and says nothing
        // about them.
        ex.storno = incoming ? QVariant() : QVariant(col("storno").toInt());
        m_exported[int(kind)].append(ex);
        // Raised only after the invoice is complete, since the header and its line rows share the
        // value. An invoice that is left out uses up no rid.
        ++m_nextRid;
        // Called after each tenth exported invoice, so 25 of them make two calls. Invoices of zero
        // gross do not count, and `done` is raised even without a `step`.
        if (++done % 10 == 0 && step)
            step();
    }
    // Afterwards the kind's temporary table holds just the invoices that were exported.
    if (!zeroGross.isEmpty()) {
        const QString number = incoming ? QStringLiteral("CAST(NUMBER AS text)") : QStringLiteral("NUMBER");
        exec(QStringLiteral("DELETE FROM pg_temp.%1 WHERE %2 = ANY (CAST(? AS text[]))").arg(table, number),
             {QLatin1Char('{') + zeroGross.join(QLatin1Char(',')) + QLatin1Char('}')});
    }
}

// Writes the posting's header row and returns the ID the server gave it, which RecordPostedItems
// needs. The values are bound by position, so the order in which they are added to `p` must match
// the column list of the INSERT.
int TdmCegadat::RecordPosting(const PostingRecord& r) {
    QVariantList p;
    auto date = [](const std::optional<QDate>& d) {
        return d ? QVariant(d->toString(Qt::ISODate)) : QVariant();
    };
    const PostingFilter& f = r.filter;
    const bool bej = r.kinds.contains(InvoiceKind::Bej);
    const bool kim = r.kinds.contains(InvoiceKind::Kim);
    // The counts by kind go to GEPI, KEZI and BEJOVO in this order.
    p << r.user.left(50) << r.selected[0] << r.selected[1] << r.selected[2];
    // A limit that did not apply is stored as null: the registration numbers without incoming
    // invoices, and the printed-only mark without machine-made ones. FELADOTTAK is the reverse of
    // onlyNotPosted, so 1 means that posted invoices were allowed again.
    if (f.on) {
        p << date(f.keltFrom) << date(f.keltTo) << date(f.teljFrom) << date(f.teljTo)
          << (bej && f.iktatoFrom ? QVariant(*f.iktatoFrom) : QVariant())
          << (bej && f.iktatoTo ? QVariant(*f.iktatoTo) : QVariant())
          << (kim ? QVariant(f.skipUnprinted ? 1 : 0) : QVariant()) << (f.onlyNotPosted ? 0 : 1);
    } else {
        // Records the fixed rules SelectInvoices follows without a filter: no limits, printed
        // invoices only (1) and none already posted (0).
        p << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << 1 << 0;
    }
    p << r.remark.left(50);
    return m_conn
        .scalar(
            QStringLiteral(
                "INSERT INTO FELADVA1 (FELHASZNALO, GEPI, KEZI, BEJOVO, NYITOKELT, ZAROKELT, NYITOTELJ, "
                "ZAROTELJ, NYITOSORSZAM, ZAROSORSZAM, NYOMTATOTTAK, FELADOTTAK, MEGJEGYZES) VALUES (?, ?, "
                "?, ?, CAST(? AS timestamp), CAST(? AS timestamp), CAST(? AS timestamp), CAST(? AS "
                "timestamp), ?, ?, ?, ?, ?) RETURNING ID"),
            p)
        .toInt();
}

// Writes one FELADVA2 row for each exported invoice of the kind. `postingId` must be the ID of an
// existing FELADVA1 row, because the table refers to it. The lists are those of the last
// CollectInvoices, so this must come before a reset.
void TdmCegadat::RecordPostedItems(int postingId, InvoiceKind kind) {
    QList<ExportedInvoice> rows = m_exported[int(kind)];
    // Registration numbers are kept as text but sorted as numbers, so 9 comes before 10. Outgoing
    // numbers are compared as text.
    if (kind == InvoiceKind::Bej)
        std::sort(rows.begin(), rows.end(),
                  [](const auto& a, const auto& b) { return a.number.toInt() < b.number.toInt(); });
    else
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    QList<QVariantList> values;
    auto date = [](const QVariant& d) {
        return d.isNull() ? QVariant() : QVariant(d.toDate().toString(Qt::ISODate));
    };
    for (const ExportedInvoice& e : rows)
        values.append({postingId, AltipusOf(kind), e.number, e.supplierNumber, date(e.kelt),
                       date(e.teljesites), date(e.esedekesseg), date(e.kifizetes), e.customerName,
                       e.customerAddress, e.net, e.gross, e.storno, 0});
    // A kind that exported nothing writes nothing.
    if (values.isEmpty())
        return;
    cv::DbBatch batch(m_conn);
    // The columns must be in the order of the values appended above; the closing 0 there is
    // RONTOTT.
    batch.addRows(QStringLiteral("FELADVA2"),
                  {QStringLiteral("ID"), QStringLiteral("ALTIPUS"), QStringLiteral("FELADBIZONYLATSZAM"),
                   QStringLiteral("BIZONYLATSZAM"), QStringLiteral("KELT"), QStringLiteral("TELJESITES"),
                   QStringLiteral("ESEDEKESSEG"), QStringLiteral("KIFIZETES"), QStringLiteral("UGYFELNEV"),
                   QStringLiteral("UGYFELCIM"), QStringLiteral("NETTO"), QStringLiteral("BRUTTO"),
                   QStringLiteral("STORNO"), QStringLiteral("RONTOTT")},
                  values);
    batch.run();
}

// Finds the posting that an invoice last went out with. When there is none, the PostedItem comes
// back as it was created, without an error.
PostedItem TdmCegadat::TetelFeladva(const QString& altipus, const QString& number) {
    PostedItem item;
    // A company the posting tables were never made in has posted nothing.
    if (!tableExists(QStringLiteral("FELADVA1")) || !tableExists(QStringLiteral("FELADVA2")))
        return item;
    // Any other text counts as outgoing, and the query then looks at machine-made and manual
    // invoices together, whichever of the two was asked for.
    const bool incoming = altipus == QLatin1String("BEJOVO SZAMLA");
    // Until the administrator's upgrade rebuilds the earlier layout, its rows are read as they stand:
    // outgoing invoices by BIZONYLATSZAM, incoming ones by their registration number SORSZAM.
    const QString numberColumn =
        columnExists(QStringLiteral("FELADVA2"), QStringLiteral("FELADBIZONYLATSZAM"))
            ? QStringLiteral("fd.FELADBIZONYLATSZAM")
            : (incoming ? QStringLiteral("CAST(fd.SORSZAM AS varchar(15))")
                        : QStringLiteral("fd.BIZONYLATSZAM"));
    const QString kinds = incoming ? QStringLiteral("fd.ALTIPUS = 'BEJOVO SZAMLA'")
                                   : QStringLiteral("fd.ALTIPUS IN ('KIMENO SZAMLA', 'KEZI SZAMLA')");
    // An invoice can be posted more than once; the highest ID, the latest posting, wins. The time
    // is fetched as text in a fixed pattern, which the fromString below has to mirror down to the
    // milliseconds.
    QSqlQuery q =
        m_conn.exec(QStringLiteral("SELECT f1.ID, to_char(f1.DATUM, 'YYYY-MM-DD HH24:MI:SS.MS') FROM "
                                   "FELADVA2 fd JOIN FELADVA1 f1 ON f1.ID = fd.ID WHERE %1 AND "
                                   "%2 = ? ORDER BY fd.ID DESC LIMIT 1")
                        .arg(kinds, numberColumn),
                    {number.trimmed()});
    if (q.next()) {
        item.postingId = q.value(0).toInt();
        item.postingDate =
            QDateTime::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    return item;
}

// Returns the settings as pairs of name and value. The "C" collation sorts by byte value, so the
// order does not depend on the database's locale.
QList<QPair<QString, QVariant>> TdmCegadat::SettingsRows() {
    QList<QPair<QString, QVariant>> rows;
    // The kept passwords stay in the company.
    QSqlQuery q = m_conn.exec(
        QStringLiteral("SELECT CIM, ERTEK FROM BEALLIT WHERE lower(CIM) NOT IN (lower('SMTP_PWD'), "
                       "lower('HaziKapcsolat(HaziPassword)')) ORDER BY CIM COLLATE \"C\""));
    // A null value stays distinct from an empty text.
    while (q.next())
        rows.append(
            {q.value(0).toString(), q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toString())});
    return rows;
}

namespace {

// The conditions of the viewer's filter on the posted invoices `fd`.
QString postedInvoiceConditions(const PostedItemsFilter& filter, QVariantMap& params) {
    // Both list statements use this. It assumes that the query calls FELADVA2 `fd`, and it adds
    // its named values to the caller's map, so the names used here must not clash with the
    // caller's own.
    QStringList where;
    if (!filter.kinds.isEmpty()) {
        QStringList kinds;
        for (InvoiceKind kind : filter.kinds) {
            // The name carries the kind's number, so several kinds get separate placeholders, for
            // example :altipus0 and :altipus2.
            const QString name = QStringLiteral("altipus%1").arg(int(kind));
            kinds << QLatin1Char(':') + name;
            params.insert(name, AltipusOf(kind));
        }
        where << QStringLiteral("fd.ALTIPUS IN (%1)").arg(kinds.join(QStringLiteral(", ")));
    }
    // An entry of blanks only sets no condition.
    const QString number = filter.number.trimmed();
    if (!number.isEmpty()) {
        // The typed text is a part of the number, never a pattern.
        where << QStringLiteral("(strpos(upper(fd.FELADBIZONYLATSZAM), upper(:szam)) > 0 OR "
                                "strpos(upper(coalesce(fd.BIZONYLATSZAM, '')), upper(:szam)) > 0)");
        // One value serves both places where :szam stands in the condition.
        params.insert(QStringLiteral("szam"), number);
    }
    // TRUE lets the callers put the result after an AND without checking for an empty filter.
    return where.isEmpty() ? QStringLiteral("TRUE") : where.join(QStringLiteral(" AND "));
}

} // namespace

// Lists postings, newest first. One appears when at least one of its invoices meets the filter,
// but TETELEK counts all its invoices and not just the matching ones. Even with an empty filter a
// posting without invoices is not listed.
ListStatement PostingsStatement(const PostedItemsFilter& filter) {
    ListStatement s;
    QStringList where;
    if (filter.from) {
        where << QStringLiteral("f1.DATUM >= :tol");
        s.params.insert(QStringLiteral("tol"), QDateTime(*filter.from, QTime(0, 0)));
    }
    // The upper limit is the start of the next day and is excluded, so the whole last day counts:
    // for 31 March the condition is before 1 April 00:00, and a posting at 23:59 is still found.
    if (filter.to) {
        where << QStringLiteral("f1.DATUM < :ig");
        s.params.insert(QStringLiteral("ig"), QDateTime(filter.to->addDays(1), QTime(0, 0)));
    }
    // Passes the statement's own map, so that the values of these conditions travel with the SQL
    // that names them.
    const QString items = postedInvoiceConditions(filter, s.params);
    where << QStringLiteral("EXISTS (SELECT 1 FROM FELADVA2 fd WHERE fd.ID = f1.ID AND %1)").arg(items);
    s.sql =
        QStringLiteral("SELECT f1.ID, f1.DATUM, f1.FELHASZNALO, f1.GEPI, f1.KEZI, f1.BEJOVO,\n"
                       "(SELECT count(*) FROM FELADVA2 fd WHERE fd.ID = f1.ID) AS TETELEK, f1.MEGJEGYZES\n"
                       "FROM FELADVA1 f1\nWHERE %1\nORDER BY f1.ID DESC")
            .arg(where.join(QStringLiteral(" AND ")));
    return s;
}

// Lists the invoices of one posting under the same filter conditions as PostingsStatement, so
// opening a posting listed there with the same filter shows the invoices that made it appear.
ListStatement PostedInvoicesStatement(int postingId, const PostedItemsFilter& filter) {
    ListStatement s;
    s.params.insert(QStringLiteral("id"), postingId);
    const QString items = postedInvoiceConditions(filter, s.params);
    // Machine-made, manual, then incoming invoices ("KIMENO" > "KEZI" > "BEJOVO"), each by number.
    s.sql = QStringLiteral(
                "SELECT fd.ID, fd.ALTIPUS, fd.FELADBIZONYLATSZAM, fd.BIZONYLATSZAM, fd.KELT, fd.TELJESITES,\n"
                "fd.ESEDEKESSEG, fd.UGYFELNEV, fd.NETTO, fd.BRUTTO\n"
                "FROM FELADVA2 fd\nWHERE fd.ID = :id AND %1\nORDER BY fd.ALTIPUS DESC, fd.FELADBIZONYLATSZAM")
                .arg(items);
    return s;
}

// A kind that is not known is shown as it is stored, so that the row does not end up without a
// text.
QString KindTextOf(const QString& altipus) {
    if (altipus == QLatin1String("KIMENO SZAMLA"))
        return Text(QStringLiteral("MSG_LP_FT_GEPI"));
    if (altipus == QLatin1String("KEZI SZAMLA"))
        return Text(QStringLiteral("MSG_LP_FT_KEZI"));
    if (altipus == QLatin1String("BEJOVO SZAMLA"))
        return Text(QStringLiteral("MSG_LP_FT_BEJOVO"));
    return altipus;
}

} // namespace ledgerpost
