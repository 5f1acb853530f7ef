// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/OpeningStockCarry.h"

#include "common/Messages.h"
#include "core/schema/SchemaScripts.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace cv {

namespace {

// Runs a statement with the named parameters its text names.
QSqlQuery run(DbConnection& c, const QString& sql, const QVariantMap& params = {}) {
    // The callers hand over more parameters than a given text may use; TimeParams, for one,
    // supplies both moments while an open condition names at most one of them. The names missing
    // from the text are dropped here, so the statement is executed with just the parameters it has
    // placeholders for.
    QVariantMap used;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        static const QRegularExpression word(QStringLiteral("\\W"));
        const int at = int(sql.indexOf(QLatin1Char(':') + it.key()));
        if (at < 0)
            continue;
        // Position of the character right behind the name. For ":cv_day" found at 10 it is 10 + 1
        // + 6 = 17. A word character there means a longer name was met, so the parameter is
        // accepted only at the end of the text or before something else than a letter, digit or
        // underscore.
        const int after = at + 1 + int(it.key().size());
        if (after >= sql.size() || word.match(sql.mid(after, 1)).hasMatch())
            used.insert(it.key(), it.value());
    }
    return c.execNamed(sql, used);
}

// The compact text is bound as one parameter and unpacked on the server with json_to_recordset, so
// a whole list travels in a single statement.
QString jsonText(const QJsonArray& rows) {
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// Seconds are the finest part kept, and no time zone is written; the SQL casts the text to a plain
// timestamp.
QString dateTimeText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The header table of a kind and the movement code of its item rows.
QString headerTable(OpenDocumentKind kind) {
    switch (kind) {
    case OpenDocumentKind::SupplierOrder:
        return QStringLiteral("szmegrendeles");
    case OpenDocumentKind::Confirmation:
        return QStringLiteral("vmegrendeles");
    case OpenDocumentKind::Offer:
        return QStringLiteral("arajanlat");
    case OpenDocumentKind::DeliveryNote:
        return QStringLiteral("kszallito");
    case OpenDocumentKind::Inquiry:
        return QStringLiteral("crm_megkereses");
    }
    return {};
}

// The header columns carried as they are, besides the new number (the lists of the carried
// documents; the offer takes every column).
const QStringList& orderColumns() {
    // Shared by supplier orders and confirmations; carryHeaders puts their differing date columns
    // in front. The columns kod, azonosito, kulonbozeti and atvezetve must stay out of this list
    // because the INSERT names them itself, and PostgreSQL refuses a column named twice.
    static const QStringList columns{
        QStringLiteral("evszam"),       QStringLiteral("ugyfelkod"),     QStringLiteral("ugyfelcimkod"),
        QStringLiteral("raktarkod"),    QStringLiteral("szallitas"),     QStringLiteral("aktivalas"),
        QStringLiteral("szamlaszam"),   QStringLiteral("bizonylatszam"), QStringLiteral("csopkod"),
        QStringLiteral("rontott"),      QStringLiteral("netto"),         QStringLiteral("brutto"),
        QStringLiteral("felsoszoveg"),  QStringLiteral("alsoszoveg"),    QStringLiteral("egyedicim"),
        QStringLiteral("kegysegar"),    QStringLiteral("kmennyiseg"),    QStringLiteral("valutakod"),
        QStringLiteral("arfolyam"),     QStringLiteral("szallitokod"),   QStringLiteral("valutanem"),
        QStringLiteral("nyelv"),        QStringLiteral("knetto"),        QStringLiteral("kafa"),
        QStringLiteral("kbrutto"),      QStringLiteral("kvbrutto"),      QStringLiteral("valutanetto"),
        QStringLiteral("valutabrutto"), QStringLiteral("sablonkod"),     QStringLiteral("afanelkul"),
        QStringLiteral("reszlegszam"),  QStringLiteral("munkaszam")};
    return columns;
}

const QStringList& deliveryNoteColumns() {
    // The amounts netto and brutto are missing on purpose of the statement in carryHeaders, which
    // rounds them, and sorszam is replaced there by the new number. The identifier azonosito has
    // to stay in the list, since the item rows of a delivery note find their header by it.
    static const QStringList columns{QStringLiteral("datum"),
                                     QStringLiteral("atvet"),
                                     QStringLiteral("celkod"),
                                     QStringLiteral("celkodtipusa"),
                                     QStringLiteral("ugyfelcimkod"),
                                     QStringLiteral("arral"),
                                     QStringLiteral("rontott"),
                                     QStringLiteral("afanelkul"),
                                     QStringLiteral("szamla"),
                                     QStringLiteral("valutanem"),
                                     QStringLiteral("megjegyzes"),
                                     QStringLiteral("engedmenyar"),
                                     QStringLiteral("engedmenyszazalek"),
                                     QStringLiteral("kegysegar"),
                                     QStringLiteral("kmennyiseg"),
                                     QStringLiteral("knetto"),
                                     QStringLiteral("szallitokod"),
                                     QStringLiteral("reszlegszam"),
                                     QStringLiteral("munkaszam"),
                                     QStringLiteral("azonosito"),
                                     QStringLiteral("evszam"),
                                     QStringLiteral("szsorszam")};
    return columns;
}

// KONYV and KONYV2 columns of a carried item row.
const QStringList& itemColumns() {
    // The columns sorszam, bizonylatszam, forrasnev and celnev are set by carryItems and must not
    // be added here. The INSERT list and the SELECT list are both built from this list, so its
    // order may change freely but a name has to exist in both schemas.
    static const QStringList columns{QStringLiteral("datum"),
                                     QStringLiteral("arukod"),
                                     QStringLiteral("forras"),
                                     QStringLiteral("cel"),
                                     QStringLiteral("mennyiseg"),
                                     QStringLiteral("mee"),
                                     QStringLiteral("netto"),
                                     QStringLiteral("afakod"),
                                     QStringLiteral("afakulcs"),
                                     QStringLiteral("mozgaskod"),
                                     QStringLiteral("valutanem"),
                                     QStringLiteral("valutaertek"),
                                     QStringLiteral("egyebkoltseg"),
                                     QStringLiteral("egysegar"),
                                     QStringLiteral("beszerzesiar"),
                                     QStringLiteral("arres"),
                                     QStringLiteral("rontott"),
                                     QStringLiteral("kegysegar"),
                                     QStringLiteral("kmennyiseg"),
                                     QStringLiteral("knetto"),
                                     QStringLiteral("arfolyam"),
                                     QStringLiteral("valutakod"),
                                     QStringLiteral("valutaegysegar"),
                                     QStringLiteral("kbrutto"),
                                     QStringLiteral("kafa"),
                                     QStringLiteral("afaertek"),
                                     QStringLiteral("eredetiegysegar"),
                                     QStringLiteral("valutaeredetiegysegar")};
    return columns;
}

const QStringList& itemTextColumns() {
    // The KONYV2 half of the same item rows; carryItems sets sorszam and orderitemid. The column
    // knetto exists in both tables, which is why the two lists are selected with different
    // aliases, k and k2.
    static const QStringList columns{QStringLiteral("arumegnevezes"),  QStringLiteral("vtsz"),
                                     QStringLiteral("gyariszam"),      QStringLiteral("engedmenyszazalek"),
                                     QStringLiteral("engedmenyar"),    QStringLiteral("megjegyzes"),
                                     QStringLiteral("knetto"),         QStringLiteral("reszlegszam"),
                                     QStringLiteral("munkaszam"),      QStringLiteral("rejtett"),
                                     QStringLiteral("arumegnevezes2"), QStringLiteral("hosszumegjegyzes")};
    return columns;
}

QString prefixed(const QStringList& columns, const QString& alias) {
    // Keeps the order of the list, so the n-th selected value meets the n-th inserted column:
    // datum and arukod with alias k become "k.datum, k.arukod".
    QStringList out;
    for (const QString& c : columns)
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// The item rows of the open documents of a kind in the source (alias k), as the carry-over takes
// them: the rows of exactly the headers it carries.
QString itemCondition(OpenDocumentKind kind, const SchemaPair& s) {
    // The header condition is embedded as a subselect with alias h. For offers and delivery notes
    // it brings a time placeholder with it, so whoever runs the resulting text has to pass
    // TimeParams with the same moment as for the headers.
    const QString table = headerTable(kind);
    const QString condition = OpeningStockCarry::OpenCondition(kind, s.sourceSchema());
    switch (kind) {
    case OpenDocumentKind::Confirmation:
    case OpenDocumentKind::SupplierOrder:
    case OpenDocumentKind::Offer: {
        // The movement code is part of the match because the header tables are numbered
        // separately: a confirmation 17 and an offer 17 both have item rows with the document
        // number '17', and only R or J tells them apart.
        const QString code = kind == OpenDocumentKind::Confirmation    ? QStringLiteral("R")
                             : kind == OpenDocumentKind::SupplierOrder ? QStringLiteral("M")
                                                                       : QStringLiteral("J");
        return QStringLiteral(
                   "(k.mozgaskod = '%1' AND k.bizonylatszam IN (SELECT CAST(h.kod AS varchar) FROM %2 h "
                   "WHERE %3))")
            .arg(code, s.src(table), condition);
    }
    case OpenDocumentKind::DeliveryNote:
        // Delivery-note rows refer to their header by its identifier text, not by its number, so
        // no cast is needed here and the rows can keep their reference when the header is
        // renumbered.
        return QStringLiteral(
                   "(k.mozgaskod = 'Z' AND k.bizonylatszam IN (SELECT h.azonosito FROM %1 h WHERE %2))")
            .arg(s.src(table), condition);
    // Inquiries have no item rows in this carry-over, so the text stays empty; carryItems does not
    // ask for this kind.
    case OpenDocumentKind::Inquiry:
        break;
    }
    return {};
}

} // namespace

OpeningStockCarry::OpeningStockCarry(SchemaPair& schemas)
    : m_schemas(schemas) {}

// cv_today carries the date alone and becomes midnight when cast to a timestamp, while cv_now
// keeps the time of day. An offer valid until today at 00:00 therefore still counts as open in the
// afternoon.
QVariantMap OpeningStockCarry::TimeParams(const QDateTime& now) {
    return {{QStringLiteral("cv_today"), now.date().toString(Qt::ISODate)},
            {QStringLiteral("cv_now"), dateTimeText(now)}};
}

// Builds the text that decides what is open. It expects the header table under the alias h, and it
// is used for counting, for carrying headers and for finding their item rows, so a change here
// moves all three together.
QString OpeningStockCarry::OpenCondition(OpenDocumentKind kind, const QString& schema) {
    // A schema name cannot be bound as a parameter and goes into the SQL text as it is, so a name
    // that fails the check ends here with SQLSTATE 3F000 (invalid schema name) before any text is
    // built.
    if (!DbConnection::IsValidSchemaName(schema))
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {schema}),
                       QStringLiteral("3F000"));
    switch (kind) {
    case OpenDocumentKind::SupplierOrder:
        // Not voided, not closed, not invoiced and not received: the headers and their rows alike.
        return QStringLiteral("h.rontott = 0 AND h.lezart = 0 AND coalesce(h.szamlaszam, '') = '' AND "
                              "coalesce(h.bizonylatszam, 0) = 0");
    // Unlike for supplier orders, lezart is not looked at. The coalesce calls make a null invoice
    // or document number count the same as an empty or zero one.
    case OpenDocumentKind::Confirmation:
        return QStringLiteral(
            "h.rontott = 0 AND coalesce(h.szamlaszam, '') = '' AND coalesce(h.bizonylatszam, 0) = 0");
    // The last day of validity is included, as the comparison is with midnight of today. A nonzero
    // megrendeles takes the offer out of the open ones.
    case OpenDocumentKind::Offer:
        return QStringLiteral("h.rontott = 0 AND h.ervenyes >= CAST(:cv_today AS timestamp) AND "
                              "coalesce(h.megrendeles, 0) = 0");
    // A note dated later than the given moment is left out. An invoice is looked for in two
    // places, the note's own szamla text and the kimeno rows that name the note's sorszam, and
    // either one closes it.
    case OpenDocumentKind::DeliveryNote:
        return QStringLiteral(
                   "h.rontott = 0 AND h.datum <= CAST(:cv_now AS timestamp) AND coalesce(h.szamla, '') = '' "
                   "AND NOT EXISTS (SELECT 1 FROM %1.kimeno ki WHERE ki.szallito = h.sorszam)")
            .arg(schema.toLower());
    // The status table of the same schema decides through atvet = 1. A null status is looked up as
    // 0, so it counts as open just when status 0 exists there with that mark. No time placeholder
    // is used, which carryInquiries relies on.
    case OpenDocumentKind::Inquiry:
        return QStringLiteral(
                   "coalesce(h.statusz, 0) IN (SELECT s.kod FROM %1.crm_statusz s WHERE s.atvet = 1)")
            .arg(schema.toLower());
    }
    return {};
}

