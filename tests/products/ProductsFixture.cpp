// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ProductsFixture.h"

#include "common/SessionState.h"

#include <QLocale>
#include <QSqlRecord>

namespace cv::test {

// Fills the company's tables with the master data the product tests rely on and sets up the shared
// session to match. The helpers then add products, live or recycled, and read rows back as plain
// text that a test can compare. Session callbacks write to and read from this object's own lists,
// so a test controls rights and sees events through those members. The default locale is changed
// for the whole process, which affects number and date formatting outside this class too.
ProductsFixture::ProductsFixture(const QString& schema)
    : ShopFixture(schema) {
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    currency(1, QStringLiteral("Ft"), 2, 0, 0, 0, 0);
    currency(2, QStringLiteral("EUR"), 2, 2, 2, 2, 2);
    vat(QStringLiteral("27"), 27, 1);
    vat(QStringLiteral("5"), 5, 2);
    warehouse(1);
    warehouse(2);
    movementCodes();
    const char* levels[] = {"Normál", "Viszonteladói", "Nagyker", "Akciós"};
    const double percents[] = {100, 90, 80, 70};
    for (int i = 0; i < 4; ++i)
        insert(QStringLiteral("arszorzo"),
               {{"nev", QString::fromUtf8(levels[i])}, {"szazalek", percents[i]}});
    SessionState& s = Session();
    s.UnitPriceDecimals = 2;
    s.NetDecimals = 0;
    s.VatDecimals = 0;
    s.GrossDecimals = 0;
    s.QuantityDecimals = 2;
    s.WeightDecimals = 3;
    s.BaseCurrencyCode = 1;
    s.BaseCurrencyName = QStringLiteral("Ft");
    // The set is looked up at each call, so a test may deny or restore a right at any time after
    // construction.
    s.HasRight = [this](const QString& right) { return !denied.contains(right); };
    s.LogEvent = [this](int id, int, const QString& remark, const QString& document) {
        // Document and remark are put in by one arg() call, so a percent sign with a digit inside
        // the document is not taken for a place to fill.
        events << QStringLiteral("%1|%2|%3").arg(id).arg(document, remark);
    };
}

// The session outlives this object and both callbacks hold its pointer, so they are emptied before
// the lists they use are destroyed.
ProductsFixture::~ProductsFixture() {
    Session().HasRight = nullptr;
    Session().LogEvent = nullptr;
}

int ProductsFixture::editable(const QString& code, const QString& name, const QVariantMap& columns) {
    QVariantMap all{{"minmennyiseg", 0.0}};
    for (int level = 1; level <= 4; ++level) {
        all.insert(QStringLiteral("netto%1").arg(level), 0.0);
        all.insert(QStringLiteral("brutto%1").arg(level), 0.0);
    }
    // Given columns replace the defaults of the same key: with netto1 = 500 the other prices stay
    // 0. Keys are case-sensitive, so they must be in lower case to match.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        all.insert(it.key(), it.value());
    return product(code, name, all);
}

int ProductsFixture::recycled(const QString& code, const QString& name) {
    // The key generated here ties the aru2p and aru3p rows to the aru1 row, so this insert must
    // come first.
    const int id =
        db().scalar(
                QStringLiteral("INSERT INTO aru1 (arukod, hely, buildno) VALUES (?, 'B', 1) RETURNING kod"),
                {code})
            .toInt();
    insert(QStringLiteral("aru2p"),
           {{"kod", id}, {"afakod", QStringLiteral("27")}, {"mee", QStringLiteral("db")}});
    insert(QStringLiteral("aru3p"), {{"kod", id}, {"megnevezes", name}});
    return id;
}

void ProductsFixture::clearProducts() {
    // Tables that carry a product's kod are named before aru1 itself.
    clear({QStringLiteral("alkatreszek"), QStringLiteral("aruarlista"), QStringLiteral("aru2_kt_osszetevo"),
           QStringLiteral("arucsom"), QStringLiteral("konyv2"), QStringLiteral("konyv"),
           QStringLiteral("bizonylat"), QStringLiteral("rakkesz"), QStringLiteral("gyariszam"),
           QStringLiteral("aru2"), QStringLiteral("aru3"), QStringLiteral("aru2p"), QStringLiteral("aru3p"),
           QStringLiteral("aru1"), QStringLiteral("arlista"), QStringLiteral("penztargep_tetelgyujto"),
           QStringLiteral("hiperlinkek")});
    events.clear();
    denied.clear();
}

QVariant ProductsFixture::scalar(const QString& sql, const QVariantList& params) {
    return db().scalar(sql, params);
}

int ProductsFixture::count(const QString& sql, const QVariantList& params) {
    return scalar(sql, params).toInt();
}

QStringList ProductsFixture::rows(const QString& sql, const QVariantList& params) {
    QSqlQuery q = db().exec(sql, params);
    QStringList out;
    while (q.next()) {
        QStringList values;
        // A null is written out as NULL so that it differs from an empty text.
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << values.join(QStringLiteral(" | "));
    }
    return out;
}

} // namespace cv::test
