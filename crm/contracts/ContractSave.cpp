// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/ContractSave.h"

#include "common/CrmRoutines.h"
#include "common/Dialogs.h"
#include "common/DocumentNumbering.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "crm/contracts/ContractPricing.h"
#include "platform/DbBatch.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace cv {

namespace {

// A refusal found inside the transaction: the work throws it so that nothing stays written.
struct SaveRefused {
    // Carries the reason from the lambda in Save to its catch clause, where refusal turns it into
    // a message. The struct does not derive from std::exception, so the handler for server errors
    // cannot take it.
    ContractSave::Outcome outcome;
};

// Serves both the UPDATE and the INSERT of an item. The values in Save are bound by position, so a
// column added or moved here needs the same change in the values list there.
const QStringList kItemColumns = {
    QStringLiteral("arukod"),        QStringLiteral("mennyiseg"),
    QStringLiteral("mee"),           QStringLiteral("szerzodeskod"),
    QStringLiteral("egysegar"),      QStringLiteral("kedvezmenyesegysegar"),
    QStringLiteral("netto"),         QStringLiteral("afakod"),
    QStringLiteral("kegysegar"),     QStringLiteral("kmennyiseg"),
    QStringLiteral("knetto"),        QStringLiteral("vtsz"),
    QStringLiteral("arumegnevezes"), QStringLiteral("engedmenyszazalek"),
    QStringLiteral("megjegyzes"),    QStringLiteral("hosszumegjegyzes"),
};

// Stores an empty text as NULL. The contract print depends on this: its coalesce falls back to the
// template's base text only for a NULL column.
QVariant nullable(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Writes keys as a PostgreSQL array literal: 12 and 15 become {12,15}, and an empty list becomes
// {}, which still casts to integer[].
QString intArray(const QList<int>& values) {
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Takes an array's text form apart, {12,15} into 12 and 15. array_agg over no rows is NULL, whose
// text is empty, so asking for zero keys gives an empty list.
QList<int> readIntArray(const QVariant& value) {
    QList<int> out;
    QString text = value.toString();
    text.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    for (const QString& p : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << p.toInt();
    return out;
}

// Reads by column name, so the callers can select the whole row. NULL turns into 0 or an empty
// text; for egyedicim the NULL is also remembered, because Save fills in the customer's default
// address where it is set. The version is not read here but in ReadStored.
void readHeader(const QSqlQuery& q, ContractHeader& h) {
    h.kod = q.value(QStringLiteral("kod")).toInt();
    h.azonosito = q.value(QStringLiteral("azonosito")).toString();
    h.evszam = q.value(QStringLiteral("evszam")).toInt();
    h.ugyfelkod = q.value(QStringLiteral("ugyfelkod")).toInt();
    h.tipus = q.value(QStringLiteral("tipus")).toInt();
    h.kelt = q.value(QStringLiteral("kelt")).toDateTime();
    h.lejarat = q.value(QStringLiteral("lejarat")).toDateTime();
    h.ertek = q.value(QStringLiteral("ertek")).toDouble();
    h.sablonkod = q.value(QStringLiteral("sablonkod")).toInt();
    h.alapszovegkod = q.value(QStringLiteral("alapszovegkod")).toInt();
    h.egyedicimNull = q.value(QStringLiteral("egyedicim")).isNull();
    h.egyedicim = q.value(QStringLiteral("egyedicim")).toString();
    h.felsoszoveg = q.value(QStringLiteral("felsoszoveg")).toString();
    h.alsoszoveg = q.value(QStringLiteral("alsoszoveg")).toString();
    h.ugyfelcimkod = q.value(QStringLiteral("ugyfelcimkod")).toInt();
}

// The order by key matters to DiffersFromStored, which compares the items by position. The left
// join keeps an item whose product is gone, with an empty termekkod. The discounted net is not
// read; ContractPricing::ComputeItems has to produce it before anyone uses it.
QList<ContractItem> readItems(DbConnection& db, int code) {
    QList<ContractItem> items;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT t.kod, t.arukod, a.arukod AS termekkod, t.arumegnevezes, t.mennyiseg, t.mee, "
                       "t.egysegar, t.netto, t.engedmenyszazalek, t.afakod, t.vtsz, t.megjegyzes, "
                       "t.hosszumegjegyzes, t.kedvezmenyesegysegar FROM crm_szerzodestetel t "
                       "LEFT JOIN aru1 a ON a.kod = t.arukod WHERE t.szerzodeskod = ? ORDER BY t.kod"),
        {code});
    while (q.next()) {
        ContractItem i;
        i.kod = q.value(0).toInt();
        i.arukod = q.value(1).toInt();
        i.termekkod = q.value(2).toString();
        i.arumegnevezes = q.value(3).toString();
        i.mennyiseg = q.value(4).toDouble();
        i.mee = q.value(5).toString();
        i.egysegar = q.value(6).toDouble();
        i.netto = q.value(7).toDouble();
        i.engedmenyszazalek = q.value(8).toDouble();
        i.afakod = q.value(9).toInt();
        i.vtsz = q.value(10).toString();
        i.megjegyzes = q.value(11).toString();
        i.hosszumegjegyzes = q.value(12).toString();
        i.kedvezmenyesEgysegar = q.value(13).toDouble();
        items << i;
    }
    return items;
}

// Ordered by key for the same reason as the items: the links are compared by position.
QList<ContractLink> readLinks(DbConnection& db, int code) {
    QList<ContractLink> links;
    QSqlQuery q = db.exec(QStringLiteral("SELECT kod, hiperlink FROM crm_szerzodes_hiperlinkek WHERE "
                                         "szerzodeskod = ? ORDER BY kod"),
                          {code});
    while (q.next())
        links.append({q.value(0).toInt(), q.value(1).toString()});
    return links;
}

// The order of the arguments matters: a is the editor's item, b the stored one. A discount of 100
// is written as 99.999, so without converting a's value an unchanged item would count as changed.
// Net and discounted unit price are left out, since they follow from the compared quantity, price
// and discount.
bool sameItem(const ContractItem& a, const ContractItem& b) {
    return a.kod == b.kod && a.arukod == b.arukod && a.arumegnevezes == b.arumegnevezes &&
           a.mennyiseg == b.mennyiseg && a.mee == b.mee && a.egysegar == b.egysegar &&
           ContractPricing::StoredDiscount(a.engedmenyszazalek) == b.engedmenyszazalek &&
           a.afakod == b.afakod && a.vtsz == b.vtsz && a.megjegyzes == b.megjegyzes &&
           a.hosszumegjegyzes == b.hosszumegjegyzes;
}

} // namespace

ContractSave::ContractSave(const CrmFormTexts& texts)
    : m_texts(texts) {}

QList<CrmFormText> ContractSave::FormTexts() {
    return {
        {"msgSzerzodestToroltek", "A szerződést időközben törölték, nem lehetséges a módosítások mentése!"},
        {"msgErvennyessegDatumHiba", "A szerződés keletkezés dátuma nagyobb, mint az érvényesség dátuma"},
        {"msgHibaRogzitesKozben", "Hiba történt a szerződés rögzítése közben! Eredeti hibaüzenet:"},
    };
}

// Only a proposal, 1 for an empty table. It reserves nothing, so two editors may show the same
// number; Save takes the final one from AllocateContractCode.
int ContractSave::ProposeContractNumber(DbConnection& connection) {
    return connection.scalar(QStringLiteral("SELECT coalesce(max(kod), 0) + 1 FROM crm_szerzodes")).toInt();
}

QString ContractSave::DefaultAddress(int customerCode) {
    return ReadCustomerAddressBlock(customerCode);
}

// Prepares a contract without writing anything. Conclusion and expiry both start as today, which
// Validate accepts. With a customer the address is filled at once and egyedicimNull cleared, so
// Save does not fetch it again.
ContractData ContractSave::NewContract(DbConnection& connection, int customerCode) const {
    ContractData d;
    ContractHeader& h = d.header;
    h.kod = ProposeContractNumber(connection);
    h.evszam = CurrentYear();
    h.azonosito = FormatDocumentNumber(h.kod, h.evszam);
    h.kelt = h.lejarat = QDate::currentDate().startOfDay();
    h.sablonkod =
        ReadCompanySettingInt(QStringLiteral("Alapertelmezett szerzodes sablon"), QStringLiteral("0"));
    h.ugyfelkod = customerCode;
    if (customerCode != 0) {
        h.egyedicim = DefaultAddress(customerCode);
        h.egyedicimNull = false;
    }
    return d;
}

// Gives nothing for code 0 or a missing row. The version is kept in loadedBuildNo for the later
// comparison in Precheck and Save; a NULL buildno reads as 0, which matches the coalesce in their
// SQL.
std::optional<ContractData> ContractSave::ReadStored(DbConnection& connection, int code) {
    QSqlQuery q = connection.exec(QStringLiteral("SELECT * FROM crm_szerzodes WHERE kod = ?"), {code});
    if (code == 0 || !q.next())
        return std::nullopt;
    ContractData d;
    readHeader(q, d.header);
    d.items = readItems(connection, code);
    d.links = readLinks(connection, code);
    d.loadedBuildNo = q.value(QStringLiteral("buildno")).toInt();
    return d;
}

ContractData ContractSave::Load(DbConnection& connection, int code, bool copy) const {
    std::optional<ContractData> stored = ReadStored(connection, code);
    // A code that is not there opens as a new contract without a customer, not as an error.
    if (!stored)
        return NewContract(connection, 0);
    ContractData d = std::move(*stored);
    if (copy) {
        // A copy keeps the source's dates, texts, items and links but gets a proposed number and
        // the current year. Its keys and version are cleared so that nothing points back to the
        // source's rows, and it returns before modifyMode is set.
        d.loadedBuildNo = 0;
        d.header.kod = ProposeContractNumber(connection);
        d.header.evszam = CurrentYear();
        d.header.azonosito = FormatDocumentNumber(d.header.kod, d.header.evszam);
        for (ContractItem& i : d.items)
            i.kod = 0;
        for (ContractLink& l : d.links)
            l.kod = 0;
        return d;
    }
    d.modifyMode = true;
    return d;
}

// Shows its warnings itself and leaves the caller to move to focus. The customer and the dates are
// both checked, so two warnings may follow each other; the items are looked at only when both
// pass, and the first faulty one ends the check.
bool ContractSave::Validate(const ContractData& contract, Focus& focus) const {
    focus = {};
    bool ok = true;
    if (contract.header.ugyfelkod == 0) {
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_VEVOT_AA_VISSZAIGAZOLAS);
        focus.field = Field::Customer;
        ok = false;
    }
    // Only the days count, so a contract may expire on the day it is concluded.
    if (contract.header.lejarat.date() < contract.header.kelt.date()) {
        ShowWarning(m_texts.message("msgErvennyessegDatumHiba"));
        // When the customer is missing too, the focus stays on the customer field.
        if (ok)
            focus.field = Field::Expiry;
        ok = false;
    }
    if (!ok)
        return false;
    if (contract.items.isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_TETEL);
        focus.field = Field::Product;
        return false;
    }
    for (int n = 0; n < contract.items.size(); ++n) {
        const ContractItem& i = contract.items.at(n);
        // Set before the checks, so a refusal leaves the item's index in focus; after the loop
        // focus is cleared again.
        focus.item = n;
        if (i.arumegnevezes.trimmed().isEmpty()) {
            ShowWarning(Msg::MSG_NEM_ADOTT_MEG_TERMEKNEVET);
            focus.field = Field::Product;
            return false;
        }
        if (i.mennyiseg == 0) {
            ShowWarning(Msg::MSG_HIANYZO_MEZO.arg(Msg::rsMennyiseg.text().trimmed()));
            focus.field = Field::Quantity;
            return false;
        }
        // Tests the net before discount and rounding. A quantity of 1000000 at 1000000 gives 1e12,
        // above the limit of 9e11; the absolute value applies the limit to negative quantities
        // too.
        if (std::abs(i.mennyiseg * i.egysegar) > ContractPricing::kMaxNet) {
            ShowWarning(Msg::MSG_TUL_NAGY_SZAM2);
            focus.field = Field::Net;
            return false;
        }
    }
    focus = {};
    return true;
}

