// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/NaploSession.h"

#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/SqlHelpers.h"
#include "modules/journal/JournalDb.h"
#include "modules/journal/JournalTexts.h"
#include "platform/DbAsync.h"
#include "platform/RunInTransaction.h"
#include "platform/TextFormat.h"

#include <QSqlQuery>

namespace journal {

namespace {

// Collects rows of one log after another into a temporary table on a connection of its own, and
// answers the viewer's smaller queries there too. Open has to succeed first, because the query
// methods use the connection without testing it. BuildGather turns the filter record into a
// statement, its parameters and a readable description; RunGather sends whatever was built last.
// Rows add up in the table until ClearRows empties it or the connection closes.
const char* const kNullGuid = "00000000-0000-0000-0000-000000000000";

// SORSZ numbers the rows in the order they arrive, across all gathered logs. As GENERATED ALWAYS
// it refuses a supplied value, so the gathering statement leaves it out of its column list.
// TRUNCATE does not restart it by default, so after ClearRows the numbers go on rising.
const char* const kCreateList = R"SQL(
CREATE TEMP TABLE naplolek (
    ID integer, DATUM timestamp(3), TIPUS smallint, KOD integer, MEGJEGYZES text, BIZONYLATSZAM varchar(50),
    FELHASZNALOID uuid, FELHASZNALOUSERNAME varchar(50), SZAMITOGEP varchar(60), MEGNEVEZES varchar(300),
    USERNAME varchar(50), FULLNAME varchar(60), XFELHASZNALONEV varchar(50), CEG varchar(50), EV varchar(4),
    SORSZ bigint GENERATED ALWAYS AS IDENTITY)
)SQL";

QString dateParam(const QDateTime& value) {
    // A fixed text, so that no time-zone shift comes between the window and the server.
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString shortDate(const QDateTime& value) {
    return cv::DateText(value.date());
}

// A single letter, also the Hungarian double and triple letters.
bool singleLetter(const QString& value) {
    static const QStringList letters{QStringLiteral("CS"), QStringLiteral("DZ"), QStringLiteral("DZS"),
                                     QStringLiteral("GY"), QStringLiteral("LY"), QStringLiteral("NY"),
                                     QStringLiteral("SZ"), QStringLiteral("TY"), QStringLiteral("ZS")};
    // Upper-casing first makes "Sz" and "sz" match alike. "ab" is not a single letter, nor is an
    // empty text.
    return value.size() == 1 || letters.contains(value.toUpper());
}

} // namespace

// "(11002, 21002)" loses its parentheses, is split at the comma and gives 11002 and 21002. An
// empty result means no restriction by event, so a list without a single number filters nothing.
QList<int> TNaploSzuresFormSzuroAdatok::Codes() const {
    QList<int> codes;
    QString inner = EsemenyLista.trimmed();
    if (inner.startsWith(QLatin1Char('(')))
        inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char(')')))
        inner.chop(1);
    for (const QString& part : inner.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int code = part.trimmed().toInt(&ok);
        if (ok)
            codes << code;
    }
    return codes;
}

QString DescribeDateRange(const QDateTime& from, const QDateTime& to) {
    if (from.isValid() && to.isValid())
        return shortDate(from) + QStringLiteral(" - ") + shortDate(to);
    if (from.isValid())
        return shortDate(from) + QLatin1Char(' ') + Text(QStringLiteral("frDatumTol"));
    if (to.isValid())
        return shortDate(to) + QLatin1Char(' ') + Text(QStringLiteral("frDatumIg"));
    return {};
}

NaploSession::NaploSession(const TKonfig& konfig)
    : m_konfig(konfig) {}

NaploSession::~NaploSession() {
    Close();
}

void NaploSession::Open() {
    Close();
    m_connection = OwnConnection(m_konfig, m_konfig.Administrator());
    // Gathering many years can take long: the statements have no time-out.
    m_connection->setCommandTimeout(0);
    m_connection->open();
    // The pg_temp prefix keeps the drop away from a permanent table of the same name in the search
    // path.
    m_connection->exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.naplolek"));
    m_connection->exec(QString::fromUtf8(kCreateList));
    // -1 means not looked up yet. Each opening resets it, so language columns added by an upgrade
    // since the last opening are noticed.
    m_languageColumns = -1;
}

// May be called repeatedly or before Open; the destructor and Open itself rely on that.
void NaploSession::Close() {
    // Closing the session ends the temporary table.
    if (m_connection)
        m_connection->close();
    m_connection.reset();
}