// Counts for one kind at a given moment. Two kinds are counted more narrowly than they are
// carried, so the figure can be lower than the number of headers that carryHeaders or
// carryInquiries takes.
int OpeningStockCarry::CountOpenDocuments(DbConnection& connection, const QString& schema,
                                          OpenDocumentKind kind, const QDateTime& now) {
    const QString s = schema.toLower();
    QString sql;
    switch (kind) {
    case OpenDocumentKind::SupplierOrder:
        // Besides being open, the order needs at least one item row whose product is not a
        // service. An order for services alone is not counted, though carryHeaders, which tests
        // the header condition alone, would take it.
        sql = QStringLiteral(
                  "SELECT count(*) FROM %1.szmegrendeles h WHERE %2 AND EXISTS (SELECT 1 FROM %1.konyv k "
                  "JOIN %1.aru2 a2 ON a2.kod = k.arukod WHERE k.mozgaskod = 'M' AND a2.szolgaltatas = 0 "
                  "AND k.bizonylatszam = CAST(h.kod AS varchar))")
                  .arg(s, OpenCondition(kind, s));
        break;
    case OpenDocumentKind::Inquiry:
        // This does not go through OpenCondition: eredmeny must also be zero or null, and the
        // inner join drops an inquiry whose status is null or has no row in crm_statusz.
        sql = QStringLiteral(
                  "SELECT count(*) FROM %1.crm_megkereses h JOIN %1.crm_statusz s ON s.kod = h.statusz "
                  "WHERE coalesce(h.eredmeny, 0) = 0 AND s.atvet = 1")
                  .arg(s);
        break;
    default:
        sql = QStringLiteral("SELECT count(*) FROM %1.%2 h WHERE %3")
                  .arg(s, headerTable(kind), OpenCondition(kind, s));
        break;
    }
    // Both moments are offered regardless of the kind; run() leaves out those the text does not
    // name. Supplier orders and inquiries name neither.
    QSqlQuery q = run(connection, sql, TimeParams(now));
    return q.next() ? q.value(0).toInt() : 0;
}

