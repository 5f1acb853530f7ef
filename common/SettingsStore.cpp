// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/SettingsStore.h"

#include "common/CompanySettingsSnapshot.h"
#include "common/DataModule.h"
#include "common/InvoiceDictionary.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "platform/BuildConstants.h"
#include "platform/ConnectionLoss.h"

#include <QHash>
#include <initializer_list>
#include <libpq-fe.h>

namespace cv {

namespace {

// Runs a statement with the one parameter `cim` and takes ERTEK from the first row. No row and an
// empty ERTEK both give the default, so callers cannot tell an empty setting from an absent one.
QString readSetting(DbQuery& query, const QString& sql, const QString& key, const QString& defaultValue) {
    query.setSql(sql);
    query.setParam(QStringLiteral("cim"), key);
    QString result = defaultValue;
    try {
        query.open();
        if (!query.eof()) {
            const QString value = query.text(QStringLiteral("ERTEK"));
            if (!value.isEmpty())
                result = value;
        }
    } catch (...) {
        // The query object belongs to the data module and serves later reads too, so it is closed
        // on the failing path as well as on the normal one.
        query.close();
        throw;
    }
    query.close();
    return result;
}

// Updates every row of the key or inserts one, in one statement, key and value as parameters. Keys
// compare without regard to case in both stores, as the original collation did.
void writeSetting(DbConnection& connection, const QString& keyCondition, const QString& key,
                  const QString& value) {
    // The UPDATE returns a 1 for each row it changed, and the INSERT runs only when it returned
    // none. A key stored as "Logo" and written as "LOGO" is therefore updated and keeps its stored
    // spelling. `keyCondition` becomes part of the SQL text, so it must be a fixed condition that
    // uses :cim, never data.
    connection.execNamed(
        QStringLiteral("WITH upd AS (UPDATE beallit SET ertek = :ertek WHERE %1 RETURNING 1) "
                       "INSERT INTO beallit (cim, ertek) SELECT :cim, :ertek "
                       "WHERE NOT EXISTS (SELECT 1 FROM upd)")
            .arg(keyCondition),
        {{QStringLiteral(":cim"), key}, {QStringLiteral(":ertek"), value}});
}

// One choice: the fixed text kept in the database and the message shown for it. The message is
// held by reference and asked for its text at each call, not when the pair is built.
struct ChoicePair {
    const char* stored;
    const MessageConstant& shown;
};

// The comparison is exact, including case and accents; a stored text outside the list gives an
// empty string, not the stored text itself.
QString displayOf(std::initializer_list<ChoicePair> pairs, const QString& stored) {
    for (const ChoicePair& p : pairs)
        if (stored == QString::fromUtf8(p.stored))
            return p.shown.text();
    return {};
}

// The reverse of displayOf. It compares with the messages' present texts, so `shown` must come
// from the same language; text of another language gives an empty string. Should two messages read
// alike, the first pair wins.
QString storedOf(std::initializer_list<ChoicePair> pairs, const QString& shown) {
    for (const ChoicePair& p : pairs)
        if (shown == p.shown.text())
            return QString::fromUtf8(p.stored);
    return {};
}

// The settings of one company session, read in one statement while a snapshot stands.
struct SnapshotState {
    // Number of CompanySettingsSnapshot objects alive. The outermost one sets the keys and the
    // last one to go clears the state; those nested between only count.
    int depth = 0;
    bool loaded = false;
    // Connection, schema and backend together name the session the values were read from; a
    // difference in any of them makes the values stale.
    DbConnection* connection = nullptr;
    QString schema;
    int backend = 0;
    QHash<QString, QString> values; // by the key in lower case; the first row of a key counts
    QStringList keys;               // the keys read, in lower case; empty: every key
};

SnapshotState& snapshot() {
    static SnapshotState state;
    return state;
}

// A text array literal of the keys, each quoted.
QString textArray(const QStringList& keys) {
    // Backslashes are doubled before quotes are escaped; in the other order the backslash added
    // for a quote would be doubled too. The key a"b becomes "a\"b" inside the braces. Quoting also
    // keeps a comma within a key from splitting it in two.
    QStringList quoted;
    for (QString key : keys)
        quoted << QLatin1Char('"') +
                      key.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                          .replace(QLatin1Char('"'), QLatin1String("\\\"")) +
                      QLatin1Char('"');
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The server session behind the connection (a connection opened again has another one), read without
// a statement.
int backendOf(DbConnection& connection) {
    // PQbackendPID reads the process number libpq already holds, so checking it at each setting
    // read costs no round trip. 0 stands for no libpq session.
    PGconn* conn = LibpqSessionOf(connection.database());
    return conn ? PQbackendPID(conn) : 0;
}

// The snapshot's rows for the company connection as it stands now, or null outside a snapshot or
// without an open company connection (the read then goes to the server as ever).
const QHash<QString, QString>* snapshotValues(const QString& key) {
    SnapshotState& s = snapshot();
    // A key outside the snapshot's list must give null here: looked up in the values it would seem
    // absent, and the caller would return the default although the server may hold a value.
    if (s.depth == 0 || !HasDataModule() || (!s.keys.isEmpty() && !s.keys.contains(key.toLower())))
        return nullptr;
    DbConnection* connection = DataModule().CompanySettingQuery().connection();
    if (!connection || !connection->isOpen())
        return nullptr;
    const int backend = backendOf(*connection);
    // The rows are read at the first request, not when the snapshot object is made. They are read
    // again when the company connection was replaced, moved to another schema or opened again, so
    // one company's settings are not served for another.
    if (!s.loaded || s.connection != connection || s.schema != connection->schema() || s.backend != backend) {
        QHash<QString, QString> values;
        // The whole key list travels as one array parameter, so the statement's text is the same
        // for any number of keys. The keys were put in lower case by the constructor, which is
        // what lower(cim) is compared with.
        QSqlQuery q =
            s.keys.isEmpty()
                ? connection->exec(QStringLiteral("SELECT cim, ertek FROM beallit"))
                : connection->exec(QStringLiteral("SELECT cim, ertek FROM beallit WHERE lower(cim) = "
                                                  "ANY(CAST(? AS varchar[]))"),
                                   {textArray(s.keys)});
        while (q.next()) {
            const QString stored = q.value(0).toString().toLower();
            if (!values.contains(stored))
                values.insert(stored, q.value(1).toString());
        }
        // The state changes only after the rows are in hand. If the statement throws, the old
        // values stay with their old session marks and the next request tries again.
        s.values = std::move(values);
        s.connection = connection;
        s.schema = connection->schema();
        s.backend = backend;
        s.loaded = true;
    }
    // Points into the shared state, and a reload or the end of the outermost snapshot replaces
    // what it shows; use it at once and do not keep it.
    return &s.values;
}

// Defines both directions of a choice from a single list, so they cannot drift apart. The pairs
// come as variadic arguments because the preprocessor splits at commas inside braces.
#define CV_CHOICE_PAIR(display, storedFn, ...)                                                               \
    QString display(const QString& stored) {                                                                 \
        return displayOf({__VA_ARGS__}, stored);                                                             \
    }                                                                                                        \
    QString storedFn(const QString& shown) {                                                                 \
        return storedOf({__VA_ARGS__}, shown);                                                               \
    }

} // namespace

// Takes the value from the snapshot when one covers the key, else asks the server. Both ways treat
// an empty value as not set, so a snapshot changes the number of statements and not the handling
// of defaults.
QString ReadCompanySetting(const QString& key, const QString& defaultValue) {
    // The caption of the customs tariff column comes from the invoice dictionary in the user's language.
    if (key == QLatin1String("VTSZ fejlec"))
        return GetInvoiceDictionaryText(47, GetCurrentLanguageIndex(), defaultValue);
    if (const QHash<QString, QString>* values = snapshotValues(key)) {
        // A key without a row yields a null string here, which is empty too; the default then
        // answers without a further statement.
        const QString value = values->value(key.toLower());
        return value.isEmpty() ? defaultValue : value;
    }
    return readSetting(DataModule().CompanySettingQuery(),
                       QStringLiteral("select * from beallit where lower(cim)=lower(:cim)"), key,
                       defaultValue);
}

// Numbers below 1 also give the plain key. Number 3 turns "Logo" into "Logo LAN3".
QString LanguageSettingKey(const QString& key, int languageNumber) {
    return languageNumber <= 1 ? key : key + QStringLiteral(" LAN") + QString::number(languageNumber);
}

QString CurrentLanguageSettingKey(const QString& key) {
    return LanguageSettingKey(key, CurrentLanguageNumber());
}

QString ReadCompanyLanguageSetting(const QString& key, const QString& defaultValue) {
    return ReadCompanySetting(CurrentLanguageSettingKey(key), defaultValue);
}

// The default passes through the same test as a stored value, so a default of yes must be given as
// "1", "I" or "Y"; "true" would mean no.
bool ReadCompanySettingBool(const QString& key, const QString& defaultValue) {
    return FlagTextToBool(ReadCompanySetting(key, defaultValue));
}

// The comma becomes a point before the text is read in the C locale: "12,5" is read as 12.5. Zero
// and negative numbers give the default as well.
double ReadCompanySettingPositive(const QString& key, double defaultValue) {
    const QString text =
        ReadCompanySetting(key, QString()).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    const TypedNumber n = ReadTypedNumber(text, QLocale::c());
    return n.state == TypedNumber::State::Number && n.value > 0 ? n.value : defaultValue;
}

// The default is text and is parsed like a stored value, so an empty default raises when the
// setting is missing. Blanks around the number are accepted: " 12 " gives 12, while "12,5" raises.
int ReadCompanySettingInt(const QString& key, const QString& defaultValue) {
    const QString text = ReadCompanySetting(key, defaultValue).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw ECorvantis(Msg::MSG_NEM_EGESZ_SZAM.arg(text));
    return value;
}

// Writes to the server first and then to the loaded snapshot, so a read later in the same snapshot
// sees the new value and a failed write leaves the snapshot as it was. A key outside the
// snapshot's list may be added here without effect, since snapshotValues turns such keys away
// before looking.
void WriteCompanySetting(const QString& key, const QString& value) {
    DbConnection& connection = DataModule().CompanyConnection();
    writeSetting(connection, QStringLiteral("lower(cim) = lower(:cim)"), key, value);
    SnapshotState& s = snapshot();
    if (s.loaded && s.connection == &connection)
        s.values.insert(key.toLower(), value);
}

// Covers every key, but only as the outermost snapshot. Nested in one made for a key list it does
// not widen that list, and other keys still go to the server.
CompanySettingsSnapshot::CompanySettingsSnapshot() {
    SnapshotState& s = snapshot();
    if (s.depth++ == 0)
        s.keys.clear();
}

// An empty `keys` means every key, the same as the constructor without arguments. When nested, the
// list is ignored and the outer snapshot's scope stays.
CompanySettingsSnapshot::CompanySettingsSnapshot(const QStringList& keys) {
    SnapshotState& s = snapshot();
    if (s.depth++ == 0) {
        s.keys.clear();
        for (const QString& key : keys)
            s.keys << key.toLower();
    }
}

// Only the last object clears the state, so an inner snapshot may end without costing the outer
// one its values. Clearing `loaded` makes the next snapshot read the settings afresh.
CompanySettingsSnapshot::~CompanySettingsSnapshot() {
    SnapshotState& s = snapshot();
    if (--s.depth == 0) {
        s.loaded = false;
        s.connection = nullptr;
        s.values.clear();
        s.keys.clear();
    }
}

// System settings stay outside the snapshot, which holds company settings only; each call runs a
// statement.
QString ReadSystemSetting(const QString& key, const QString& defaultValue) {
    return readSetting(DataModule().SystemSettingQuery(),
                       QStringLiteral("SELECT * FROM beallit WHERE lower(cim)=lower(:cim)"), key,
                       defaultValue);
}

// Writes over the connection the shared system query uses, after closing any result that query
// still has open. The query must have a connection, since it is dereferenced unchecked.
void WriteSystemSetting(const QString& key, const QString& value) {
    DbQuery& q = DataModule().SystemSettingQuery();
    q.close();
    writeSetting(*q.connection(), QStringLiteral("lower(cim) = lower(:cim)"), key, value);
}

QString RegistrySettingsPath(const QString& subkey) {
    if (subkey.isEmpty())
        return build::RegistryRoot();
    QString sub = subkey;
    // Both "Print" and "Print\" thus lead to the same key.
    if (sub.endsWith(QLatin1Char('\\')))
        sub.chop(1);
    return build::RegistryRoot() + QLatin1Char('\\') + sub;
}

// An empty stored string counts as missing, so writing an empty text brings the caller's default
// back at the next read.
QString ReadRegistryString(const QString& subkey, const QString& valueName, const QString& defaultValue,
                           Hive hive) {
    const auto value = Registry::read(hive, RegistrySettingsPath(subkey), valueName);
    return value && !value->isEmpty() ? *value : defaultValue;
}

// Builds its path with the same function as the read; a value is found again only with the same
// subkey and the same hive.
void WriteRegistryString(const QString& subkey, const QString& valueName, const QString& value, Hive hive) {
    Registry::write(hive, RegistrySettingsPath(subkey), valueName, value);
}

// Writes just "1" or "0", both of which FlagTextToBool reads back as the same flag; the letters it
// also accepts are not produced here.
QString BoolToFlagText(bool flag) {
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// No trimming and no case folding: "i", "y" and " 1" all mean no, as does an empty text.
bool FlagTextToBool(const QString& text) {
    return text == QLatin1String("1") || text == QLatin1String("I") || text == QLatin1String("Y");
}

// Both texts are built before the call whatever the flag is, unlike with the ?: operator.
QString ChooseText(bool flag, const QString& first, const QString& second) {
    return flag ? first : second;
}

// The literals are the values kept in the database, so changing one leaves settings already saved
// with no match and they show as empty; the shown messages can change freely. "FIFO" gives the
// text of rsKeszlErtFIFO, and that text gives "FIFO" back. The same stored text may stand in two
// lists with different messages, as "Elszámoló ár" does here and in the next list, so use the pair
// of functions that belongs to the setting.
CV_CHOICE_PAIR(GetValuationMethodDisplayText, GetValuationMethodStoredText,
               {"Nem számol", Msg::rsKeszlErtNemSzamol}, {"FIFO", Msg::rsKeszlErtFIFO},
               {"Mérlegelt átlagár", Msg::rsKeszlErtMerlegeltAtlagAr},
               {"Elszámoló ár", Msg::rsKeszlErtElszamoloAr})
CV_CHOICE_PAIR(GetCostBasisDisplayText, GetCostBasisStoredText,
               {"Mindig nulla", Msg::rsArFelajanlMindigNulla}, {"Elszámoló ár", Msg::rsArFelajanlElszamoloAr},
               {"Utolsó beszerzési ár", Msg::rsArFelajanlUtBeszerzAr},
               {"Számolt beszerzési ár", Msg::rsArFelajanlSzamoltBeszerzAr})
CV_CHOICE_PAIR(GetDateBasisDisplayText, GetDateBasisStoredText,
               {"Számla kelte", Msg::rsDatumFelajanlSzamlaKelte},
               {"Teljesítés kelte", Msg::rsDatumFelajanlTeljesitesKelte})
CV_CHOICE_PAIR(GetStockScopeDisplayText, GetStockScopeStoredText,
               {"Raktári mennyiség", Msg::rsAruTallozFRaktariMenny},
               {"Összes áru", Msg::rsAruTallozFOsszesAru})
CV_CHOICE_PAIR(GetUnitPriceKindDisplayText, GetUnitPriceKindStoredText,
               {"Nettó egységár", Msg::rsSzallevEgysArNetto}, {"Bruttó egységár", Msg::rsSzallevEgysArBrutto})
CV_CHOICE_PAIR(GetListOpenModeDisplayText, GetListOpenModeStoredText,
               {"Teljes lista", Msg::rsTorzsIndulTeljesLista}, {"Szűrőablak", Msg::rsTorzsIndulSzuroablak})
CV_CHOICE_PAIR(GetItemOrderDisplayText, GetItemOrderStoredText, {"Termékkód", Msg::rsSzamlaMezoFTermekKod},
               {"Termékmegnevezés", Msg::rsSzamlaMezoFTermekMegnev},
               {"Fizetési mód", Msg::rsSzamlaMezoFFizetesiMod})
CV_CHOICE_PAIR(GetWorkDateSourceDisplayText, GetWorkDateSourceStoredText,
               {"Rendszerdátum szerint", Msg::rsIdoszakFRendszerdatum},
               {"Cégválasztás szerint", Msg::rsIdoszakFCegvalasztas})
CV_CHOICE_PAIR(GetPagePrintModeDisplayText, GetPagePrintModeStoredText,
               {"Minden oldalon", Msg::rsMindenOldalon}, {"Csak az első oldalon", Msg::rsCsakAzElsoOldalon})
CV_CHOICE_PAIR(GetDueDateBasisDisplayText, GetDueDateBasisStoredText,
               {"Keltéhez", Msg::rsEsedekessegSzamKeltehez},
               {"Teljesítéshez", Msg::rsEsedekessegSzamTeljesiteshez})
CV_CHOICE_PAIR(GetYesNoAskDisplayText, GetYesNoAskStoredText, {"Nem", Msg::rsGongyNem},
               {"Rákérdez", Msg::rsGongyRakerdez}, {"Igen", Msg::rsGongyIgen})
CV_CHOICE_PAIR(GetPicturePositionDisplayText, GetPicturePositionStoredText,
               {"Bal oldalt", Msg::rsLogoBalOldalt}, {"Jobb oldalt", Msg::rsLogoJobbOldalt},
               {"Fent", Msg::rsLogoFent}, {"Háttérben", Msg::rsLogoHatterben})
CV_CHOICE_PAIR(GetOrderDateBasisDisplayText, GetOrderDateBasisStoredText,
               {"Visszaigazolás kiadásának dátuma", Msg::rsVisszaigSzamlaRVisszaigKiadasDatum},
               {"Megrendelés beérkezésének dátuma", Msg::rsVisszaigSzamlaRMegrendBeerkDatum},
               {"Szállítási határidő", Msg::rsVisszaigSzamlaRSzallitasiHatIdo})

} // namespace cv
