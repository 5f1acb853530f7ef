// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/cashlink/TKapcsolatForm.h"

#include "common/Dialogs.h"
#include "common/ModuleSettings.h"
#include "common/PettyCashLogin.h"
#include "modules/cashlink/CashlinkTexts.h"
#include "modules/cashlink/TKonfig.h"

#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace cashlink {

namespace {

// Each key must stay exactly as it is stored, accents included. The first five are looked up
// through SettingKey first, while the user and password keys, written with an unaccented a, are
// read as they stand.
const QString kLinked = QStringLiteral("HáziKapcsolat(Van kapcsolat)");
const QString kServer = QStringLiteral("HáziKapcsolat(SQL server name)");
const QString kDatabase = QStringLiteral("HáziKapcsolat(Cég DB neve)");
const QString kCashDesk = QStringLiteral("HáziKapcsolat(Cég pénztára)");
const QString kLocal = QStringLiteral("HáziKapcsolat(Helyi)");
const QString kUser = QStringLiteral("HaziKapcsolat(HaziUser)");
const QString kPassword = QStringLiteral("HaziKapcsolat(HaziPassword)");
// What no stored value can be: tells a missing row from a stored default.
const QString kMissing = QStringLiteral("\x01");
// The free-number search tries the starting serial and the 100 after it, then gives up.
constexpr int kNumberingAttempts = 101;

bool flag(const QString& text) {
    return cv::ModuleFlagTextToBool(text);
}

// A typed null: it binds as an SQL NULL of integer type, so an unused item has no title key rather
// than key 0.
QVariant nullInt() {
    return QVariant(QMetaType::fromType<int>());
}

// The date travels as ISO text, so each statement that takes it casts it to date or timestamp.
QString dateText(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// A refusal that ends the recording: rolled back, with the text (or none) it leaves.
struct Refusal {
    // Ends up in HaziDatabaseError. It stays empty when a warning window has already told the user
    // the reason.
    QString error;
};

// A title is recognised by its naplotip and tkjel pair, not by its wording, so a title reworded in
// the petty cash is not added again. The texts are UTF-8 and the pair is plain Latin-1, which is
// why they are converted differently.
const struct DefaultTitle {
    const char* naplotip;
    const char* tkjel;
    const char* hungarian;
    const char* english;
} kDefaultTitles[] = {
    {"V", "T", "Kimenő számla kiegy.", "Outgoing invoice settl."},
    {"V", "K", "Kimenő számla stornó", "Outgoing invoice storno"},
    {"S", "T", "Bejövő számla kiegy.", "Incoming invoice settl."},
    {"S", "K", "Bejövő számla stornó", "Incoming invoice storno"},
    {"P", "T", "kp.kivét", "Cash witdrawal"},
    {"P", "K", "kp.bevét", "Cash inward"},
};

} // namespace

// One shared object, built on the first call. The link settings and both petty-cash connections
// live in it, so every caller works on the same state.
TKapcsolatForm& KapcsolatForm() {
    static TKapcsolatForm form;
    return form;
}

TKapcsolatForm::TKapcsolatForm() {
    HaziConnection.setCommandTimeout(15);
    HaziConnection.setConnectionTimeout(4);
    HaziRendszerConnection.setParams({QString(), cv::PettyCashLogin::SystemDatabase, QString(), QString(),
                                      cv::PettyCashLogin::ApplicationName});
}

// Turns the cash desk text into the key used by the queries. Empty or non-numeric text gives -1,
// which RecordCashItem refuses because penztaraktorzs has no such desk, unless one really bears
// that key.
int TKapcsolatForm::desk() const {
    bool ok = false;
    const int d = Penztarkod.trimmed().toInt(&ok);
    return ok ? d : -1;
}

// Reads a setting of the host program. kMissing is passed as the default, so a row that holds an
// empty text still counts as stored and only an absent row leads on to the second key and then to
// defaultValue. With strip false the key is read once, as written.
QString TKapcsolatForm::ReadHostSetting(const QString& key, const QString& defaultValue, bool strip) {
    TKonfig& k = Konfig();
    const QString schema = k.CompanySchema();
    const QString stored = strip ? SettingKey(key) : key;
    QString value = cv::ReadModuleSetting(k.ADOConnection, schema, stored, kMissing);
    // The link window keeps the keys as they are written; a value under the plain key comes first.
    if (value == kMissing && stored != key)
        value = cv::ReadModuleSetting(k.ADOConnection, schema, key, kMissing);
    return value == kMissing ? defaultValue : value;
}

// Settings belong to one cash desk and their titles are compared without regard to case. An absent
// row or a NULL gives the default, but a stored empty text is returned as it is.
QString TKapcsolatForm::ReadPettyCashSetting(const QString& key, const QString& defaultValue) {
    const QVariant v = HaziConnection.scalar(
        QStringLiteral("SELECT ertek FROM beallitasok WHERE lower(cim) = lower(?) AND penztarkod = ?"),
        {key, desk()});
    return v.isValid() && !v.isNull() ? v.toString() : defaultValue;
}

// Needs an open petty-cash connection. It runs in whatever transaction the caller has open, so
// during a recording a rollback also takes these writes back.
void TKapcsolatForm::WritePettyCashSetting(const QString& key, const QString& value) {
    QSqlQuery q = HaziConnection.exec(
        QStringLiteral("UPDATE beallitasok SET ertek = ? WHERE lower(cim) = lower(?) AND penztarkod = ?"),
        {value, key, desk()});
    // No row updated means the desk has no such setting yet, so it is inserted.
    if (q.numRowsAffected() == 0)
        HaziConnection.exec(
            QStringLiteral("INSERT INTO beallitasok (cim, ertek, penztarkod) VALUES (?, ?, ?)"),
            {key, value, desk()});
}

// Optional tables tell which features this petty cash has. The search is bound to the connected
// schema, because a table of the same name in another company's schema must not count.
bool TKapcsolatForm::TableExists(const QString& name) {
    return HaziConnection
               .scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = ? "
                                      "AND lower(table_name) = lower(?)"),
                       {HaziConnection.schema(), name})
               .toInt() > 0;
}

