// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/InquiryListQuery.h"

#include "crm/shared/CrmListParts.h"

#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SqlHelpers.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

// Turns the filter's criteria into one SELECT with bound parameters and readable description
// lines, and counts or deletes inquiries. Build collects the conditions first and then appends
// them to a fixed FROM part, so the table aliases used in the conditions, in Sorts and in the
// joins must agree. The resulting Statement keeps its sort order apart from the select, which lets
// Count wrap the same select and parameters and so agree with the list. Reset starts from a
// default filter and carries over the item lists with their ticks removed. Delete works on its
// own, in a transaction.
void InquiryFilter::Reset() {
    InquiryFilter empty;
    for (auto member :
         {&InquiryFilter::ugyintezok, &InquiryFilter::reszlegek, &InquiryFilter::csoportok,
          &InquiryFilter::projektek, &InquiryFilter::statuszok, &InquiryFilter::iranyok,
          &InquiryFilter::kozegek, &InquiryFilter::bizonylatTipusok, &InquiryFilter::eredmenyek}) {
        // The lists are copied before the whole filter is overwritten below; a list left out of
        // this loop would come back empty instead of unticked.
        empty.*member = this->*member;
        for (TSzuresCsoport& item : empty.*member)
            item.Kijelolt = false;
    }
    *this = empty;
}

// The position in this list is the sort index that Build receives, so inserting an entry in the
// middle changes the meaning of the indexes after it. The sorts after the first end in m.kod,
// which gives rows with equal values a fixed order. The aliases are those of the FROM part in
// Build.
QList<InquiryListQuery::Sort> InquiryListQuery::Sorts() {
    return {
        {Msg::rvSorszam.text(), QStringLiteral("m.kod"), QStringLiteral("KOD")},
        {Msg::rvUGYINTEZO.text(), QStringLiteral("u.nev, m.kod"), QStringLiteral("UGYINTEZONEV")},
        {Msg::rvROGZITO.text(), QStringLiteral("m.rogzito, m.kod"), QStringLiteral("ROGZITO")},
        {Msg::rvUgyfelNev.text(), QStringLiteral("u1.nev, m.kod"), QStringLiteral("UGYFELNEV")},
        {Msg::rvUGYFELKAPCSTARTO.text(), QStringLiteral("us.nev, m.kod"), QStringLiteral("KAPCSTARTONEV")},
        {Msg::rvKEZDOIDOPONT.text(), QStringLiteral("m.kezdoidopont, m.kod"), QStringLiteral("KEZDOIDOPONT")},
        {Msg::rvZAROIDOPONT.text(), QStringLiteral("m.zaroidopont, m.kod"), QStringLiteral("ZAROIDOPONT")},
        {Msg::rvROGZITESIDOPONTJA.text(), QStringLiteral("m.rogzites_idopontja, m.kod"),
         QStringLiteral("ROGZITES_IDOPONTJA")},
        {Msg::rvPROJEKT.text(), QStringLiteral("cp.megnevezes, m.kod"), QStringLiteral("PROJEKTNEV")},
        {Msg::rvTIPUS_Csoport.text(), QStringLiteral("ct.megnevezes, m.kod"), QStringLiteral("TIPUSNEV")},
        {Msg::rvIRANY.text(), QStringLiteral("ci.megnevezes, m.kod"), QStringLiteral("IRANYNEV")},
        {Msg::rvKOZEG.text(), QStringLiteral("ck.megnevezes, m.kod"), QStringLiteral("KOZEGNEV")},
        {Msg::rvSTATUSZ.text(), QStringLiteral("cs.megnevezes, m.kod"), QStringLiteral("STATUSZNEV")},
        {Msg::rvTARGY.text(), QStringLiteral("m.targy, m.kod"), QStringLiteral("TARGY")},
        {Msg::rvSzerzodesTERMEK.text(), QStringLiteral("a3.megnevezes, m.kod"), QStringLiteral("ARUNEV")},
        {Msg::rvEREDMENY.text(), QStringLiteral("ce.megnevezes, m.kod"), QStringLiteral("EREDMENYNEV")},
        {Msg::rvBizonylatszam.text(), QStringLiteral("m.bizonylatszam, m.kod"),
         QStringLiteral("BIZONYLATSZAM")},
        {Msg::rvBIZONYLATTIPUS.text(), QStringLiteral("m.bizonylattipus, m.kod"),
         QStringLiteral("BIZONYLATTIPUSNEV")},
        {Msg::rvRIASZTAS.text(), QStringLiteral("m.riasztas, m.kod"), QStringLiteral("RIASZTAS")},
    };
}