// Pairs a refusal with its message. Other outcomes get none here; for Failed, Save composes the
// text from the server's words.
ContractSave::Result ContractSave::refusal(Outcome outcome) const {
    Result r;
    r.outcome = outcome;
    r.hasMessage = true;
    switch (outcome) {
    case Outcome::ContractDeleted:
        r.message = m_texts.message("msgSzerzodestToroltek");
        break;
    case Outcome::ChangedElsewhere:
        r.message = Msg::MSG_ADATOK_MAS;
        break;
    case Outcome::CustomerDeleted:
        r.message = Msg::MSG_UGYFELET_KITOROLTEK_FUNKCIO_SZERZ;
        break;
    default:
        r.hasMessage = false;
        break;
    }
    return r;
}

// Looks for the obstacles to a save without writing or locking anything. The state may change
// afterwards, so Save checks the customer and the version again inside its transaction. A deleted
// contract is reported before a deleted customer, and that before a change made elsewhere.
ContractSave::Result ContractSave::Precheck(DbConnection& connection, const ContractData& contract) const {
    const ContractHeader& h = contract.header;
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT (SELECT coalesce(buildno, 0) FROM crm_szerzodes WHERE kod = ?), "
                       "EXISTS (SELECT 1 FROM ugyfel1 WHERE kod = ?)"),
        {h.kod, h.ugyfelkod});
    q.next();
    // The coalesce turns a NULL version into 0, so NULL here means that the row itself is gone.
    // For a new contract the code is just a proposal and the answer has no meaning.
    if (contract.modifyMode && q.value(0).isNull())
        return refusal(Outcome::ContractDeleted);
    if (h.ugyfelkod != 0 && !q.value(1).toBool())
        return refusal(Outcome::CustomerDeleted);
    if (contract.modifyMode && q.value(0).toInt() != contract.loadedBuildNo)
        return refusal(Outcome::ChangedElsewhere);
    return {};
}