bool TKapcsolatForm::ColumnExists(const QString& table, const QString& column) {
    return HaziConnection
               .scalar(
                   QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = ? "
                                  "AND lower(table_name) = lower(?) AND lower(column_name) = lower(?)"),
                   {HaziConnection.schema(), table, column})
               .toInt() > 0;
}

// With a local link the petty cash is on the host program's own server and SzerverNev is not used.
// Without a host connection the result is empty.
QString TKapcsolatForm::DataSource() const {
    if (Helyi) {
        const cv::DbConnection* host = Konfig().ADOConnection;
        return host ? host->params().server : QString();
    }
    return SzerverNev.trimmed();
}

// Fills the members that desk(), DataSource() and ConnectPettyCashDatabase() rely on, so it has to
// run before them. With nothing stored the link is local and uses desk 1, and the database name is
// empty.
void TKapcsolatForm::ReadLinkSettings() {
    SzerverNev = ReadHostSetting(kServer, QString());
    AdatbazisNev = ReadHostSetting(kDatabase, QString()).trimmed();
    Penztarkod = ReadHostSetting(kCashDesk, QStringLiteral("1"));
    Helyi = flag(ReadHostSetting(kLocal, QStringLiteral("1")));
}

// Returns 1 when the connection is open, 0 when the name is not a valid schema name or the login
// failed, and -1 when no database is set. In the last case the connection is left as it was.
int TKapcsolatForm::ConnectPettyCashDatabase(const QString& database) {
    if (database.isEmpty())
        return -1;
    if (!cv::DbConnection::IsValidSchemaName(database)) {
        HaziConnection.close();
        return 0;
    }
    TKonfig& k = Konfig();
    const QString login = ReadHostSetting(kUser, cv::PettyCashLogin::Login, false);
    const QString storedPassword = ReadHostSetting(kPassword, kMissing, false);
    const QString companySchema = k.CompanySchema();
    // A stored password is used for every attempt, even an empty one. Without one, the first
    // attempt uses HaziUresJelszo and later ones the fallback made from the company schema.
    auto password = [&](int attempt) {
        if (storedPassword != kMissing)
            return storedPassword;
        return attempt == 1 ? k.HaziUresJelszo : cv::PettyCashLogin::FallbackPassword(companySchema);
    };
    const bool open = cv::PettyCashLogin::Connect(HaziConnection, DataSource(), database, login, password,
                                                  &cv::PettyCashLogin::HasCashDeskTable);
    return open ? 1 : 0;
}

// Decides whether the item belongs in the petty cash, connects, then lets record() write it in one
// transaction. False with an empty HaziDatabaseError means there was nothing to record or a
// warning was shown. False with a text means it failed for that reason. On success the key and
// number of the new row are left in Konfig.
bool TKapcsolatForm::RecordCashItem(const CashItem& item) {
    TKonfig& k = Konfig();
    k.HaziDatabaseError.clear();
    k.RogzitettBizonylatszam.clear();
    // The voucher covers both parts: 90 plus a GarancialisOsszeg of 10 is recorded as 100, and
    // this sum is what must be above 0.
    const double amount = item.Osszeg + item.GarancialisOsszeg;
    // Closes the petty-cash connection on every way out, early returns included. It is declared
    // before the transaction starts, so it acts after the commit or rollback.
    struct Disconnect {
        cv::DbConnection& c;
        ~Disconnect() { c.close(); }
    } disconnect{HaziConnection};

    if (!flag(ReadHostSetting(kLinked, QStringLiteral("0"))))
        return false;
    HaziConnection.close();
    HaziRendszerConnection.close();

    // The payment mode must route this kind of invoice into the petty cash.
    bool marked = false;
    try {
        cv::DbConnection* host = k.ADOConnection;
        if (!host || !host->isOpen())
            throw std::runtime_error("no host connection");
        // In PostgreSQL a failed statement blocks the rest of its transaction until a rollback.
        // The savepoint keeps a failure of this lookup from spoiling a transaction the host
        // program may have open, and it is released only after the row has been read.
        cv::Savepoint guard(*host);
        QSqlQuery q =
            host->exec(QStringLiteral("SELECT haziki, hazibe FROM fizmod WHERE kod = ?"), {item.FizmodKod});
        if (!q.next())
            throw std::runtime_error("no payment mode");
        // The kind of invoice picks the column, not the direction of the money: hazibe for an
        // incoming invoice, haziki for an outgoing one. A NULL counts as not marked.
        marked = q.value(item.BejovoSzamla ? 1 : 0).toInt() != 0;
        guard.release();
    } catch (const std::exception&) {
        // A missing payment mode, a closed host connection and a failed query all end here with
        // the same text.
        k.HaziDatabaseError = Text(QStringLiteral("MSG_HAZIKAPCSOLAT_KONYVFIZMOD_ERROR"));
        return false;
    }
    // Written as a negation so that zero, negative and not-a-number amounts are all turned away.
    // No error text is set, as such an item is simply not for the petty cash.
    if (!marked || !(amount > 0))
        return false;

    // Must come before the connection and the first use of desk(), which work from the members it
    // fills.
    ReadLinkSettings();
    const int connected = ConnectPettyCashDatabase(AdatbazisNev);
    bool deskFound = false;
    if (connected == 1) {
        try {
            deskFound =
                HaziConnection
                    .scalar(QStringLiteral("SELECT count(*) FROM penztaraktorzs WHERE kod = ?"), {desk()})
                    .toInt() > 0;
        } catch (const std::exception&) {
            // A failed query is treated like a desk that is not there. The connection is still
            // open then, so the text chosen below speaks of the cash desk and not of the
            // connection.
            deskFound = false;
        }
    }
    if (connected != 1 || !deskFound) {
        k.HaziDatabaseError =
            Text(HaziConnection.isOpen() ? QStringLiteral("MSG_HAZIKAPCSOLAT_NINCS_MEG_PENZTAR_K")
                                         : QStringLiteral("MSG_HAZIKAPCSOLAT_KONYVCONNECT_ERROR"));
        return false;
    }
    try {
        k.Illetoseg =
            ReadPettyCashSetting(QStringLiteral("Rendszer illetőség kiválasztása"), QStringLiteral("1"))
                .toInt();
        // Text that is not a number converts to 0, so this also catches unusable settings. The
        // value is not worth failing a recording for: record() uses it only to choose the language
        // of a logged title.
        if (k.Illetoseg <= 0)
            k.Illetoseg = 1;
    } catch (const std::exception&) {
        k.Illetoseg = 1;
    }
    // Done once the desk is known to exist and before record() makes its first LogEvent call.
    k.PointJournalAtPettyCash(&HaziConnection, &HaziRendszerConnection, SzerverNev);

    // Everything record() writes belongs to this one transaction: default titles, partner name,
    // rate, departments, the row and the copied settings. The advisory locks also last until it
    // ends.
    HaziConnection.beginTrans();
    try {
        // An item without a valid date is recorded as of today.
        const Outcome outcome =
            record(item, amount, item.Datum.isValid() ? item.Datum : QDate::currentDate());
        if (outcome != Outcome::Written)
            throw Refusal{};
        HaziConnection.commitTrans();
        return true;
    } catch (const Refusal& refusal) {
        // The text may be empty here, which overwrites nothing useful: the user has already seen
        // the warning.
        HaziConnection.rollbackTrans();
        k.HaziDatabaseError = refusal.error;
    } catch (const std::exception&) {
        // A failed commit may already have ended the transaction, so there may be nothing left to
        // roll back.
        if (HaziConnection.inTransaction())
            HaziConnection.rollbackTrans();
        k.HaziDatabaseError = Text(QStringLiteral("MSG_HAZIKAPCSOLAT_KONYVELES_ERROR"));
    }
    // record() sets the number before the commit, so after a rollback it would name a voucher that
    // does not exist.
    k.RogzitettBizonylatszam.clear();
    return false;
}

