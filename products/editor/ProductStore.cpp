// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/ProductStore.h"

#include "common/Amounts.h"
#include "common/Dialogs.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlHelpers.h"
#include "customers/links/TfrmHiperlink.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "products/ProductCommon.h"

#include <QSqlRecord>

namespace cv::products {

namespace {

// Loads, checks and saves the product editor's record. Loading gathers the product's rows from
// three tables and its lists, and keeps the version, code and kind flags as read, because the save
// compares against them. Validate talks to the user before the save; Save then works on a copy
// inside one transaction, locks, checks version and code, settles the product's kind and queues
// the rows on a batch. The ARU2 and packaging statements are composed from column names, so the
// columns the tables have decide what is written.
const QStringList& zeroWhenNullColumns() {
    static const QStringList columns = {QStringLiteral("MENNYISEG"),  QStringLiteral("BESZERZESIAR"),
                                        QStringLiteral("VALUTAKOD1"), QStringLiteral("VALUTAKOD2"),
                                        QStringLiteral("VALUTAKOD3"), QStringLiteral("VALUTAKOD4"),
                                        QStringLiteral("VNETTO1"),    QStringLiteral("VNETTO2"),
                                        QStringLiteral("VNETTO3"),    QStringLiteral("VNETTO4")};
    return columns;
}

// The columns of a table as the server names them, upper case: what a composed statement may name.
QStringList tableColumns(DbConnection& db, const QString& table) {
    // A table name cannot be bound as a parameter and goes into the SQL text, so it must pass as a
    // plain identifier first.
    RequirePlainIdentifier(table);
    // The condition returns no rows; only the column description of the result is wanted.
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 WHERE false").arg(table));
    QStringList columns;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i).toUpper();
    return columns;
}

// The query must stand on a row. Keys are turned to upper case because the record and the column
// comparisons use upper-case names, while the server may report them in lower case.
QVariantMap rowOf(const QSqlQuery& q) {
    QVariantMap row;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i).toUpper(), record.value(i));
    return row;
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// Fields that are null stay null and are not sent, so an empty price does not turn into 0 here.
// The other prices go to the server in one call.
void roundLevelPrices(ProductRecord& r) {
    QStringList columns;
    QList<double> values;
    for (const QString& c : LevelPriceColumns()) {
        if (r.value(c).isNull())
            continue;
        columns << c;
        values << r.number(c);
    }
    if (values.isEmpty())
        return;
    const QList<double> rounded = RoundAllOnServer(Session().UnitPriceDecimals, values);
    // The results are matched to the columns by position, so both lists must be filled together in
    // the loop above.
    for (int i = 0; i < columns.size(); ++i)
        r.set(columns[i], rounded[i]);
}

// The product's own rows and lists, queued on the save's batch. The columns of ARU2 and ARUCSOM that
// the table has come with them (read before the batch).
void writeAru2(DbBatch& batch, const QStringList& known, const ProductRecord& r, bool insert) {
    // Names and values grow in step, because the placeholders are bound by position.
    QStringList names;
    QVariantList values;
    for (auto it = r.aru2.cbegin(); it != r.aru2.cend(); ++it) {
        const QString column = it.key().toUpper();
        // The key comes from r.id, never from the map. A column that the table does not have is
        // dropped, so a map with additional entries does not break the statement.
        if (column == QLatin1String("KOD") || !known.contains(column))
            continue;
        RequirePlainIdentifier(column);
        names << column;
        values << it.value();
    }
    if (insert) {
        // One mark more than there are names, for kod: two columns need three marks, and r.id is
        // bound first.
        QStringList marks(names.size() + 1, QStringLiteral("?"));
        batch.add(QStringLiteral("INSERT INTO aru2 (kod, %1) VALUES (%2)")
                      .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  QVariantList{r.id} + values);
        return;
    }
    QStringList sets;
    for (const QString& n : names)
        sets << n + QStringLiteral(" = ?");
    // The id comes last here, because the WHERE clause holds the last placeholder.
    values << r.id;
    batch.add(QStringLiteral("UPDATE aru2 SET %1 WHERE kod = ?").arg(sets.join(QStringLiteral(", "))),
              values);
}

