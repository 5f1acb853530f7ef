// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"

#include "common/SettingsStore.h"
#include "core/schema/CompanySchema.h"
#include "platform/DbConnection.h"
#include "support/TestEnv.h"

#include <QSqlRecord>

namespace cv::test {

// Creates a company schema for a test and fills it with rows on request. The helpers put default
// values in a column map, let the caller's columns replace them, and send the map through
// insert(), which builds one parameterised statement. Where a record spans several tables, the
// first INSERT returns the generated key and the sibling rows repeat it, so the first table has to
// be written first. Currencies, VAT rates, warehouses, price multipliers and payment modes start
// empty, so a test adds the ones its documents refer to before it runs the routine under test.
ShopFixture::ShopFixture(const QString& schema)
    : m_company(std::make_unique<CompanyFixture>(schema)) {
    // Goes through the admin connection but hands over the company's login, so m_company must
    // already exist. The DELETEs at the end of this constructor fail on a table that has not been
    // created yet.
    CompanySchema::Create(TestEnv::Instance().Admin(), schema, SchemaMarket::Hungarian, m_company->login());
    m_company->CreateSettingsTables();
    // The windows the routines show (progress, message window) translate themselves.
    m_company->CreateLanguageTable();
    // The code lists that the tests fill themselves start empty; the movement codes stay.
    clear({QStringLiteral("valuta"), QStringLiteral("afakulcs"), QStringLiteral("raktar"),
           QStringLiteral("arszorzo"), QStringLiteral("fizmod")});
}

ShopFixture::~ShopFixture() = default;

void ShopFixture::setting(const QString& key, const QString& value) {
    WriteCompanySetting(key, value);
}

// The table is emptied first, so repeated calls leave one row. With an empty place the picture is
// still stored; only the switch "Szamla logo" goes to "0".
void ShopFixture::logo(const QByteArray& png, const QString& place) {
    db().exec(QStringLiteral("DELETE FROM logo"));
    insert(QStringLiteral("logo"), {{"logo", png}, {"sorszam", 1}});
    setting(QStringLiteral("Szamla logo"), place.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    setting(QStringLiteral("Szamla logo elhelyezes"), place);
}

// Names, marks and values grow in the same loop, so the n-th mark takes the n-th value. The map
// iterates by key, not in the order written: {kod: 1, aktiv: 0} gives "(aktiv,kod) VALUES (?,?)"
// with 0, 1. Only the values are bound; table, column and returning names become SQL text as they
// are. At least one column is needed, as an empty list is not valid SQL.
QVariant ShopFixture::insert(const QString& table, const QVariantMap& columns, const QString& returning) {
    QStringList names, marks;
    QVariantList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    // Without `returning` the statement yields no row, so the result means something only when a
    // column was named.
    return db().scalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
                           .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')),
                                returning.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + returning),
                       values);
}

void ShopFixture::clear(const QStringList& tables) {
    for (const QString& table : tables)
        db().exec(QStringLiteral("DELETE FROM ") + table);
}

// The rate is fixed at 1.0 and the name also serves as description; a test that needs another rate
// has to change the row afterwards.
void ShopFixture::currency(int code, const QString& name, int unitPrice, int net, int vat, int gross,
                           int grandTotal) {
    insert(QStringLiteral("valuta"), {{"valutakod", code},
                                      {"valutanem", name},
                                      {"arfolyam", 1.0},
                                      {"leiras", name},
                                      {"kegysegar", unitPrice},
                                      {"knetto", net},
                                      {"kafa", vat},
                                      {"kbrutto", gross},
                                      {"kvbrutto", grandTotal},
                                      {"afanelkul", 0},
                                      {"nyelv", 0}});
}

void ShopFixture::vat(const QString& code, double percent, int sortNo, const QString& letter, bool hidden) {
    insert(QStringLiteral("afakulcs"), {{"kod", code},
                                        {"kulcs", percent},
                                        {"sorszam", sortNo},
                                        {"betukod", letter},
                                        {"megnevezes", code},
                                        {"rejtett", hidden ? 1 : 0}});
}

void ShopFixture::warehouse(int code, int aktiv) {
    insert(QStringLiteral("raktar"),
           {{"kod", code}, {"megnevezes", QStringLiteral("R%1").arg(code)}, {"aktiv", aktiv}});
}

// Adds without clearing, so call it once per emptied set of lists. The code "27" is the one
// product() and ledger() put into their rows by default.
void ShopFixture::forintBasics() {
    currency(1, QStringLiteral("Ft"), 0, 0, 0, 0, 0);
    vat(QStringLiteral("27"), 27);
    warehouse(1);
}