// Everything that is written, inside the recording's transaction. A refusal raises Refusal.
TKapcsolatForm::Outcome TKapcsolatForm::record(const CashItem& item, double amount, QDate date) {
    TKonfig& k = Konfig();
    // Comes first so that findTitle() has a title to find further down, even on a desk that has
    // never had one.
    ensureDefaultTitles();

    // Strict bookkeeping has three effects here: the row is always dated today, closed periods
    // need no check, and a payment may not take the cash below zero.
    const bool strict = ReadPettyCashSetting(QStringLiteral("Szigorú/nem szigorú"), QStringLiteral("0")) ==
                        QLatin1String("1");
    if (strict && date != QDate::currentDate())
        date = QDate::currentDate();

    const QString base = baseCurrency();
    Currency currency;
    // An unknown currency is refused only after the block below, which holds the checks that need
    // its key.
    const bool found = findCurrency(item.ValutaAzonosito, currency);
    // The presence of the arfolyam table shows whether this petty cash keeps exchange rates. It
    // governs the rate checks here and the converted amounts of the row.
    const bool rateColumns = TableExists(QStringLiteral("arfolyam"));
    // The lock has two keys, a hash of schema and desk and the currency's kod, so recordings in
    // other desks or currencies normally do not wait for each other. The numbers below are made by
    // reading a maximum and adding one, so without the lock two recordings could get the same one.
    // PostgreSQL frees it when the transaction ends.
    if (found) {
        // Numbering, balance and the day's rate of this cash desk and currency, one recording at a time.
        HaziConnection.exec(
            QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), ?)"),
            {QStringLiteral("cashlink:%1:%2").arg(HaziConnection.schema()).arg(desk()), currency.kod});
        // A rate only has meaning against a base currency, so the two programs must agree on it.
        // Both codes are normalised first, so that different spellings of the same currency do not
        // count as a mismatch.
        if (rateColumns && NormalizeCurrencyCode(base, QStringLiteral("HUF")) !=
                               NormalizeCurrencyCode(k.AlapValutanem, QStringLiteral("HUF"))) {
            cv::ShowWarningWithCaption(
                Message(QStringLiteral("MSG_HAZIKAPCSOLAT_NEM_EGYEZO_ALAPVALUTA"), {k.GetHostDisplayName()}),
                Text(QStringLiteral("MSG_FIGYELMEZTETES")));
            throw Refusal{};
        }
        // A desk that keeps ledger numbers does not take an item with a GarancialisOsszeg. The
        // user is told in a window, so the refusal carries no text.
        if (ReadPettyCashSetting(QStringLiteral("Főkönyvi számok felvitele"), QStringLiteral("0")) ==
                QLatin1String("1") &&
            item.GarancialisOsszeg != 0) {
            cv::ShowWarningWithCaption(Message(QStringLiteral("MSG_HAZIKAPCSOLAT_GARANCIALIS_AFA")),
                                       Text(QStringLiteral("MSG_FIGYELMEZTETES")));
            throw Refusal{};
        }
        // The closing day itself is closed too, so a date on or before it moves to the day after:
        // with a period closed up to the 31st, an item of the 15th is dated the 1st of the next
        // month. This has to precede the rate lookup, which goes by the final date.
        if (!strict && TableExists(QStringLiteral("idoszak_zaras"))) {
            const QVariant last = HaziConnection.scalar(
                QStringLiteral("SELECT CAST(MAX(meddig) AS date) FROM idoszak_zaras WHERE penztar = ?"),
                {desk()});
            if (last.isValid() && !last.isNull() && last.toDate() >= date)
                date = last.toDate().addDays(1);
        }
        if (rateColumns) {
            QSqlQuery q = HaziConnection.exec(
                QStringLiteral("SELECT arfolyam FROM arfolyam WHERE penztarkod = ? AND valutakod = ? AND "
                               "CAST(datum AS date) = CAST(? AS date)"),
                {desk(), currency.kod, dateText(date)});
            // The first recording of a day and currency fixes that day's rate for the desk. Later
            // ones must bring the same rate, apart from a tiny tolerance for floating-point noise,
            // or they are refused.
            if (!q.next()) {
                HaziConnection.exec(
                    QStringLiteral("INSERT INTO arfolyam (datum, valutakod, arfolyam, penztarkod) "
                                   "VALUES (CAST(? AS timestamp), ?, ?, ?)"),
                    {dateText(date), currency.kod, item.Arfolyam, desk()});
                k.LogEvent(100323, QString(),
                           QStringLiteral("%1: %2").arg(currency.azonosito,
                                                        QString::number(item.Arfolyam, 'g', 15)));
            } else if (std::fabs(q.value(0).toDouble() - item.Arfolyam) > 1e-9) {
                cv::ShowWarningWithCaption(Message(QStringLiteral("MSG_HAZIKAPCSOLAT_NEM_AZONOS_ARFOLYAM"),
                                                   {k.GetHostDisplayName()}),
                                           Text(QStringLiteral("MSG_FIGYELMEZTETES")));
                throw Refusal{};
            }
        }
    }
    if (!found)
        throw Refusal{
            Text(QStringLiteral("MSG_HAZIKAPCSOLAT_NINCS_MEGFELELO_VALUTA"), {item.ValutaAzonosito})};

    // Preparation.
    ensurePartnerName(item.Nev);
    // Read once the currency is known, since its own columns take precedence over the settings of
    // the desk.
    const Numbering numbering = loadNumberingSettings(currency);
    const bool departments = ReadPettyCashSetting(QStringLiteral("Részlegszám kezelés"),
                                                  QStringLiteral("0")) == QLatin1String("1");
    const bool workNumbers =
        ReadPettyCashSetting(QStringLiteral("Munkaszám kezelés"), QStringLiteral("0")) == QLatin1String("1");
    // Rounded to the currency's decimals, so 12.345 in a currency without small change becomes 12.
    // The balance and both rounding columns build on this value, while the VAT breakdown takes the
    // unrounded amount.
    const double rounded = RoundToDecimals(amount, currency.decimals);
    // The opening balance counts here. With 1000 in the desk a payment of 1000 passes and leaves
    // 0, while 1200 would leave -200 and is refused. Receipts need no such check.
    if (!item.Beveteli && strict && lastCashBalance(currency.kod, true) - rounded < 0)
        throw Refusal{Text(QStringLiteral("MSG_HAZIKAPCSOLAT_SZIGORU_EGYENLEG"))};
    // The result has three slots, matching the three items a petty-cash row can hold.
    const VatItems vat = BreakDownByVat(vatGroups(item), amount, item.GarancialisOsszeg);

    // The row.
    QStringList columns;
    QVariantList values;
    // Columns and values are paired by position in the INSERT, so they must grow together, and a
    // column may be set only once.
    auto set = [&](const QString& column, const QVariant& value) {
        columns << column;
        values << value;
    };
    // The cash that changes hands may be rounded further, depending on the currency and the final
    // date. If 1232 is paid as 1230, KIADAS gets 1230, KEREKITETLEN_OSSZEG_KIADAS 1232 and
    // KEREKITES_KULONBOZET_KIADAS -2.
    const double cash = RoundCashAmount(currency.kerekitheto, date, rounded);
    const QString side = item.Beveteli ? QStringLiteral("BEVETEL") : QStringLiteral("KIADAS");
    set(QStringLiteral("PENZTARKOD"), desk());
    set(QStringLiteral("DATUM"), dateText(date));
    set(QStringLiteral("BEVETEL"), item.Beveteli ? cash : 0.0);
    set(QStringLiteral("KIADAS"), item.Beveteli ? 0.0 : cash);
    set(QStringLiteral("KEREKITETLEN_OSSZEG_") + side, rounded);
    set(QStringLiteral("KEREKITES_KULONBOZET_") + side, cash - rounded);
    set(QStringLiteral("RKAPCSOLAT"), item.RKapcsolat);
    set(QStringLiteral("NEV"), item.Nev);
    // A torzsek table without megnevezes2 has an older layout. findTextKey() names that column in
    // its query and would fail on it, so no text keys are looked up or written then, and KAPCSOLAT
    // takes other values.
    const bool oldTitles = !ColumnExists(QStringLiteral("torzsek"), QStringLiteral("megnevezes2"));
    const int textKey = oldTitles ? 0 : findTextKey(item.Szoveg);
    set(QStringLiteral("KAPCSOLAT"), oldTitles ? (item.BejovoSzamla ? 66 : 34) : 2);
    if (!oldTitles)
        set(QStringLiteral("SZOVEGKOD1"), textKey);
    // The same title serves every used item of the row. If none is found, the text is empty and
    // the key is 0.
    const auto [title, titleKey] = findTitle(item.BejovoSzamla, item.Beveteli);
    set(QStringLiteral("SZOVEG1"), item.Szoveg);
    set(QStringLiteral("JOGCIM1"), title);
    set(QStringLiteral("JOGCIMKOD1"), titleKey);
    set(QStringLiteral("NEVKOD"), findNameKey(item.Nev));
    double itemAmounts[3];
    for (int n = 0; n < 3; ++n) {
        const QString no = QString::number(n + 1);
        // The rounded amounts are kept because the conversion further down must start from what
        // the row really stores.
        itemAmounts[n] = RoundToDecimals(vat.amount[n], currency.decimals);
        const QString code = mapVatCode(vat.vatCode[n]);
        set(QStringLiteral("OSSZEG") + no, itemAmounts[n]);
        set(QStringLiteral("AFAKOD") + no, code);
        // The first item is always filled: its title and text are set above, whether or not the
        // breakdown gave it a VAT code.
        if (n == 0) {
            set(QStringLiteral("BIZONYLATSZAM1"), item.Szamlaszam);
            continue;
        }
        // The second and third items count only with both a VAT code and an amount. Otherwise
        // their texts are emptied and their title key is NULL, so a voucher with one VAT rate
        // shows a single item.
        const bool used = !vat.vatCode[n].isEmpty() && vat.amount[n] != 0;
        set(QStringLiteral("JOGCIM") + no, used ? title : QString());
        set(QStringLiteral("JOGCIMKOD") + no, used ? QVariant(titleKey) : nullInt());
        set(QStringLiteral("SZOVEG") + no, used ? item.Szoveg : QString());
        if (used && !oldTitles)
            set(QStringLiteral("SZOVEGKOD") + no, textKey);
        set(QStringLiteral("BIZONYLATSZAM") + no, used ? item.Szamlaszam : QString());
    }
    set(QStringLiteral("VALUTAKOD"), currency.kod);
    set(QStringLiteral("VALUTAAZONOSITO"), currency.azonosito);
    set(QStringLiteral("RONTOTT"), 0);
    set(QStringLiteral("MELLEKLET"), 1);
    // Writes the key to the row's own column and, where the table has columns per item, to each
    // used item as well. With two used items RESZLEG, RESZLEG1 and RESZLEG2 are set. The column
    // ending in 1 is probed on behalf of all three.
    auto perItem = [&](const QString& column, int key) {
        set(column, key);
        if (!ColumnExists(QStringLiteral("penztar"), column + QLatin1Char('1')))
            return;
        for (int n = 0; n < 3; ++n)
            if (!vat.vatCode[n].isEmpty() && vat.amount[n] != 0)
                set(column + QString::number(n + 1), key);
    };
    // The name is looked up, or added, only if the desk uses departments and the item has one. A
    // blank name must not create an entry.
    if (departments && !item.ReszlegszamNev.trimmed().isEmpty())
        perItem(QStringLiteral("RESZLEG"),
                findOrAddDepartmentOrWorkNumber(item.ReszlegszamNev, QStringLiteral("reszleg")));
    if (workNumbers && !item.MunkaszamNev.trimmed().isEmpty())
        perItem(QStringLiteral("MUNKA"),
                findOrAddDepartmentOrWorkNumber(item.MunkaszamNev, QStringLiteral("munka")));
    if (rateColumns) {
        double total = 0;
        set(QStringLiteral("ARFOLYAM"), item.Arfolyam);
        // The total is the sum of the converted items, so it agrees with them: 10 and 5 at a rate
        // of 400 give 4000 and 2000, total 6000.
        for (int n = 0; n < 3; ++n) {
            const double converted = itemAmounts[n] * item.Arfolyam;
            total += converted;
            set(QStringLiteral("VALUTAOSSZEG") + QString::number(n + 1), converted);
        }
        set(QStringLiteral("VALUTAOSSZEG"), total);
    }

    // Numbering: the first free serial of the series, the document number, the balance after the row
    // and the next entry number, all read under the lock taken above.
    const bool separate = numbering.separate;
    // The configured start matters only while the series is empty. With a common series the
    // receipt start serves payments too, and 0 is taken as 1.
    qint64 start = separate && !item.Beveteli ? numbering.paymentStart : numbering.receiptStart;
    if (start == 0)
        start = 1;
    // With separate numbering, receipts and payments each continue from their own largest serial.
    // The side is recognised by its non-zero amount column.
    const QString series = !separate       ? QString()
                           : item.Beveteli ? QStringLiteral(" AND bevetel <> 0")
                                           : QStringLiteral(" AND kiadas <> 0");
    const QVariant largest = HaziConnection.scalar(
        QStringLiteral("SELECT MAX(sorszam) FROM penztar WHERE valutakod = ? AND penztarkod = ?%1")
            .arg(series),
        {currency.kod, desk()});
    // Existing rows overrule the configured start: with a start of 100 and a largest serial of 57,
    // the next one is 58. Voided rows count as well, so their serials are not given out again.
    if (largest.isValid() && !largest.isNull())
        start = largest.toLongLong() + 1;
    // The balance moves by the amount before cash rounding; the difference stays visible in its
    // own column. After 5000, a payment of 1232 leaves 3768. The opening balance is not part of
    // the stored figure.
    const double balance = lastCashBalance(currency.kod, false) + (item.Beveteli ? rounded : -rounded);
    const QVariant lastEntry = HaziConnection.scalar(
        QStringLiteral("SELECT MAX(bizonylatno) FROM penztar WHERE valutakod = ? AND penztarkod = ?"),
        {currency.kod, desk()});
    // The entry number runs through receipts and payments alike, even when their serials are
    // separate. lastCashBalance() uses it to order the rows of one day, so it has to keep rising.
    const int entry = lastEntry.isValid() && !lastEntry.isNull() ? lastEntry.toInt() + 1 : 1;
    // The number is checked against every row of the desk and currency, not just the series, so a
    // serial that is new to its series can still form a number already in use. Then the next
    // serial is tried.
    for (int attempt = 0; attempt < kNumberingAttempts; ++attempt) {
        const qint64 serial = start + attempt;
        const QString number =
            FormatCashDocumentNumber(separate, item.Beveteli, numbering.prefix, currency.elotag, serial);
        const bool taken = HaziConnection
                               .scalar(QStringLiteral("SELECT count(*) FROM penztar WHERE valutakod = ? AND "
                                                      "penztarkod = ? AND penztarbizonylat = ?"),
                                       {currency.kod, desk(), number})
                               .toInt() > 0;
        if (taken)
            continue;
        QStringList all = columns;
        QVariantList row = values;
        all << QStringLiteral("SORSZAM") << QStringLiteral("PENZTARBIZONYLAT") << QStringLiteral("EGYENLEG")
            << QStringLiteral("BIZONYLATNO");
        row << serial << number << balance << entry;
        QStringList marks;
        // The date is bound as text and needs a cast; the other values go in as they are. There
        // must be one mark per column, in the same order.
        for (const QString& c : all)
            marks << (c == QLatin1String("DATUM") ? QStringLiteral("CAST(? AS timestamp)")
                                                  : QStringLiteral("?"));
        QSqlQuery q =
            HaziConnection.exec(QStringLiteral("INSERT INTO penztar (%1) VALUES (%2) RETURNING kod")
                                    .arg(all.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                row);
        // RETURNING hands back the key of the new row, so it need not be searched for afterwards.
        q.next();
        k.RogzitettTetelkod = q.value(0).toInt();
        k.RogzitettBizonylatszam = number;
        k.LogEvent(100000, item.Szamlaszam, number, 0);

        // Host settings copied into the petty cash with each recording, under the same name after
        // a "Számlázó - " prefix. The first member is the host's key and the second the value used
        // when the host has none stored.
        const struct {
            const char* host;
            const char* fallback;
        } copied[] = {{"Feladás Főkönyv felé", "0"},       {"Pénztárnaplóba feladás", "0"},
                      {"Folyószámlanaplóra feladás", "1"}, {"Feladás - Kimenő", "0"},
                      {"Feladás - Bejövő", "0"},           {"Feladás - Vevői", "1"},
                      {"Feladás - Szállítói", "1"}};
        for (const auto& c : copied) {
            const QString key = QString::fromUtf8(c.host);
            WritePettyCashSetting(QStringLiteral("Számlázó - ") + key,
                                  ReadHostSetting(key, QString::fromLatin1(c.fallback), false));
        }
        return Outcome::Written;
    }
    // Every number of the attempts is taken: nothing is written.
    throw std::runtime_error("no free petty-cash document number");
}