void writeAru3(DbBatch& batch, const ProductRecord& r, bool insert) {
    // The values stand in the order of both statements below: three texts, five names, five units
    // and the id, 14 in all. The INSERT names kod last for this reason; a new column must go into
    // the same place in both.
    QVariantList values{r.articleNumber, r.name, r.origin};
    for (const QString& n : r.foreignNames)
        values << n;
    for (const QString& u : r.foreignUnits)
        values << u;
    values << r.id;
    if (insert)
        batch.add(
            QStringLiteral("INSERT INTO aru3 (cikkszam, megnevezes, szarmazasiorszag, megnevezes1, "
                           "megnevezes2, megnevezes3, megnevezes4, megnevezes5, mee1, mee2, mee3, mee4, "
                           "mee5, kod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    else
        batch.add(
            QStringLiteral("UPDATE aru3 SET cikkszam = ?, megnevezes = ?, szarmazasiorszag = ?, "
                           "megnevezes1 = ?, megnevezes2 = ?, megnevezes3 = ?, megnevezes4 = ?, "
                           "megnevezes5 = ?, mee1 = ?, mee2 = ?, mee3 = ?, mee4 = ?, mee5 = ? WHERE kod = ?"),
            values);
}

// Each list is deleted and written again from the record, so an entry that is not in the record is
// gone after the save. The deletes are queued ahead of the inserts of the same table, and this
// order must stay.
void writeLists(DbBatch& batch, const QStringList& packagingColumns, const ProductRecord& r) {
    batch.add(QStringLiteral("DELETE FROM alkatreszek WHERE kesztermekkod = ?"), {r.id});
    batch.add(QStringLiteral("DELETE FROM aruarlista WHERE arukod = ?"), {r.id});
    QList<QVariantList> components;
    // Only the link, the quantity and the warehouse are stored. Code, name and unit belong to the
    // component's own product and are joined in again by Load.
    for (const ProductComponent& c : r.components)
        components << QVariantList{r.id, c.componentId, c.quantity, c.warehouse};
    if (!components.isEmpty())
        batch.addRows(QStringLiteral("alkatreszek"),
                      {QStringLiteral("kesztermekkod"), QStringLiteral("alkatreszkod"),
                       QStringLiteral("mennyiseg"), QStringLiteral("raktar")},
                      components);
    QList<QVariantList> prices;
    for (const ProductPriceListPrice& p : r.priceLists)
        prices << QVariantList{r.id, p.priceListId, p.net};
    if (!prices.isEmpty())
        batch.addRows(QStringLiteral("aruarlista"),
                      {QStringLiteral("arukod"), QStringLiteral("arlistakod"), QStringLiteral("egysegar")},
                      prices);

    // The product-fee components: one row per variant that applies; a component without any is
    // not stored.
    batch.add(QStringLiteral("DELETE FROM aru2_kt_osszetevo WHERE arukod = ?"), {r.id});
    QList<QVariantList> fees;
    // A component with a general and an H rate becomes two rows that repeat its id and quantity;
    // LoadFeeComponents folds them into one entry again. A variant whose rateRowId is 0 does not
    // apply and gets no row.
    for (const ProductFeeComponent& f : r.feeComponents)
        for (const ProductFeeVariant* v : {&f.general, &f.h, &f.u, &f.k})
            if (v->rateRowId > 0)
                fees << QVariantList{r.id,    f.componentId, v->rateRowId, f.quantity,
                                     v->rate, v->discount,   v->exemption};
    if (!fees.isEmpty())
        batch.addRows(QStringLiteral("aru2_kt_osszetevo"),
                      {QStringLiteral("arukod"), QStringLiteral("kt_osszetevokod"),
                       QStringLiteral("kt_osszetevo_dijtetelkod"), QStringLiteral("mennyiseg"),
                       QStringLiteral("dijtetel"), QStringLiteral("kedvezmenymertek"),
                       QStringLiteral("mentessegmertek")},
                      fees);

    // The packaging rows go back unchanged, under new row ids.
    batch.add(QStringLiteral("DELETE FROM arucsom WHERE arukod = ?"), {r.id});
    for (const QVariantMap& row : r.packaging) {
        // The owner is set from r.id, so the ARUKOD that came with the loaded row is skipped
        // below. Keeping both would name the column twice in the INSERT.
        QStringList names{QStringLiteral("ARUKOD")};
        QVariantList values{r.id};
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            const QString column = it.key().toUpper();
            if (column == QLatin1String("KOD") || column == QLatin1String("ARUKOD") ||
                !packagingColumns.contains(column))
                continue;
            names << column;
            values << it.value();
        }
        batch.add(QStringLiteral("INSERT INTO arucsom (%1) VALUES (%2)")
                      .arg(names.join(QStringLiteral(", ")),
                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                  values);
    }
}

// Upper and lower case count as the same code. The cast gives the parameter a definite type inside
// upper().
int codeCount(DbConnection& db, const QString& code) {
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM aru1 WHERE upper(arukod) = upper(CAST(? AS text))"),
                {code})
        .toInt();
}

// Call this after the product's own row has been written with the code: the count then includes
// that row, so 1 means unique and 2 a duplicate. Empty codes may repeat and are not tested.
void requireUniqueCode(DbConnection& db, const QString& code) {
    if (!code.isEmpty() && codeCount(db, code) != 1)
        throw ERefused(Msg::MSG_MAR_LETEZO_ARUKOD);
}

} // namespace