// Writes the contract, its items and its links in one transaction. All work is done on the copy d,
// and the caller's contract is replaced only at the end, so after a refusal or an error it still
// has its old number, keys and version and can be saved again.
ContractSave::Result ContractSave::Save(DbConnection& connection, ContractData& contract) const {
    ContractData d = contract;
    ContractHeader& h = d.header;
    const QString proposed = h.azonosito;
    const SessionState& s = Session();
    if (h.egyedicimNull && h.ugyfelkod != 0) {
        h.egyedicim = DefaultAddress(h.ugyfelkod);
        h.egyedicimNull = false;
    }
    int buildNo = 0;
    try {
        buildNo = RunInTransaction(connection, [&] {
            if (!d.modifyMode) {
                // The identifier is formed again from the allocated number; proposed keeps the
                // earlier one for the comparison after the transaction.
                h.kod = AllocateContractCode(connection);
                h.azonosito = FormatDocumentNumber(h.kod, h.evszam);
            }
            // Has to come before the value lists are built, since it rounds the quantities and
            // prices that are written, and before ContractValue, which needs the discounted nets.
            ContractPricing::ComputeItems(connection, d.items);
            h.ertek = ContractPricing::ContractValue(connection, d.items);
            int newItems = 0;
            // A new contract needs a key for each item, an existing one only for items with key 0.
            // The condition has to mirror the insert branch below; with too few keys
            // itemKeys.value would hand out 0.
            for (const ContractItem& i : d.items)
                if (!d.modifyMode || i.kod == 0)
                    ++newItems;
            // One round trip checks the customer and draws the keys of the new items and of all
            // links. Knowing the keys beforehand lets the rows go out in one batch and spares
            // reading them back. nextval is not undone by a rollback, so a failed save leaves gaps
            // in the keys.
            QSqlQuery keys = connection.exec(
                QStringLiteral(
                    "SELECT EXISTS (SELECT 1 FROM ugyfel1 WHERE kod = ?), "
                    "(SELECT array_agg(nextval(pg_get_serial_sequence('crm_szerzodestetel', 'kod'))) "
                    "FROM generate_series(1, ?)), "
                    "(SELECT array_agg(nextval(pg_get_serial_sequence('crm_szerzodes_hiperlinkek', "
                    "'kod'))) FROM generate_series(1, ?))"),
                {h.ugyfelkod, newItems, int(d.links.size())});
            keys.next();
            if (h.ugyfelkod != 0 && !keys.value(0).toBool())
                throw SaveRefused{Outcome::CustomerDeleted};
            const QList<int> itemKeys = readIntArray(keys.value(1));
            const QList<int> linkKeys = readIntArray(keys.value(2));

            DbBatch batch(connection);
            // Shared by the UPDATE and the INSERT, which name these twelve columns in the same
            // order and append their own parameters; the 0 goes into dokumentum.
            const QVariantList header{h.ugyfelkod,
                                      h.tipus,
                                      h.azonosito,
                                      h.ertek,
                                      h.kelt,
                                      h.lejarat,
                                      0,
                                      h.sablonkod,
                                      nullable(h.egyedicim),
                                      h.alapszovegkod,
                                      nullable(h.felsoszoveg),
                                      nullable(h.alsoszoveg)};
            int head;
            if (d.modifyMode) {
                // The version in the WHERE keeps one user from overwriting another: with
                // loadedBuildNo 4 the row becomes 5 only if it is still 4. Otherwise no row comes
                // back, and the check after the batch throws, which undoes the other statements as
                // well.
                head = batch.add(
                    QStringLiteral(
                        "UPDATE crm_szerzodes SET ugyfelkod = ?, tipus = ?, azonosito = ?, ertek = ?, "
                        "kelt = ?, lejarat = ?, dokumentum = ?, sablonkod = ?, egyedicim = ?, "
                        "alapszovegkod = ?, felsoszoveg = ?, alsoszoveg = ?, "
                        "buildno = coalesce(buildno, 0) + 1 "
                        "WHERE kod = ? AND coalesce(buildno, 0) = ? RETURNING buildno"),
                    header + QVariantList{h.kod, d.loadedBuildNo});
                // Stored items whose key is no longer in the list were removed in the editor. With
                // no kept key the array is {} and all stored items go. The deletion is queued
                // ahead of the inserts, whose new keys are not in kept and would otherwise be
                // deleted too.
                QList<int> kept;
                for (const ContractItem& i : d.items)
                    if (i.kod != 0)
                        kept << i.kod;
                batch.add(QStringLiteral("DELETE FROM crm_szerzodestetel WHERE szerzodeskod = ? AND "
                                         "NOT (kod = ANY (CAST(? AS integer[])))"),
                          {h.kod, intArray(kept)});
            } else {
                // Starts at version 1 and returns it like the UPDATE, so one check after the batch
                // serves both branches.
                head = batch.add(
                    QStringLiteral(
                        "INSERT INTO crm_szerzodes (ugyfelkod, tipus, azonosito, ertek, kelt, lejarat, "
                        "dokumentum, sablonkod, egyedicim, alapszovegkod, felsoszoveg, alsoszoveg, "
                        "kod, evszam, buildno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1) "
                        "RETURNING buildno"),
                    header + QVariantList{h.kod, h.evszam});
            }
            QList<QVariantList> inserted;
            int nextKey = 0;
            for (ContractItem& i : d.items) {
                // Follows kItemColumns. The session's three decimal settings are stored with the
                // item, next to the amounts rounded by them.
                const QVariantList values{i.arukod,
                                          i.mennyiseg,
                                          i.mee,
                                          h.kod,
                                          i.egysegar,
                                          i.kedvezmenyesEgysegar,
                                          i.netto,
                                          i.afakod,
                                          int(s.UnitPriceDecimals),
                                          int(s.QuantityDecimals),
                                          int(s.NetDecimals),
                                          nullable(i.vtsz),
                                          nullable(i.arumegnevezes),
                                          ContractPricing::StoredDiscount(i.engedmenyszazalek),
                                          nullable(i.megjegyzes),
                                          nullable(i.hosszumegjegyzes)};
                // An item with a key is updated in place and keeps it; the contract's code in the
                // WHERE limits the update to this contract's own rows.
                if (d.modifyMode && i.kod != 0) {
                    QStringList sets;
                    for (const QString& c : kItemColumns)
                        sets << c + QStringLiteral(" = ?");
                    batch.add(
                        QStringLiteral("UPDATE crm_szerzodestetel SET %1 WHERE kod = ? AND szerzodeskod = ?")
                            .arg(sets.join(QStringLiteral(", "))),
                        values + QVariantList{i.kod, h.kod});
                } else {
                    // The key is put into d's item, so it reaches the caller with the final copy,
                    // and in front of the values, because kItemColumns does not contain kod.
                    i.kod = itemKeys.value(nextKey++);
                    inserted << (QVariantList{i.kod} + values);
                }
            }
            if (!inserted.isEmpty())
                batch.addRows(QStringLiteral("crm_szerzodestetel"),
                              QStringList{QStringLiteral("kod")} + kItemColumns, inserted);
            // Links are not matched one by one: all of them are deleted and written again under
            // new keys, even when nothing changed.
            batch.add(QStringLiteral("DELETE FROM crm_szerzodes_hiperlinkek WHERE szerzodeskod = ?"),
                      {h.kod});
            QList<QVariantList> links;
            for (int n = 0; n < d.links.size(); ++n) {
                d.links[n].kod = linkKeys.value(n);
                links << QVariantList{d.links[n].kod, h.kod, d.links[n].hiperlink};
            }
            if (!links.isEmpty())
                batch.addRows(
                    QStringLiteral("crm_szerzodes_hiperlinkek"),
                    {QStringLiteral("kod"), QStringLiteral("szerzodeskod"), QStringLiteral("hiperlink")},
                    links);
            batch.run();
            // Reads the RETURNING row of the header statement, which exists only if that statement
            // wrote the contract.
            QSqlQuery version = batch.result(head);
            if (!version.next())
                throw SaveRefused{Outcome::ChangedElsewhere};
            // The event belongs to the save: it is written on the save's connection, in its transaction.
            if (Session().LogEvent)
                Session().LogEvent(d.modifyMode ? 22205 : 22200, 0, QString(), h.azonosito);
            return version.value(0).toInt();
        });
    } catch (const SaveRefused& refused) {
        // An update that found no row has two possible causes. This lookup tells a contract
        // deleted meanwhile from one that was changed.
        if (refused.outcome == Outcome::ChangedElsewhere && d.modifyMode &&
            connection.scalar(QStringLiteral("SELECT 1 FROM crm_szerzodes WHERE kod = ?"), {h.kod}).isNull())
            return refusal(Outcome::ContractDeleted);
        return refusal(refused.outcome);
    } catch (const std::exception& e) {
        Result r;
        r.outcome = Outcome::Failed;
        r.hasMessage = true;
        r.message = MessageText::keyedText(QStringLiteral("msgHibaRogzitesKozben"),
                                           m_texts.text("msgHibaRogzitesKozben") + QStringLiteral("\r\n") +
                                               QString::fromUtf8(e.what()));
        return r;
    }
    Result r;
    // contract still holds the caller's state, so its modifyMode tells whether this was an insert.
    // If 17 was proposed and 18 allocated, the user is told both identifiers.
    if (!contract.modifyMode && h.azonosito != proposed) {
        r.hasMessage = true;
        r.message = Msg::MSG_SZERZODES_UJ_SORSZAM.arg(proposed, h.azonosito);
    }
    // From now on the contract is an existing one, and the next Save is an update guarded by the
    // version just written. The copy also hands back the rounded figures and new keys, so
    // DiffersFromStored compares with what was stored.
    d.modifyMode = true;
    d.loadedBuildNo = buildNo;
    contract = d;
    return r;
}