// Loads the source's decimals, valuation method and currency name into the members that
// WriteOpeningStock, carryItems and moveOrderQuantities read later. It has to run before them if
// the rows are to follow the source's settings. A setting that is not a whole number becomes 0
// through toInt.
void OpeningStockCarry::ReadSourceSettings() {
    Decimals.unitPrice =
        m_schemas.SourceSetting(QStringLiteral("Egysegarnal tizedesek"), QStringLiteral("0")).toInt();
    Decimals.quantity =
        m_schemas.SourceSetting(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("0")).toInt();
    Decimals.net =
        m_schemas.SourceSetting(QStringLiteral("Netto erteknel tizedesek"), QStringLiteral("0")).toInt();
    // The default matches neither FIFO nor one of the two priced methods in WriteOpeningStock, so
    // a source without this setting gets its opening quantities at unit price 0.
    ValuationMethod =
        m_schemas.SourceSetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol"));
    const int currency =
        m_schemas.SourceSetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).toInt();
    const QVariant name =
        m_schemas.connection().scalar(QStringLiteral("SELECT valutanem FROM %1 WHERE valutakod = ?")
                                          .arg(m_schemas.src(QStringLiteral("valuta"))),
                                      {currency});
    // Three characters at most are kept after trimming: " EUR " gives "EUR" and "Forint" gives
    // "For". A missing currency row yields an empty text and falls back to "Ft".
    const QString text = name.toString().trimmed().left(3);
    BaseCurrencyName = text.isEmpty() ? QStringLiteral("Ft") : text;
}

// Reports the table about to be carried. Without a callback the steps run silently.
void OpeningStockCarry::status(const QString& table) const {
    if (Status)
        Status(Msg::rsUjCegProgress3.format(table));
}

// Reserves a block of consecutive KONYV numbers and returns its first one. With the sequence at
// 100 and a count of 5, nextval gives 101, setval moves the sequence to 105, and 105 - 5 + 1 = 101
// is returned, so the rows take 101 to 105. The count must be at least 1, which the callers check
// first. PostgreSQL does not roll sequences back, so a failed run leaves a gap in the numbers.
int OpeningStockCarry::allocateItemNumbers(int count) {
    const QString konyv = m_schemas.tgt(QStringLiteral("konyv"));
    const int last = m_schemas.connection()
                         .scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, 'sorszam'), "
                                                "nextval(pg_get_serial_sequence(?, 'sorszam')) + ? - 1)"),
                                 {konyv, konyv, count})
                         .toInt();
    return last - count + 1;
}

// Writes one KONYV row and its KONYV2 partner for each row of rowSource, under the same sorszam.
// The source must deliver sorszam, arukod, forras, cel, mennyiseg, mee, egysegar, beszerzesiar,
// mozgaskod, arumegnevezes, vtsz, gyariszam and megjegyzes under these names. Both opening-stock
// paths and the delivery-note compensation go through here. MATERIALIZED makes the source run
// once, so both inserts see the same rows. The short remark column takes the first 30 characters,
// the long one the full text.
void OpeningStockCarry::writeStockRows(const QString& rowSource, QVariantMap params) {
    const SchemaPair& s = m_schemas;
    // NETTO and VALUTAERTEK are rounded on the server to the unit-price decimals, as every amount.
    const QString sql =
        QStringLiteral(
            "WITH r AS MATERIALIZED (%1), "
            "k AS (INSERT INTO %2 (sorszam, datum, arukod, forras, cel, mennyiseg, mee, egysegar, netto, "
            "valutaertek, "
            "afakod, afakulcs, egyebkoltseg, arres, mozgaskod, bizonylatszam, valutanem, beszerzesiar, "
            "kegysegar, "
            "kmennyiseg, knetto) "
            "SELECT r.sorszam, CAST(:cv_day AS timestamp), r.arukod, r.forras, r.cel, r.mennyiseg, r.mee, "
            "r.egysegar, "
            "%4.kerekit(CAST(r.egysegar * r.mennyiseg AS numeric), :cv_egysegar_dec), "
            "%4.kerekit(CAST(r.egysegar * r.mennyiseg AS numeric), :cv_egysegar_dec), "
            "'4', 0, 0, 0, r.mozgaskod, '', :cv_valutanem, r.beszerzesiar, :cv_egysegar_dec, :cv_menny_dec, "
            ":cv_netto_dec FROM r) "
            "INSERT INTO %3 (sorszam, arumegnevezes, vtsz, gyariszam, engedmenyszazalek, engedmenyar, "
            "megjegyzes, "
            "hosszumegjegyzes, knetto) "
            "SELECT r.sorszam, coalesce(r.arumegnevezes, ''), r.vtsz, r.gyariszam, 100, 0, "
            "left(r.megjegyzes, 30), "
            "r.megjegyzes, :cv_netto_dec FROM r")
            .arg(rowSource, s.tgt(QStringLiteral("konyv")), s.tgt(QStringLiteral("konyv2")),
                 s.targetSchema());
    // The map is the function's own copy, so the caller's parameters stay as they were. The names
    // added from here on are reserved: a value passed in under one of them would be replaced. The
    // day has no time part, which dates the rows at midnight.
    params.insert(QStringLiteral("cv_day"), Now.date().toString(Qt::ISODate));
    // This one value serves both as the rounding of the amounts and as the stored kegysegar. With
    // 2 decimals, 2.5 pieces at 10.333 make 25.8325 and are stored as 25.83.
    params.insert(QStringLiteral("cv_egysegar_dec"), Decimals.unitPrice);
    params.insert(QStringLiteral("cv_menny_dec"), Decimals.quantity);
    // Stored in the knetto columns of both tables; it takes no part in the rounding above.
    params.insert(QStringLiteral("cv_netto_dec"), Decimals.net);
    params.insert(QStringLiteral("cv_valutanem"), BaseCurrencyName);
    run(m_schemas.connection(), sql, params);
}