ProductRecord ProductStore::NewRecord() {
    DbConnection& db = CompanyDb();
    ProductRecord r;
    // Each column of the table first gets a null entry, so that the record holds the complete set
    // of fields even where no default follows.
    for (const QString& c : tableColumns(db, QStringLiteral("ARU2")))
        if (c != QLatin1String("KOD"))
            r.aru2.insert(c, QVariant());
    // These fields start at 0 instead of empty. Validate refuses empty level prices, and refuses
    // an empty minimum quantity unless the product is a service.
    for (const char* c :
         {"FIXARAS",      "EGYEDIARAS",   "KESZTERMEK",   "SZOLGALTATAS", "AUTOGYART",  "MENNYISEG",
          "BESZERZESIAR", "MINMENNYISEG", "OPTMENNYISEG", "ELSZAMOLOAR",  "NETTO1",     "NETTO2",
          "NETTO3",       "NETTO4",       "BRUTTO1",      "BRUTTO2",      "BRUTTO3",    "BRUTTO4",
          "ACSOP1",       "ACSOP2",       "ACSOP3",       "SULY",         "VNETTO1",    "VNETTO2",
          "VNETTO3",      "VNETTO4",      "VALUTAKOD1",   "VALUTAKOD2",   "VALUTAKOD3", "VALUTAKOD4"})
        r.set(QString::fromLatin1(c), 0);
    r.set(QStringLiteral("HASZONKULCS"), -1);
    r.set(QStringLiteral("MEE"), Msg::rsDb.text());
    // The default is the first VAT code that is not hidden, by sorszam and then kod; if there is
    // none, the field becomes an empty text.
    r.set(
        QStringLiteral("AFAKOD"),
        db.scalar(QStringLiteral("SELECT kod FROM afakulcs WHERE rejtett = 0 ORDER BY sorszam, kod LIMIT 1"))
            .toString());
    return r;
}

