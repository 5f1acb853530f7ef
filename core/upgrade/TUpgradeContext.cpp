// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/TUpgradeContext.h"

#include "common/Dialogs.h"
#include "common/MessageConstant.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "core/schema/CompanySchema.h"
#include "core/schema/SchemaScripts.h"
#include "core/upgrade/TUpgradeMemok.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/RightsCatalogue.h"
#include "platform/ConnectionLoss.h"
#include "platform/ExceptionLog.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

namespace cv {

namespace {

// Cuts a script at its GO lines and ends each kept line with CR LF. The lines A, GO, GO, B give
// two batches, "A" and "B", because a batch of nothing but blanks is dropped. A line counts as a
// separator when it begins with the capitals GO at its first column, whatever follows, so no
// statement line may begin that way.
QStringList batchesOf(const SqlScript& script) {
    QStringList batches;
    QString batch;
    for (const QString& line : script.lines) {
        if (line.startsWith(QLatin1String("GO"))) {
            if (!batch.trimmed().isEmpty())
                batches << batch;
            batch.clear();
            continue;
        }
        batch += line + QStringLiteral("\r\n");
    }
    // The last batch needs no GO line after it.
    if (!batch.trimmed().isEmpty())
        batches << batch;
    return batches;
}

} // namespace

TUpgradeContext::TUpgradeContext(TCegesDM& dataModule, TUpgradeMemok& memoModule, TUpgradeHost& upgradeHost)
    : dm(dataModule)
    , memo(memoModule)
    , host(upgradeHost)
    , db(dataModule.ADOConnection1)
    , sys(dataModule.RendszerConnection) {
    // The hook captures this, so the context has to stay at the same address while its toolkits
    // are in use. Both toolkits get the same hook and share one flag, so a step that changes the
    // company and the system schema still shows the text once.
    auto once = [this] {
        if (!m_stepTextShown) {
            // Set before the text is shown: showing it lets pending events run, and a change made
            // from there must not show it again.
            m_stepTextShown = true;
            ShowDefaultStep();
        }
    };
    db.beforeChange = once;
    sys.beforeChange = once;
}

// Rearms the step text, which then appears at the first change the step makes; a step that finds
// nothing to change shows none. The stepBegun callback may be left unset.
void TUpgradeContext::beginStep(int number) {
    m_step = number;
    m_stepTextShown = false;
    if (stepBegun)
        stepBegun(number);
}

// Leaves m_stepTextShown as it is, so after a step's own text the default one still follows at the
// first change if it has not been shown yet.
void TUpgradeContext::ShowStep(const QString& text) {
    host.ShowStep(text, dm.BulkUpgrade);
}

void TUpgradeContext::ShowDefaultStep() {
    ShowStep(Msg::MSG_DB_FRISSITES_HOSSZADALMAS.text());
}

void TUpgradeContext::LogException(const std::exception& error) {
    host.ReportException(error, dm);
}

// Nothing in this class raises the flag again, so one swallowed failure marks the whole attempt,
// however well the later steps go.
void TUpgradeContext::ClearSucceeded() {
    dm.UpgradeSucceeded = false;
}

void TUpgradeContext::RunScript(const QString& memoName) {
    RunScript(memo.Script(memoName));
}

void TUpgradeContext::RunScript(const SqlScript& script) {
    const bool skipFailures = script.name == QLatin1String("CRMUpgrade");
    // The batches run through the memo module's command and not through the toolkit, so the hook
    // has to be called by hand. The direct uses of the connections further down do the same.
    db.beforeChange();
    const QStringList batches = batchesOf(script);
    DbConnection& c = dm.ADOConnection1;
    // Inside the step's transaction the batches go as one text, in one round trip (a list of two
    // hundred seed rows took two hundred). Should it fail, it is undone and the batches run one by
    // one as below, so that the batches before the failing one stand and the failing one is logged
    // and raised with the server's reason, as when they ran so from the start.
    if (!skipFailures && batches.size() > 1 && c.inTransaction()) {
        // PostgreSQL refuses every further statement of a transaction after an error until it is
        // rolled back to a savepoint; without this one the batches could not be run again below.
        Savepoint whole(c);
        try {
            // A batch that ended at a GO line may lack its semicolon, so the join supplies one; a
            // doubled semicolon is only an empty statement. Since each batch ends with a line
            // break, the added semicolon starts a new line and cannot vanish into a closing line
            // comment.
            memo.cmdUpgrade.commandText = batches.join(QStringLiteral(";\r\n"));
            memo.cmdUpgrade.execute();
            whole.release();
            memo.cmdUpgrade.commandText.clear();
            return;
        } catch (const std::exception& e) {
            // A lost connection has nothing left to run the batches on.
            if (const auto* failure = dynamic_cast<const EDbError*>(&e);
                failure && IsConnectionLossState(failure->sqlState())) {
                LogException(e);
                memo.cmdUpgrade.commandText.clear();
                throw;
            }
            // The failure is not logged here: the loop below runs the batches again from the first
            // one and logs the one that fails there.
            whole.rollback();
        }
    }
    for (const QString& batch : batches) {
        Savepoint sp(c);
        try {
            memo.cmdUpgrade.commandText = batch;
            memo.cmdUpgrade.execute();
            sp.release();
        } catch (const std::exception& e) {
            LogException(e);
            // Takes back the failing batch alone; the released batches before it stay in the
            // surrounding transaction. For the script whose failures are skipped, this also lets
            // the next batch run.
            sp.rollback();
            if (!skipFailures)
                throw;
        }
    }
    memo.cmdUpgrade.commandText.clear();
}

// Searches the object scripts in the order of their names list and cuts the statement out of the
// first one that creates the object, from CREATE through its closing semicolon. An empty result
// also covers a statement whose end is not found, and RunServerObject then turns to the memo.
QString TUpgradeContext::ServerObjectDefinition(const QString& objectName) {
    RequirePlainIdentifier(objectName);
    // The name goes into the pattern unescaped, which the identifier check above allows. The word
    // boundary keeps a search for Foo from matching FooBar. Group 1 is the optional OR REPLACE, so
    // the kind of object is group 2.
    const QRegularExpression start(
        QStringLiteral("^CREATE\\s+(OR\\s+REPLACE\\s+)?(FUNCTION|VIEW|TRIGGER)\\s+%1\\b").arg(objectName),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    for (const QString& script : SchemaScripts::Names(QStringLiteral("objects"))) {
        const QString text = SchemaScripts::Text(script);
        const QRegularExpressionMatch m = start.match(text);
        if (!m.hasMatch())
            continue;
        qsizetype from = m.capturedStart();
        if (m.captured(2).compare(QLatin1String("FUNCTION"), Qt::CaseInsensitive) == 0) {
            // The body is dollar-quoted; the statement ends after its closing quote.
            const qsizetype open = text.indexOf(QLatin1String("$$"), m.capturedEnd());
            // Semicolons inside the body do not count, hence the search for the closing quote
            // first. This relies on bodies quoted with a plain $$ and no tag.
            const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1String("$$"), open + 2);
            if (close < 0)
                return {};
            // Options written after the body, such as its language, belong to the statement, so it
            // runs to the next semicolon and not just to the quote.
            from = text.indexOf(QLatin1Char(';'), close);
        } else {
            // A view or trigger has no quoted body here; its end is the first semicolon with
            // nothing but white space up to the end of a line.
            from = text.indexOf(
                QRegularExpression(QStringLiteral(";\\s*$"), QRegularExpression::MultilineOption),
                m.capturedEnd());
        }
        // The added 1 keeps the semicolon: a start at 10 and a semicolon at 40 give 31 characters.
        return from < 0 ? QString() : text.mid(m.capturedStart(), from - m.capturedStart() + 1);
    }
    return {};
}

void TUpgradeContext::RunServerObject(const QString& name) {
    // The objects that one memo of the upgrade stands for, in the order they are created.
    static const QHash<QString, QStringList> parts = {
        {QStringLiteral("KONYVBRUTTOTR"),
         {QStringLiteral("KonyvBruttoSzamitas"), QStringLiteral("KONYVBRUTTOTR")}},
        {QStringLiteral("AruTorlesVisszaTorlesProc"),
         {QStringLiteral("AruSorAthelyezese"), QStringLiteral("AruHelyvaltas"), QStringLiteral("AruTorlese"),
          QStringLiteral("AruVisszatorlese")}},
    };
    // A name without an entry in the table stands for itself alone.
    const QStringList objects = parts.value(name, {name});
    QStringList statements;
    for (const QString& object : objects) {
        const QString definition = ServerObjectDefinition(object);
        // The definitions are gathered before any is run. If one of several is missing, the memo
        // runs in place of them all, so schema definitions and memo text are not mixed.
        if (definition.isEmpty()) {
            RunScript(name);
            return;
        }
        statements << definition;
    }
    db.beforeChange();
    for (const QString& statement : statements)
        dm.ADOConnection1.exec(statement);
}

// Collects the inserts into this table from all seed scripts, in script order, and sends them as
// one text. There is no savepoint here, so a failure goes up to the caller.
void TUpgradeContext::RunSeedRows(const QString& table, const QString& fallbackMemo) {
    RequirePlainIdentifier(table);
    const QRegularExpression start(QStringLiteral("^INSERT\\s+INTO\\s+%1\\b").arg(table),
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::MultilineOption);
    // An insert ends at the first semicolon that closes a line, so a seeded text may contain a
    // semicolon within a line but not at the end of one.
    const QRegularExpression end(QStringLiteral(";\\s*$"), QRegularExpression::MultilineOption);
    QStringList statements;
    for (const QString& script : SchemaScripts::Names(QStringLiteral("seed"))) {
        const QString text = SchemaScripts::Text(script);
        for (auto it = start.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype stop = text.indexOf(end, m.capturedEnd());
            if (stop > 0)
                statements << text.mid(m.capturedStart(), stop - m.capturedStart() + 1);
        }
    }
    // With neither seed rows nor a memo of the fallback name, nothing happens. The memo's result
    // is not passed on: its failure is shown and undone, and the step goes on.
    if (statements.isEmpty()) {
        if (TUpgradeMemok::HasScript(fallbackMemo))
            RunMemo(fallbackMemo);
        return;
    }
    db.beforeChange();
    // The seed scripts read the build's market from this transaction-local setting; the setting and
    // the inserts go as one text, in one round trip.
    statements.prepend(hungarian() ? QStringLiteral("SELECT set_config('cv.market', 'hu', true);")
                                   : QStringLiteral("SELECT set_config('cv.market', 'en', true);"));
    dm.ADOConnection1.exec(statements.join(QLatin1Char('\n')));
}

// The text is not split, so GO lines would reach the server as they stand; this suits only scripts
// without them. A failure is raised, with no savepoint to undo it.
void TUpgradeContext::ExecScript(const QString& memoName) {
    const SqlScript script = memo.Script(memoName);
    db.beforeChange();
    memo.cmdUpgrade.commandText = script.lines.join(QStringLiteral("\r\n"));
    memo.cmdUpgrade.execute();
    memo.cmdUpgrade.commandText.clear();
}

bool TUpgradeContext::RunMemo(const QString& memoName) {
    const SqlScript script = memo.Script(memoName);
    db.beforeChange();
    // One savepoint spans all batches, unlike RunScript with one for each: if the third batch
    // fails, the first two are undone as well.
    Savepoint sp(dm.ADOConnection1);
    try {
        for (const QString& batch : batchesOf(script)) {
            dm.EmptyCommand.commandText = batch;
            dm.EmptyCommand.execute();
        }
        sp.release();
        return true;
    } catch (const std::exception& e) {
        sp.rollback();
        ShowError(MessageText(LoggedUserMessageText(e)));
        return false;
    }
}

void TUpgradeContext::AddCatalogueGroups(const QList<int>& groups) {
    sys.beforeChange();
    gatekeeper::InsertCatalogueGroups(dm.RendszerConnection, hungarian(), groups);
}

void TUpgradeContext::AddCatalogueRights(const QStringList& names) {
    sys.beforeChange();
    gatekeeper::InsertCatalogueRights(dm.RendszerConnection, hungarian(), names);
}

// Tries the asked language's column, then lan1, then the built-in text, which is empty for a key
// without a message constant. A table without lan1 gives the built-in text even when the asked
// column is there.
QString TUpgradeContext::LanguageText(const QString& key, const QString& languageCode) {
    const MessageConstant* constant = FindMessageConstant(key);
    const QString fallback = constant ? constant->defaultText() : QString();
    // Only the last character of the code counts: a code ending in 3 reads lan3, while one ending
    // in a letter, 0 or 7 falls back to 1.
    int n = languageCode.right(1).toInt();
    if (n < 1 || n > 6)
        n = 1;
    LanguageTexts& texts = m_languageTexts;
    try {
        if (!texts.loaded) {
            // Clears what an earlier attempt may have left before reading anew.
            texts = {};
            texts.tableExists = sys.TableExists(QStringLiteral("language"));
            if (texts.tableExists) {
                const QStringList names = sys.ColumnNames(QStringLiteral("language"));
                QStringList select{QStringLiteral("str_key")};
                for (int i = 0; i < 6; ++i) {
                    // A missing column is selected as NULL rather than left out, so that lan1 to
                    // lan6 keep positions 1 to 6 in each row, after the key at 0.
                    texts.columns[i] = names.contains(QStringLiteral("lan%1").arg(i + 1));
                    select << (texts.columns[i] ? QStringLiteral("lan%1").arg(i + 1)
                                                : QStringLiteral("NULL"));
                }
                // The first row of a key that a search of the table meets: the first in the table's order.
                // The keys are told apart by their bytes, as the database's collation tells them apart,
                // without the cost of sorting them by its language rules.
                for (const QVariantList& row :
                     sys.Rows(QStringLiteral(
                                  "SELECT DISTINCT ON (str_key COLLATE \"C\") %1 FROM language WHERE "
                                  "o_type = 'M' AND str_key IS NOT NULL ORDER BY str_key COLLATE \"C\", "
                                  "ctid")
                                  .arg(select.join(QStringLiteral(", "))))) {
                    QStringList lans;
                    for (int i = 1; i <= 6; ++i)
                        lans << row.at(i).toString();
                    texts.rows.insert(row.at(0).toString(), lans);
                }
            }
            // Set for a missing table too, so that its absence is looked up only once.
            texts.loaded = true;
        }
    } catch (const EDbError&) {
        // Leaves loaded false, so the next call tries the table again; this call answers with the
        // built-in text.
        texts = {};
        return fallback;
    }
    // A language column the table lacks reads as a failed search.
    if (!texts.tableExists || !texts.columns[n - 1] || !texts.columns[0])
        return fallback;
    const auto row = texts.rows.constFind(key);
    if (row == texts.rows.cend())
        return fallback;
    const QString text = row->at(n - 1);
    if (!text.isEmpty())
        return text;
    const QString hungarian = row->at(0);
    return hungarian.isEmpty() ? fallback : hungarian;
}

QString TUpgradeContext::CompanySetting(const QString& key, const QString& defaultValue) {
    return ReadCompanySetting(key, defaultValue);
}

// Looks for the row and not its value, so a setting stored empty counts as existing. Upper and
// lower case in the key make no difference.
bool TUpgradeContext::CompanySettingExists(const QString& key) {
    return db.HasRows(QStringLiteral("SELECT 1 FROM beallit WHERE lower(cim) = lower(?)"), {key});
}

void TUpgradeContext::WriteCompanySetting(const QString& key, const QString& value) {
    db.beforeChange();
    // The cv:: is needed: the bare name would find this method and call it without end.
    cv::WriteCompanySetting(key, value);
}

void TUpgradeContext::AddLanguageColumns(const QString& table, const QString& probeColumn, bool copy,
                                         const QString& columnType, const QString& baseColumn) {
    // The probe column alone decides. When it is there, nothing is added or copied, whichever of
    // the other columns are missing.
    if (db.HasColumn(table, probeColumn))
        return;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    db.beforeChange();
    DbConnection& c = dm.ADOConnection1;
    // Encloses the adding and the copying, so a failed copy also takes back the columns just
    // added.
    Savepoint all(c);
    try {
        RequirePlainIdentifier(table);
        RequirePlainIdentifier(baseColumn);
        QStringList missing;
        for (int n = 2; n <= 6; ++n) {
            const QString column = baseColumn + QString::number(n);
            if (!db.HasColumn(table, column))
                missing << column;
        }
        // The missing columns in one statement; should it fail, each one on its own, its failure
        // shown.
        QStringList adds;
        // For a base column called name that lacks name2 and name3, the statement becomes ALTER
        // TABLE t ADD name2 type, ADD name3 type.
        for (const QString& column : std::as_const(missing))
            adds << QStringLiteral("ADD %1 %2").arg(column, columnType);
        // An inner savepoint, so that a failed joint statement can be undone and the columns tried
        // singly without giving up the outer one.
        Savepoint together(c);
        try {
            if (!adds.isEmpty())
                c.exec(QStringLiteral("ALTER TABLE %1 %2").arg(table, adds.join(QStringLiteral(", "))));
            together.release();
        } catch (const EDbError&) {
            together.rollback();
            for (const QString& column : std::as_const(missing)) {
                Savepoint one(c);
                try {
                    c.exec(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, columnType));
                    one.release();
                } catch (const std::exception& e) {
                    one.rollback();
                    ShowError(MessageText(LoggedUserMessageText(e)));
                }
            }
        }
        if (copy) {
            QStringList sets;
            // Gives name2 = name up to name6 = name. All five columns are named, so one that could
            // not be added makes the update fail, and the outer savepoint then undoes everything.
            for (int n = 2; n <= 6; ++n)
                sets << QStringLiteral("%1%2 = %1").arg(baseColumn).arg(n);
            c.exec(QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", "))));
        }
        all.release();
    } catch (const std::exception&) {
        all.rollback();
        ClearSucceeded();
    }
}

