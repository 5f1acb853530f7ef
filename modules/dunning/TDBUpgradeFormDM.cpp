// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TDBUpgradeFormDM.h"

#include "common/Language.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTables.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/ModuleTransaction.h"
#include "modules/dunning/TKonfig.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QSqlQuery>
#include <QVariant>

namespace dunning {

// Brings the module's tables in the current schema up to the versions that TargetVersion gives.
// NeedsUpgrade only compares stored versions with those targets, while RunUpgrade creates absent
// tables, runs their upgrade steps, records the versions and seeds default reminder templates, all
// in one transaction. The steps mostly look at the schema itself and not at the old version
// number, so they can meet a fresh, an old or a partly upgraded table. SetSettingsTable must come
// first when the version rows are not in the default settings table.
TDBUpgradeFormDM::TDBUpgradeFormDM(cv::DbConnection& connection)
    : m_connection(connection) {}

const QStringList& TDBUpgradeFormDM::Tables() {
    return DunningTables();
}

// The comparison is case-sensitive and expects the upper-case names. A table without a case of its
// own has version 1, which means that creating it is enough.
int TDBUpgradeFormDM::TargetVersion(const QString& table) {
    if (table == QLatin1String("DUNNING_FEJLEC") || table == QLatin1String("DUNNING_SABLON") ||
        table == QLatin1String("EGYENLEG_SABLON"))
        return 2;
    if (table == QLatin1String("DUNNING_TETEL"))
        return 3;
    return 1;
}

// The name is put into the SQL text itself, since a bound parameter can't stand for a table name.
// That is why it must be a plain identifier before it is kept.
void TDBUpgradeFormDM::SetSettingsTable(const QString& name) {
    if (!cv::DbConnection::IsValidSchemaName(name))
        throw cv::ECorvantis(Message(QStringLiteral("MSG_DUNNING_ERVENYTELEN_NEV"), {name}));
    m_settingsTable = name.toLower();
}

// Only the current schema counts, so a table of the same name in another company's schema isn't
// mistaken for this one. Relation kinds r and p are ordinary and partitioned tables; a view of
// that name doesn't count.
bool TDBUpgradeFormDM::TableExists(const QString& name) {
    return m_connection
               .scalar(QStringLiteral(
                           "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                           "WHERE n.nspname = current_schema() AND c.relname = lower(?) "
                           "AND c.relkind IN ('r', 'p')"),
                       {name})
               .toInt() > 0;
}

// PostgreSQL stores unquoted names in lower case, so both arguments are lowered and callers may
// pass upper-case names.
bool TDBUpgradeFormDM::ColumnExists(const QString& table, const QString& column) {
    return m_connection
               .scalar(
                   QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = "
                                  "current_schema() AND table_name = lower(?) AND column_name = lower(?)"),
                   {table, column})
               .toInt() > 0;
}

// The value is stored as text. With outer spaces it still reads as a number, so " 2 " gives 2, but
// "2a" or an empty value raises an error and isn't taken for a missing row, which would start an
// upgrade from an unknown state.
int TDBUpgradeFormDM::storedVersion(const QString& table) {
    QSqlQuery q = m_connection.exec(
        QStringLiteral("SELECT ertek FROM %1 WHERE lower(cim) = lower(?)").arg(m_settingsTable),
        {QStringLiteral("TBLVER_") + table});
    if (!q.next())
        return 0;
    bool ok = false;
    const QString text = q.value(0).toString().trimmed();
    const int version = text.toInt(&ok);
    if (!ok)
        throw cv::ECorvantis(Message(QStringLiteral("MSG_DUNNING_ROSSZ_VERZIO"), {table, text}));
    return version;
}

// The key is the prefix and the table name, for example TBLVER_DUNNING_TETEL. The caller says
// whether the row exists, from the version it has already read, so no second lookup is made here.
void TDBUpgradeFormDM::writeVersion(const QString& table, int version, bool exists) {
    const QString key = QStringLiteral("TBLVER_") + table;
    if (exists)
        m_connection.exec(
            QStringLiteral("UPDATE %1 SET ertek = ? WHERE lower(cim) = lower(?)").arg(m_settingsTable),
            {QString::number(version), key});
    else
        m_connection.exec(QStringLiteral("INSERT INTO %1 (cim, ertek) VALUES (?, ?)").arg(m_settingsTable),
                          {key, QString::number(version)});
}