void TKapcsolatForm::lockCodeLists() {
    // A second lock, for the shared lists of the desk. The currency lock is not enough, as
    // recordings in two currencies may add the same name at once. It must be taken inside a
    // transaction, or it would end with its own statement. Taking it again in the same transaction
    // does not block.
    HaziConnection.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), 0)"),
                        {QStringLiteral("cashlink-lists:%1:%2").arg(HaziConnection.schema()).arg(desk())});
}

void TKapcsolatForm::ensureDefaultTitles() {
    // Looks only at desk, naplotip and tkjel, so a row with its own wording counts as present.
    auto missing = [this](const DefaultTitle& t) {
        return HaziConnection
                   .scalar(QStringLiteral(
                               "SELECT count(*) FROM torzsek WHERE penztarkod = ? AND naplotip = ? AND "
                               "tkjel = ?"),
                           {desk(), QString::fromLatin1(t.naplotip), QString::fromLatin1(t.tkjel)})
                   .toInt() == 0;
    };
    bool any = false;
    // A first look without the lock, so that an ordinary recording, with all titles in place, does
    // not make others wait.
    for (const DefaultTitle& t : kDefaultTitles)
        any = any || missing(t);
    if (!any)
        return;
    lockCodeLists();
    const bool english = ColumnExists(QStringLiteral("torzsek"), QStringLiteral("megnevezes2"));
    for (const DefaultTitle& t : kDefaultTitles) {
        // Asked again under the lock, because another recording may have added the title since the
        // first look.
        if (!missing(t))
            continue;
        const QString hungarian = QString::fromUtf8(t.hungarian);
        // The order follows the second INSERT. The first one has the English name in second place
        // and therefore lists the values itself. Both write tipus 2, szkod 1 and fkod 1, which
        // findTitle() filters on.
        const QVariantList common{hungarian, QString::fromLatin1(t.naplotip), QString::fromLatin1(t.tkjel),
                                  desk()};
        if (english)
            HaziConnection.exec(
                QStringLiteral(
                    "INSERT INTO torzsek (tipus, megnevezes, megnevezes2, szkod, fkod, frovnev, naplotip, "
                    "tkjel, penztarkod, afaellenszla, ellenszla) VALUES (2, ?, ?, 1, 1, '', ?, ?, ?, NULL, "
                    "NULL)"),
                {hungarian, QString::fromUtf8(t.english), common[1], common[2], common[3]});
        else
            HaziConnection.exec(
                QStringLiteral(
                    "INSERT INTO torzsek (tipus, megnevezes, szkod, fkod, frovnev, naplotip, tkjel, "
                    "penztarkod, afaellenszla, ellenszla) VALUES (2, ?, 1, 1, '', ?, ?, ?, NULL, NULL)"),
                common);
        Konfig().LogEvent(100308, QString(),
                          Konfig().Illetoseg == 2 ? QString::fromUtf8(t.english) : hungarian, 0);
    }
}