// Writes the source's stock on hand as receipts of type B in the target, one row per product,
// warehouse and serial number. FIFO prices are worked out from the receipts; for the other methods
// the product row supplies the price.
void OpeningStockCarry::WriteOpeningStock() {
    // A second call on the same object does nothing, so the stock cannot be entered twice. The
    // mark is set at the very end, hence a call that throws leaves it unset.
    if (m_openingStockWritten)
        return;
    const SchemaPair& s = m_schemas;
    DbConnection& c = s.connection();
    // The stock per warehouse, product and serial number by the movement classes of the source, as
    // the stock routines count it: receipts into CEL (a delivery-note reversal and a receipt reversal,
    // copies of the issue they take back, into its FORRAS), issues out of FORRAS, transfers both ways.
    // Services have no stock.
    const QString classes = QStringLiteral("(SELECT m.mozgas FROM %1 m WHERE m.ertek IN (%2))")
                                .arg(s.src(QStringLiteral("mozgaskod")));
    // The text in classes still has its second placeholder open, and the two uses below fill it
    // with the receipt and the issue classes. Class A is in both, so a transfer yields a plus row
    // and a minus row. Example: 10 received into warehouse 1, 4 of them transferred to warehouse 2
    // and 1 issued from there leave 10 - 4 = 6 in warehouse 1 and 4 - 1 = 3 in warehouse 2. Voided
    // rows and services are left out, and a null serial number counts as an empty one.
    const QString stockQuery =
        QStringLiteral(
            "SELECT x.rakkod, x.arukod, x.gyariszam, sum(x.mennyiseg) AS mennyiseg FROM ("
            "SELECT CASE WHEN k.mozgaskod IN ('V', 'I') THEN k.forras ELSE k.cel END AS rakkod, k.arukod, "
            "coalesce(k2.gyariszam, '') AS gyariszam, k.mennyiseg FROM %1 k JOIN %2 k2 ON k2.sorszam = "
            "k.sorszam "
            "WHERE coalesce(k.rontott, 0) = 0 AND k.mozgaskod IN %4 "
            "UNION ALL "
            "SELECT k.forras, k.arukod, coalesce(k2.gyariszam, ''), -k.mennyiseg FROM %1 k JOIN %2 k2 ON "
            "k2.sorszam = k.sorszam WHERE coalesce(k.rontott, 0) = 0 AND k.mozgaskod IN %5) x "
            "WHERE x.arukod NOT IN (SELECT a.kod FROM %3 a WHERE a.szolgaltatas = 1) "
            "GROUP BY x.rakkod, x.arukod, x.gyariszam")
            .arg(s.src(QStringLiteral("konyv")), s.src(QStringLiteral("konyv2")),
                 s.src(QStringLiteral("aru2")), classes.arg(QStringLiteral("'B', 'A'")),
                 classes.arg(QStringLiteral("'K', 'A'")));

    if (ValuationMethod == QLatin1String("FIFO")) {
        writeFifoOpeningStock(stockQuery);
    } else {
        // The price per product as an SQL expression, used twice in the row source. For the
        // weighted average the collected value is divided by the collected quantity: 1200 / 8
        // gives 150. A zero or null quantity gives 0 instead of a division error, as does a method
        // not named here.
        const QString price = QStringLiteral(
            "CASE :cv_modszer WHEN 'Mérlegelt átlagár' THEN CASE WHEN coalesce(b.merlegdb, 0) = 0 THEN 0 "
            "ELSE b.merlegar / b.merlegdb END WHEN 'Elszámoló ár' THEN coalesce(b.elszamoloar, 0) ELSE 0 "
            "END");
        // Counted with the same joins and the same filter as the row source below, because the
        // block of numbers has to fit the rows exactly. Anyone changing the one must change the
        // other. Stock that sums to zero is dropped, negative stock is kept.
        const int rows =
            c.scalar(QStringLiteral("SELECT count(*) FROM (%1) a JOIN %2 b ON b.kod = a.arukod JOIN %3 c3 ON "
                                    "c3.kod = a.arukod WHERE a.mennyiseg <> 0")
                         .arg(stockQuery, s.src(QStringLiteral("aru2")), s.src(QStringLiteral("aru3"))))
                .toInt();
        // No rows, no numbers: allocateItemNumbers needs a count of at least 1.
        if (rows > 0) {
            const int first = allocateItemNumbers(rows);
            // row_number starts at 1, hence the - 1: with the first number 101, three rows get
            // 101, 102 and 103. Ordering by product, warehouse and serial number ties the numbers
            // to the data and not to the order in which the server happens to read it.
            const QString source =
                QStringLiteral(
                    "SELECT :cv_first + row_number() OVER (ORDER BY a.arukod, a.rakkod, a.gyariszam) - 1 "
                    "AS sorszam, a.arukod, 0 AS forras, a.rakkod AS cel, a.mennyiseg, b.mee, %4 AS "
                    "egysegar, %4 AS beszerzesiar, 'B' AS mozgaskod, c3.megnevezes AS arumegnevezes, "
                    "b.vtsz, a.gyariszam, CAST(:cv_megjegyzes AS text) AS megjegyzes "
                    "FROM (%1) a JOIN %2 b ON b.kod = a.arukod JOIN %3 c3 ON c3.kod = a.arukod "
                    "WHERE a.mennyiseg <> 0")
                    .arg(stockQuery, s.src(QStringLiteral("aru2")), s.src(QStringLiteral("aru3")), price);
            writeStockRows(source, {{QStringLiteral("cv_first"), first},
                                    {QStringLiteral("cv_modszer"), ValuationMethod},
                                    {QStringLiteral("cv_megjegyzes"), OpeningRemark}});
        }
    }
    // Also set when there was nothing to write, so an empty stock is not computed again.
    m_openingStockWritten = true;
}

