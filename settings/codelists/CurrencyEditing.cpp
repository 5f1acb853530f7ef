// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/CurrencyEditing.h"

#include "common/Dialogs.h"
#include "common/ExchangeRates.h"
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "platform/RunInTransaction.h"
#include "settings/currency/CurrencyUse.h"

#include <QDebug>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cv {

namespace {

// Checks, saves and deletes currencies and their exchange rates. A save first runs its check
// function, which only reports the first problem, then shows warnings and asks questions, and only
// then writes to the database. Every write goes through inTransaction, which turns an exception
// into false, so a failure ends in a warning. Events are recorded and callbacks called only after
// a successful write. CurrencyContext carries the connection, the default currency and the
// callbacks through all of it.
int num(const QVariantMap& row, const char* column) {
    return row.value(QLatin1String(column)).toInt();
}

QString rateText(double rate) {
    return QString::number(rate, 'f', 4);
}

QString dateText(const QDate& date) {
    return DateText(date);
}

// The work signals failure by throwing. An exception derived from std::exception is written to the
// log output and becomes false, and the caller chooses the message for the user; other exception
// types pass through.
template <typename F> bool inTransaction(DbConnection& db, F work) {
    try {
        RunInTransaction(db, work);
        return true;
    } catch (const std::exception& e) {
        qWarning("%s", qPrintable(ExceptionMessage(e)));
        return false;
    }
}

void log(CurrencyContext& c, int event, const QString& document, const QString& remark) {
    // The recorder is optional, and calling an empty std::function would throw.
    if (c.logEvent)
        c.logEvent(event, document, remark);
}

// The text in the base language for the log; the built-in Hungarian when the table has none.
QString baseText(const MessageConstant& message) {
    const QString text = GetBaseLanguageMessageText(message.key());
    return text.isEmpty() ? message.defaultText() : text;
}

QString letterCode(DbConnection& db, int currency) {
    return db.scalar(QStringLiteral("SELECT valutanem FROM valuta WHERE valutakod = ?"), {currency})
        .toString();
}

} // namespace

QString CurrencyDescriptionColumn() {
    return CurrentLanguageColumn(QStringLiteral("LEIRAS"));
}

// The query returns no rows, but its record still names every column, so the new row has an entry
// for each column of the table as it is now. SaveCurrency builds its INSERT from these entries,
// and columns left empty here are sent as explicit nulls.
QVariantMap NewCurrencyRow(DbConnection& db) {
    QVariantMap row;
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM valuta WHERE false"));
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toUpper(), QVariant());
    // The code is assigned only while saving; until then its absence reads as 0.
    row.remove(QStringLiteral("VALUTAKOD"));
    for (const char* column : {"KEGYSEGAR", "KAFA", "KNETTO", "KBRUTTO", "KVBRUTTO", "NYELV", "ARFOLYAM"})
        row.insert(QLatin1String(column), 0);
    row.insert(QStringLiteral("AFANELKUL"), 1);
    return row;
}

// Reports the first problem found, with the message key and the column it belongs to, and shows
// nothing itself. The description is required only in the column of the current language.
std::optional<CodeListRefusal> CheckCurrency(const QVariantMap& row, bool isNew, DbConnection& db) {
    const QString letters = row.value(QStringLiteral("VALUTANEM")).toString().trimmed();
    if (letters.isEmpty())
        return CodeListRefusal{QStringLiteral("MSG_NINCS_VALUTANEM"), QStringLiteral("VALUTANEM")};
    if (row.value(CurrencyDescriptionColumn()).toString().trimmed().isEmpty())
        return CodeListRefusal{QStringLiteral("MSG_NINCS_VALUTALEIRAS"), CurrencyDescriptionColumn()};
    // Upper and lower case count as the same, so eur is refused when EUR exists. The test is for
    // new rows only, because an edited row would find itself.
    if (isNew &&
        db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM valuta WHERE upper(valutanem) = upper(?))"),
                  {letters})
            .toBool())
        return CodeListRefusal{QStringLiteral("MSG_DUPLA_VALUTANEMKOD"), QStringLiteral("VALUTANEM")};
    return std::nullopt;
}

// Asks only when the decimals of net, gross and KVBRUTTO differ: 2, 2, 2 passes silently, while 0,
// 2, 2 needs a yes. The decimals of the unit price and of KAFA are not compared.
bool ConfirmCurrencyDecimals(const QVariantMap& row) {
    if (num(row, "KNETTO") == num(row, "KBRUTTO") && num(row, "KBRUTTO") == num(row, "KVBRUTTO"))
        return true;
    return AskQuestionWithCaption(Msg::MSG_HELYTELEN_VALUTAKEREKITES, Msg::MSG_KERDES.text()) == mrYes;
}

