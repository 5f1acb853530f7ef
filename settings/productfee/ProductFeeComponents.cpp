// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/productfee/ProductFeeComponents.h"

#include "common/Messages.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "settings/frame/SettingsTexts.h"

#include <QSqlQuery>

namespace cv {

namespace {

// CheckFeeComponent compares with a strict greater-than, so a rate of exactly this value is still
// accepted.
constexpr double kLargestRate = 900000000000.0;

// Fills placeholders by position: each argument overwrites the first '%' still in the text and the
// one character after it. The digit behind the '%' is not read, so arguments must come in the
// order in which the placeholders stand in the text, and the text needs one placeholder for each
// argument.
MessageText settingsMessage(const QString& key, const QStringList& args) {
    QString text = SettingsText(key);
    for (const QString& a : args)
        text.replace(text.indexOf(QLatin1Char('%')), 2, a);
    return MessageText::keyedText(key, text);
}

} // namespace

const QStringList& FeeProductGroups() {
    static const QStringList groups = {
        QStringLiteral("Akt."),  QStringLiteral("Cskt."), QStringLiteral("Kkt."), QStringLiteral("Gkt."),
        QStringLiteral("Hkkt."), QStringLiteral("Pkt."),  QStringLiteral("Ekt.")};
    return groups;
}

const QStringList& FeeReportPages() {
    // The lambda runs once, on the first call, and later calls return the same list. It holds
    // eleven pages: KT0723-01 to KT0723-07 from the loop, then the four with letter suffixes.
    static const QStringList pages = [] {
        QStringList p;
        for (int i = 1; i <= 7; ++i)
            p << QStringLiteral("KT0723-0%1").arg(i);
        p << QStringLiteral("KT0723-HAS") << QStringLiteral("KT0723-ÁTV") << QStringLiteral("KT0723-UHA")
          << QStringLiteral("KT0723-UHB");
        return p;
    }();
    return pages;
}

// The second character decides: after upper-casing, A to Z means packaging, while a digit or an
// accented letter does not. "1a2" gives true and "112" gives false. With fewer than two characters
// nothing can be decided yet, hence the empty optional, which callers must tell apart from false.
std::optional<bool> IsPackagingMaterial(const QString& material) {
    if (material.size() < 2)
        return std::nullopt;
    const QChar second = material.at(1).toUpper();
    return second >= QLatin1Char('A') && second <= QLatin1Char('Z');
}

QList<FeeTransactionCode> FeeTransactionCodes(DbConnection& db, bool packaging) {
    QString sql = QStringLiteral("SELECT ugyletkod, megnevezes, magyarazat FROM kt_ugyletkodok");
    // The codes are compared as strings. Of the two-digit codes, '51' to '58' and everything from
    // '60' up pass the range test, while '50' and '59' are left out; the tens below '50' have to
    // be listed one by one. Packaging materials get the whole table.
    if (!packaging)
        sql += QStringLiteral(" WHERE (ugyletkod IN ('00', '10', '20', '30', '40') OR (ugyletkod > '50' AND "
                              "ugyletkod <> '59'))");
    sql += QStringLiteral(" ORDER BY ugyletkod");
    QList<FeeTransactionCode> codes;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        codes.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return codes;
}

// Index 0 is the single rate of a non-packaging material and 1 to 3 are the rates of a packaging
// one. SaveFeeComponent writes just one of the two sets, but both get their default unit here
// because the material may not be known yet.
FeeComponent NewFeeComponent() {
    FeeComponent c;
    c.rates[0].unitKind = 1;
    for (int i = 1; i <= 3; ++i)
        c.rates[i].unitKind = 2;
    return c;
}

std::optional<FeeComponent> LoadFeeComponent(DbConnection& db, int key) {
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT kt1, kt2, kt3, kt4, megnevezes, tipus, beszamolooldal, szervezet "
                               "FROM kt_osszetevo WHERE kod = ?"),
                {key});
    if (!q.next())
        return std::nullopt;
    // Starting from the defaults matters: a category without a stored rate row keeps its default
    // unit kind.
    FeeComponent c = NewFeeComponent();
    c.key = key;
    const QString waste = q.value(0).toString();
    // The flag is not stored on its own; a NULL or empty kt1 reads as no waste. A kt1 of "A123" is
    // split into "A" and "123", and SaveFeeComponent joins the two parts again.
    c.waste = !waste.isEmpty();
    c.wasteFirst = waste.left(1);
    c.wasteRest = waste.mid(1, 3);
    c.material = q.value(1).toString();
    c.transaction = q.value(2).toString();
    c.origin = q.value(3).toString();
    c.name = q.value(4).toString();
    c.group = q.value(5).toString();
    c.reportPage = q.value(6).toString();
    c.organisation = q.value(7).toString();
    QSqlQuery r =
        db.exec(QStringLiteral("SELECT kod, tipus, dijtetel, dijtetel_tipus, kedvezmenymertek, "
                               "mentessegmertek FROM kt_osszetevo_dijtetel WHERE kt_osszetevokod = ?"),
                {key});
    while (r.next()) {
        const int category = r.value(1).toInt();
        // The category is used as an index into the four rates, so a row outside 0 to 3 must be
        // skipped before the assignment.
        if (category < 0 || category > 3)
            continue;
        // The row key stays a QVariant because SaveFeeComponent reads a null key as "no row yet"
        // and inserts instead of updating.
        c.rates[category] = {r.value(0), r.value(2).toDouble(), r.value(3).toInt(), r.value(4).toDouble(),
                             r.value(5).toDouble()};
    }
    return c;
}