// Gives nothing when the product's row is missing from any of the three tables, so a caller does
// not get a half-filled record.
std::optional<ProductRecord> ProductStore::Load(int productId) {
    DbConnection& db = CompanyDb();
    QSqlQuery one =
        db.exec(QStringLiteral("SELECT arukod, knkod, buildno FROM aru1 WHERE kod = ?"), {productId});
    if (!one.next())
        return std::nullopt;
    ProductRecord r;
    r.id = productId;
    // Trimmed like the code in Save, so that padding blanks from the database do not look like a
    // changed code there.
    r.code = text(one.value(0)).trimmed();
    r.loadedCode = r.code;
    r.knCode = text(one.value(1));
    // Kept as a variant because null has a meaning of its own in the version check of Save.
    r.loadedBuildNo = one.value(2);

    QSqlQuery two = db.exec(QStringLiteral("SELECT * FROM aru2 WHERE kod = ?"), {productId});
    if (!two.next())
        return std::nullopt;
    r.aru2 = rowOf(two);
    // The id is held in r.id; a second copy in the map could come to differ from it.
    r.aru2.remove(QStringLiteral("KOD"));
    QSqlQuery three =
        db.exec(QStringLiteral("SELECT cikkszam, megnevezes, szarmazasiorszag, megnevezes1, "
                               "megnevezes2, megnevezes3, megnevezes4, megnevezes5, mee1, mee2, "
                               "mee3, mee4, mee5 FROM aru3 WHERE kod = ?"),
                {productId});
    if (!three.next())
        return std::nullopt;
    r.articleNumber = text(three.value(0));
    r.name = text(three.value(1));
    r.origin = text(three.value(2));
    for (int i = 0; i < 5; ++i) {
        // Columns 3 to 7 hold the names and 8 to 12 the units, so the third language, i = 2, reads
        // columns 5 and 10. A changed SELECT list must keep these offsets.
        r.foreignNames[size_t(i)] = text(three.value(3 + i));
        r.foreignUnits[size_t(i)] = text(three.value(8 + i));
    }
    // Rounding at this point means that a snapshot taken after loading already holds rounded
    // prices, and the rounding in Save does not pass for a change by the user.
    roundLevelPrices(r);
    // Copies of the flags as stored. The editor can change the fields in aru2 afterwards, and
    // DecideKind still needs the kind the product had before.
    r.loadedService = r.isService();
    r.loadedAutoProduction = r.isAutoProduction();
    r.loadedRecipe = r.isRecipe();

    // Only these two kinds have components to read; for others the list stays empty.
    if (r.isRecipe() || r.isAutoProduction()) {
        // A component's unit and name are taken from aru2 and aru3, or from aru2p and aru3p when
        // the first pair has none. The outer joins keep a component in the list even if its
        // product row is not found.
        QSqlQuery c =
            db.exec(QStringLiteral("SELECT al.alkatreszkod, al.mennyiseg, al.raktar, a1.arukod, "
                                   "COALESCE(a2.mee, a2p.mee), COALESCE(a3.megnevezes, a3p.megnevezes) "
                                   "FROM alkatreszek al LEFT OUTER JOIN aru1 a1 ON a1.kod = al.alkatreszkod "
                                   "LEFT OUTER JOIN aru2 a2 ON a2.kod = al.alkatreszkod "
                                   "LEFT OUTER JOIN aru2p a2p ON a2p.kod = al.alkatreszkod "
                                   "LEFT OUTER JOIN aru3 a3 ON a3.kod = al.alkatreszkod "
                                   "LEFT OUTER JOIN aru3p a3p ON a3p.kod = al.alkatreszkod "
                                   "WHERE al.kesztermekkod = ? ORDER BY al.alkatreszkod"),
                    {productId});
        while (c.next())
            r.components << ProductComponent{c.value(0).toInt(),    text(c.value(3)),   text(c.value(5)),
                                             c.value(1).toDouble(), c.value(2).toInt(), text(c.value(4))};
    }
    // The inner join leaves out prices whose price list no longer exists.
    QSqlQuery p = db.exec(QStringLiteral("SELECT aruarlista.arlistakod, aruarlista.egysegar FROM aruarlista "
                                         "JOIN arlista ON aruarlista.arlistakod = arlista.kod "
                                         "WHERE arukod = ? ORDER BY arlista.nev, arlista.kod"),
                          {productId});
    while (p.next())
        r.priceLists << ProductPriceListPrice{p.value(0).toInt(), p.value(1).toDouble()};
    r.feeComponents = LoadFeeComponents(productId);
    r.packaging = LoadPackaging(productId);
    return r;
}

