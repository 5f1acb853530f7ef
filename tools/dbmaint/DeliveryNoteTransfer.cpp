// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/DeliveryNoteTransfer.h"

#include "common/DataSet.h"
#include "common/DocumentNumbering.h"
#include "common/LockOrder.h"
#include "common/SqlDataSet.h"
#include "common/TextHelpers.h"
#include "common/XmlDatapacket.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/MsgDlg.h"
#include "platform/RunInTransaction.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/DbmaintTexts.h"
#include "tools/dbmaint/RepairContext.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace cv::dbmaint {

namespace {

// Carries delivery notes from one company to another: one side writes them to an XML data packet,
// the other books them as stock receipts. The field table drives the sending side, giving the
// SELECT, the data set and the packet types, and the receiving side reads the file by the same
// names. Szallevfeladas checks article numbers before it saves a file. Szallevfogadas settles the
// warehouse and passes on to ImportInto, which checks the file in full, then locks, numbers and
// writes within one transaction. A refusal is recorded in the RepairContext and the method returns
// false.
struct FieldDef {
    const char* name;
    const char* expression;
    FieldType type;
    int size;
    // Unknown leaves the packet to derive the type from the data set's field. The entries marked W
    // or S are integers in the data set but are declared in the packet as 16-bit types.
    PacketFieldType packet = PacketFieldType::Unknown;
};

constexpr auto W = PacketFieldType::Word;
constexpr auto S = PacketFieldType::SmallInt;

// The transfer file's fields in their order: the item row, its text row, its delivery note and its
// product's article number, code and customs code. A name repeated from an earlier table carries
// the suffix _1, _2.
const FieldDef kFields[] = {
    {"SORSZAM", "k.sorszam", FieldType::Integer, 0},
    {"DATUM", "k.datum", FieldType::DateTime, 0},
    {"ARUKOD", "k.arukod", FieldType::Integer, 0},
    {"FORRAS", "k.forras", FieldType::Integer, 0},
    {"CEL", "k.cel", FieldType::Integer, 0},
    {"MENNYISEG", "k.mennyiseg", FieldType::Float, 0},
    {"MEE", "k.mee", FieldType::String, 5},
    {"NETTO", "k.netto", FieldType::Float, 0},
    {"AFAKOD", "k.afakod", FieldType::String, 3},
    {"AFAKULCS", "k.afakulcs", FieldType::Float, 0},
    {"MOZGASKOD", "k.mozgaskod", FieldType::String, 1},
    {"BIZONYLATSZAM", "k.bizonylatszam", FieldType::String, 14},
    {"VALUTANEM", "k.valutanem", FieldType::String, 4},
    {"VALUTAERTEK", "k.valutaertek", FieldType::Float, 0},
    {"EGYEBKOLTSEG", "k.egyebkoltseg", FieldType::Float, 0},
    {"EGYSEGAR", "k.egysegar", FieldType::Float, 0},
    {"BESZERZESIAR", "k.beszerzesiar", FieldType::Float, 0},
    {"ARRES", "k.arres", FieldType::Float, 0},
    {"RONTOTT", "COALESCE(k.rontott, 0) <> 0", FieldType::Boolean, 0},
    {"KEGYSEGAR", "k.kegysegar", FieldType::Integer, 0, W},
    {"KMENNYISEG", "k.kmennyiseg", FieldType::Integer, 0, W},
    {"KNETTO", "k.knetto", FieldType::Integer, 0, W},
    {"FORRASNEV", "k.forrasnev", FieldType::String, 50},
    {"CELNEV", "k.celnev", FieldType::String, 50},
    {"ARFOLYAM", "k.arfolyam", FieldType::Float, 0},
    {"VALUTAKOD", "k.valutakod", FieldType::Integer, 0},
    {"VALUTAEGYSEGAR", "k.valutaegysegar", FieldType::Float, 0},
    {"Kbrutto", "k.kbrutto", FieldType::Integer, 0, W},
    {"Kafa", "k.kafa", FieldType::Integer, 0, W},
    {"AFAERTEK", "k.afaertek", FieldType::Float, 0},
    {"suly", "k.suly", FieldType::Float, 0},
    {"SORSZAM_1", "k2.sorszam", FieldType::Integer, 0},
    {"ARUMEGNEVEZES", "k2.arumegnevezes", FieldType::String, 70},
    {"VTSZ", "k2.vtsz", FieldType::String, 15},
    {"GYARISZAM", "k2.gyariszam", FieldType::String, 20},
    {"ENGEDMENYSZAZALEK", "k2.engedmenyszazalek", FieldType::Float, 0},
    {"ENGEDMENYAR", "k2.engedmenyar", FieldType::Float, 0},
    {"MEGJEGYZES", "k2.megjegyzes", FieldType::String, 30},
    {"KNETTO_1", "k2.knetto", FieldType::Integer, 0, W},
    {"RESZLEGSZAM", "k2.reszlegszam", FieldType::Integer, 0, S},
    {"MUNKASZAM", "k2.munkaszam", FieldType::Integer, 0, S},
    {"rejtett", "COALESCE(k2.rejtett, 0) <> 0", FieldType::Boolean, 0},
    {"OrderItemID", "k2.orderitemid", FieldType::Integer, 0},
    {"FENNMARADO", "k2.fennmarado", FieldType::Float, 0},
    {"ELOLEGSZAM", "k2.elolegszam", FieldType::Integer, 0},
    {"SORSZAM_2", "n.sorszam", FieldType::Integer, 0},
    {"DATUM_1", "n.datum", FieldType::DateTime, 0},
    {"ATVET", "n.atvet", FieldType::DateTime, 0},
    {"CELKOD", "n.celkod", FieldType::Integer, 0},
    {"CELKODTIPUSA", "n.celkodtipusa", FieldType::String, 1},
    {"UGYFELCIMKOD", "n.ugyfelcimkod", FieldType::Integer, 0, S},
    {"NETTO_1", "n.netto", FieldType::Float, 0},
    {"BRUTTO", "n.brutto", FieldType::Float, 0},
    {"ARRAL", "COALESCE(n.arral, 0) <> 0", FieldType::Boolean, 0},
    {"RONTOTT_1", "COALESCE(n.rontott, 0) <> 0", FieldType::Boolean, 0},
    {"AFANELKUL", "COALESCE(n.afanelkul, 0) <> 0", FieldType::Boolean, 0},
    {"SZAMLA", "n.szamla", FieldType::String, 12},
    {"VALUTANEM_1", "n.valutanem", FieldType::String, 4},
    {"MEGJEGYZES_1", "n.megjegyzes", FieldType::Memo, 0},
    {"ENGEDMENYAR_1", "n.engedmenyar", FieldType::Float, 0},
    {"ENGEDMENYSZAZALEK_1", "n.engedmenyszazalek", FieldType::Float, 0},
    {"KEGYSEGAR_1", "n.kegysegar", FieldType::Integer, 0, W},
    {"KMENNYISEG_1", "n.kmennyiseg", FieldType::Integer, 0, W},
    {"KNETTO_2", "n.knetto", FieldType::Integer, 0, W},
    {"szallitokod", "n.szallitokod", FieldType::Integer, 0},
    {"cikkszam", "a3.cikkszam", FieldType::String, 14},
    {"arukod_1", "a1.arukod", FieldType::String, 14},
    {"vtsz_1", "a2.vtsz", FieldType::String, 15},
    // The sending company: the receiver knows a note by it and the note's number.
    {"FELADOCEG", "CAST(:felado AS varchar(100))", FieldType::String, 100},
};

// The items of delivery notes ("Z", and "Y" of a note issued with its invoice) whose product has its
// three rows; an item's document number is its note's identifier (the latest year's note of it).
const char* const kItems =
    " FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam"
    " JOIN LATERAL (SELECT x.* FROM kszallito x WHERE x.azonosito = k.bizonylatszam ORDER BY x.evszam DESC,"
    "  x.sorszam DESC LIMIT 1) n ON true"
    " JOIN aru3 a3 ON a3.kod = k.arukod JOIN aru1 a1 ON a1.kod = k.arukod JOIN aru2 a2 ON a2.kod = k.arukod"
    " WHERE k.mozgaskod IN ('Z', 'Y')"
    " AND (CAST(:cel AS integer) IS NULL OR k.cel = CAST(:cel AS integer))"
    " AND (CAST(:tol AS date) IS NULL OR k.datum >= CAST(:tol AS date))"
    " AND (CAST(:ig AS date) IS NULL OR k.datum < CAST(:ig AS date) + 1)"
    " AND (CAST(:rontott AS boolean) OR COALESCE(k.rontott, 0) = 0)";

// A list of texts as one array value of a statement ("{...}", each item quoted).
QString TextArray(const QStringList& texts) {
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before a quote would itself be doubled and the quote would end the item early. The quotes
    // around each item keep commas, braces, empty texts and the word NULL as plain text inside the
    // array.
    QStringList quoted;
    for (QString t : texts)
        quoted << QLatin1Char('"') +
                      t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                          .replace(QLatin1Char('"'), QStringLiteral("\\\"")) +
                      QLatin1Char('"');
    return QStringLiteral("{") + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Shows, marks and logs the refusal but does not leave the caller, so a caller has to return by
// itself afterwards. MarkCompleted is not called on this path.
void Refuse(RepairContext& context, const MessageText& text) {
    ShowRepairWarning(text);
    context.refused = true;
    context.result = text;
    context.log.WriteRepairLog(context.result.text());
}

// A value of the file converted to what the column holds.
QVariant ForColumn(const QVariant& value, const QString& type) {
    // A field absent from the file arrives here as an invalid value and is treated like an empty
    // one: the column gets NULL, not 0 or an empty text.
    if (value.isNull() || !value.isValid())
        return QVariant();
    if (type == QLatin1String("integer") || type == QLatin1String("smallint") ||
        type == QLatin1String("bigint")) {
        // Flags such as RONTOTT travel as Boolean, while the header row takes them as smallint, so
        // true becomes 1 and false 0.
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3.
        if (value.typeId() == QMetaType::Double)
            return qlonglong(std::llround(VariantToFloat(value)));
        return value.toLongLong();
    }
    if (type == QLatin1String("double precision") || type == QLatin1String("real"))
        return VariantToFloat(value);
    if (type == QLatin1String("boolean"))
        return value.toBool();
    if (type.startsWith(QLatin1String("timestamp")) || type == QLatin1String("date"))
        return value.toDateTime();
    // Column types not named above end here and travel as text, numeric among them.
    return value.toString();
}

// The writable columns of a table (the row number aside) with their types, from the catalogue.
QList<QPair<QString, QString>> ColumnsOf(DbConnection& c, const QString& table) {
    // The names found here are later handed to addRows as column names, so only plain lower-case
    // identifiers pass.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    QList<QPair<QString, QString>> columns;
    // format_type without a modifier returns the bare type name, so a varchar(14) column reads
    // "character varying" and the comparisons in ForColumn need no lengths. Generated columns are
    // left out because PostgreSQL accepts no value for them, and sorszam because the import
    // assigns new row numbers. An unknown table makes to_regclass NULL and the list empty.
    QSqlQuery q =
        c.exec(QStringLiteral("SELECT a.attname, format_type(a.atttypid, NULL) FROM pg_attribute a "
                              "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped "
                              "AND a.attgenerated = '' AND a.attname <> 'sorszam' ORDER BY a.attnum"),
               {table});
    while (q.next())
        if (plain.match(q.value(0).toString()).hasMatch())
            columns << qMakePair(q.value(0).toString(), q.value(1).toString());
    return columns;
}

// The loaded file: each name stands for the first field of that name (letter case aside).
class Packet {
public:
    // The index is built once, from the fields present at this moment, so the file has to be
    // loaded before a Packet is made. It keeps a reference to the rows and pointers to their
    // fields; the data set must outlive it.
    explicit Packet(MemDataSet& rows)
        : m_rows(rows) {
        for (Field* f : rows.fields())
            if (!m_byName.contains(f->fieldName().toLower()))
                m_byName.insert(f->fieldName().toLower(), f);
    }
    bool has(const QString& name) const { return m_byName.contains(name.toLower()); }
    int count() const { return m_rows.recordCount(); }
    // A name the file lacks gives an invalid value instead of an error. Callers rely on this for
    // optional fields: text() then returns an empty string and ForColumn returns NULL.
    QVariant value(int row, const QString& name) const {
        const Field* f = m_byName.value(name.toLower());
        return f ? m_rows.valueAt(row, *f) : QVariant();
    }
    QString text(int row, const QString& name) const { return value(row, name).toString(); }

private:
    MemDataSet& m_rows;
    QHash<QString, Field*> m_byName;
};

} // namespace

QStringList DeliveryNoteTransfer::FieldNames() {
    QStringList names;
    for (const FieldDef& f : kFields)
        names << QString::fromLatin1(f.name);
    return names;
}

void DeliveryNoteTransfer::DefineFields(DataSet& items, XmlDatapacket& packet) {
    for (const FieldDef& f : kFields) {
        items.addField(QString::fromLatin1(f.name), f.type, f.size);
        if (f.packet != PacketFieldType::Unknown)
            packet.setFieldInfo(QString::fromLatin1(f.name), PacketFieldInfo{f.packet});
    }
}

// Writes the chosen items to the file, or returns false after a refusal. Both article number
// checks come before the save, so a refused run writes no file.
bool DeliveryNoteTransfer::Szallevfeladas(RepairContext& context, const QString& fileName,
                                          const TransferFilter& filter) {
    DbConnection& c = context.company;
    context.WriteHeader(Msg::MSG_DBM_CIM_FELADAS.format());
    // Products are matched by article number in the receiving company: each must be unique.
    const QVariant twice =
        c.scalar(QStringLiteral("SELECT cikkszam FROM aru3 WHERE COALESCE(cikkszam, '') <> '' "
                                "GROUP BY cikkszam HAVING count(*) > 1 ORDER BY cikkszam LIMIT 1"));
    // A valid value is an article number that stands on more than one product. This check covers
    // the whole product table, not just the items to be sent.
    if (twice.isValid()) {
        Refuse(context, Msg::MSG_DBM_NEM_EGYEDI_CIKKSZAM.arg(twice.toString()));
        return false;
    }
    // A customer code that is no number sets no limit: "12" picks the items whose cel is 12, while
    // an empty field or "abc" gives NULL and the condition in kItems lets all customers through.
    bool number = false;
    const int customer = filter.customerCode.trimmed().toInt(&number);
    // A NULL switches its condition off, and the casts in kItems give PostgreSQL a type for it.
    // The upper date is compared with the following day, so an item booked at 15:30 on the last
    // day is still included.
    const QVariantMap params{
        {QStringLiteral("cel"), number ? QVariant(customer) : QVariant()},
        {QStringLiteral("tol"), filter.from.isValid() ? QVariant(filter.from) : QVariant()},
        {QStringLiteral("ig"), filter.to.isValid() ? QVariant(filter.to) : QVariant()},
        {QStringLiteral("rontott"), filter.withVoided}};
    // Uses the same source and conditions as the export itself, so only products that would really
    // be sent can cause a refusal, and the first one in row order is named.
    QSqlQuery nameless =
        c.execNamed(QStringLiteral("SELECT a1.arukod, a3.megnevezes") + QLatin1String(kItems) +
                        QStringLiteral(" AND COALESCE(a3.cikkszam, '') = '' ORDER BY k.sorszam LIMIT 1"),
                    params);
    if (nameless.next()) {
        Refuse(context,
               Msg::MSG_DBM_NINCS_CIKKSZAM.arg(nameless.value(0).toString(), nameless.value(1).toString()));
        return false;
    }
    SqlDataSet items(QStringLiteral("SzallevQ"), &c);
    QStringList select;
    XmlDatapacket packet;
    for (const FieldDef& f : kFields)
        select << QString::fromLatin1(f.expression) + QStringLiteral(" AS \"") + QLatin1String(f.name) +
                      QLatin1Char('"');
    // The fields are defined before the data set is opened. Their names must match the quoted
    // aliases of the SELECT, whose quotes keep the mixed letter case that PostgreSQL would
    // otherwise fold to lower case.
    DefineFields(items, packet);
    items.setSql(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QLatin1String(kItems) +
                 QStringLiteral(" ORDER BY k.sorszam"));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        items.setParam(it.key(), it.value());
    // The sender is set apart from the shared parameters because only the field list mentions it;
    // the check for missing article numbers has no such placeholder. Without a sender name the
    // schema name takes its place, and the receiver uses this text to recognise a note it has had
    // before.
    items.setParam(QStringLiteral("felado"),
                   filter.sender.trimmed().isEmpty() ? c.schema() : filter.sender.trimmed());
    items.open();
    packet.setDataSet(&items);
    packet.saveToFile(fileName);
    // Collects distinct note numbers for the closing message: five items on two notes are reported
    // as 5 and 2.
    QSet<QString> notes;
    for (int row = 0; row < items.recordCount(); ++row)
        notes.insert(items.valueAt(row, items.fieldByName(QStringLiteral("BIZONYLATSZAM"))).toString());
    context.result = Msg::MSG_DBM_FELADAS_KESZ.arg(items.recordCount(), int(notes.size()),
                                                   QDir::toNativeSeparators(fileName));
    context.log.WriteRepairLog(context.result.text());
    context.log.MarkCompleted();
    return true;
}

bool DeliveryNoteTransfer::Szallevfogadas(RepairContext& context, const QString& fileName) {
    DbConnection& c = context.company;
    const auto exists = [&](int code) {
        return c.scalar(QStringLiteral("SELECT 1 FROM raktar WHERE kod = ?"), {code}).isValid();
    };
    // Code 0 is tried first, without a question. The user is asked only when the company has no
    // warehouse with that code.
    int warehouse = 0;
    bool asked = false;
    while (!exists(warehouse)) {
        // The warning belongs to a rejected answer, so it is held back before the first question.
        if (asked)
            ShowRepairWarning(Msg::MSG_DBM_HIBAS_KOD);
        QString answer;
        if (!InputQueryDefault(
                WizardText("FogadoRaktarKerdes", QStringLiteral("Adja meg a fogadó raktár kódját!")),
                WizardText("KodPrompt", QStringLiteral("Kód: ")), QStringLiteral("1"), answer)) {
            context.cancelled = true;
            return false;
        }
        asked = true;
        bool number = false;
        // toInt gives 0 for a text that is no number, so its success flag has to be tested as
        // well, or "abc" would count as code 0. Codes outside 0 to 32767 are turned into -1 too:
        // "70000" does not reach the query as it is.
        const int code = answer.trimmed().toInt(&number);
        // An answer that is no number is no warehouse either: the question comes again.
        warehouse = number && code >= 0 && code <= 32767 ? code : -1;
    }
    return ImportInto(context, fileName, warehouse);
}

// Books the file as receipts into the given warehouse. The checks run first and outside the
// transaction; those that can go stale are repeated or backed by a table key later. False means
// the file was refused, while other database errors are thrown on to the caller.
bool DeliveryNoteTransfer::ImportInto(RepairContext& context, const QString& fileName, int warehouse) {
    DbConnection& c = context.company;
    context.WriteHeader(Msg::MSG_DBM_CIM_FOGADAS.format());
    // The company's decimal settings are kept in the context and in a local copy, which the gross
    // prices and gross amounts below are rounded with.
    const RepairDecimals d = context.decimals = ReadRepairDecimals(c, nullptr);
    const QString shown = QDir::toNativeSeparators(fileName);

    // The whole file is read and checked before anything is written.
    MemDataSet rows(QStringLiteral("RxMemoryData1"));
    XmlDatapacket reader;
    reader.setDataSet(&rows);
    try {
        reader.loadFromFile(fileName);
    } catch (const EXmlDatapacketError& e) {
        Refuse(context, Msg::MSG_DBM_ATADAS_HIBAS.arg(shown, e.message()));
        return false;
    }
    const Packet file(rows);
    // Only these three fields are indispensable. The others may be absent, and then count as empty
    // text, NULL or 0 further down.
    for (const char* required : {"cikkszam", "BIZONYLATSZAM", "MENNYISEG"})
        if (!file.has(QLatin1String(required))) {
            Refuse(context, Msg::MSG_DBM_ATADAS_MEZO_HIANYZIK.arg(shown, QString::fromLatin1(required)));
            return false;
        }
    const int count = file.count();
    if (count == 0) {
        Refuse(context, Msg::MSG_DBM_ATADAS_URES.arg(shown));
        return false;
    }
    // The article numbers in the order of the file, each with the row that creates its product.
    QStringList articles;
    QHash<QString, int> firstRow;
    for (int row = 0; row < count; ++row) {
        const QString article = file.text(row, QStringLiteral("cikkszam"));
        if (article.trimmed().isEmpty()) {
            Refuse(context, Msg::MSG_DBM_ATADAS_CIKKSZAM_URES.arg(shown, row + 1));
            return false;
        }
        // The article number is compared as written, without trimming. Rows with A, B, A give the
        // list A, B with first rows 0 and 1.
        if (!firstRow.contains(article)) {
            firstRow.insert(article, row);
            articles << article;
        }
    }
    // Looks up the company's product code for each article number of the file. Where several
    // products share a number, the lowest code is taken, so the choice is the same on each run.
    // Unknown numbers are simply absent from the result.
    const auto productsOf = [&] {
        QHash<QString, int> found;
        QSqlQuery q = c.exec(QStringLiteral("SELECT cikkszam, min(kod) FROM aru3 WHERE cikkszam = ANY "
                                            "(CAST(? AS varchar[])) GROUP BY cikkszam"),
                             {TextArray(articles)});
        while (q.next())
            found.insert(q.value(0).toString(), q.value(1).toInt());
        return found;
    };
    // The products the company does not know are named once each before the booking.
    {
        // This lookup serves the warnings alone. The booking does not use it, since products may
        // be added before the transaction starts.
        const QHash<QString, int> known = productsOf();
        for (const QString& article : articles)
            if (!known.contains(article))
                ShowRepairWarning(Msg::MSG_DBM_NEM_SZEREPLO_TERMEK.arg(article));
    }

    // A note the company already received from the same sender is refused, and so is the file.
    const QString sender = file.text(0, QStringLiteral("FELADOCEG")).trimmed();
    // The sender is read from the first row and stands for the whole file; the distinct note
    // numbers are gathered to be checked against it in one query.
    QStringList noteNumbers;
    for (int row = 0; row < count; ++row)
        if (const QString note = file.text(row, QStringLiteral("BIZONYLATSZAM")); !noteNumbers.contains(note))
            noteNumbers << note;
    // Returns true when it has refused the file. It runs once before the booking and again after a
    // unique key violation (SQLSTATE 23505), where it tells a note received in the meantime from a
    // clash on some other key; the latter is thrown on.
    const auto refuseReceived = [&] {
        QSqlQuery q =
            c.exec(QStringLiteral("SELECT bizonylatszam, bizonylat FROM szallev_atvetel WHERE felado = ? "
                                  "AND bizonylatszam = ANY (CAST(? AS varchar[])) ORDER BY bizonylat, "
                                  "bizonylatszam LIMIT 1"),
                   {sender, TextArray(noteNumbers)});
        if (!q.next())
            return false;
        Refuse(context,
               Msg::MSG_DBM_ATADAS_MAR_ATVETT.arg(
                   q.value(0).toString(), sender.isEmpty() ? Msg::MSG_DBM_ISMERETLEN_GEP.format() : sender,
                   q.value(1).toInt()));
        return true;
    };
    if (refuseReceived())
        return false;

    // The columns come from the receiving database, not from a fixed list, so an item field is
    // taken over only where both this database and the file have it.
    const QList<QPair<QString, QString>> konyvColumns = ColumnsOf(c, QStringLiteral("konyv"));
    const QList<QPair<QString, QString>> konyv2Columns = ColumnsOf(c, QStringLiteral("konyv2"));
    // Set below for each row, or row numbers of the sending company that mean nothing here.
    // The file's BRUTTO is the whole note's gross: an item's own comes from its net and VAT.
    static const QSet<QString> ownColumns = {
        QStringLiteral("bizonylatszam"), QStringLiteral("mozgaskod"),  QStringLiteral("cel"),
        QStringLiteral("forras"),        QStringLiteral("arukod"),     QStringLiteral("orderitemid"),
        QStringLiteral("elolegszam"),    QStringLiteral("sablonszam"), QStringLiteral("brutto")};
    QList<QPair<QString, QString>> konyvTaken, konyv2Taken;
    for (const auto& column : konyvColumns)
        if (file.has(column.first) && !ownColumns.contains(column.first))
            konyvTaken << column;
    for (const auto& column : konyv2Columns)
        if (file.has(column.first) && !ownColumns.contains(column.first))
            konyv2Taken << column;

    // Declared outside the transaction because the closing message needs them after the commit.
    int notes = 0, created = 0, firstDocument = 0;
    try {
        RunInTransaction(c, [&] {
            // The lock order of the stock documents: the warehouse, the products, the numbering.
            DbBatch lock(c);
            // The shared lock keeps the warehouse row from being deleted or changed until the
            // commit, while other bookings that also take a shared lock can go on. The returned
            // index finds this statement's result after the run.
            const int warehouseRows = QueueWarehouseLocks(lock, {warehouse}, RowLock::Share);
            lock.run();
            // The warehouse was looked up before the transaction, so it may be gone by now; the
            // exception then ends the booking before anything is written.
            if (!lock.result(warehouseRows).next())
                throw ECorvantis(Msg::MSG_DBM_HIBAS_KOD);
            // Read again inside the transaction, so a product created since the warnings is used
            // and not created a second time.
            QHash<QString, int> products = productsOf();
            DbBatch create(c);
            // Pairs each new article number with the index of its statement, since the generated
            // product code is known only after the batch has run.
            QList<QPair<QString, int>> made;
            for (const QString& article : articles) {
                if (products.contains(article))
                    continue;
                const int r = firstRow.value(article);
                const double price = VariantToFloat(file.value(r, QStringLiteral("EGYSEGAR")));
                const double rate = VariantToFloat(file.value(r, QStringLiteral("AFAKULCS")));
                // One statement fills all three product tables: the first INSERT returns the new
                // code, and the other two select it from there, so the three rows cannot differ in
                // code. The price of the article's first row serves as both purchase price and net
                // list price. The quantity starts at 0 because the stock update at the end adds
                // the received amount.
                made << qMakePair(
                    article,
                    create.add(
                        QStringLiteral(
                            "WITH a AS (INSERT INTO aru1 (hely, arukod) VALUES ('A', ?) RETURNING kod), "
                            "b AS (INSERT INTO aru2 (kod, mee, vtsz, afakod, beszerzesiar, netto1, "
                            "brutto1, mennyiseg, "
                            " minmennyiseg, merlegdb, merlegar, netto2, brutto2, netto3, brutto3, netto4, "
                            "brutto4, "
                            " acsop1, acsop2, acsop3, szolgaltatas, kesztermek) SELECT kod, ?, ?, ?, ?, "
                            "?, ?, 0, 0, 0, "
                            " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM a), "
                            "c AS (INSERT INTO aru3 (kod, cikkszam, megnevezes) SELECT kod, ?, ? FROM a) "
                            "SELECT kod FROM a"),
                        {file.text(r, QStringLiteral("arukod_1")), file.value(r, QStringLiteral("MEE")),
                         file.value(r, QStringLiteral("VTSZ")), file.text(r, QStringLiteral("AFAKOD")), price,
                         price, GrossFromNet(d, rate, price), article,
                         file.text(r, QStringLiteral("ARUMEGNEVEZES"))}));
            }
            if (create.count() > 0) {
                create.run();
                for (const auto& [article, statement] : made) {
                    QSqlQuery q = create.result(statement);
                    if (q.next())
                        products.insert(article, q.value(0).toInt());
                }
            }
            created = int(made.size());
            // A QHash has no fixed order, so the codes are sorted before locking. Bookings that
            // lock products in ascending order cannot wait for each other in a circle.
            QList<int> keys = products.values();
            std::sort(keys.begin(), keys.end());
            QStringList keyTexts;
            for (int k : keys)
                keyTexts << QString::number(k);
            const QString keyArray = QStringLiteral("{") + keyTexts.join(QLatin1Char(',')) + QLatin1Char('}');
            // Holds the product rows until the commit. This lock strength blocks other writers of
            // the rows but not inserts that merely refer to them through a foreign key. The keys
            // are integers, so the array needs none of the quoting of TextArray.
            c.exec(QStringLiteral(
                       "SELECT kod FROM aru1 WHERE kod = ANY (CAST(? AS integer[])) ORDER BY kod FOR NO KEY "
                       "UPDATE"),
                   {keyArray});

            // From here on, statements are only queued; the price updates, documents, items and
            // stock go to the server together at the final run().
            DbBatch batch(c);
            // List prices: the last item of a product gives its net and gross price.
            QHash<int, int> lastRow;
            // Each insert replaces the one before, so the product keeps the index of its last row.
            for (int row = 0; row < count; ++row)
                lastRow.insert(products.value(file.text(row, QStringLiteral("cikkszam"))), row);
            for (auto it = lastRow.cbegin(); it != lastRow.cend(); ++it) {
                const double price = VariantToFloat(file.value(it.value(), QStringLiteral("EGYSEGAR")));
                const double rate = VariantToFloat(file.value(it.value(), QStringLiteral("AFAKULCS")));
                // IS DISTINCT FROM also treats an empty price as different, where <> would skip
                // the row. An unchanged net price leaves the gross as it is. For a new product
                // with rows at 100 and 120, creation stores 100 and this update sets the net list
                // price to 120, while the purchase price stays 100.
                batch.add(QStringLiteral(
                              "UPDATE aru2 SET netto1 = ?, brutto1 = ? WHERE kod = ? AND netto1 IS DISTINCT "
                              "FROM ?"),
                          {price, GrossFromNet(d, rate, price), it.key(), price});
            }

            // The numbering last; the lock holds to the commit, so the notes take consecutive numbers.
            firstDocument = AllocateStockDocumentNumber(c);
            // Takes one row number per file row, used in file order. The same number goes into
            // konyv and konyv2, which is what joins an item to its text row.
            QSqlQuery numbers = c.exec(LedgerRowNumbersStatement(QStringLiteral("?")), {count});
            QList<int> itemNumbers;
            while (numbers.next())
                itemNumbers << numbers.value(0).toInt();

            QList<QVariantList> headers, items, texts, received;
            QHash<int, QPair<double, int>> stock; // product: quantity, quantity places
            const QDateTime today = QDate::currentDate().startOfDay();
            // Starts one below the allocated number because the first row already steps it up.
            // With 500 allocated, rows of notes A, A, B get documents 500, 500, 501.
            int document = firstDocument - 1;
            QString previousNote;
            for (int row = 0; row < count; ++row) {
                const QString note = file.text(row, QStringLiteral("BIZONYLATSZAM"));
                // The test for row 0 is needed because previousNote starts empty: a first note
                // with an empty number would otherwise look like a continuation and get no header.
                if (row == 0 || note != previousNote) {
                    // A run of equal note numbers is one receipt, headed by its first row.
                    ++document;
                    ++notes;
                    previousNote = note;
                    // A note number is recorded once even if its rows are not adjacent. Rows A, B,
                    // A make three documents but two receipt records, and the record of A points
                    // to its first document.
                    if (std::none_of(received.cbegin(), received.cend(),
                                     [&](const QVariantList& r) { return r.value(1).toString() == note; }))
                        received << QVariantList{sender, note, document, today};
                    // Converts a field of the current row for a smallint column of the header,
                    // flags becoming 0 or 1 and absent fields NULL.
                    const auto small = [&](const char* name) {
                        return ForColumn(file.value(row, QLatin1String(name)), QStringLiteral("smallint"));
                    };
                    // The values follow the order of the column names given to addRows for
                    // bizonylat below, so both lists must change together. The totals are those of
                    // the note (NETTO_1, BRUTTO), not of the item. The last value is the reverse
                    // of ARRAL: true is stored as 0, false or absent as 1.
                    headers << QVariantList{document,
                                            today,
                                            QStringLiteral("B"),
                                            0,
                                            VariantToFloat(file.value(row, QStringLiteral("NETTO_1"))),
                                            VariantToFloat(file.value(row, QStringLiteral("BRUTTO"))),
                                            small("KEGYSEGAR"),
                                            small("KMENNYISEG"),
                                            small("KNETTO"),
                                            small("RONTOTT"),
                                            file.value(row, QStringLiteral("MEGJEGYZES")),
                                            small("MUNKASZAM"),
                                            small("RESZLEGSZAM"),
                                            warehouse,
                                            file.value(row, QStringLiteral("ARRAL")).toBool() ? 0 : 1};
                }
                const int product = products.value(file.text(row, QStringLiteral("cikkszam")));
                const int number = itemNumbers.value(row);
                const double net = VariantToFloat(file.value(row, QStringLiteral("NETTO")));
                const QVariant vat = file.value(row, QStringLiteral("AFAERTEK"));
                // A VAT amount in the file wins over the rate: net 1000 with VAT 270 gives 1270
                // gross. An amount of 0 counts as given, so the gross equals the net; only an
                // empty one leads to the calculation from the rate.
                const double gross =
                    vat.isNull() || !vat.isValid()
                        ? GrossFromNet(d, VariantToFloat(file.value(row, QStringLiteral("AFAKULCS"))), net)
                        : RoundDecimals(d.gross, net + VariantToFloat(vat));
                // These seven values match the seven fixed names at the head of itemColumns; the
                // taken-over columns follow in the order of konyvTaken, which the name list
                // repeats.
                QVariantList item{
                    number, QString::number(document), QStringLiteral("B"), warehouse, 0, product, gross};
                for (const auto& [column, type] : konyvTaken)
                    item << ForColumn(file.value(row, column), type);
                items << item;
                QVariantList text{number};
                for (const auto& [column, type] : konyv2Taken)
                    text << ForColumn(file.value(row, column), type);
                texts << text;
                // Voided items travel as they are but move no stock, as everywhere in the program.
                if (!file.value(row, QStringLiteral("RONTOTT")).toBool()) {
                    // Sums the quantities per product, so a product on two rows with 2 and 3
                    // causes a single stock change of 5.
                    auto& s = stock[product];
                    // The number of decimal places is taken from the first row that counts for the
                    // product. The test is on both values still being 0, so a later row may supply
                    // it as long as nothing has been set or added.
                    if (s.first == 0 && s.second == 0)
                        s.second = ForColumn(file.value(row, QStringLiteral("KMENNYISEG")),
                                             QStringLiteral("smallint"))
                                       .toInt();
                    s.first += VariantToFloat(file.value(row, QStringLiteral("MENNYISEG")));
                }
            }
            // The headers are queued ahead of the receipt records and items that carry their
            // numbers.
            batch.addRows(QStringLiteral("bizonylat"),
                          {QStringLiteral("sorszam"), QStringLiteral("datum"), QStringLiteral("mozgasnem"),
                           QStringLiteral("forras"), QStringLiteral("netto"), QStringLiteral("brutto"),
                           QStringLiteral("kegysegar"), QStringLiteral("kmennyiseg"),
                           QStringLiteral("knetto"), QStringLiteral("rontott"), QStringLiteral("megjegyzes"),
                           QStringLiteral("munkaszam"), QStringLiteral("reszlegszam"), QStringLiteral("cel"),
                           QStringLiteral("arnelkul")},
                          headers);
            QStringList itemColumns{QStringLiteral("sorszam"),   QStringLiteral("bizonylatszam"),
                                    QStringLiteral("mozgaskod"), QStringLiteral("cel"),
                                    QStringLiteral("forras"),    QStringLiteral("arukod"),
                                    QStringLiteral("brutto")};
            // Appends the names in the same order in which the loop above appended the values; a
            // differing order would put values under the wrong columns.
            for (const auto& column : konyvTaken)
                itemColumns << column.first;
            QStringList textColumns{QStringLiteral("sorszam")};
            for (const auto& column : konyv2Taken)
                textColumns << column.first;
            batch.addRows(QStringLiteral("szallev_atvetel"),
                          {QStringLiteral("felado"), QStringLiteral("bizonylatszam"),
                           QStringLiteral("bizonylat"), QStringLiteral("datum")},
                          received);
            batch.addRows(QStringLiteral("konyv"), itemColumns, items);
            batch.addRows(QStringLiteral("konyv2"), textColumns, texts);
            for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
                // Creates the stock row of product and warehouse or adds to the one there. An
                // existing row keeps its own kmennyiseg, since only the quantity is updated, and
                // an empty quantity counts as 0: 5 received on top of 7 gives 12.
                batch.add(
                    QStringLiteral(
                        "INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (rakkod, arukod) DO UPDATE SET mennyiseg = COALESCE(rakkesz.mennyiseg, "
                        "0) + EXCLUDED.mennyiseg"),
                    {warehouse, it.key(), it->first, it->second});
                // The product's overall quantity grows by the same amount as the warehouse row, so
                // the two figures move together.
                batch.add(
                    QStringLiteral("UPDATE aru2 SET mennyiseg = COALESCE(mennyiseg, 0) + ? WHERE kod = ?"),
                    {it->first, it.key()});
            }
            // Sends all that was queued since the product locks. An error here leaves the
            // transaction by exception, so no part of the receipt stays behind.
            batch.run();
        });
    } catch (const EDbError& e) {
        // Another workstation booked one of the notes meanwhile: its key refuses this run.
        if (e.sqlState() == QLatin1String("23505") && refuseReceived())
            return false;
        throw;
    }
    // The last document number follows from the count, as the numbers are consecutive: first
    // number 500 and two receipts give the range 500 to 501.
    context.result =
        Msg::MSG_DBM_FOGADAS_KESZ.arg(notes, count, firstDocument, firstDocument + notes - 1, created);
    context.log.WriteRepairLog(context.result.text());
    context.log.MarkCompleted();
    return true;
}

} // namespace cv::dbmaint