void ShopFixture::movementCodes() {
    // Each pair is the code and its direction class. By the stock rule of WarehouseStockQuery.h,
    // 'B' enters a warehouse, 'K' leaves one and 'A' does both; the five codes of class 'N' do not
    // move stock.
    const char* const codes[][2] = {{"B", "B"}, {"Q", "B"}, {"V", "B"}, {"I", "B"}, {"K", "K"},
                                    {"S", "K"}, {"P", "K"}, {"Z", "K"}, {"Y", "K"}, {"A", "A"},
                                    {"D", "N"}, {"E", "N"}, {"J", "N"}, {"R", "N"}, {"M", "N"}};
    for (const auto& [code, direction] : codes)
        insert(QStringLiteral("mozgaskod"),
               {{"mozgas", QLatin1String(code)}, {"ertek", QLatin1String(direction)}});
}

// The key generated by aru1 ties the three rows together. `columns` reaches aru2 only, and a "kod"
// in it would break the tie.
int ShopFixture::product(const QString& code, const QString& name, const QVariantMap& columns) {
    const int id =
        db().scalar(QStringLiteral("INSERT INTO aru1 (arukod, hely) VALUES (?, 'A') RETURNING kod"), {code})
            .toInt();
    QVariantMap aru2{{"kod", id}, {"afakod", QStringLiteral("27")}, {"mee", QStringLiteral("db")}};
    // QVariantMap::insert replaces an existing key, so a caller's "afakod" wins over the default
    // "27".
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        aru2.insert(it.key(), it.value());
    insert(QStringLiteral("aru2"), aru2);
    insert(QStringLiteral("aru3"), {{"kod", id}, {"megnevezes", name}});
    return id;
}

int ShopFixture::productFeeComponent(const QVariant& kt1, const QString& kt2, const QString& kt3,
                                     const QString& kt4, const QString& name) {
    return insert(
               QStringLiteral("kt_osszetevo"),
               {{"kt1", kt1}, {"kt2", kt2}, {"kt3", kt3}, {"kt4", kt4}, {"megnevezes", name}, {"tipus", "C"}},
               QStringLiteral("kod"))
        .toInt();
}

// `component` is the key that productFeeComponent() returned. `category` and `unitKind` are both
// plain ints going to similarly named columns, so a swap compiles unnoticed.
int ShopFixture::productFeeRate(int component, int category, double rate, int unitKind, double discount,
                                double exemption) {
    return insert(QStringLiteral("kt_osszetevo_dijtetel"),
                  {{"kt_osszetevokod", component},
                   {"tipus", category},
                   {"dijtetel", rate},
                   {"dijtetel_tipus", unitKind},
                   {"kedvezmenymertek", discount},
                   {"mentessegmertek", exemption}},
                  QStringLiteral("kod"))
        .toInt();
}

// The ugyfel2 row is written even with an empty map, so a join over both tables finds the partner.
int ShopFixture::customer(const QString& name, const QVariantMap& ugyfel2) {
    const int id =
        db().scalar(QStringLiteral("INSERT INTO ugyfel1 (nev) VALUES (?) RETURNING kod"), {name}).toInt();
    QVariantMap row{{"kod", id}};
    for (auto it = ugyfel2.cbegin(); it != ugyfel2.cend(); ++it)
        row.insert(it.key(), it.value());
    insert(QStringLiteral("ugyfel2"), row);
    return id;
}

// The price also becomes the purchase price unless `columns` says otherwise. No warehouse is set
// by default, and the method writes no rakkesz row, so a test about stock supplies both itself.
int ShopFixture::ledger(const QString& code, int productId, double quantity, double price,
                        const QVariantMap& columns, const QVariantMap& konyv2) {
    QVariantMap row{{"mozgaskod", code},     {"arukod", productId},
                    {"mennyiseg", quantity}, {"egysegar", price},
                    {"beszerzesiar", price}, {"afakod", QStringLiteral("27")},
                    {"rontott", 0},          {"bizonylatszam", QStringLiteral("1")}};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        row.insert(it.key(), it.value());
    // The database numbers the row; konyv2 needs that number, hence the order of the two inserts.
    const int sorszam = insert(QStringLiteral("konyv"), row, QStringLiteral("sorszam")).toInt();
    QVariantMap second{{"sorszam", sorszam}, {"arumegnevezes", QStringLiteral("tétel")}};
    for (auto it = konyv2.cbegin(); it != konyv2.cend(); ++it)
        second.insert(it.key(), it.value());
    insert(QStringLiteral("konyv2"), second);
    return sorszam;
}

// Same login and schema but a session of its own: it sees the fixture's rows only once they are
// committed. The caller owns the connection.
std::unique_ptr<DbConnection> ShopFixture::OpenOtherWorkstation(const QString& name) const {
    auto c = std::make_unique<DbConnection>(name);
    c->setParams(ConnectionParams{TestEnv::Instance().ServerName(), schema(), m_company->login(),
                                  m_company->password(), QStringLiteral("tests")});
    c->open();
    return c;
}

// NULL and empty text both become an empty cell, so (1, NULL, 'db') reads "1  db" with two blanks.
// Rows keep the server's order; a comparison of several rows needs an ORDER BY in the statement.
QStringList ShopFixture::rows(const QString& sql, const QVariantList& params) {
    QStringList out;
    QSqlQuery q = db().exec(sql, params);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace cv::test