// Build looks its description labels up by these keys, so a key renamed here must be renamed there
// too. The %d and %s in the caption text are places for values and have to survive a change of
// wording.
QList<CrmFormText> InquiryListQuery::FormTexts() {
    return {
        {"msgCapMegkerLekerd", "Megkeresések lekérdezése - %d tétel listázva %s"},
        {"msgTorliAMegkeresest", "Biztosan törölni kívánja a megkeresést?"},
        {"msgNincsJogaTorolni", "Nincs megfelelő jogosultsága a megkeresés törléséhez!"},
        {"msgFrMegkerKezdoIdopont", "megkeresés kezdő időpontja:"},
        {"msgFrMegkerZaroIdopont", "megkeresés záró időpontja:"},
        {"msgFrRiasztasIdopont", "riasztás időpontja:"},
        {"msgFrReszlegek", "részlegek:"},
        {"msgFrMegkerTip", "megkeresés típusok:"},
        {"msgFrProjektek", "projektek:"},
        {"msgFrStatuszok", "státuszok:"},
        {"msgFrIranyok", "irányok:"},
        {"msgFrKozegek", "közegek:"},
        {"msgFrEredmeny", "eredmény:"},
        {"msgFrUgyfelKod", "ügyfél kódja:"},
        {"msgFrAruKod", "áru kódja:"},
        {"msgFrEredmenyBizTipus", "eredmény bizonylat típusa:"},
        {"msgNincs", "<nincs>"},
        {"msgMegjegyzes", "Megjegyzés:"},
        {"msgFrMegkerRogzIdopont", "Megkeresés rögzítésének időpontja:"},
        {"msgFrTargy", "tárgy:"},
        {"msgFrBizSzam", "bizonylatszám:"},
    };
}