// Prices the stock from its newest receipts. The stock rows are read into a map, the receipts are
// walked product by product to see how much of each one is still on hand, the server rounds and
// sums those parts, and the resulting unit price is applied to the stock rows of the group in
// whichever warehouse they lie.
void OpeningStockCarry::writeFifoOpeningStock(const QString& stockQuery) {
    const SchemaPair& s = m_schemas;
    DbConnection& c = s.connection();

    // The stock rows of each product and serial number.
    struct StockRow {
        int warehouse;
        double quantity;
    };
    QHash<QPair<int, QString>, QList<StockRow>> stock;
    {
        // The query returns warehouse, product, serial number and quantity in this order. Sorting
        // by warehouse last fixes the order of the rows within a group, and with it their later
        // numbers.
        QSqlQuery q = c.exec(stockQuery + QStringLiteral(" ORDER BY x.arukod, x.gyariszam, x.rakkod"));
        while (q.next())
            stock[{q.value(1).toInt(), q.value(2).toString()}].append(
                {q.value(0).toInt(), q.value(3).toDouble()});
    }

    // The receipts, newest first within each product and serial number: the stock on hand is taken
    // from them until it is used up.
    struct Group {
        // One product and serial number together. Its index in the list is the link between the
        // receipts sent to the server as terms and the prices that come back.
        int product;
        QString serial;
        QString unit, vtsz, name;
    };
    QList<Group> groups;
    QJsonArray terms;
    {
        // The loop below depends on this order. Product and serial number first keep a group's
        // rows together, so a change of group shows by comparing with the last one; the descending
        // sorszam then brings the latest receipt first.
        QSqlQuery q =
            c.exec(QStringLiteral(
                       "SELECT coalesce(d.gyariszam, '') AS gyariszam, a.arukod, a.mennyiseg, a.egysegar, "
                       "coalesce(a.kegysegar, 0), coalesce(a.kmennyiseg, 0), a.mee, b.vtsz, c3.megnevezes, "
                       "coalesce(b.mennyiseg, 0) AS summenny "
                       "FROM %1 a JOIN %2 b ON b.kod = a.arukod JOIN %3 c3 ON c3.kod = a.arukod "
                       "JOIN %4 d ON d.sorszam = a.sorszam "
                       "WHERE coalesce(a.rontott, 0) = 0 AND a.mozgaskod IN ('B', 'Q') "
                       "ORDER BY a.arukod, coalesce(d.gyariszam, ''), a.sorszam DESC")
                       .arg(s.src(QStringLiteral("konyv")), s.src(QStringLiteral("aru2")),
                            s.src(QStringLiteral("aru3")), s.src(QStringLiteral("konyv2"))));
        // The quantity on hand not yet covered by a receipt, carried from row to row within a
        // group.
        double remaining = 0;
        bool groupDone = false;
        while (q.next()) {
            const int product = q.value(1).toInt();
            const QString serial = q.value(0).toString();
            // The first receipt of a group is always evaluated, since groupDone is reset here. So
            // a group has at least one term, and its unit, vtsz and name are filled.
            if (groups.isEmpty() || groups.last().product != product || groups.last().serial != serial) {
                groups.append({product, serial, {}, {}, {}});
                remaining = q.value(9).toDouble();
                groupDone = false;
            }
            // The stock is covered; the older receipts of this group no longer matter for the
            // price.
            if (groupDone)
                continue;
            const double quantity = q.value(2).toDouble();
            // Example: 12 on hand, and receipts, newest first, of 5 at 110 and 10 at 100. The
            // first gives min(5, 12) = 5 and leaves 7, the second gives min(10, 7) = 7 and ends
            // the group. The value is 550 + 700 = 1250, the unit price 1250 / 12, about 104.17.
            const double taken = qMin(quantity, remaining);
            Group& g = groups.last();
            g.unit = q.value(6).toString();
            g.vtsz = q.value(7).toString();
            g.name = q.value(8).toString();
            // Each part keeps the decimals of its own receipt, qd for the quantity and vd for the
            // value, because receipts of one product may have been entered with different
            // settings.
            terms.append(QJsonObject{{QStringLiteral("g"), int(groups.size() - 1)},
                                     {QStringLiteral("q"), taken},
                                     {QStringLiteral("qd"), q.value(5).toInt()},
                                     {QStringLiteral("v"), taken * q.value(3).toDouble()},
                                     {QStringLiteral("vd"), q.value(4).toInt()}});
            // Zero is assigned outright when the receipt is larger than the rest, and equal
            // numbers subtract to exactly zero. That makes the comparison with 0 on the next line
            // reliable although these are doubles. A receipt smaller than the rest leaves a
            // positive remainder for the next one.
            remaining = quantity > remaining ? 0 : remaining - taken;
            groupDone = remaining == 0;
        }
    }
    // Without a receipt of type B or Q there is no price to derive, and no opening row is written
    // on this path.
    if (groups.isEmpty())
        return;

    // Quantities and values are summed as the server rounds each of them.
    QVector<double> unitPrice(groups.size(), 0.0);
    {
        // The rounding function lives in the target schema, so it must exist there already.
        // Rounding happens per receipt before summing, not on the total.
        QSqlQuery q =
            run(c,
                QStringLiteral("SELECT t.g, sum(%1.kerekit(CAST(t.q AS numeric), t.qd)), "
                               "sum(%1.kerekit(CAST(t.v AS numeric), t.vd)) "
                               "FROM json_to_recordset(CAST(:cv_terms AS json)) AS t(g int, q float8, "
                               "qd int, v float8, vd int) GROUP BY t.g")
                    .arg(s.targetSchema()),
                {{QStringLiteral("cv_terms"), jsonText(terms)}});
        while (q.next()) {
            const double quantity = q.value(1).toDouble();
            // A group whose parts add up to zero keeps the price 0 instead of dividing by zero.
            unitPrice[q.value(0).toInt()] = quantity == 0 ? 0.0 : q.value(2).toDouble() / quantity;
        }
    }

    QJsonArray rows;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        // A group without stock rows gives an empty list here and adds nothing. The price found
        // for the group goes to its rows in each warehouse alike.
        for (const StockRow& r : stock.value({g.product, g.serial})) {
            // A row is dropped when both figures are zero. A zero quantity with a price is
            // written, unlike on the path for the other methods, which filters out zero quantities
            // altogether.
            if (r.quantity == 0 && unitPrice[i] == 0)
                continue;
            // n is the number of rows collected so far, so it counts from 0 and is added to the
            // first number without a correction: 101 + 0 for the first row.
            rows.append(QJsonObject{{QStringLiteral("n"), int(rows.size())},
                                    {QStringLiteral("arukod"), g.product},
                                    {QStringLiteral("cel"), r.warehouse},
                                    {QStringLiteral("mennyiseg"), r.quantity},
                                    {QStringLiteral("mee"), g.unit},
                                    {QStringLiteral("egysegar"), unitPrice[i]},
                                    {QStringLiteral("arumegnevezes"), g.name},
                                    {QStringLiteral("vtsz"), g.vtsz},
                                    {QStringLiteral("gyariszam"), g.serial}});
        }
    }
    // Keeps a count of zero away from allocateItemNumbers.
    if (rows.isEmpty())
        return;
    const int first = allocateItemNumbers(int(rows.size()));
    writeStockRows(
        QStringLiteral("SELECT :cv_first + j.n AS sorszam, j.arukod, 0 AS forras, j.cel, j.mennyiseg, "
                       "j.mee, j.egysegar, j.egysegar AS beszerzesiar, 'B' AS mozgaskod, j.arumegnevezes, "
                       "j.vtsz, j.gyariszam, CAST(:cv_megjegyzes AS text) AS megjegyzes "
                       "FROM json_to_recordset(CAST(:cv_rows AS json)) AS j(n int, arukod int, cel int, "
                       "mennyiseg float8, mee text, egysegar float8, arumegnevezes text, vtsz text, "
                       "gyariszam text)"),
        {{QStringLiteral("cv_first"), first},
         {QStringLiteral("cv_rows"), jsonText(rows)},
         {QStringLiteral("cv_megjegyzes"), OpeningRemark}});
}