void TKapcsolatForm::ensurePartnerName(const QString& name) {
    // Trimming only serves to detect a blank name. The search and the insert use the name as
    // given, and so does findNameKey(), so all three must keep to the same form to match.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    auto known = [&] {
        return HaziConnection
                   .scalar(
                       QStringLiteral("SELECT count(*) FROM torzsek WHERE tipus = 1 AND megnevezes = ? AND "
                                      "penztarkod = ?"),
                       {name, desk()})
                   .toInt() > 0;
    };
    if (known())
        return;
    lockCodeLists();
    // Checked again under the lock: without this, two recordings for a new partner could both
    // insert the name.
    if (known())
        return;
    HaziConnection.exec(
        QStringLiteral("INSERT INTO torzsek (tipus, megnevezes, penztarkod) VALUES (1, ?, ?)"),
        {name, desk()});
    Konfig().LogEvent(100305, QString(), name, 0);
}

QString TKapcsolatForm::baseCurrency() {
    const QVariant v = HaziConnection.scalar(
        QStringLiteral(
            "SELECT azonosito FROM valuta WHERE penztarkod = ? AND alapvaluta = 1 ORDER BY kod LIMIT 1"),
        {desk()});
    // If several currencies are marked as base, the one with the lowest kod is taken. Without any
    // the result is empty.
    return v.toString().trimmed().left(3);
}

