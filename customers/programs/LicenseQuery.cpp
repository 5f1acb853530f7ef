// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/programs/LicenseQuery.h"

#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "platform/DbConnection.h"

#include <QLocale>

namespace cv {

// Turns a filter of ticked lists, dates and a name pattern into one SQL statement, its bound
// values and the lines that describe it. The program and version lists come from ValidProgramNames
// and ValidProgramVersions; what is ticked there is read back by BuildLicenseQuery, which asks
// LicenseOrderExpression for the sort column. Reset unticks the entries but leaves them in their
// lists, so the choices need not be loaded again. The club-card text is worked out apart from the
// query, with statements of its own for one customer.
void LicenseFilter::Reset() {
    auto untick = [](TSzuresCsoportList& list) {
        for (TSzuresCsoport& e : list)
            e.Kijelolt = false;
    };
    for (TSzuresCsoportList& l : CustomerGroups)
        untick(l);
    for (TSzuresCsoportList& l : ProductGroups)
        untick(l);
    untick(Programs);
    untick(Versions);
    ExpiryFrom = ExpiryTo = QDate();
    NamePattern.clear();
    Filtered = false;
}

// Doubles as the list of columns that may be sorted: the order is put into the SQL as text, so
// only expressions from this table can get there. The look-up ignores case, and an unknown field
// such as EGYSEGAR gives an empty string. KEDVEZMENY has no table prefix because it is the alias
// of a calculated column of the select list.
QString LicenseOrderExpression(const QString& field) {
    static const QHash<QString, QString> columns = {
        {QStringLiteral("VALTOZAT"), QStringLiteral("ugyfelprg.valtozat")},
        {QStringLiteral("KOD"), QStringLiteral("u1.kod")},
        {QStringLiteral("NEV"), QStringLiteral("u1.nev")},
        {QStringLiteral("IRSZAM"), QStringLiteral("u1.irszam")},
        {QStringLiteral("VAROS"), QStringLiteral("u1.varos")},
        {QStringLiteral("UTCA"), QStringLiteral("u1.utca")},
        {QStringLiteral("UGYINTEZO"), QStringLiteral("ugyfel2.ugyintezo")},
        {QStringLiteral("PRGNEV"), QStringLiteral("ugyfelprg.prgnev")},
        {QStringLiteral("PRGVER"), QStringLiteral("ugyfelprg.prgver")},
        {QStringLiteral("GEPEKSZAMA"), QStringLiteral("ugyfelprg.gepekszama")},
        {QStringLiteral("LEJAR"), QStringLiteral("ugyfelprg.lejar")},
        {QStringLiteral("KEDVEZMENY"), QStringLiteral("kedvezmeny")}};
    return columns.value(field.toUpper());
}

ComposedQuery BuildLicenseQuery(const LicenseFilter& f, const QString& orderBy) {
    ComposedQuery q;
    auto bind = [&q](const QVariant& v) { return q.Bind(v, "cv_l"); };
    // The joins are inner joins, so a program whose customer, product or first two customer groups
    // cannot be found does not appear. Two columns are prepared for CalcSupportFee: "5 céges" is
    // cut to "5" so that it reads as a number, and a price percentage of 90 becomes a discount of
    // 10.
    q.sql << QStringLiteral("SELECT ucsop1.megnevezes AS ucsop1nev, ucsop2.megnevezes AS ucsop2nev, u1.kod, "
                            "u1.nev, u1.irszam,")
          << QStringLiteral("  u1.varos, u1.utca, ugyfel2.ugyintezo, ugyfelprg.prgnev, ugyfelprg.prgver, "
                            "ugyfelprg.gepekszama,")
          << QStringLiteral("  replace(ugyfelprg.valtozat, ' céges', '') AS valtozat, ugyfelprg.lejar, "
                            "programok.egysegar,")
          << QStringLiteral("  programok.programtipus, ugyfel2.telefon, 100 - ugyfel2.arszazalek AS "
                            "kedvezmeny, ugyfel2.fax,")
          << QStringLiteral("  ugyfel2.email, ugyfel2.ucsop1, ugyfel2.ucsop2, ugyfel2.ucsop3, "
                            "programok.arukod, programok.supportkod,")
          << QStringLiteral("  aru2.acsop1, aru2.acsop2, aru2.acsop3") << QStringLiteral("FROM programok")
          << QStringLiteral("JOIN ugyfelprg ON ugyfelprg.prgnev = programok.prgnev")
          << QStringLiteral("JOIN ugyfel1 u1 ON u1.kod = ugyfelprg.ukod")
          << QStringLiteral("JOIN ugyfel2 ON ugyfel2.kod = u1.kod")
          << QStringLiteral("JOIN aru2 ON aru2.kod = programok.arukod")
          << QStringLiteral("JOIN ucsop ucsop1 ON ucsop1.csoport = 1 AND ucsop1.kod = ugyfel2.ucsop1")
          << QStringLiteral("JOIN ucsop ucsop2 ON ucsop2.csoport = 2 AND ucsop2.kod = ugyfel2.ucsop2")
          << QStringLiteral("WHERE programok.support = 0 AND ugyfelprg.valtozat <> 'Demo'");
    // Binds each ticked name and returns the placeholders joined by commas, while the plain names
    // are collected for the description. With nothing ticked the result is empty and the caller
    // must leave the condition out, since an empty IN list is not valid SQL.
    auto ticked = [&](const TSzuresCsoportList& list, QStringList& names) {
        QStringList marks;
        for (const TSzuresCsoport& e : list)
            if (e.Kijelolt) {
                marks << bind(e.Megnevezes);
                names << e.Megnevezes;
            }
        return marks.join(QStringLiteral(", "));
    };
    QStringList versions, programs;
    const QString versionMarks = ticked(f.Versions, versions);
    // Ticked versions exclude while ticked programs include, hence NOT IN here and IN below.
    if (!versionMarks.isEmpty()) {
        q.sql << QStringLiteral("  AND ugyfelprg.prgver NOT IN (%1)").arg(versionMarks);
        q.description << Msg::msgLicVerziok.text() + versions.join(QStringLiteral(", "));
    }
    const QString programMarks = ticked(f.Programs, programs);
    if (!programMarks.isEmpty()) {
        q.sql << QStringLiteral("  AND ugyfelprg.prgnev IN (%1)").arg(programMarks);
        q.description << Msg::msgLicTermekek.text() + programs.join(QStringLiteral(", "));
    }
    const QLocale locale;
    if (f.ExpiryFrom.isValid()) {
        q.sql << QStringLiteral("  AND ugyfelprg.lejar >= %1").arg(bind(f.ExpiryFrom));
        q.description << Msg::msgLicLejarat.text() + DateText(f.ExpiryFrom) + QLatin1Char(' ') +
                             Msg::frDatumTol.text();
    }
    if (f.ExpiryTo.isValid()) {
        // The upper limit is the start of the following day, so the whole last day counts: a
        // filter up to 30 June asks for lejar < 1 July, whatever time of day is stored.
        q.sql << QStringLiteral("  AND ugyfelprg.lejar < %1").arg(bind(f.ExpiryTo.addDays(1)));
        q.description << Msg::msgLicLejarat.text() + DateText(f.ExpiryTo) + QLatin1Char(' ') +
                             Msg::frDatumIg.text();
    }
    if (!f.NamePattern.isEmpty()) {
        q.sql << QStringLiteral("  AND ugyfelprg.prgnev LIKE %1").arg(bind(f.NamePattern));
        q.description << Msg::msgLicTermekNeveHasonlo.text() + f.NamePattern;
    }
    // Levels 1 to 3 match the columns ending in 1 to 3 and the array positions 0 to 2. Codes
    // ticked within one level are alternatives, while the levels are joined by AND. The codes are
    // integers and go into the text directly, without placeholders.
    auto groups = [&](const TSzuresCsoportArray& lists, const QString& prefix, const MessageConstant& label) {
        for (int level = 1; level <= 3; ++level) {
            QStringList codes;
            for (const TSzuresCsoport& e : lists[size_t(level - 1)])
                if (e.Kijelolt)
                    codes << QString::number(e.Kod);
            if (!codes.isEmpty())
                q.sql << QStringLiteral("  AND %1%2 IN (%3)")
                             .arg(prefix)
                             .arg(level)
                             .arg(codes.join(QStringLiteral(", ")));
        }
        QStringList lines;
        AddCheckedGroupsDescription(lists, lines, label.text());
        // The last character of each line from the helper is cut off before the line joins the
        // description.
        for (QString& l : lines) {
            l.chop(1);
            q.description << l;
        }
    };
    groups(f.ProductGroups, QStringLiteral("aru2.acsop"), Msg::msgLicTermekcsoportok);
    groups(f.CustomerGroups, QStringLiteral("ugyfel2.ucsop"), Msg::msgLicUgyfelcsoportok);
    // The customer code and the row's id follow the chosen column, so rows with equal values keep
    // the same order each time the query runs. A caller that puts the cursor back by row number
    // relies on this. An unknown column falls back to the customer code.
    const QString order = LicenseOrderExpression(orderBy);
    q.sql << QStringLiteral("ORDER BY %1, u1.kod, ugyfelprg.id")
                 .arg(order.isEmpty() ? QStringLiteral("u1.kod") : order);
    return q;
}

namespace {
// The names have no code of their own, so they are numbered 1, 2, 3 in the order of the rows.
// These numbers hold only for the list just loaded; the query therefore filters programs and
// versions by name.
TSzuresCsoportList listOf(DbConnection& db, const QString& sql) {
    TSzuresCsoportList list;
    QSqlQuery q = db.exec(sql);
    int code = 0;
    while (q.next())
        list << TSzuresCsoport{++code, q.value(0).toString(), false};
    return list;
}
} // namespace

// Leaves out names containing "sup." or "support", so support products are not offered as a
// choice.
TSzuresCsoportList ValidProgramNames(DbConnection& db) {
    return listOf(db,
                  QStringLiteral(
                      "SELECT DISTINCT prgnev FROM ugyfelprg WHERE lejar >= CURRENT_TIMESTAMP AND prgnev NOT "
                      "LIKE '%sup.%' AND prgnev NOT LIKE '%support%' ORDER BY prgnev"));
}

TSzuresCsoportList ValidProgramVersions(DbConnection& db) {
    return listOf(
        db, QStringLiteral(
                "SELECT DISTINCT prgver FROM ugyfelprg WHERE lejar >= CURRENT_TIMESTAMP ORDER BY prgver"));
}

// Looks first for a card that has not expired and only then for its use. The savepoint confines a
// failing statement to this function, so that a transaction around it can go on; each way out must
// either release it or roll it back.
QString ClubCardText(DbConnection& db, int customerCode) {
    Savepoint sp(db);
    try {
        const bool card =
            db.scalar(
                  QStringLiteral("SELECT count(*) FROM ugyfelprg WHERE ukod = ? AND prgnev = 'Klubkártya' "
                                 "AND lejar >= CURRENT_TIMESTAMP"),
                  {customerCode})
                .toInt() > 0;
        if (!card) {
            sp.release();
            return Msg::msgKlubkartyaNincs.text();
        }
        // Takes the number from the matching row with the lowest sorszam; cancelled rows (rontott)
        // do not count.
        const QString used =
            db.scalar(QStringLiteral("SELECT bizonylatszam FROM konyv WHERE rontott = 0 AND cel = ? AND "
                                     "arukod = 1195 AND mozgaskod = 'S' ORDER BY sorszam LIMIT 1"),
                      {customerCode})
                .toString();
        sp.release();
        return used.isEmpty() ? Msg::msgKlubkartyaNemVetteIgenybe.text()
                              : Msg::msgKlubkartyaIgenybeVette.text() + used;
    } catch (const std::exception&) {
        // A failed query ends in the same text as a missing card, and the caller sees no
        // exception.
        sp.rollback();
        return Msg::msgKlubkartyaNincs.text();
    }
}

} // namespace cv