// The row is both input and output. Rate, descriptions and KAFA are adjusted in it before the
// write and stay so even if the write fails; the new code is put in only after success.
CodeListSaveResult SaveCurrency(QVariantMap& row, bool isNew, CurrencyContext& c, CodeListRefusal* refusal) {
    if (std::optional<CodeListRefusal> r = CheckCurrency(row, isNew, c.db)) {
        ShowWarning(MessageText::keyed(r->message));
        if (refusal)
            *refusal = *r;
        return CodeListSaveResult::Refused;
    }
    if (!ConfirmCurrencyDecimals(row)) {
        // The refusal is emptied because the user answered a question and no particular field is
        // at fault.
        if (refusal)
            *refusal = {};
        return CodeListSaveResult::Refused;
    }
    if (row.value(QStringLiteral("ARFOLYAM")).isNull())
        row.insert(QStringLiteral("ARFOLYAM"), 0);
    // The description in every language is the one typed.
    const QString description = row.value(CurrencyDescriptionColumn()).toString();
    for (int n = 1; n <= 6; ++n)
        row.insert(LanguageColumnFor(QStringLiteral("LEIRAS"), n), description);
    // For the currency with code 1, KAFA is set to 0 at every edit, whatever was entered. A new
    // row has no code yet at this point.
    if (!isNew && row.value(QStringLiteral("VALUTAKOD")).toInt() == 1)
        row.insert(QStringLiteral("KAFA"), 0);
    int code = row.value(QStringLiteral("VALUTAKOD")).toInt();
    const bool saved = inTransaction(c.db, [&] {
        // The statement is built from the keys of the row, so each key must be a column of valuta;
        // any extra entry would make the SQL fail. The index ties the parts together: columns[2]
        // has its value in :v2 in both the INSERT and the UPDATE. VALUTAKOD is taken out because
        // it is bound separately as :kod.
        QStringList columns = row.keys();
        columns.removeAll(QStringLiteral("VALUTAKOD"));
        QVariantMap params;
        QStringList names;
        QStringList sets;
        for (int i = 0; i < columns.size(); ++i) {
            params.insert(QStringLiteral("v%1").arg(i), row.value(columns[i]));
            names << QStringLiteral(":v%1").arg(i);
            sets << QStringLiteral("%1 = :v%2").arg(columns[i].toLower()).arg(i);
        }
        // With codes 1, 2 and 5 the next one is 6, so gaps are not filled, and an empty table
        // starts at 1. The code variable is captured by reference, which makes the number
        // available after the transaction.
        if (isNew) {
            // The next free code; another workstation taking it meanwhile makes the insert fail.
            code = c.db.scalar(QStringLiteral("SELECT coalesce(max(valutakod), 0) + 1 FROM valuta")).toInt();
            params.insert(QStringLiteral("kod"), code);
            c.db.execNamed(
                QStringLiteral("INSERT INTO valuta (valutakod, %1) VALUES (:kod, %2)")
                    .arg(columns.join(QStringLiteral(", ")).toLower(), names.join(QStringLiteral(", "))),
                params);
        } else {
            params.insert(QStringLiteral("kod"), code);
            c.db.execNamed(QStringLiteral("UPDATE valuta SET %1 WHERE valutakod = :kod")
                               .arg(sets.join(QStringLiteral(", "))),
                           params);
        }
        // The decimals of the default currency are also kept as company settings. They are written
        // as part of the same work, so an exception here makes the whole save fail.
        if (code == c.defaultCurrency) {
            WriteCompanySetting(QStringLiteral("Egysegarnal tizedesek"),
                                QString::number(num(row, "KEGYSEGAR")));
            WriteCompanySetting(QStringLiteral("Netto erteknel tizedesek"),
                                QString::number(num(row, "KNETTO")));
        }
    });
    if (!saved) {
        ShowWarning(Msg::MSG_MENTES_HIBA_ADATOK_MEGVALTOZTAK);
        return CodeListSaveResult::Failed;
    }
    row.insert(QStringLiteral("VALUTAKOD"), code);
    log(c, isNew ? 12011 : 12025, row.value(QStringLiteral("VALUTANEM")).toString(), QString());
    // The callbacks come after the write has succeeded, first the one for the default currency
    // with its new decimals, then the general one. Both are optional.
    if (code == c.defaultCurrency && c.defaultCurrencySaved)
        c.defaultCurrencySaved(num(row, "KEGYSEGAR"), num(row, "KNETTO"));
    if (c.currencySaved)
        c.currencySaved();
    return CodeListSaveResult::Saved;
}