// Saved with a message means that the number changed, which is information; a server error gets
// the error box, and a refusal a warning.
void ContractSave::Show(const Result& result) {
    if (!result.hasMessage)
        return;
    switch (result.outcome) {
    case Outcome::Saved:
        ShowInformation(result.message);
        break;
    case Outcome::Failed:
        ShowErrorWithCaption(result.message, Msg::MSG_HIBA.text());
        break;
    default:
        ShowWarning(result.message);
        break;
    }
}

// Tells whether the editor holds anything the database does not. A contract never saved, or
// deleted meanwhile, counts as different. Value and version are not compared: the value follows
// from the items, and a version alone is not an edit.
bool ContractSave::DiffersFromStored(DbConnection& connection, const ContractData& contract) const {
    if (!contract.modifyMode)
        return true;
    QSqlQuery q =
        connection.exec(QStringLiteral("SELECT * FROM crm_szerzodes WHERE kod = ?"), {contract.header.kod});
    if (!q.next())
        return true;
    ContractHeader stored;
    readHeader(q, stored);
    const ContractHeader& h = contract.header;
    // Dates are compared by day, so a differing time of day is no change.
    if (stored.ugyfelkod != h.ugyfelkod || stored.tipus != h.tipus || stored.azonosito != h.azonosito ||
        stored.kelt.date() != h.kelt.date() || stored.lejarat.date() != h.lejarat.date() ||
        stored.sablonkod != h.sablonkod || stored.alapszovegkod != h.alapszovegkod ||
        stored.egyedicim != h.egyedicim || stored.felsoszoveg != h.felsoszoveg ||
        stored.alsoszoveg != h.alsoszoveg)
        return true;
    const QList<ContractItem> items = readItems(connection, h.kod);
    // Equal sizes are needed before the loop, which reads both lists by the same index.
    if (items.size() != contract.items.size())
        return true;
    for (int n = 0; n < items.size(); ++n)
        if (!sameItem(contract.items.at(n), items.at(n)))
            return true;
    const QList<ContractLink> links = readLinks(connection, h.kod);
    if (links.size() != contract.links.size())
        return true;
    for (int n = 0; n < links.size(); ++n)
        if (links.at(n).kod != contract.links.at(n).kod ||
            links.at(n).hiperlink != contract.links.at(n).hiperlink)
            return true;
    return false;
}

} // namespace cv