bool TKapcsolatForm::findCurrency(const QString& code, Currency& currency) {
    // The desk may spell a currency differently from the invoice, the forint in particular, so
    // three spellings are compared with the stored code, itself trimmed and upper-cased. The
    // lowest kod that fits wins, and currency is left untouched when nothing does.
    const QString candidates[] = {NormalizeCurrencyCode(code, QStringLiteral("Ft")),
                                  NormalizeCurrencyCode(code, QStringLiteral("HUF")),
                                  code.trimmed().toUpper()};
    QSqlQuery q = HaziConnection.exec(
        QStringLiteral("SELECT kod, azonosito, elotag, megnevezes, valtopenz, kerekitheto FROM valuta WHERE "
                       "penztarkod = ? ORDER BY kod"),
        {desk()});
    while (q.next()) {
        const QString stored = q.value(1).toString().trimmed().toUpper();
        if (stored != candidates[0] && stored != candidates[1] && stored != candidates[2])
            continue;
        currency.kod = q.value(0).toInt();
        currency.azonosito = q.value(1).toString().trimmed();
        currency.elotag = q.value(2).toString().trimmed();
        currency.megnevezes = q.value(3).toString();
        // A currency with small change has two decimals, any other none.
        currency.decimals = q.value(4).toInt() != 0 ? 2 : 0;
        currency.kerekitheto = q.value(5).toInt() == 1;
        return true;
    }
    return false;
}