// Each active criterion adds three things together: a condition, its bound value and mostly a line
// of description. The conditions are joined with AND, so a further criterion narrows the list. The
// select is assembled last, when the conditions are complete.
InquiryListQuery::Statement InquiryListQuery::Build(const InquiryFilter& f, int sort, bool contactColumns,
                                                    const CrmFormTexts& texts) {
    Statement s;
    CrmListConditions c;
    QStringList& where = c.where;
    // The name is the stem for the bound parameters of the range. All criteria share one parameter
    // map, so each range needs a stem of its own or it would overwrite another's values.
    const auto range = [&](const QDate& from, const QDate& to, const char* column, const char* name,
                           const char* label) {
        c.addDateRange(from, to, QLatin1String(column), QLatin1String(name), texts.text(label));
    };
    range(f.kezdoTol, f.kezdoIg, "m.kezdoidopont", "kezdo", "msgFrMegkerKezdoIdopont");
    range(f.zaroTol, f.zaroIg, "m.zaroidopont", "zaro", "msgFrMegkerZaroIdopont");
    range(f.rogzitesTol, f.rogzitesIg, "m.rogzites_idopontja", "rogzites", "msgFrMegkerRogzIdopont");
    // One valid alarm date is enough to demand the reminder flag as well: an inquiry with an alarm
    // time in the range but emlekeztet 0 is not listed. Without alarm dates the flag plays no
    // part.
    if (f.riasztasTol.isValid() || f.riasztasIg.isValid()) {
        range(f.riasztasTol, f.riasztasIg, "m.riasztas", "riasztas", "msgFrRiasztasIdopont");
        where << QStringLiteral("m.emlekeztet = 1");
    }
    // Adds the condition for one list of ticked items. The column may belong to a joined table,
    // and the text flag selects the array type the bound value is cast to.
    const auto group = [&](const TSzuresCsoportList& list, const QString& column, const char* name,
                           const QString& label, bool text) {
        // Nothing ticked means no restriction. Without this return the condition would compare
        // with an empty array, which matches no row, and the list would be empty.
        if (NoneChecked(list))
            return;
        QStringList codes, names;
        for (const TSzuresCsoport& item : list)
            if (item.Kijelolt) {
                codes << QString::number(item.Kod);
                names << item.Megnevezes;
            }
        where << QStringLiteral("%1 = ANY (CAST(:%2 AS %3[]))")
                     .arg(column, QLatin1String(name),
                          text ? QStringLiteral("text") : QStringLiteral("integer"));
        // The codes travel as one bound PostgreSQL array literal: ticking the codes 3 and 7 binds
        // {3,7}. The statement text therefore stays the same however many items are ticked, and
        // plain integers need no quoting inside the braces.
        c.params.insert(QLatin1String(name),
                        QLatin1Char('{') + codes.join(QLatin1Char(',')) + QLatin1Char('}'));
        AddFilterDescriptionLine(c.description, label + QLatin1Char(' ') + names.join(QStringLiteral(", ")));
    };
    group(f.ugyintezok, QStringLiteral("m.ugyintezo"), "ugyintezok", Msg::frKapcsolattartok.text(), false);
    // The department is a column of the clerk joined as u, not of the inquiry. With a department
    // ticked, an inquiry whose clerk is gone has NULL here and drops out.
    group(f.reszlegek, QStringLiteral("u.reszlegszam"), "reszlegek", texts.text("msgFrReszlegek"), false);
    group(f.csoportok, QStringLiteral("m.tipus"), "csoportok", texts.text("msgFrMegkerTip"), false);
    group(f.projektek, QStringLiteral("m.projekt"), "projektek", texts.text("msgFrProjektek"), false);
    group(f.statuszok, QStringLiteral("m.statusz"), "statuszok", texts.text("msgFrStatuszok"), false);
    group(f.iranyok, QStringLiteral("m.irany"), "iranyok", texts.text("msgFrIranyok"), false);
    group(f.kozegek, QStringLiteral("m.kozeg"), "kozegek", texts.text("msgFrKozegek"), false);
    if (!NoneChecked(f.bizonylatTipusok)) {
        // The rows hold the movement letter of the document type, not its number.
        QStringList codes, names;
        // The ticked numbers are collected as in the group lambda, but they go into a subquery
        // that translates each sorszam into its mozgas, so the lambda's plain column comparison
        // would not do.
        for (const TSzuresCsoport& item : f.bizonylatTipusok)
            if (item.Kijelolt) {
                codes << QString::number(item.Kod);
                names << item.Megnevezes;
            }
        where << QStringLiteral("m.bizonylattipus IN (SELECT b.mozgas FROM crm_bizonylattipus b WHERE "
                                "b.sorszam = ANY (CAST(:biztipusok "
                                "AS integer[])))");
        // The same array literal form as in the group lambda, for example {2,5} for two ticked
        // types.
        c.params.insert(QStringLiteral("biztipusok"),
                        QLatin1Char('{') + codes.join(QLatin1Char(',')) + QLatin1Char('}'));
        AddFilterDescriptionLine(c.description, texts.text("msgFrEredmenyBizTipus") + QLatin1Char(' ') +
                                                    names.join(QStringLiteral(", ")));
    }
    group(f.eredmenyek, QStringLiteral("m.eredmeny"), "eredmenyek", texts.text("msgFrEredmeny"), false);
    // A chosen customer is matched by code and a typed one by the beginning of the name, so the
    // two conditions exclude each other. A chosen customer with code 0 gives no condition at all,
    // even if a name is present.
    if (f.ugyfelValasztva && f.ugyfelKod != 0) {
        where << QStringLiteral("m.ugyfelkod = :ugyfelkod");
        c.params.insert(QStringLiteral("ugyfelkod"), f.ugyfelKod);
        AddFilterDescriptionLine(c.description, texts.text("msgFrUgyfelKod") + QLatin1Char(' ') +
                                                    QString::number(f.ugyfelKod));
    } else if (!f.ugyfelValasztva && !f.ugyfelNev.isEmpty()) {
        where << QStringLiteral("upper(u1.nev) LIKE upper(:ugyfelnev)");
        // The percent sign is added after EscapeSqlText has handled the typed text, so it works as
        // the wildcard at the end: typing Kov finds names that begin with Kov in any letter case.
        c.params.insert(QStringLiteral("ugyfelnev"),
                        EscapeSqlText(f.ugyfelNev, false, true) + QLatin1Char('%'));
    }
    // The same choice as for the customer: the code when the product was chosen, else the
    // beginning of the typed name. A chosen product with code 0 sets no condition.
    if (f.termekKodSzerint && f.termekSorszam != 0) {
        where << QStringLiteral("m.arukod = :termek");
        c.params.insert(QStringLiteral("termek"), f.termekSorszam);
        AddFilterDescriptionLine(c.description, texts.text("msgFrAruKod") + QLatin1Char(' ') +
                                                    QString::number(f.termekSorszam));
    } else if (!f.termekKodSzerint && !f.termekNev.isEmpty()) {
        where << QStringLiteral(
            "m.arukod IN (SELECT kod FROM aru3 WHERE upper(aru3.megnevezes) LIKE upper(:termeknev))");
        // The names are searched in aru3 by a subquery, and the inquiry is matched by its product
        // code. An inquiry without a product code is not listed while a name is typed.
        c.params.insert(QStringLiteral("termeknev"),
                        EscapeSqlText(f.termekNev, false, true) + QLatin1Char('%'));
        AddFilterDescriptionLine(c.description, Msg::frTermekNev.text() + QLatin1Char(' ') + f.termekNev);
    }
    // The subject is searched in the table of subjects and matched by targykod, not by the text
    // kept in m.targy. An inquiry with an empty subject code is therefore not found by its text.
    if (!f.targy.isEmpty()) {
        where << QStringLiteral("m.targykod IN (SELECT kod FROM crm_megkereses_targy WHERE upper(megnevezes) "
                                "LIKE upper(:targy))");
        c.params.insert(QStringLiteral("targy"), EscapeSqlText(f.targy, false, true) + QLatin1Char('%'));
        AddFilterDescriptionLine(c.description, texts.text("msgFrTargy") + QLatin1Char(' ') + f.targy);
    }
    // The document number must match in full and in letter case, unlike the subject and the names,
    // which match by their beginning.
    if (!f.bizonylatszam.isEmpty()) {
        where << QStringLiteral("m.bizonylatszam = :bizonylatszam");
        c.params.insert(QStringLiteral("bizonylatszam"), f.bizonylatszam);
        AddFilterDescriptionLine(c.description,
                                 texts.text("msgFrBizSzam") + QLatin1Char(' ') + f.bizonylatszam);
    }
    s.params = c.params;
    s.description = c.description;
    // Runs once the last criterion has added its line, on the statement's own copy of the
    // description.
    FinishFilterDescription(s.description);
    const QString n = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")).toLower();
    // The name in the current language, or the base megnevezes when that is NULL or empty. It is
    // used for the joined code tables; products and clerks are shown by one fixed column.
    const auto name = [&n](const char* alias) {
        return QStringLiteral("coalesce(nullif(%1.%2, ''), %1.megnevezes)").arg(QLatin1String(alias), n);
    };
    // WHERE true lets each condition be appended with AND, without asking whether it is the first.
    // The nine arguments fill %1 to %9 in order: seven names, the contact columns and the address
    // join. The document type is joined through a LATERAL subquery with LIMIT 1, because several
    // types may share one mozgas and a plain join would then list the inquiry more than once. Both
    // forms of the contact columns yield the same column names in the same order, so a reader of
    // the result finds them in either mode. The address join reads us.cimkod and must stay behind
    // the join of us.
    s.select =
        QStringLiteral(
            "SELECT m.riasztas, m.kod, m.ugyfelkod, u1.nev AS ugyfelnev, m.cimkod, m.rogzites_idopontja, "
            "m.rogzito, "
            "m.arukod, m.acsop1, m.acsop2, m.acsop3, m.kezdoidopont, m.zaroidopont, m.tipus, %1 AS tipusnev, "
            "m.kozeg, %2 AS kozegnev, m.irany, %3 AS iranynev, m.projekt, %4 AS projektnev, m.bizonylatszam, "
            "m.bizonylattipus, %5 AS bizonylattipusnev, m.eredmeny, %6 AS eredmenynev, m.statusz, %7 AS "
            "statusznev, "
            "m.ugyintezo, u.nev AS ugyintezonev, u.reszlegszam, m.targykod, m.targy, m.torolt, m.egyedicim, "
            "m.megjegyzes, m.sablonkod, a3.megnevezes AS arunev, m.emlekeztet, m.kapcstarto, us.nev AS "
            "kapcstartonev, "
            "%8\nFROM crm_megkereses m LEFT OUTER JOIN crm_megkeresestipus ct ON m.tipus = ct.kod "
            "LEFT OUTER JOIN crm_ugyintezo u ON m.ugyintezo = u.kod "
            "LEFT OUTER JOIN LATERAL (SELECT * FROM crm_bizonylattipus b0 WHERE b0.mozgas = m.bizonylattipus "
            "ORDER BY b0.sorszam LIMIT 1) ert ON true "
            "LEFT OUTER JOIN crm_kozeg ck ON m.kozeg = ck.kod LEFT OUTER JOIN crm_projekt cp ON m.projekt = "
            "cp.kod "
            "LEFT OUTER JOIN crm_megkereses_eredmeny ce ON m.eredmeny = ce.kod "
            "LEFT OUTER JOIN aru3 a3 ON a3.kod = m.arukod "
            "LEFT OUTER JOIN crm_ugyfel_struktura us ON m.kapcstarto = us.kod %9"
            "LEFT OUTER JOIN crm_irany ci ON m.irany = ci.kod LEFT OUTER JOIN crm_statusz cs ON m.statusz = "
            "cs.kod "
            "LEFT OUTER JOIN ugyfel1 u1 ON m.ugyfelkod = u1.kod\nWHERE true")
            .arg(name("ct"), name("ck"), name("ci"), name("cp"), name("ert"), name("ce"), name("cs"),
                 contactColumns
                     ? QStringLiteral(
                           "us.telefon, us.mobiltelefon, us.fax, us.email, us.szuletesnap, u3.nev1, "
                           "u3.nev2, u3.irszam, u3.varos, u3.utca, u3.orszag")
                     : QStringLiteral("''::text AS telefon, ''::text AS mobiltelefon, ''::text AS fax, "
                                      "''::text AS email, NULL::timestamp AS szuletesnap, ''::text AS nev1, "
                                      "''::text AS nev2, ''::text AS irszam, ''::text AS varos, ''::text "
                                      "AS utca, ''::text AS orszag"),
                 contactColumns
                     ? QStringLiteral("LEFT OUTER JOIN ugyfel3 u3 ON u3.sorszam = us.cimkod AND u3.kod = "
                                      "m.ugyfelkod ")
                     : QString());
    // The conditions come after the placeholders have been filled, so their text does not pass
    // through arg and a percent sign in them would stay as it is.
    for (const QString& w : where)
        s.select += QStringLiteral(" AND ") + w;
    const QList<Sort> sorts = Sorts();
    // An index outside the list falls back to the first sort, by m.kod, instead of failing.
    s.orderBy = sorts.value(sort, sorts.at(0)).orderBy;
    return s;
}