// Follows the chain of documents that replace one another: the successor names its predecessor in
// kulonbozeti. If 15 names 12 and 20 names 15, the call for 12 returns the identifier of 20. A
// document without a successor returns the identifier passed in.
QString OpeningStockCarry::FindLatestDocumentId(OpenDocumentKind kind, int code,
                                                const QString& identifier) const {
    const QString table = m_schemas.src(headerTable(kind));
    QString result = identifier;
    // Guards the endless loop below: a chain that leads back to a number already visited stops
    // there.
    QSet<int> seen{code};
    for (;;) {
        // Two rows are asked for merely to learn whether the successor is unique.
        QSqlQuery q = m_schemas.connection().exec(
            QStringLiteral("SELECT azonosito, kod FROM %1 WHERE kulonbozeti = ? ORDER BY kod LIMIT 2")
                .arg(table),
            {code});
        if (!q.next())
            break;
        // Both values have to be read before the next line moves the query on to the second row.
        const QString next = q.value(0).toString();
        const int nextCode = q.value(1).toInt();
        // With two successors there is no single latest document, so the search stops at the last
        // one that was reached without doubt.
        if (q.next() || seen.contains(nextCode))
            break;
        seen.insert(nextCode);
        result = next;
        code = nextCode;
    }
    return result;
}

// Carries the open headers of one kind in three steps: it lists them with their new numbers,
// inserts them into the target, and writes each new number back into atvezetve of the source
// header. The later steps find the new numbers there, so this must run before carryItems.
void OpeningStockCarry::carryHeaders(OpenDocumentKind kind) {
    const SchemaPair& s = m_schemas;
    DbConnection& c = s.connection();
    const QString table = headerTable(kind);
    const bool deliveryNote = kind == OpenDocumentKind::DeliveryNote;
    // Delivery notes are keyed by sorszam, the other header tables by kod.
    const QString key = deliveryNote ? QStringLiteral("sorszam") : QStringLiteral("kod");
    const QVariantMap time = TimeParams(Now);

    // The carried headers in the source's order, numbered from 1.
    QJsonArray numbers;
    {
        // The numbering starts from 1 without looking at the target, so the target's header table
        // is expected to hold no such numbers yet.
        QSqlQuery q = run(c,
                          QStringLiteral("SELECT h.%1, h.azonosito FROM %2 h WHERE %3 ORDER BY h.%1")
                              .arg(key, s.src(table), OpenCondition(kind, s.sourceSchema())),
                          time);
        while (q.next()) {
            const int code = q.value(0).toInt();
            QString identifier = q.value(1).toString();
            // Orders and confirmations are inserted with kulonbozeti 0, which cuts them off from
            // their chain; they take over the identifier of its latest document instead. The other
            // kinds copy their own azonosito with the column list and do not use the one in the
            // map.
            if (kind == OpenDocumentKind::SupplierOrder || kind == OpenDocumentKind::Confirmation)
                identifier = FindLatestDocumentId(kind, code, identifier);
            numbers.append(QJsonObject{{QStringLiteral("kod"), code},
                                       {QStringLiteral("n"), int(numbers.size()) + 1},
                                       {QStringLiteral("azonosito"), identifier}});
        }
    }
    if (numbers.isEmpty())
        return;
    // The list of old and new numbers as a table m. The statements below join on it and do not
    // test the open condition again, so they work on exactly the headers listed above.
    const QString map =
        QStringLiteral("json_to_recordset(CAST(:cv_map AS json)) AS m(kod int, n int, azonosito text)");
    const QVariantMap params{{QStringLiteral("cv_map"), jsonText(numbers)}};

    QString sql;
    switch (kind) {
    case OpenDocumentKind::SupplierOrder:
    case OpenDocumentKind::Confirmation: {
        // A copy of the shared list, since the date columns are put in front of it. Both column
        // lists of the INSERT are made from this copy and so stay in step.
        QStringList columns = orderColumns();
        QString extraColumns, extraValues;
        if (kind == OpenDocumentKind::SupplierOrder) {
            columns.prepend(QStringLiteral("kelt"));
        } else {
            columns.prepend(QStringLiteral("kkelt"));
            columns.prepend(QStringLiteral("bkelt"));
            // A confirmation made from a supplier order points to that order's new number once the
            // order is carried; the orders are carried first.
            extraColumns = QStringLiteral(", megrendeles");
            // If supplier order 40 was carried as number 3, a confirmation with megrendeles 40
            // gets 3. If the order was not carried, its atvezetve is null or 0 and the old number
            // 40 stays.
            extraValues = QStringLiteral(
                              ", CASE WHEN coalesce(h.megrendeles, 0) <> 0 THEN coalesce((SELECT "
                              "nullif(o.atvezetve, 0) "
                              "FROM %1 o WHERE o.kod = h.megrendeles), h.megrendeles) ELSE h.megrendeles END")
                              .arg(s.src(QStringLiteral("szmegrendeles")));
        }
        sql = QStringLiteral("INSERT INTO %1 (kod, azonosito, kulonbozeti, atvezetve, %2%3) "
                             "SELECT m.n, m.azonosito, 0, NULL, %4%5 FROM %6 JOIN %7 h ON h.kod = m.kod")
                  .arg(s.tgt(table), columns.join(QStringLiteral(", ")), extraColumns,
                       prefixed(columns, QStringLiteral("h")), extraValues, map, s.src(table));
        break;
    }
    case OpenDocumentKind::Offer: {
        // The two excluded columns are set by the statement itself; left in the list they would be
        // named twice and the INSERT would fail.
        const QStringList columns =
            s.CommonColumns(table, {QStringLiteral("kod"), QStringLiteral("atvezetve")});
        sql =
            QStringLiteral(
                "INSERT INTO %1 (kod, atvezetve, %2) SELECT m.n, NULL, %3 FROM %4 JOIN %5 h ON h.kod = m.kod")
                .arg(s.tgt(table), columns.join(QStringLiteral(", ")), prefixed(columns, QStringLiteral("h")),
                     map, s.src(table));
        break;
    }
    case OpenDocumentKind::DeliveryNote: {
        const QStringList columns = deliveryNoteColumns();
        // The amounts are rounded to whole units here, and the links to a differing document are
        // emptied. The identifier is carried unchanged within the column list.
        sql = QStringLiteral("INSERT INTO %1 (sorszam, netto, brutto, kulonbozetiszam, kulonbozetikod, %2) "
                             "SELECT m.n, %3.kerekit(CAST(h.netto AS numeric), 0), %3.kerekit(CAST(h.brutto "
                             "AS numeric), 0), "
                             "'', 0, %4 FROM %5 JOIN %6 h ON h.sorszam = m.kod")
                  .arg(s.tgt(table), columns.join(QStringLiteral(", ")), s.targetSchema(),
                       prefixed(columns, QStringLiteral("h")), map, s.src(table));
        break;
    }
    case OpenDocumentKind::Inquiry:
        // Inquiries are copied by carryInquiries without renumbering; leaving here keeps the empty
        // statement from being run.
        return;
    }
    run(c, sql, params);
    // This changes the source year. The new number stored here is what the confirmations look up
    // for their supplier order and what carryItems looks up for the item rows. OpenCondition does
    // not test atvezetve, so marking a header does not remove it from the open ones before its
    // items are read.
    run(c,
        QStringLiteral("UPDATE %1 h SET atvezetve = m.n FROM %2 WHERE h.%3 = m.kod")
            .arg(s.src(table), map, key),
        params);
}