// Each value comes from the currency's own column if that exists and is not NULL, otherwise from a
// setting of the desk. This lets currencies of one desk be numbered differently.
TKapcsolatForm::Numbering TKapcsolatForm::loadNumberingSettings(const Currency& currency) {
    Numbering n;
    // A column the table lacks gives an invalid value, which the callers treat like a NULL. The
    // name becomes part of the SQL text, so it must be a fixed column name.
    auto column = [&](const QString& name) -> QVariant {
        if (!ColumnExists(QStringLiteral("valuta"), name))
            return QVariant();
        return HaziConnection.scalar(
            QStringLiteral("SELECT %1 FROM valuta WHERE kod = ? AND penztarkod = ?").arg(name),
            {currency.kod, desk()});
    };
    // Text that is not a whole number gives 1. A stored 0 is passed on, and record() turns it into
    // 1.
    auto number = [](const QString& text) {
        bool ok = false;
        const qint64 v = text.trimmed().toLongLong(&ok);
        return ok ? v : 1;
    };
    const QVariant separate = column(QStringLiteral("bkkulon"));
    n.separate = !separate.isNull() && separate.isValid()
                     ? separate.toInt() != 0
                     : ReadPettyCashSetting(QStringLiteral("Be és ki külön sorszámon"),
                                            QStringLiteral("1")) == QLatin1String("1");
    const bool hasStart = ColumnExists(QStringLiteral("valuta"), QStringLiteral("bkezdosorszam"));
    const QVariant receipt = column(QStringLiteral("bkezdosorszam"));
    // There are two settings to fall back on. The common start is used only where the
    // bkezdosorszam column exists but is NULL and the series is shared; in the other cases the
    // receipt start applies.
    if (receipt.isValid() && !receipt.isNull())
        n.receiptStart = receipt.toLongLong();
    else if (hasStart && !n.separate)
        n.receiptStart = number(ReadPettyCashSetting(QStringLiteral("Kezdő sorszám"), QStringLiteral("1")));
    else
        n.receiptStart =
            number(ReadPettyCashSetting(QStringLiteral("Bevételi kezdő sorszám"), QStringLiteral("1")));
    const QVariant payment = column(QStringLiteral("kkezdosorszam"));
    n.paymentStart =
        payment.isValid() && !payment.isNull()
            ? payment.toLongLong()
            : number(ReadPettyCashSetting(QStringLiteral("Kiadási kezdő sorszám"), QStringLiteral("1")));
    const QVariant prefix = column(QStringLiteral("masodikchar"));
    n.prefix = prefix.isValid() && !prefix.isNull()
                   ? prefix.toString().trimmed()
                   : ReadPettyCashSetting(QStringLiteral("Bizonylat kezdőkaraktere"), QString()).trimmed();
    return n;
}

// Takes the stored balance of the newest row that is not voided, by date and then by entry number,
// instead of adding up amounts. A desk without rows has 0.
double TKapcsolatForm::lastCashBalance(int currencyKey, bool withOpening) {
    double balance =
        HaziConnection
            .scalar(QStringLiteral("SELECT egyenleg FROM penztar WHERE valutakod = ? AND penztarkod = ? "
                                   "AND rontott = 0 ORDER BY datum DESC, bizonylatno DESC LIMIT 1"),
                    {currencyKey, desk()})
            .toDouble();
    if (withOpening && TableExists(QStringLiteral("nyito_egyenleg"))) {
        QSqlQuery q = HaziConnection.exec(
            QStringLiteral("SELECT egyenleg FROM nyito_egyenleg WHERE valuta = ? AND penztar = ?"),
            {currencyKey, desk()});
        if (q.next()) {
            const double opening = q.value(0).toDouble();
            // The opening balance is added only if exactly one row is found. With two or more it
            // is left out, as none of them could be preferred.
            if (!q.next())
                balance += opening;
        }
    }
    return balance;
}

QList<VatGroup> TKapcsolatForm::vatGroups(const CashItem& item) {
    QList<VatGroup> groups;
    const QString letters = MovementLetters(item.Mozgaskod);
    cv::DbConnection* host = Konfig().ADOConnection;
    // Without movement letters or a host connection the list is empty, and the breakdown has to
    // manage from the amounts alone.
    if (letters.isEmpty() || !host)
        return groups;
    const bool incoming = letters.contains(QLatin1Char('D')) || letters.contains(QLatin1Char('Q'));
    // Both forms give the gross in the invoice's currency. Incoming: the net is already in that
    // currency and the VAT is divided by the rate, so 100 and a VAT of 10800 at 400 give 127.
    // Outgoing: the VAT comes from the percentage, so 100 at 27 percent is also 127. NULLIF turns
    // a zero rate into NULL, and the sum skips that line instead of failing on a division by zero.
    const QString currencyGross =
        incoming
            ? QStringLiteral(
                  "CAST(k.valutaertek AS numeric) + round(CAST(k.afaertek / NULLIF(k.arfolyam, 0) AS "
                  "numeric), k.kafa)")
            : QStringLiteral("round(round(CAST(k.valutaertek AS numeric), coalesce(k.knetto, 0)) + "
                             "round(CAST(k.valutaertek * k.afakulcs / 100 AS numeric), k.kafa), k.kbrutto)");
    // One group per VAT code over the visible ledger lines of the invoice. The letters are bound
    // as one comma-separated text, which the query splits. Groups whose gross adds up to zero are
    // dropped, and the sorting keeps the order of the items the same each time.
    QSqlQuery q = host->exec(
        QStringLiteral(
            "SELECT k.afakod, sum(round(CAST(k.brutto AS numeric), k.kbrutto)) AS brutto, sum(%1) AS "
            "valutabrutto FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE k2.rejtett = 0 AND "
            "k.mozgaskod = ANY(string_to_array(?, ',')) AND k.bizonylatszam = ? GROUP BY k.afakod "
            "HAVING sum(round(CAST(k.brutto AS numeric), k.kbrutto)) <> 0 ORDER BY k.afakod")
            .arg(currencyGross),
        {letters, item.Bizonylatszam});
    while (q.next())
        groups.append({q.value(0).toString(), q.value(2).toDouble()});
    return groups;
}