// A system schema called abc_rendszer gives abc. Callers have to treat an empty result as no
// installation, as the two functions below do.
QString InstallationPrefix(const TCegesDM& dm) {
    const QString system = dm.RendszerConnection.schema();
    const QString suffix = QStringLiteral("_rendszer");
    return system.endsWith(suffix) ? system.left(system.size() - suffix.size()) : QString();
}

// The role name is built from the prefix and then looked up in the server's catalogue, so a
// returned name can be used in a grant without a further check.
QString InstallationUserRole(TCegesDM& dm) {
    const QString prefix = InstallationPrefix(dm);
    if (prefix.isEmpty())
        return {};
    const QString role = gatekeeper::UserRole(prefix);
    return TUpgradeToolkit(dm.ADOConnection1)
                   .HasRows(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role})
               ? role
               : QString();
}

QString InstallationUserRoleWithRoutine(TCegesDM& dm, const QString& routine) {
    const QString prefix = InstallationPrefix(dm);
    if (prefix.isEmpty())
        return {};
    const QString role = gatekeeper::UserRole(prefix);
    // The routine's name is lowered because PostgreSQL stores unquoted names in lower case. It is
    // looked for in the connection's current schema only.
    return dm.ADOConnection1
                   .scalar(QStringLiteral(
                               "SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = ?) AND EXISTS "
                               "(SELECT 1 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                               "WHERE n.nspname = current_schema() AND p.proname = lower(?))"),
                           {role, routine})
                   .toBool()
               ? role
               : QString();
}

QList<RetiredName> CompanyUpgradeRetiredNames() {
    // Step 101: the way of a cancellation became the correcting invoice's own columns (step 24 gave
    // the column).
    return {{QStringLiteral("kimeno.stornomode"), QStringLiteral("smallint NOT NULL DEFAULT 0")}};
}

// Built at the first call and kept for the life of the program, so the returned reference stays
// valid.
const QList<TUpgradeStep>& CompanyUpgradeSteps() {
    static const QList<TUpgradeStep> steps = [] {
        QList<TUpgradeStep> all;
        // The order of joining is the order of the list; nothing sorts it afterwards, so a new
        // block of steps has to be put in at its place by number.
        all << UpgradeSteps001() << UpgradeSteps034() << UpgradeSteps066() << UpgradeSteps101()
            << UpgradeSteps131() << UpgradeSteps161() << UpgradeSteps197();
        return all;
    }();
    return steps;
}

} // namespace cv