// Works in two passes: the first builds one entry per component, the second reads the stored rates
// of each and puts them into its variants. A variant without a stored row keeps rateRowId 0, the
// sign that it does not apply.
QList<ProductFeeComponent> ProductStore::LoadFeeComponents(int productId) {
    DbConnection& db = CompanyDb();
    QList<ProductFeeComponent> list;
    // The table has one row per variant, so DISTINCT is needed to fold them: rows for the general
    // and the H rate with quantity 2 give one component, not two.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT o.kod, o.kt1, o.kt2, o.kt3, o.kt4, o.megnevezes, o.tipus, a.mennyiseg "
                       "FROM kt_osszetevo o, (SELECT DISTINCT arukod, kt_osszetevokod, mennyiseg "
                       "FROM aru2_kt_osszetevo) a "
                       "WHERE a.kt_osszetevokod = o.kod AND a.arukod = ? "
                       "ORDER BY COALESCE(o.kt1, '') || COALESCE(o.kt2, '') || COALESCE(o.kt3, '') || "
                       "COALESCE(o.kt4, ''), o.kod, a.mennyiseg"),
        {productId});
    while (q.next()) {
        ProductFeeComponent f;
        f.componentId = q.value(0).toInt();
        f.kt1 = text(q.value(1));
        f.kt2 = text(q.value(2));
        f.kt3 = text(q.value(3));
        f.kt4 = text(q.value(4));
        f.name = text(q.value(5));
        f.type = text(q.value(6));
        f.quantity = q.value(7).toDouble();
        list << f;
    }
    for (ProductFeeComponent& f : list) {
        QSqlQuery v =
            db.exec(QStringLiteral("SELECT a.kt_osszetevo_dijtetelkod, a.dijtetel, a.kedvezmenymertek, "
                                   "a.mentessegmertek, d.tipus, d.dijtetel_tipus "
                                   "FROM aru2_kt_osszetevo a, kt_osszetevo_dijtetel d "
                                   "WHERE a.kt_osszetevokod = ? AND a.arukod = ? "
                                   "AND a.kt_osszetevo_dijtetelkod = d.kod ORDER BY a.kod"),
                    {f.componentId, productId});
        while (v.next()) {
            const ProductFeeVariant variant{v.value(0).toInt(), v.value(1).toDouble(), v.value(2).toDouble(),
                                            v.value(3).toDouble()};
            // The type of the rate row chooses the variant: 0 general, 1 H, 2 U, 3 K. Other types
            // are ignored. If two rows have the same type, the one with the higher kod is read
            // last and stays.
            switch (v.value(4).toInt()) {
            case 0:
                f.general = variant;
                f.generalRateKind = v.value(5).toInt();
                break;
            case 1:
                f.h = variant;
                break;
            case 2:
                f.u = variant;
                break;
            case 3:
                f.k = variant;
                break;
            default:
                break;
            }
        }
    }
    return list;
}

// The type in csomtipus decides which master table gives the name used for sorting. The name
// itself is not returned, only the packaging row's own columns.
QList<QVariantMap> ProductStore::LoadPackaging(int productId) {
    QSqlQuery q = CompanyDb().exec(
        QStringLiteral(
            "SELECT cs.* FROM arucsom cs "
            "LEFT OUTER JOIN csomanyagok m ON cs.csomtipus = 1 AND m.kod = cs.csomkod "
            "LEFT OUTER JOIN kercsomanyagok k ON cs.csomtipus = 2 AND k.kod = cs.csomkod "
            "WHERE cs.arukod = ? "
            "ORDER BY upper(COALESCE(CASE WHEN cs.csomtipus = 1 THEN m.megnevezes ELSE k.megnevezes "
            "END, '')), cs.kod"),
        {productId});
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row = rowOf(q);
        // The save inserts these rows anew, so their old ids must not travel with them.
        row.remove(QStringLiteral("KOD"));
        // A packaging material carries no commercial-packaging values, and the other way round.
        const bool material = row.value(QStringLiteral("CSOMTIPUS")).toInt() == 1;
        const QStringList materialColumns{QStringLiteral("MENT_TIPUS"), QStringLiteral("MENTESSEG"),
                                          QStringLiteral("DIJ")};
        // Changes the values in place while the keys stay, so the iteration remains valid. For
        // type 1 the columns H, U, K and those starting with H_, U_ or K_ become 0; for other
        // types the three material columns do.
        for (auto it = row.begin(); it != row.end(); ++it) {
            const QString& c = it.key();
            const bool commercial = c == QLatin1String("H") || c == QLatin1String("U") ||
                                    c == QLatin1String("K") || c.startsWith(QLatin1String("H_")) ||
                                    c.startsWith(QLatin1String("U_")) || c.startsWith(QLatin1String("K_"));
            if ((material && commercial) || (!material && materialColumns.contains(c)))
                it.value() = 0;
        }
        rows << row;
    }
    return rows;
}