std::optional<CodeListRefusal> CheckExchangeRate(const RateEntry& entry, const CurrencyContext& c) {
    if (!entry.date.isValid())
        return CodeListRefusal{QStringLiteral("MSG_NINCS_DATUM"), QStringLiteral("DATUM")};
    // Today's date is accepted; only later days are refused.
    if (entry.date > QDate::currentDate())
        return CodeListRefusal{QStringLiteral("msgArfolyamDatumJovobeni"), QStringLiteral("DATUM")};
    if (entry.currency <= 0)
        return CodeListRefusal{QStringLiteral("MSG_NINCS_VALUTANEM"), QStringLiteral("VALUTAKOD")};
    // Rates are not kept for the default currency itself.
    if (entry.currency == c.defaultCurrency)
        return CodeListRefusal{QStringLiteral("MSG_HIBA_ALAPARFOLYAM"), QStringLiteral("VALUTAKOD")};
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negative rates.
    if (!(entry.rate > 0))
        return CodeListRefusal{QStringLiteral("MSG_NULLAS_ARFOLYAM"), QStringLiteral("ARFOLYAM")};
    return std::nullopt;
}

// The entry is changed on the way: its rate is capped, and oldRate is filled in when an existing
// rate of the day is replaced.
CodeListSaveResult SaveExchangeRate(RateEntry& entry, CurrencyContext& c, CodeListRefusal* refusal) {
    // The cap comes before the check, so a rate that is too high is stored as the maximum and not
    // refused.
    entry.rate = std::min(entry.rate, kMaxExchangeRate);
    auto refuse = [&](const CodeListRefusal& r, const MessageText& message) {
        ShowWarning(message);
        if (refusal)
            *refusal = r;
        return CodeListSaveResult::Refused;
    };
    if (std::optional<CodeListRefusal> r = CheckExchangeRate(entry, c))
        return refuse(*r, CodeListMessage(r->message));
    // The cast drops the time of day, so a rate stored at any time on that date is found. An
    // invalid result means that the day has no rate yet.
    const QVariant stored =
        c.db.scalar(QStringLiteral("SELECT arfolyam FROM arfolyam WHERE valutakod = ? AND datum::date = ?"),
                    {entry.currency, entry.date});
    // An edited entry always overwrites. A new one does so only after the user agrees to replace
    // the rate already stored for that day; otherwise the save is refused and points to the date.
    bool overwrite = !entry.isNew;
    if (entry.isNew && stored.isValid()) {
        if (AskQuestion(Msg::MSG_EGY_NAPRA_KET_ARFOLYAM) != mrYes)
            return refuse({QStringLiteral("msgEgyNapEgyArfolyam"), QStringLiteral("DATUM")},
                          CodeListMessage(QStringLiteral("msgEgyNapEgyArfolyam")));
        // The day's rate is changed: the change is recorded as one.
        overwrite = true;
        entry.oldRate = stored.toDouble();
    }
    const bool saved = inTransaction(
        c.db, [&] { WriteExchangeRate(c.db, entry.currency, entry.date, entry.rate, overwrite); });
    if (!saved)
        return refuse({QStringLiteral("MSG_HIBA_ARFOLYAM"), QStringLiteral("ARFOLYAM")},
                      Msg::MSG_HIBA_ARFOLYAM);
    const QString dateLine = baseText(Msg::rsArfolyamDatum) + QLatin1Char(' ') + dateText(entry.date);
    const QString rateLabel = baseText(Msg::rsArfolyam);
    // A replaced rate is logged with both values, for example "395.5000" -> "401.2500", and a new
    // one with its value alone. The event number below follows the same flag, so a new entry that
    // replaced a rate is recorded as a change.
    const QString rateLine = overwrite
                                 ? ChangeRemark(rateLabel, rateText(entry.oldRate), rateText(entry.rate))
                                 : rateLabel + QLatin1Char(' ') + rateText(entry.rate);
    log(c, overwrite ? 12044 : 12012, letterCode(c.db, entry.currency),
        dateLine + QStringLiteral("\r\n") + rateLine);
    return CodeListSaveResult::Saved;
}