bool TDBUpgradeFormDM::NeedsUpgrade() {
    // Under this program identifier the answer is no before any version row is read.
    if (Konfig().ProgramAzonosito.toUpper() == QLatin1String("GRIVO32_BRENVIK"))
        return false;
    for (const QString& table : Tables()) {
        const int stored = storedVersion(table);
        // With DUNNING_TETEL stored as 2 and a target of 3 the answer is yes, and the remaining
        // tables aren't read.
        if (stored == 0 || stored < TargetVersion(table))
            return true;
    }
    return false;
}

void TDBUpgradeFormDM::RunUpgrade() {
    // PostgreSQL rolls back table changes like row changes, so a failure at the last table also
    // takes back the tables created and the versions written before it.
    InModuleTransaction(m_connection, [&] {
        for (const QString& table : Tables()) {
            const int stored = storedVersion(table);
            const bool created = !TableExists(table);
            if (created)
                createTable(table);
            // A template table the company's schema steps made, found without its version row and
            // empty, gets the default templates as a new one does.
            const bool seed =
                table == QLatin1String("DUNNING_SABLON") &&
                (created ||
                 (stored == 0 &&
                  m_connection.scalar(QStringLiteral("SELECT count(*) FROM dunning_sablon")).toInt() == 0));
            // A table just created without a version row goes through the steps too. For
            // DUNNING_KAMATTABLA, target 1, there is no step to run and only the version row is
            // written.
            if (stored < TargetVersion(table)) {
                upgradeTable(table);
                writeVersion(table, TargetVersion(table), stored > 0);
            }
            // Seeding must wait until the upgrade is done, because the insert fills megnevezes2 to
            // megnevezes6 and nyelv, which an older table gets only there.
            if (seed)
                insertDefaultTemplates();
        }
    });
}

void TDBUpgradeFormDM::createTable(const QString& table) {
    m_connection.exec(DunningTableScript(table));
}

// The stored version isn't passed in: each call runs all the steps of the table, so a new step
// must cope with finding its work already done.
void TDBUpgradeFormDM::upgradeTable(const QString& table) {
    if (table == QLatin1String("DUNNING_FEJLEC")) {
        // Version 2: the addresses and e-mails hold what the input holds.
        m_connection.exec(
            QStringLiteral("ALTER TABLE dunning_fejlec ALTER COLUMN cimzett_cim TYPE varchar(250), "
                           "ALTER COLUMN cimzett_email TYPE varchar(100)"));
    } else if (table == QLatin1String("DUNNING_TETEL")) {
        // Version 3: the pair of reminder and invoice is no longer unique; the invoice-number parts.
        const bool unique =
            m_connection
                .scalar(QStringLiteral("SELECT count(*) FROM pg_constraint c JOIN pg_namespace n ON "
                                       "n.oid = c.connamespace WHERE n.nspname = current_schema() "
                                       "AND c.conname = 'ix_dunning_tetel_1'"))
                .toInt() > 0;
        // The constraint goes first because its index holds the name that the plain index then
        // takes. When the constraint isn't found both statements are skipped, as a second CREATE
        // INDEX under an existing name would fail.
        if (unique) {
            m_connection.exec(QStringLiteral("ALTER TABLE dunning_tetel DROP CONSTRAINT ix_dunning_tetel_1"));
            m_connection.exec(QStringLiteral(
                "CREATE INDEX ix_dunning_tetel_1 ON dunning_tetel (fejlec_sorszam, szamlaszam)"));
        }
        // One check is enough for two columns, since a single statement adds both.
        if (!ColumnExists(table, QStringLiteral("SZAMLAEV")))
            m_connection.exec(QStringLiteral("ALTER TABLE dunning_tetel ADD COLUMN szamlaev integer, "
                                             "ADD COLUMN szamlasorszam integer"));
    } else if (table == QLatin1String("DUNNING_SABLON") || table == QLatin1String("EGYENLEG_SABLON")) {
        upgradeTemplateTable(table);
    }
}