// Ledger rows with a rontott other than 0 do not count as postings. A product without an id cannot
// have any, so the database is not asked.
bool ProductStore::IsPosted(int productId) {
    if (productId <= 0)
        return false;
    return CompanyDb()
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM konyv WHERE rontott = 0 AND arukod = ?)"),
                {productId})
        .toBool();
}

// The comparison ignores case and surrounding blanks, and an empty code is never taken. The
// product given as exception may keep its own code.
bool ProductStore::IsCodeTaken(const QString& code, int exceptProductId) {
    if (code.trimmed().isEmpty())
        return false;
    return CompanyDb()
        .scalar(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM aru1 WHERE upper(arukod) = upper(CAST(? AS text)) "
                           "AND kod <> ?)"),
            {code.trimmed(), exceptProductId})
        .toBool();
}

// Shows the message itself and returns the field to focus, so the caller need not warn again. The
// checks stop at the first problem. The record can change even when the result is a refusal,
// because empty fields are filled with 0 on the way.
ProductCheck ProductStore::Validate(ProductRecord& r, const CheckContext& context) {
    auto missing = [](const QString& field, ProductField focus) {
        ShowWarning(Msg::MSG_HIANYZO_MEZO.arg(field));
        return ProductCheck{false, focus};
    };
    ProductCheck result;
    if (r.name.trimmed().isEmpty()) {
        result = missing(Msg::rsMegnevezesKisKBetuvel.text(), ProductField::Name);
    } else {
        // A service with an empty minimum quantity gets 0 and skips the price and unit checks. If
        // the quantity is filled in, a service is checked like other products.
        bool checkPricesAndUnit = true;
        if (r.value(QStringLiteral("MINMENNYISEG")).isNull()) {
            if (r.isService()) {
                r.set(QStringLiteral("MINMENNYISEG"), 0);
                checkPricesAndUnit = false;
            } else {
                result = missing(Msg::rsMinme.text(), ProductField::MinQuantity);
            }
        }
        if (result.ok && checkPricesAndUnit) {
            for (const char* kind : {"NETTO", "BRUTTO"}) {
                // The test of result.ok ends the loop after the first empty price, so the user
                // sees one message and not up to eight. The focus goes to the first net price,
                // whichever level is empty.
                for (int level = 1; level <= 4 && result.ok; ++level) {
                    if (!r.value(QString::fromLatin1(kind) + QString::number(level)).isNull())
                        continue;
                    const QString caption = context.levelCaptions.value(level - 1);
                    result = missing(Msg::rsNettox.format(caption), ProductField::NetPrice1);
                }
            }
            if (result.ok && r.value(QStringLiteral("MEE")).toString().isEmpty())
                result = missing(Msg::rsMee.text(), ProductField::Unit);
        }
    }
    // Done before the early return below, so these fields hold a number after a refusal as well.
    for (const char* group : {"ACSOP1", "ACSOP2", "ACSOP3"})
        if (r.value(QString::fromLatin1(group)).isNull())
            r.set(QString::fromLatin1(group), 0);
    if (r.value(QStringLiteral("ELSZAMOLOAR")).isNull())
        r.set(QStringLiteral("ELSZAMOLOAR"), 0);
    if (!result.ok)
        return result;

    // An early answer for the user, not the deciding test: another session can take the code
    // before the save, so Save tests again under its lock. A changed code of an existing product
    // is tested only there.
    if (r.isNew() && IsCodeTaken(r.code)) {
        ShowWarning(Msg::MSG_MAR_LETEZO_ARUKOD);
        return {false, ProductField::Code};
    }
    // A new VAT rate on a product that the cash register's item table uses needs the user's
    // consent. Any answer other than yes stops the save and leads back to the VAT field.
    if (!r.isNew() && context.vatChanged &&
        CompanyDb()
            .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM penztargep_tetelgyujto WHERE arukod = ?)"),
                    {r.id})
            .toBool()) {
        const QString question = Msg::msgPGepHasznaljaAFAValtozas.text() + QStringLiteral("\r\n") +
                                 Msg::MSG_KULONBOZO_AFAKULCSOK_ESETEN.text() + QStringLiteral("\r\n") +
                                 Msg::MSG_VAN_VISSZAIG_KERDES.text();
        if (AskQuestion(MessageText::keyedText(QStringLiteral("msgPGepHasznaljaAFAValtozas"), question)) !=
            mrYes)
            return {false, ProductField::VatRate};
    }
    return {};
}