// Carries the item rows of the chosen kinds into KONYV and KONYV2, and the order quantities that
// depend on them. The flags have to match the headers carried before, otherwise rows would arrive
// without a header number.
void OpeningStockCarry::carryItems(bool offers, bool confirmations, bool supplierOrders, bool deliveryNotes) {
    const SchemaPair& s = m_schemas;
    DbConnection& c = s.connection();
    QStringList conditions;
    if (confirmations)
        conditions << itemCondition(OpenDocumentKind::Confirmation, s);
    if (supplierOrders)
        conditions << itemCondition(OpenDocumentKind::SupplierOrder, s);
    if (offers)
        conditions << itemCondition(OpenDocumentKind::Offer, s);
    if (deliveryNotes)
        conditions << itemCondition(OpenDocumentKind::DeliveryNote, s);
    // With no kind chosen the WHERE clause would be empty, which is not valid SQL.
    if (conditions.isEmpty())
        return;

    // Each row keeps its place; a delivery-note row is preceded by the row that takes its goods back
    // into the warehouse, so that the new year's stock stays the opening stock.
    struct Item {
        // The row's number in the source KONYV; the flag next to it decides whether the row needs
        // one new number or two.
        int source;
        bool deliveryNote;
    };
    QList<Item> items;
    {
        // The join to KONYV2 matters although none of its columns is read: the inserts below join
        // it too, so a row without its partner must not be given a number. The moment must be the
        // one used for the headers, or the two sets could differ.
        QSqlQuery q =
            run(c,
                QStringLiteral("SELECT k.sorszam, k.mozgaskod FROM %1 k JOIN %2 k2 ON k2.sorszam = k.sorszam "
                               "WHERE %3 ORDER BY k.sorszam")
                    .arg(s.src(QStringLiteral("konyv")), s.src(QStringLiteral("konyv2")),
                         conditions.join(QStringLiteral(" OR "))),
                TimeParams(Now));
        while (q.next())
            items.append({q.value(0).toInt(), q.value(1).toString() == QLatin1String("Z")});
    }
    if (items.isEmpty())
        return;
    // Three order rows and two delivery-note rows need 3 + 2 * 2 = 7 numbers.
    int count = 0;
    for (const Item& item : items)
        count += item.deliveryNote ? 2 : 1;
    int next = allocateItemNumbers(count);
    QJsonArray numbers;
    // The compensating row takes its number first and so comes before the row it balances.
    // Starting at 101, an order row, a delivery-note row and another order row give t = 101, then
    // v = 102 and t = 103, then t = 104.
    for (const Item& item : items) {
        QJsonObject row{{QStringLiteral("s"), item.source}};
        if (item.deliveryNote)
            row.insert(QStringLiteral("v"), next++);
        row.insert(QStringLiteral("t"), next++);
        numbers.append(row);
    }
    // Rows without v in the JSON come out with a null there, and the compensation below uses that
    // to pick the delivery-note rows.
    const QString map = QStringLiteral("json_to_recordset(CAST(:cv_map AS json)) AS m(s int, v int, t int)");
    const QVariantMap params{{QStringLiteral("cv_map"), jsonText(numbers)}};
    const QString joins = QStringLiteral("%1 JOIN %2 k ON k.sorszam = m.s JOIN %3 k2 ON k2.sorszam = m.s")
                              .arg(map, s.src(QStringLiteral("konyv")), s.src(QStringLiteral("konyv2")));

    status(QStringLiteral("KONYV"));
    // A separate map, because the remark belongs to the compensation alone.
    QVariantMap compensation = params;
    compensation.insert(QStringLiteral("cv_megjegyzes"), CompensationRemark);
    // The row keeps FORRAS and CEL of the original. Stock is counted into FORRAS for code V, so
    // for a note of 4 pieces out of warehouse 2 this row adds 4 there and the carried row takes 4
    // away again, leaving the opening figure unchanged.
    writeStockRows(
        QStringLiteral("SELECT m.v AS sorszam, k.arukod, k.forras, k.cel, k.mennyiseg, k.mee, k.egysegar, "
                       "k.beszerzesiar, 'V' AS mozgaskod, k2.arumegnevezes, k2.vtsz, '' AS gyariszam, "
                       "CAST(:cv_megjegyzes AS text) AS megjegyzes FROM %1 WHERE m.v IS NOT NULL")
            .arg(joins),
        compensation);

    // The carried rows name their header by its new number; a delivery note keeps its identifier.
    auto newNumber = [&](const QString& table) {
        // Reads the number that carryHeaders stored in the source header. Both sides are compared
        // as text because bizonylatszam is a text column.
        return QStringLiteral("(SELECT CAST(h.atvezetve AS varchar) FROM %1 h WHERE CAST(h.kod AS varchar) = "
                              "k.bizonylatszam)")
            .arg(s.src(table));
    };
    // An offer row of document '17' whose header became number 2 is written with '2'. The outer
    // coalesce turns a number that was not found into an empty text instead of a null.
    const QString header =
        QStringLiteral("coalesce(CASE k.mozgaskod WHEN 'Z' THEN k.bizonylatszam WHEN 'J' THEN %1 "
                       "WHEN 'R' THEN %2 WHEN 'M' THEN %3 END, '')")
            .arg(newNumber(QStringLiteral("arajanlat")), newNumber(QStringLiteral("vmegrendeles")),
                 newNumber(QStringLiteral("szmegrendeles")));
    run(c,
        QStringLiteral(
            "INSERT INTO %1 (sorszam, %2, bizonylatszam, forrasnev, celnev) SELECT m.t, %3, %4, NULL, NULL "
            "FROM %5")
            .arg(s.tgt(QStringLiteral("konyv")), itemColumns().join(QStringLiteral(", ")),
                 prefixed(itemColumns(), QStringLiteral("k")), header, joins),
        params);
    // Uses the same t as the KONYV row, since the two tables belong together by sorszam.
    run(c,
        QStringLiteral("INSERT INTO %1 (sorszam, %2, orderitemid) SELECT m.t, %3, 0 FROM %4")
            .arg(s.tgt(QStringLiteral("konyv2")), itemTextColumns().join(QStringLiteral(", ")),
                 prefixed(itemTextColumns(), QStringLiteral("k2")), joins),
        params);
    // Offers and delivery notes neither reserve goods nor announce incoming ones, so the warehouse
    // figures stay untouched when they are carried alone.
    if (confirmations || supplierOrders)
        moveOrderQuantities(joins, params);
}