bool NaploSession::IsOpen() const {
    return m_connection && m_connection->isOpen();
}

QStringList NaploSession::Companies() {
    QStringList names;
    QSqlQuery q = m_connection->exec(QStringLiteral("SELECT cegnev FROM cegek ORDER BY cegnev"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QList<NaploEv> NaploSession::Years(const QString& company) {
    QList<NaploEv> years;
    QSqlQuery q = m_connection->exec(
        QStringLiteral("SELECT ev, adatbazis FROM evek WHERE cegnev = ? ORDER BY ev"), {company});
    while (q.next())
        years.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return years;
}

void NaploSession::ClearRows() {
    m_connection->exec(QStringLiteral("TRUNCATE TABLE naplolek"));
}

QString NaploSession::NameExpression(const QString& alias) {
    // The event's name in the current language; the Hungarian name where the catalogue has no
    // translation, so that every language shows names.
    const int index = cv::GetLanguageIndex(CurrentLanguage());
    // Index 0 or below needs no translation column, so the catalogue is not probed for it.
    if (index <= 0)
        return alias + QStringLiteral(".MEGNEVEZES");
    // Asked once per opening and kept as 1 or 0. Only LAN2 of the event catalogue is probed; the
    // answer stands for the other language columns, and for the categories and the view as well.
    if (m_languageColumns < 0)
        m_languageColumns = ColumnExistsIn(QStringLiteral("enaploesemenyek"), QStringLiteral("lan2"),
                                           QString(), *m_connection)
                                ? 1
                                : 0;
    if (m_languageColumns == 0 || index > 5)
        return alias + QStringLiteral(".MEGNEVEZES");
    // Index 1 to 5 maps to LAN2 to LAN6: index 1 with alias ene gives coalesce(ene.LAN2,
    // ene.MEGNEVEZES).
    return QStringLiteral("coalesce(%1.LAN%2, %1.MEGNEVEZES)").arg(alias).arg(index + 1);
}

// The placeholder's number is the value's position in m_params, so the first value added becomes
// $1. Each value must be added exactly where its placeholder is put into the text.
QString NaploSession::addParam(const QString& value) {
    m_params << value;
    return QStringLiteral("$%1").arg(m_params.size());
}

QString NaploSession::listText(const QString& key) const {
    return FormText ? FormText(key) : journal::FormText(nullptr, QStringLiteral("TNaplozasForm"), key);
}

// Kind 1 gives the pattern a second argument, the wording for one letter or for several. Only the
// first line gets a capital, and each line ends with a comma, so that together they read as one
// enumeration.
void NaploSession::describe(const QString& key, const QString& value, int kind) {
    const QString pattern = listText(key);
    QString line;
    if (kind == 1)
        line = cv::FormatText(pattern, {value, singleLetter(value) ? Text(QStringLiteral("rsBetuvel"))
                                                                   : Text(QStringLiteral("rsBetukkel"))});
    else
        line = cv::FormatText(pattern, {value});
    if (m_descriptions.isEmpty() && !line.isEmpty())
        line[0] = line[0].toUpper();
    m_descriptions << line + QLatin1Char(',');
}

// Only builds; nothing reaches the server until RunGather. The results of the previous build are
// dropped first, so statement, parameters and description belong to the same log and filter.
void NaploSession::BuildGather(const QString& database, const QString& company, const QString& year) {
    m_params.clear();
    m_descriptions.clear();
    m_filtered = false;
    const QString system = m_connection->schema();
    const QString log = database.isEmpty() ? Qualified(system, QStringLiteral("enaplo"))
                                           : Qualified(database, QStringLiteral("enaplo"));
    // An event code missing from the catalogue shows as its number in parentheses, such as
    // (11002). The user column shows "-" for the null id, the user's name when found, else the id
    // in braces. C++ does not fix which addParam call runs first here, but each placeholder stays
    // tied to its own value. Catalogue and users come from the system schema for a company's log
    // too.
    QString sql =
        QStringLiteral(
            "INSERT INTO naplolek (ID, DATUM, TIPUS, KOD, MEGJEGYZES, BIZONYLATSZAM, FELHASZNALOID, "
            "FELHASZNALOUSERNAME, SZAMITOGEP, MEGNEVEZES, USERNAME, FULLNAME, XFELHASZNALONEV, CEG, EV)\n"
            "SELECT en.ID, en.DATUM, en.TIPUS, en.KOD, en.MEGJEGYZES, en.BIZONYLATSZAM, en.FELHASZNALOID, "
            "en.FELHASZNALOUSERNAME, en.SZAMITOGEP, coalesce(%1, '(' || en.KOD || ')'), f.username, "
            "f.fullname, "
            "CASE WHEN en.FELHASZNALOID = CAST('%2' AS uuid) THEN '-' ELSE coalesce(f.username, '{' || "
            "upper(CAST(en.FELHASZNALOID AS text)) || '}') END, %3, %4\n"
            "FROM %5 en\n"
            "LEFT JOIN %6 ene ON ene.KOD = en.KOD\n"
            "LEFT JOIN %7 f ON en.FELHASZNALOID = f.id")
            .arg(NameExpression(QStringLiteral("ene")), QLatin1String(kNullGuid), addParam(company),
                 addParam(year), log, Qualified(system, QStringLiteral("enaploesemenyek")),
                 Qualified(system, QStringLiteral("felhasznalok")));
    QStringList conditions;
    const TNaploSzuresFormSzuroAdatok& f = Szuro;
    // Type 0 is success and 1 is failure, the two values TCEsemeny::write sends. With both
    // switches off, both types are excluded.
    if (!f.Sikeres)
        conditions << QStringLiteral("en.TIPUS <> 0");
    if (!f.Sikertelen)
        conditions << QStringLiteral("en.TIPUS <> 1");
    if (f.Tol.isValid())
        conditions << QStringLiteral("en.DATUM >= CAST(%1 AS timestamp)").arg(addParam(dateParam(f.Tol)));
    if (f.Ig.isValid())
        conditions << QStringLiteral("en.DATUM <= CAST(%1 AS timestamp)").arg(addParam(dateParam(f.Ig)));
    if (!f.Munkaallomas.isEmpty())
        conditions << QStringLiteral("en.SZAMITOGEP ILIKE %1")
                          .arg(addParam(cv::WildcardLikePattern(f.Munkaallomas)));
    if (!f.Bizonylatszam.isEmpty())
        conditions << QStringLiteral("en.BIZONYLATSZAM ILIKE %1")
                          .arg(addParam(cv::WildcardLikePattern(f.Bizonylatszam)));
    if (!f.FelhasznaloNev.isEmpty() || !f.FelhasznaloId.isEmpty()) {
        // A chosen user's id takes precedence over the name; the name pattern is tried only
        // without an id, against the name stored in the log row.
        if (!f.FelhasznaloId.isEmpty())
            conditions << QStringLiteral("en.FELHASZNALOID = CAST(%1 AS uuid)")
                              .arg(addParam(
                                  QUuid::fromString(f.FelhasznaloId).toString(QUuid::WithoutBraces)));
        else
            conditions << QStringLiteral("en.FELHASZNALOUSERNAME ILIKE %1")
                              .arg(addParam(cv::WildcardLikePattern(f.FelhasznaloNev)));
    }
    const QList<int> codes = f.Codes();
    if (!codes.isEmpty()) {
        QStringList list;
        for (int c : codes)
            list << QString::number(c);
        // All codes travel as one array parameter, {11002,21002} for two events, so the statement
        // needs one placeholder however many are ticked.
        conditions << QStringLiteral("en.KOD = ANY (CAST(%1 AS integer[]))")
                          .arg(addParam(QLatin1Char('{') + list.join(QLatin1Char(',')) + QLatin1Char('}')));
    }
    // An untouched filter record yields no condition, hence no WHERE, and the log counts as
    // unfiltered.
    m_filtered = !conditions.isEmpty();
    if (m_filtered)
        sql += QStringLiteral("\nWHERE ") + conditions.join(QStringLiteral(" AND "));
    m_sql = sql;

    // The description of the filter, in the order the list printer prints it.
    QStringList types;
    if (f.Sikeres)
        types << listText(QStringLiteral("msgFrESikeres"));
    if (f.Sikertelen)
        types << listText(QStringLiteral("msgFrESikertelen"));
    // Written whatever the filter holds, so this is the line that describe capitalises.
    describe(QStringLiteral("msgFrEsemenyTipus"), types.join(QStringLiteral(", ")));
    if (f.Tol.isValid() || f.Ig.isValid())
        describe(QStringLiteral("msgFrIdopont"), DescribeDateRange(f.Tol, f.Ig));
    if (!f.Munkaallomas.isEmpty())
        describe(QStringLiteral("msgFrMunkaallomas"), f.Munkaallomas);
    if (!f.Bizonylatszam.isEmpty())
        describe(QStringLiteral("msgFrHivSzam"), f.Bizonylatszam);
    if (!f.FelhasznaloNev.isEmpty() || !f.FelhasznaloId.isEmpty())
        describe(QStringLiteral("msgFrFelhaszanlo"), f.FelhasznaloNev, f.FelhasznaloId.isEmpty() ? 1 : 0);
    if (!codes.isEmpty()) {
        // At most ten names are listed. Twelve ticked events give ten names and the closing text;
        // exactly ten give no closing text.
        QStringList names = f.EsemenyNevek.mid(0, 10);
        QString joined = names.join(QStringLiteral(", "));
        if (f.EsemenyNevek.size() > 10)
            joined += QStringLiteral(", ") + journal::FormText(nullptr, QStringLiteral("TNaploSzuresForm"),
                                                               QStringLiteral("msgStb"));
        describe(QStringLiteral("msgFrEsemenyek"), joined);
    }
}

// Appends to NAPLOLEK, so running the same statement twice doubles the rows.
bool NaploSession::RunGather(const std::function<bool()>& keepGoing) {
    return cv::ExecAsync(*m_connection, m_sql, m_params, keepGoing);
}

// The log is made before the right is checked, so a user without the right can still cause its
// creation. A company without any event so far then has a table for the gathering statement to
// read.
bool NaploSession::MaySee(const QString& database) {
    EnsureCompanyLogTable(*m_connection, m_connection->schema(), database);
    return UserHasRightIn(*m_connection, database, m_konfig.Felhasznalo, QStringLiteral("ENAPLO_MEGTEKINT"));
}

// The name is passed in lower case, the form in which PostgreSQL keeps unquoted names.
int NaploSession::Purge(const QString& database) {
    // The logs lose rows only through the system schema's purge, which checks that the caller is
    // the administrator.
    return m_connection
        ->scalar(QStringLiteral("SELECT %1(?)")
                     .arg(Qualified(m_connection->schema(), QStringLiteral("NaploTorles"))),
                 {database.toLower()})
        .toInt();
}

// A single arg call fills both %1 places, so the shown name is also the sort key. Sorting ignores
// case, and the code settles the order of equal names.
QList<NaploEsemeny> NaploSession::VisibleEvents() {
    QList<NaploEsemeny> events;
    const QString name = NameExpression(QStringLiteral("v"));
    QSqlQuery q = m_connection->exec(
        QStringLiteral("SELECT v.kod, %1 AS megnevezes FROM vlathatoesemenyek v ORDER BY upper(%1), v.kod")
            .arg(name));
    while (q.next())
        events.append({q.value(0).toInt(), q.value(1).toString()});
    return events;
}

QList<NaploFelhasznalo> NaploSession::Users() {
    QList<NaploFelhasznalo> users;
    QSqlQuery q =
        m_connection->exec(QStringLiteral("SELECT id, username FROM felhasznalok ORDER BY username"));
    while (q.next())
        users.append({QUuid::fromString(q.value(0).toString()), q.value(1).toString()});
    return users;
}

QList<NaploKategoria> NaploSession::Categories() {
    QList<NaploKategoria> categories;
    const QString name = NameExpression(QStringLiteral("k"));
    QSqlQuery q = m_connection->exec(
        QStringLiteral("SELECT k.kod, %1 AS megnevezes, k.sikeres, k.rendszeresemeny FROM enaplokategoria k "
                       "WHERE k.lathato = 1 ORDER BY upper(%1), k.kod")
            .arg(name));
    while (q.next())
        categories.append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0, q.value(3).toInt() != 0});
    return categories;
}

// Only the SIKERES switch is written, matched by code. If one update fails, the earlier ones are
// undone with it; a code that no longer exists changes no row.
void NaploSession::SaveCategories(const QList<NaploKategoria>& categories) {
    RunInTransaction(*m_connection, [&] {
        for (const NaploKategoria& k : categories)
            m_connection->exec(QStringLiteral("UPDATE enaplokategoria SET sikeres = ? WHERE kod = ?"),
                               {k.sikeres ? 1 : 0, k.kod});
    });
}

} // namespace journal