void TDBUpgradeFormDM::upgradeTemplateTable(const QString& table) {
    // Version 2: the names in languages 2 to 6 (first filled with the first language's) and the
    // letter's language.
    for (int n = 2; n <= 6; ++n) {
        const QString column = QStringLiteral("MEGNEVEZES%1").arg(n);
        // Skipping an existing column also skips the fill below, so names already entered in that
        // language aren't overwritten by the first one.
        if (ColumnExists(table, column))
            continue;
        m_connection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 varchar(50)").arg(table, column));
        m_connection.exec(QStringLiteral("UPDATE %1 SET %2 = megnevezes").arg(table, column));
    }
    if (!ColumnExists(table, QStringLiteral("NYELV"))) {
        m_connection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN nyelv integer").arg(table));
        m_connection.exec(QStringLiteral("UPDATE %1 SET nyelv = 1").arg(table));
    }
}

namespace {

// The language the default letters are written in: the host's default language (English or German)
// when the language table has their texts in it, else Hungarian. The letter prints its titles and
// words in the same language as its texts.
int defaultLetterLanguage() {
    // The index counts from 0 and the letter languages from 1, so index 1 becomes language 2.
    // Results outside 2 and 3 fall back to 1.
    const int language = cv::GetLanguageIndex(Konfig().ProgramDEFLanguage) + 1;
    if (language < 2 || language > 3)
        return 1;
    const QString key = QStringLiteral("rsfizetesifelszolitas");
    return DefaultText(key) != BuiltinText(key) ? language : 1;
}

} // namespace

void TDBUpgradeFormDM::insertDefaultTemplates() {
    const QString title = DefaultText(QStringLiteral("rsfizetesifelszolitas"));
    const QString head = BuildDefaultLetterHeadText();
    const QString foot = BuildDefaultLetterFootText();
    const int language = defaultLetterLanguage();
    // :nev stands in six name columns, so a default template carries the same name in all
    // languages. RETURNING hands back the generated number, which the second template needs.
    const QString insert = QStringLiteral(
        "INSERT INTO dunning_sablon (megnevezes, cim, felsoszoveg, alsoszoveg, elozosablon, alapertelmezett, "
        "megnevezes2, megnevezes3, megnevezes4, megnevezes5, megnevezes6, nyelv) "
        "VALUES (:nev, :cim, :felso, :also, :elozo, :alap, :nev, :nev, :nev, :nev, :nev, :nyelv) RETURNING "
        "sorszam");
    // The first reminder is the default template and has no predecessor, hence the typed null for
    // elozosablon.
    QSqlQuery first = m_connection.execNamed(
        insert, {{QStringLiteral(":nev"), DefaultText(QStringLiteral("rselsofelszolitas"))},
                 {QStringLiteral(":cim"), title},
                 {QStringLiteral(":felso"), head},
                 {QStringLiteral(":also"), foot},
                 {QStringLiteral(":elozo"), QVariant(QMetaType::fromType<int>())},
                 {QStringLiteral(":alap"), 1},
                 {QStringLiteral(":nyelv"), language}});
    // The query must be moved onto the returned row before its value can be read.
    first.next();
    const int firstNumber = first.value(0).toInt();
    // The second template names the first as its predecessor, so the chain runs from the first
    // reminder to the second. It shares the title and both texts and isn't the default.
    m_connection.execNamed(insert,
                           {{QStringLiteral(":nev"), DefaultText(QStringLiteral("rsmasodikfelszolitas"))},
                            {QStringLiteral(":cim"), title},
                            {QStringLiteral(":felso"), head},
                            {QStringLiteral(":also"), foot},
                            {QStringLiteral(":elozo"), firstNumber},
                            {QStringLiteral(":alap"), 0},
                            {QStringLiteral(":nyelv"), language}});
}

} // namespace dunning