// Settles from the components whether the product is a recipe, an automatically produced one or
// neither, and overrides the flags in the record accordingly. Without components both flags end as
// 0. Once the product is posted, the kind it was loaded with wins over what the editor shows.
void ProductStore::DecideKind(ProductRecord& r, bool posted) {
    const bool hasComponents = !r.components.isEmpty();
    int autoProduction = r.isAutoProduction() ? 1 : 0;
    int recipe = 0;
    if (!r.isNew() && posted) {
        if (!hasComponents) {
            // A posted product keeps its loaded flags while it has components, so a posted recipe
            // stays a recipe even if the editor switched on automatic production.
            autoProduction = 0;
        } else if (r.loadedAutoProduction || r.loadedRecipe) {
            autoProduction = r.loadedAutoProduction ? 1 : 0;
            recipe = r.loadedRecipe ? 1 : 0;
        } else {
            // A posted product that was neither kind and now gains components becomes
            // automatically produced, never a recipe.
            autoProduction = 1;
        }
    } else if (hasComponents) {
        // Without postings the editor's choice counts: components with the automatic flag off make
        // a recipe, with the flag on they do not.
        recipe = autoProduction ? 0 : 1;
    } else {
        autoProduction = 0;
    }
    r.set(QStringLiteral("AUTOGYART"), autoProduction);
    r.set(QStringLiteral("KESZTERMEK"), recipe);
    // A recipe is stored as a service and an automatically produced product as stock goods. For a
    // product that is neither, the service flag stays as the user set it.
    if (recipe)
        r.set(QStringLiteral("SZOLGALTATAS"), 1);
    if (autoProduction)
        r.set(QStringLiteral("SZOLGALTATAS"), 0);
}