void OpeningStockCarry::moveOrderQuantities(const QString& itemJoins, QVariantMap params) {
    const SchemaPair& s = m_schemas;
    // A confirmation's rows reserve their goods, a supplier order's rows are incoming once the order is
    // activated and ordered before. The quantities move from the source year to the new one.
    params.insert(QStringLiteral("cv_menny_dec"), Decimals.quantity);
    // An R row counts as reserved; an M row is incoming if its order has an activation date and
    // ordered if not, so a quantity lands in one of the three sums. The order is looked up by its
    // old number because k is the source row. Grouping by product and warehouse gives one row per
    // key, which the upsert below needs: PostgreSQL refuses to update the same row twice in one
    // statement.
    const QString quantities =
        QStringLiteral(
            "SELECT k.arukod, CAST(k.forras AS smallint) AS rakkod, "
            "sum(CASE WHEN k.mozgaskod = 'R' THEN k.mennyiseg ELSE 0 END) AS foglalt, "
            "sum(CASE WHEN k.mozgaskod = 'M' AND o.aktivalas IS NOT NULL THEN k.mennyiseg ELSE 0 END) AS "
            "beerkezo, "
            "sum(CASE WHEN k.mozgaskod = 'M' AND o.aktivalas IS NULL THEN k.mennyiseg ELSE 0 END) AS "
            "megrendelt "
            "FROM %1 LEFT JOIN %2 o ON k.mozgaskod = 'M' AND CAST(o.kod AS varchar) = k.bizonylatszam "
            "WHERE k.mozgaskod IN ('R', 'M') GROUP BY k.arukod, k.forras")
            .arg(itemJoins, s.src(QStringLiteral("szmegrendeles")));
    // The same sums run twice, added in the target and subtracted in the source. A reservation of
    // 5 raises foglalt by 5 in the new year and lowers it by 5 in the old one, so the goods are
    // not reserved in both.
    for (const auto& [table, sign] : {std::pair{s.tgt(QStringLiteral("rakkeszm")), QStringLiteral("")},
                                      std::pair{s.src(QStringLiteral("rakkeszm")), QStringLiteral("-")}}) {
        // A product and warehouse without a row yet gets one holding the signed sums. An existing
        // row keeps its kmennyiseg, as the update touches the three quantities alone. The conflict
        // clause needs a unique key on rakkod and arukod.
        run(s.connection(),
            QStringLiteral(
                "INSERT INTO %1 AS r (arukod, rakkod, kmennyiseg, foglalt, beerkezo, megrendelt) "
                "SELECT q.arukod, q.rakkod, :cv_menny_dec, %2q.foglalt, %2q.beerkezo, %2q.megrendelt "
                "FROM (%3) q ON CONFLICT (rakkod, arukod) DO UPDATE SET "
                "foglalt = r.foglalt + excluded.foglalt, beerkezo = r.beerkezo + excluded.beerkezo, "
                "megrendelt = r.megrendelt + excluded.megrendelt")
                .arg(table, sign, quantities),
            params);
    }
}

void OpeningStockCarry::carryInquiries() {
    SchemaPair& s = m_schemas;
    // The subselect is evaluated again for the log and the links. Copying does not change the
    // status in the source, so it names the same inquiries each time. The condition goes to
    // CopyRows as plain text without parameters, which works because the inquiry condition has no
    // placeholder.
    const QString carried = QStringLiteral("SELECT h.kod FROM %1 h WHERE %2")
                                .arg(s.src(QStringLiteral("crm_megkereses")),
                                     OpenCondition(OpenDocumentKind::Inquiry, s.sourceSchema()));
    status(QStringLiteral("MEGKERESES"));
    // The inquiries go first, as the log and the document links refer to them through
    // megkereseskod.
    s.CopyRows(QStringLiteral("crm_megkereses"), OpenCondition(OpenDocumentKind::Inquiry, s.sourceSchema()));
    status(QStringLiteral("MEGKERESES_LOG"));
    s.CopyRows(QStringLiteral("crm_megkereses_log"), QStringLiteral("h.megkereseskod IN (%1)").arg(carried),
               {}, {QStringLiteral("kod")});
    // The document links of exactly the carried inquiries.
    status(QStringLiteral("MEGKERESES_DOKUMENTUM"));
    s.CopyRows(QStringLiteral("crm_megkereses_dokumentum"),
               QStringLiteral("h.megkereseskod IN (%1)").arg(carried));
}

// The entry point for the documents. Headers come before items because the items take their new
// numbers from the marks the headers leave in the source; inquiries stand apart and may come last.
void OpeningStockCarry::CarryOverOpenDocuments(bool offers, bool confirmations, bool supplierOrders,
                                               bool deliveryNotes, bool inquiries) {
    // The steps write to both schemas. Held together in one transaction, a failure halfway cannot
    // leave source headers marked as carried, or quantities moved out of the old year, without
    // their counterpart in the new one.
    RunInOneTransaction(m_schemas.connection(), [&] {
        // Supplier orders have to precede the confirmations, whose megrendeles is translated
        // through the number just stored in the order.
        if (supplierOrders) {
            status(QStringLiteral("MEGRENDELES"));
            carryHeaders(OpenDocumentKind::SupplierOrder);
        }
        if (confirmations) {
            status(QStringLiteral("VISSZAIGAZOLAS"));
            carryHeaders(OpenDocumentKind::Confirmation);
        }
        if (offers) {
            status(QStringLiteral("ARAJANLAT"));
            carryHeaders(OpenDocumentKind::Offer);
        }
        if (deliveryNotes) {
            status(QStringLiteral("SZALLITOLEVEL"));
            carryHeaders(OpenDocumentKind::DeliveryNote);
        }
        // Called even when no numbered kind was chosen; it then finds no condition and returns.
        carryItems(offers, confirmations, supplierOrders, deliveryNotes);
        if (inquiries)
            carryInquiries();
    });
}

} // namespace cv