// Products refer to the component by key, whereas konyv_ktkod is matched on the four code parts.
// These are taken from the stored row, so unsaved edits in c do not affect the answer. IS NOT
// DISTINCT FROM lets two NULL parts match, which a plain equals sign would not.
bool FeeComponentInUse(DbConnection& db, const FeeComponent& c) {
    if (c.key == 0)
        return false;
    return db
        .scalar(QStringLiteral(
                    "SELECT EXISTS (SELECT 1 FROM aru2_kt_osszetevo WHERE kt_osszetevokod = ?) OR EXISTS "
                    "(SELECT 1 FROM konyv_ktkod k JOIN kt_osszetevo o ON o.kod = ? WHERE k.kt1 IS NOT "
                    "DISTINCT FROM o.kt1 AND k.kt2 IS NOT DISTINCT FROM o.kt2 AND k.kt3 IS NOT DISTINCT "
                    "FROM o.kt3 AND k.kt4 IS NOT DISTINCT FROM o.kt4)"),
                {c.key, c.key})
        .toBool();
}

bool FeeCodeIncomplete(const FeeComponent& c) {
    return c.material.size() == 2 || c.transaction.isEmpty() || c.origin.isEmpty();
}

// Returns the first refusal found, together with the name of the field it belongs to. The order is
// required fields and lengths, then rates, then uniqueness, so the database is queried only once
// the entries themselves hold up.
std::optional<FeeRefusal> CheckFeeComponent(DbConnection& db, const FeeComponent& c, bool originEnabled) {
    struct Field {
        QString value;
        const char* label;
        int length; // 0: any
        const char* field;
        bool when;
    };
    // The table order decides which field is reported first. A row whose last member is false is
    // skipped entirely: the two waste parts without the waste flag, and the origin when it is not
    // enabled.
    const QList<Field> fields = {
        {c.wasteFirst, "msgKTHulladek", 1, "KT1_1", c.waste},
        {c.wasteRest, "msgKTHulladek", 3, "KT1_24", c.waste},
        {c.material, "msgKTAnyagazonosito", 3, "KT2", true},
        {c.transaction, "msgKTUgyletkod", 2, "KT3", true},
        {c.origin, "msgKTSzarmazaskod", 1, "KT4", originEnabled},
        {c.name, "msgKTMegnevezes", 0, "MEGNEVEZES", true},
        {c.group, "msgKTDijtetelTipusa", 0, "TIPUS", true},
    };
    for (const Field& f : fields) {
        if (!f.when)
            continue;
        const QString value = f.value.trimmed();
        const QString label = SettingsText(QLatin1String(f.label)).toLower();
        if (value.isEmpty())
            return FeeRefusal{settingsMessage(QStringLiteral("msgKTMezoKotelezo"), {label}),
                              QLatin1String(f.field)};
        // A length of 0 switches this test off. The required length is put into a message of its
        // own, whose text becomes the second argument of the outer one.
        if (f.length && value.size() != f.length)
            return FeeRefusal{settingsMessage(QStringLiteral("msgKTMezoHossz"),
                                              {label, settingsMessage(QStringLiteral("msgKTSzuksegesHossz"),
                                                                      {QString::number(f.length)})
                                                          .text()}),
                              QLatin1String(f.field)};
    }
    for (int i = 0; i < 4; ++i)
        if (c.rates[i].rate > kLargestRate)
            return FeeRefusal{Msg::MSG_TUL_NAGY_SZAM, QStringLiteral("DIJTETEL%1").arg(i)};
    // Upper-casing both sides makes the comparison ignore case, and coalesce makes NULL and empty
    // parts equal. The last condition keeps a stored component from clashing with itself when it
    // is saved again unchanged.
    const bool taken =
        db.scalar(
              QStringLiteral("SELECT EXISTS (SELECT 1 FROM kt_osszetevo WHERE upper(coalesce(kt1, '')) = "
                             "coalesce(?, '') "
                             "AND upper(coalesce(kt2, '')) = coalesce(?, '') AND upper(coalesce(kt3, '')) = "
                             "coalesce(?, '') AND upper(coalesce(kt4, '')) = coalesce(?, '') AND kod <> ?)"),
              {c.waste ? (c.wasteFirst + c.wasteRest).toUpper() : QString(), c.material.toUpper(),
               c.transaction.toUpper(), c.origin.toUpper(), c.key})
            .toBool();
    if (taken)
        return FeeRefusal{SettingsMessage(QStringLiteral("msgKTKodLetezik")), QStringLiteral("KT2")};
    return std::nullopt;
}