// All reasons to refuse are tested before the user is asked to confirm, and the first one found
// ends the call with its own warning. False means that nothing was deleted, whether refused,
// declined or failed.
bool DeleteCurrency(CurrencyContext& c, int currency, int productCurrency) {
    const QString cant = Msg::MSG_NEM_LEHET_TOROLNI.text();
    auto refuse = [&](const MessageConstant& second) {
        ShowWarning(MessageText::keyedText(second.key(), cant + QStringLiteral("\n\r") + second.text()));
        return false;
    };
    const QString code = QString::number(currency);
    struct Use {
        const char* table;
        const MessageConstant& message;
    };
    // The three document tables share the column valutakod, so one query with the table name
    // filled in serves them all. Each table brings its own second line for the warning.
    for (const Use& use :
         {Use{"arajanlat", Msg::MSG_VOLT_RA_ARAJANLAT}, Use{"vmegrendeles", Msg::MSG_VOLT_RA_VMEGRENDELES},
          Use{"szmegrendeles", Msg::MSG_VOLT_RA_SZMEGRENDELES}}) {
        if (c.db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE valutakod = ?)")
                            .arg(QLatin1String(use.table)),
                        {currency})
                .toBool())
            return refuse(use.message);
    }
    if (IsCurrencyUsed(c.db, code))
        return refuse(Msg::MSG_VOLT_RA_SZAMLA);
    if (currency == c.defaultCurrency) {
        ShowWarning(Msg::MSG_ALAPERTELMEZETT_TORLESE);
        return false;
    }
    if (c.db.scalar(QStringLiteral("SELECT count(*) FROM valuta")).toInt() == 0) {
        ShowWarning(Msg::MSG_EGY_VALUTANEM);
        return false;
    }
    if (currency == productCurrency) {
        ShowWarning(Msg::MSG_VALUTATERMEKALAPERTELMEZETT_TORLESE);
        return false;
    }
    if (IsCurrencyInPriceList(c.db, code)) {
        ShowWarning(Msg::MSG_NEM_LEHET_TOROLNI);
        return false;
    }
    if (AskQuestion(Msg::KERDES_CONFIRMDELETE) != mrYes)
        return false;
    // The letter code has to be read before the delete, since the event needs it and the row is
    // gone afterwards.
    const QString letters = letterCode(c.db, currency);
    const bool deleted = inTransaction(c.db, [&] {
        c.db.exec(QStringLiteral("DELETE FROM valuta WHERE valutakod = ?"), {currency});
        // A product has four currency slots. For slot 2 the statement sets valutakod2 and vnetto2
        // to 0 where valutakod2 is this currency, so no product keeps a price in a currency that
        // no longer exists.
        for (int slot = 1; slot <= 4; ++slot)
            c.db.exec(QStringLiteral("UPDATE aru2 SET valutakod%1 = 0, vnetto%1 = 0 WHERE valutakod%1 = ?")
                          .arg(slot),
                      {currency});
        // Rates and the setting for the product currency go in the same transaction, so nothing is
        // left pointing to the deleted code. The setting stores its value as text, hence the code
        // as a string.
        c.db.exec(QStringLiteral("DELETE FROM arfolyam WHERE valutakod = ?"), {currency});
        c.db.exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'Termek alapvaluta' AND ertek = ?"),
                  {code});
    });
    if (!deleted) {
        ShowWarning(Msg::MSG_NEM_LEHET_TOROLNI);
        return false;
    }
    log(c, 12039, letters, QString());
    return true;
}

bool DeleteExchangeRate(CurrencyContext& c, int currency, const QDate& date) {
    if (AskQuestion(Msg::KERDES_CONFIRMDELETE) != mrYes)
        return false;
    const bool deleted = inTransaction(c.db, [&] {
        c.db.exec(QStringLiteral("DELETE FROM arfolyam WHERE valutakod = ? AND datum::date = ?"),
                  {currency, date});
        // Read after the delete, so it reflects the remaining rates. If the rate of 3 May is
        // removed and the one of 1 May remains, the currency gets the rate of 1 May. Both steps
        // share a transaction, which keeps valuta.arfolyam in step with the rate table.
        const double latest = LatestExchangeRate(c.db, currency);
        c.db.exec(QStringLiteral("UPDATE valuta SET arfolyam = ? WHERE valutakod = ?"), {latest, currency});
    });
    if (!deleted) {
        ShowWarning(Msg::MSG_NEM_LEHET_TOROLNI);
        return false;
    }
    log(c, 12040, letterCode(c.db, currency),
        baseText(Msg::rsArfolyamDatum) + QLatin1Char(' ') + dateText(date));
    return true;
}

} // namespace cv