// Wraps the select as a subquery, so the same joins and conditions decide the number as decide the
// list. The sort order is left out because it cannot change a count. The parameters must be the
// ones built together with this select.
int InquiryListQuery::Count(DbConnection& connection, const Statement& statement) {
    QSqlQuery q = connection.execNamed(QStringLiteral("SELECT count(*) FROM (%1) l").arg(statement.select),
                                       statement.params);
    return q.next() ? q.value(0).toInt() : 0;
}

// The child rows go first and the inquiry last, in one batch inside the transaction. The outcome
// leaves the lambda as an exception where something stops the deletion, and the handlers below
// turn it into a result.
InquiryListQuery::DeleteResult InquiryListQuery::Delete(DbConnection& connection, int code) {
    struct InquiryGone {};
    try {
        RunInTransaction(connection, [&] {
            // The row lock makes a second deletion of the same inquiry wait. When the first one
            // has committed, the second finds no row and ends as Missing instead of deleting
            // nothing and reporting success.
            if (!connection
                     .scalar(QStringLiteral("SELECT kod FROM crm_megkereses WHERE kod = ? FOR UPDATE"),
                             {code})
                     .isValid())
                throw InquiryGone{};
            // The three tables refer to the inquiry by megkereseskod. Another table with rows that
            // belong to the inquiry has to be added to this list, ahead of the inquiry's own row.
            DbBatch batch(connection);
            for (const char* table :
                 {"crm_megkereses_hiperlinkek", "crm_megkeresestetel", "crm_megkereses_dokumentum"})
                batch.add(QStringLiteral("DELETE FROM %1 WHERE megkereseskod = ?").arg(QLatin1String(table)),
                          {code});
            // Last in the batch, so rows that refer to the inquiry are gone by the time it is
            // deleted.
            batch.add(QStringLiteral("DELETE FROM crm_megkereses WHERE kod = ?"), {code});
            batch.run();
        });
    } catch (const InquiryGone&) {
        // InquiryGone is not derived from std::exception, so it needs this handler of its own; the
        // next one would not catch it.
        return {DeleteOutcome::Missing, Msg::MSG_ADATOK_MAS2};
    } catch (const std::exception& e) {
        return {DeleteOutcome::Failed, Msg::MSG_MEGKERESES_TORLES_HIBA.arg(QString::fromUtf8(e.what()))};
    }
    // A default DeleteResult stands for Deleted and carries no message.
    return {};
}

} // namespace cv