// Returns a refusal with nothing written, or nullopt after the commit, when edited holds the new
// keys. Whatever can refuse or ask runs first, and the transaction only writes.
std::optional<FeeRefusal> SaveFeeComponent(DbConnection& db, FeeComponent& edited, bool originEnabled,
                                           const FeeComponent* stored,
                                           const std::function<bool()>& askCarry) {
    // The keys are taken over only when the transaction commits.
    FeeComponent c = edited;
    if (std::optional<FeeRefusal> refusal = CheckFeeComponent(db, c, originEnabled))
        return refusal;
    // CheckFeeComponent has already required three characters of material, so the fallback value
    // is not reached here.
    const bool packaging = IsPackagingMaterial(c.material).value_or(false);
    const QList<int> kept = packaging ? QList<int>{1, 2, 3} : QList<int>{0};
    const QList<int> dropped = packaging ? QList<int>{0} : QList<int>{1, 2, 3};
    // Rates of the other layout that products or invoice items still use cannot go.
    if (c.key != 0) {
        // A category with a null key has no stored row, so nothing can refer to it. This matters
        // when an edit of the material turns a packaging component into a non-packaging one or the
        // reverse.
        for (int category : dropped) {
            const QVariant key = c.rates[category].key;
            if (key.isNull())
                continue;
            if (db.scalar(QStringLiteral(
                              "SELECT EXISTS (SELECT 1 FROM aru2_kt_osszetevo WHERE "
                              "kt_osszetevo_dijtetelkod = ?) OR EXISTS (SELECT 1 FROM konyv_ktkod WHERE "
                              "kt_osszetevo_dijtetelkod = ?)"),
                          {key, key})
                    .toBool())
                return FeeRefusal{SettingsMessage(QStringLiteral("msgKTDijtetelHasznalatban")),
                                  QStringLiteral("KT2")};
        }
    }
    // Without a stored state to compare with, this stays false and the question is never asked.
    // Only the categories that will be written are compared.
    bool ratesChanged = false;
    if (stored)
        for (int category : kept)
            ratesChanged = ratesChanged || !(c.rates[category] == stored->rates[category]);
    // The question comes before the transaction.
    bool carry = false;
    // The cheap tests come first, so the query runs only for an existing component with changed
    // rates. An empty askCarry counts as a no.
    if (ratesChanged && c.key != 0 &&
        db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM aru2_kt_osszetevo WHERE kt_osszetevokod = ?)"),
                  {c.key})
            .toBool())
        carry = askCarry && askCarry();

    RunInTransaction(db, [&] {
        const QVariantList values = {c.waste ? QVariant((c.wasteFirst + c.wasteRest).toUpper())
                                             : QVariant(QString()),
                                     c.material.toUpper(),
                                     c.transaction.toUpper(),
                                     c.origin.toUpper(),
                                     c.name,
                                     c.group,
                                     c.reportPage,
                                     c.organisation};
        // Key 0 marks a component not yet stored. The key returned by the insert is needed at
        // once, because the rate rows below refer to it.
        if (c.key == 0) {
            QSqlQuery q =
                db.exec(QStringLiteral("INSERT INTO kt_osszetevo (kt1, kt2, kt3, kt4, megnevezes, tipus, "
                                       "beszamolooldal, szervezet) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                                       "RETURNING kod"),
                        values);
            q.next();
            c.key = q.value(0).toInt();
        } else {
            db.exec(
                QStringLiteral("UPDATE kt_osszetevo SET kt1 = ?, kt2 = ?, kt3 = ?, kt4 = ?, megnevezes = ?, "
                               "tipus = ?, beszamolooldal = ?, szervezet = ? WHERE kod = ?"),
                values + QVariantList{c.key});
            for (int category : dropped) {
                db.exec(QStringLiteral(
                            "DELETE FROM kt_osszetevo_dijtetel WHERE kt_osszetevokod = ? AND tipus = ?"),
                        {c.key, category});
                // The row is gone, so its key must go too; otherwise switching the material back
                // and saving again would update a row that no longer exists.
                c.rates[category].key = QVariant();
            }
        }
        for (int category : kept) {
            FeeRate& r = c.rates[category];
            const QVariantList rate = {r.rate, r.unitKind, r.discount, r.exemption};
            if (r.key.isNull()) {
                QSqlQuery q =
                    db.exec(QStringLiteral("INSERT INTO kt_osszetevo_dijtetel (kt_osszetevokod, tipus, "
                                           "dijtetel, dijtetel_tipus, kedvezmenymertek, mentessegmertek) "
                                           "VALUES (?, ?, ?, ?, ?, ?) RETURNING kod"),
                            QVariantList{c.key, category} + rate);
                q.next();
                r.key = q.value(0);
            } else {
                db.exec(QStringLiteral("UPDATE kt_osszetevo_dijtetel SET dijtetel = ?, dijtetel_tipus = ?, "
                                       "kedvezmenymertek = ?, mentessegmertek = ? WHERE kod = ?"),
                        rate + QVariantList{r.key});
            }
        }
        // Has to follow the rate updates, since it copies the values just written. Each product
        // row takes the values of the rate row it points to, so a packaging product linked to
        // category 2 gets the rate of category 2. Rows in konyv_ktkod are left as they are.
        if (carry)
            db.exec(
                QStringLiteral("UPDATE aru2_kt_osszetevo a SET dijtetel = d.dijtetel, kedvezmenymertek = "
                               "d.kedvezmenymertek, mentessegmertek = d.mentessegmertek FROM "
                               "kt_osszetevo_dijtetel d WHERE a.kt_osszetevokod = ? AND d.kt_osszetevokod = "
                               "a.kt_osszetevokod AND d.kod = a.kt_osszetevo_dijtetelkod"),
                {c.key});
    });
    // Not reached if an exception leaves the transaction, so the caller's component then keeps its
    // old keys and can be saved again.
    edited = c;
    return std::nullopt;
}

} // namespace cv