// The two programs have their own VAT keys, so the letter code is the bridge: the host key gives a
// letter, and the letter gives the petty-cash key. If either step finds nothing, the result is
// empty and the item is stored without a VAT key.
QString TKapcsolatForm::mapVatCode(const QString& hostCode) {
    cv::DbConnection* host = Konfig().ADOConnection;
    if (hostCode.isEmpty() || !host)
        return QString();
    const QString letter =
        host->scalar(QStringLiteral("SELECT betukod FROM afakulcs WHERE kod = ?"), {hostCode})
            .toString()
            .trimmed();
    if (letter.isEmpty())
        return QString();
    return HaziConnection
        .scalar(QStringLiteral("SELECT kod FROM afakulcs WHERE betukod = ? ORDER BY kod LIMIT 1"), {letter})
        .toString()
        .trimmed();
}

// Relies on ensurePartnerName() having run with the same text. A blank name is not added there, so
// it normally gives 0.
int TKapcsolatForm::findNameKey(const QString& name) {
    return HaziConnection
        .scalar(
            QStringLiteral("SELECT kod FROM torzsek WHERE tipus = 1 AND megnevezes = ? AND penztarkod = ? "
                           "ORDER BY kod LIMIT 1"),
            {name, desk()})
        .toInt();
}

QPair<QString, int> TKapcsolatForm::findTitle(bool incoming, bool receipt) {
    const QString naplotip = incoming ? QStringLiteral("S") : QStringLiteral("V");
    // Money flowing the usual way is a settlement, T: paying an incoming invoice or receiving cash
    // for an outgoing one. The reverse is a storno, K. So an incoming invoice with a receipt gives
    // S and K.
    const QString tkjel = incoming != receipt ? QStringLiteral("T") : QStringLiteral("K");
    QSqlQuery q = HaziConnection.exec(
        QStringLiteral(
            "SELECT megnevezes, kod FROM torzsek WHERE penztarkod = ? AND tipus = 2 AND szkod = 1 AND "
            "fkod = 1 AND naplotip = ? AND tkjel = ? ORDER BY kod LIMIT 1"),
        {desk(), naplotip, tkjel});
    if (!q.next())
        return {QString(), 0};
    return {q.value(0).toString(), q.value(1).toInt()};
}

// The text may match any of the six name columns. Two rows are fetched just to see whether the
// match is unique: an ambiguous text gives 0, the same as an unknown one.
int TKapcsolatForm::findTextKey(const QString& text) {
    QSqlQuery q = HaziConnection.exec(
        QStringLiteral(
            "SELECT kod FROM torzsek WHERE penztarkod = ? AND tipus = 3 AND ? IN (megnevezes, megnevezes2, "
            "megnevezes3, megnevezes4, megnevezes5, megnevezes6) LIMIT 2"),
        {desk(), text});
    if (!q.next())
        return 0;
    const int key = q.value(0).toInt();
    return q.next() ? 0 : key;
}

// The table name goes into the SQL text, so it must be one of the two fixed names, reszleg or
// munka. Any key it returns belongs to this desk.
int TKapcsolatForm::findOrAddDepartmentOrWorkNumber(const QString& name, const QString& table) {
    const bool work = table == QLatin1String("munka");
    const QVariant existing = HaziConnection.scalar(
        QStringLiteral("SELECT kod FROM %1 WHERE nev = ? AND penztarkod = ? ORDER BY kod LIMIT 1").arg(table),
        {name, desk()});
    if (existing.isValid() && !existing.isNull())
        return existing.toInt();
    // The new key is the desk's largest plus one, so the lock must be held before that maximum is
    // read, or two recordings could choose the same key.
    lockCodeLists();
    const int key =
        HaziConnection
            .scalar(
                QStringLiteral("SELECT coalesce(MAX(kod), 0) + 1 FROM %1 WHERE penztarkod = ?").arg(table),
                {desk()})
            .toInt();
    QStringList columns{QStringLiteral("kod"), QStringLiteral("penztarkod"), QStringLiteral("nev")};
    QVariantList values{key, desk(), name};
    // A new entry also takes over the further names, the second to the sixth, from the host's own
    // list. Without a host connection or a matching row it is added with its main name alone.
    if (cv::DbConnection* host = Konfig().ADOConnection) {
        const QString hostTable = work ? QStringLiteral("munkaszam") : QStringLiteral("reszleg");
        const QString hostName = work ? QStringLiteral("munmegnev") : QStringLiteral("resznev");
        const QString order = work ? QStringLiteral("munkod") : QStringLiteral("reszkod");
        QStringList more;
        for (int n = 2; n <= 6; ++n)
            more << hostName + QString::number(n);
        QSqlQuery q = host->exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4 LIMIT 1")
                                     .arg(more.join(QStringLiteral(", ")), hostTable, hostName, order),
                                 {name});
        if (q.next())
            for (int n = 2; n <= 6; ++n)
                if (ColumnExists(table, QStringLiteral("nev%1").arg(n))) {
                    columns << QStringLiteral("nev%1").arg(n);
                    values << q.value(n - 2);
                }
    }
    // One mark per column: the number of columns varies with the names taken over above.
    QStringList marks(columns.size(), QStringLiteral("?"));
    HaziConnection.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                        values);
    return key;
}

} // namespace cashlink