// Returns a failed check after showing the message, with the field to focus when the code is at
// fault. Validate is not called from here, so the caller must run it first. The link window is
// optional and may be null.
ProductCheck ProductStore::Save(ProductRecord& record, TfrmHiperlink* links) {
    DbConnection& db = CompanyDb();
    // The record changes only when the save commits: a failure leaves the editor as it was.
    ProductRecord r = record;
    const bool isNew = record.isNew();
    // The trimmed form is the one that is locked, counted and stored, so it must come before all
    // these steps.
    r.code = r.code.trimmed();
    try {
        RunInTransaction(db, [&] {
            // Taken before the row is touched, so that two sessions saving the same code wait for
            // each other instead of both counting 1. Empty codes may repeat and need no lock.
            if (!r.code.isEmpty())
                LockProductCode(db, r.code);
            bool posted = false;
            if (isNew) {
                // The database assigns the id, and the child rows written later need it. A new
                // product starts at version 1, which the record also takes over below.
                r.id = db.scalar(QStringLiteral(
                                     "INSERT INTO aru1 (arukod, knkod, hely, buildno) VALUES (?, ?, 'A', 1) "
                                     "RETURNING kod"),
                                 {r.code, r.knCode})
                           .toInt();
                requireUniqueCode(db, r.code);
                r.loadedBuildNo = 1;
            } else {
                // FOR UPDATE holds the row until the transaction ends, so the version compared
                // here cannot change before the writes below.
                QSqlQuery row = db.exec(
                    QStringLiteral("SELECT buildno, hely FROM aru1 WHERE kod = ? FOR UPDATE"), {r.id});
                // A missing row and a row whose hely is 'B' are both reported as a deleted
                // product.
                if (!row.next() || text(row.value(1)).trimmed() == QLatin1String("B"))
                    throw ERefused(Msg::MSG_KIVALASZTOTT_ARUT_KITOROLTEK);
                const QVariant current = row.value(0);
                // A product loaded at version 3 is refused when the row now says 4. A row without
                // a version passes, but a version that appeared since loading, when the record
                // holds null, is refused.
                if (!current.isNull() &&
                    (r.loadedBuildNo.isNull() || current.toInt() != r.loadedBuildNo.toInt()))
                    throw ERefused(Msg::MSG_ADATOK_MAS2);
                // The version is raised only when the code changes; otherwise just knkod is
                // written. The comparison is case-sensitive, so changing abc to ABC counts as a
                // change, and the uniqueness test still finds one row.
                if (r.code != r.loadedCode) {
                    const int buildNo = r.loadedBuildNo.toInt() + 1;
                    db.exec(
                        QStringLiteral("UPDATE aru1 SET arukod = ?, buildno = ?, knkod = ? WHERE kod = ?"),
                        {r.code, buildNo, r.knCode, r.id});
                    requireUniqueCode(db, r.code);
                    r.loadedBuildNo = buildNo;
                } else {
                    db.exec(QStringLiteral("UPDATE aru1 SET knkod = ? WHERE kod = ?"), {r.knCode, r.id});
                }
                posted = IsPosted(r.id);
            }
            // Must run before writeAru2, which stores the flags set here, and needs the posted
            // state read above. For a new product that state is false.
            DecideKind(r, posted);
            // The editor may leave these fields empty, but they are stored as 0.
            for (const QString& c : zeroWhenNullColumns())
                if (r.value(c).isNull())
                    r.set(c, 0);
            roundLevelPrices(r);
            // The rows of the product go to the server in one round trip.
            DbBatch batch(db);
            // The arguments are evaluated before the call, so the query for the table's columns is
            // finished before anything is queued.
            writeAru2(batch, tableColumns(db, QStringLiteral("ARU2")), r, isNew);
            writeAru3(batch, r, isNew);
            writeLists(batch, tableColumns(db, QStringLiteral("ARUCSOM")), r);
            // The rows are sent here, so the links below are saved after the product's own rows.
            batch.run();
            // A new product's id is known only now, so the owner is set here and not when the
            // window opens. An exception while saving the links undoes the product's rows as well.
            if (links) {
                links->LinkKind = QStringLiteral("Termek");
                links->OwnerId = QString::number(r.id);
                links->SaveLinks();
            }
        });
    } catch (const ERefused& refused) {
        // The refusals thrown above are told apart by their message key: a duplicate code sends
        // the user to the code field, while the others name no field.
        const QString key = refused.messageText().key();
        if (key == QLatin1String("MSG_MAR_LETEZO_ARUKOD")) {
            ShowWarning(Msg::MSG_MAR_LETEZO_ARUKOD);
            return {false, ProductField::Code};
        }
        // A version conflict is thrown under one message and shown under another; the deleted
        // product's message is shown as it was thrown.
        ShowWarning(key == QLatin1String("MSG_ADATOK_MAS2") ? MessageText(Msg::MSG_ADATOK_MAS)
                                                            : refused.messageText());
        return {false, ProductField::None};
    } catch (const std::exception& error) {
        if (IsLockConflict(error))
            ShowWarning(Msg::MSG_DEADLOCK2);
        else
            ShowError(MessageText::keyedText(QStringLiteral("MSG_ARU_SZERK_HIBA"),
                                             Msg::MSG_ARU_SZERK_HIBA.text() + ErrorText(error) +
                                                 QLatin1Char(' ') + Msg::MSG_ADATOK_MAS3.text()));
        return {false, ProductField::None};
    }
    // With the new code and version in the record, the user can save again from the same window
    // without being refused or taken for changing the code once more.
    r.loadedCode = r.code;
    record = r;
    // Logged after the commit, so a save that failed leaves no event. isNew was read at the start,
    // because the record has an id by now.
    LogProductEvent(isNew ? 12002 : 12016, QString::number(r.id));
    return {};
}

} // namespace cv::products
