// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/ledger/StockLedgerQuery.h"

#include "stock/documents/StatementQueue.h"

#include "common/Amounts.h"
#include "common/DocumentRoutines.h"
#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Turns the ledger's filter criteria into SQL and reads the totals for the footer. Sql returns
// three pieces, a select around innerSelect, the WHERE text from conditions and an ORDER BY, and
// puts the values to bind into params. The inner select is named kkk, and the conditions, the
// order and the totals refer to its column aliases, so renaming an alias means changing them too.
// The readable description of the filter is built beside the conditions. ReadTotals reuses the
// same pieces with sums in place of the columns, so the footer covers the same rows as the list.
QString languageColumn(const QString& alias, const QString& column) {
    const int n = CurrentLanguageNumber();
    return n <= 1 ? alias + QLatin1Char('.') + column
                  : QStringLiteral("coalesce(nullif(%1.%2%3, ''), %1.%2)").arg(alias, column).arg(n);
}

// The inner select: one row per item row, its texts, product, VAT rate and warehouse names.
QString innerSelect() {
    // In language 2 this gives coalesce(nullif(R1.megnevezes2, ''), R1.megnevezes), so a name not
    // translated falls back to the base column; in language 1 the base column is used directly.
    const QString r1 = languageColumn(QStringLiteral("R1"), QStringLiteral("megnevezes"));
    const QString r2 = languageColumn(QStringLiteral("R2"), QStringLiteral("megnevezes"));
    return QStringLiteral(
               "SELECT A.SORSZAM AS sorszam, A.DATUM AS datum, ARU1.ARUKOD AS termekkod, B.ARUMEGNEVEZES AS "
               "arumegnevezes, A.MENNYISEG AS mennyiseg, A.MEE AS mee, substr(B.HOSSZUMEGJEGYZES, 1, 60) AS "
               "megjegyzes, A.EGYSEGAR AS egysegar, B.GYARISZAM AS gyariszam,\n"
               " CASE WHEN A.MOZGASKOD IN ('D', 'Q', 'B', 'I') THEN A.FORRASNEV ELSE %1 END AS calcforras,\n"
               " CASE WHEN A.MOZGASKOD IN ('D', 'Q', 'B') OR (A.MOZGASKOD = 'A') THEN CASE WHEN "
               "coalesce(A.CEL, 0) = 0 THEN '' ELSE %2 END ELSE A.CELNEV END AS calccel,\n"
               " %3 AS megnevezes, A.NETTO AS netto, A.AFAERTEK AS afaertek, coalesce(A.NETTO, 0) + "
               "coalesce(A.AFAERTEK, 0) AS brutto, A.ARRES AS arres, A.BESZERZESIAR AS beszerzesiar,\n"
               " coalesce(A.RONTOTT, 0) AS rontott, B.RESZLEGSZAM AS reszlegszam, B.MUNKASZAM AS munkaszam, "
               "B.AKTMENNYISEG AS aktmennyiseg, CASE WHEN ARU1.HELY = 'A' THEN P.NETTO1 ELSE PP.NETTO1 END "
               "AS "
               "netto1, CASE WHEN ARU1.HELY = 'A' THEN P.BRUTTO1 ELSE PP.BRUTTO1 END AS brutto1, "
               "coalesce(A.BESZERZESIAR, 0) * coalesce(A.MENNYISEG, 0) AS mennybeszerz,\n"
               " A.SULY AS suly, A.MOZGASKOD AS mozgaskod, A.BIZONYLATSZAM AS bizonylatszam, A.ARUKOD AS "
               "kod, "
               "coalesce(MK.MOZGAS, 'N') AS mozgas, coalesce(CASE WHEN ARU1.HELY = 'A' THEN P.SZOLGALTATAS "
               "ELSE PP.SZOLGALTATAS END, 0) AS szolgaltatas,\n"
               " CASE WHEN ARU1.HELY = 'A' THEN P.ACSOP1 ELSE PP.ACSOP1 END AS acsop1, CASE WHEN ARU1.HELY = "
               "'A' THEN P.ACSOP2 ELSE PP.ACSOP2 END AS acsop2, CASE WHEN ARU1.HELY = 'A' THEN P.ACSOP3 ELSE "
               "PP.ACSOP3 END AS acsop3\n"
               " FROM KONYV A JOIN KONYV2 B ON A.SORSZAM = B.SORSZAM JOIN AFAKULCS C ON A.AFAKOD = C.KOD "
               "JOIN ARU1 ON A.ARUKOD = ARU1.KOD LEFT JOIN ARU2 P ON P.KOD = ARU1.KOD LEFT JOIN ARU2P PP ON "
               "PP.KOD = ARU1.KOD LEFT JOIN RAKTAR R1 ON R1.KOD = A.FORRAS LEFT JOIN RAKTAR R2 ON R2.KOD = "
               "A.CEL LEFT JOIN (SELECT DISTINCT ON (ERTEK) ERTEK, MOZGAS FROM MOZGASKOD ORDER BY ERTEK) MK "
               "ON "
               "MK.ERTEK = A.MOZGASKOD")
        .arg(r1, r2, languageColumn(QStringLiteral("C"), QStringLiteral("megnevezes")));
}

// Codes of the rows that the origin flags remove when off.
struct KindCodes {
    StockLedgerQuery::Kind kind;
    const char* codes;
};
// Open and closed delivery notes have no entry, because both carry the code Z and are told apart
// by deliveryNoteCondition. Switching Szamla off removes S and Q together.
const KindCodes kKindCodes[] = {{StockLedgerQuery::Szamla, "S,Q"},
                                {StockLedgerQuery::KeziSzamla, "E"},
                                {StockLedgerQuery::Bejovo, "D"},
                                {StockLedgerQuery::Konyveles, "B,K,A"},
                                {StockLedgerQuery::SzallitoVisszavet, "V"},
                                {StockLedgerQuery::NyugtaVisszavet, "I"},
                                {StockLedgerQuery::Penztargep, "P"},
                                {StockLedgerQuery::Arajanlat, "J"},
                                {StockLedgerQuery::Visszaigazolas, "R"},
                                {StockLedgerQuery::Megrendeles, "M"},
                                {StockLedgerQuery::SzamlaMelleSzallito, "Y"}};

// "B,K,A" becomes 'B', 'K', 'A', ready to stand inside an IN list. The codes come from the
// constants in kKindCodes, not from user input.
QString codeList(const char* codes) {
    QStringList quoted;
    for (const QString& c : QString::fromLatin1(codes).split(QLatin1Char(',')))
        quoted << QLatin1Char('\'') + c + QLatin1Char('\'');
    return quoted.join(QStringLiteral(", "));
}

// The delivery-note rows (code Z) by the open/closed flags against the notes' state.
QString deliveryNoteCondition(const StockLedgerCriteria& k) {
    const bool closed = k.Kinds[StockLedgerQuery::SzallitoLezart];
    const bool open = k.Kinds[StockLedgerQuery::SzallitoNyitott];
    // With neither kind wanted the state of the notes does not matter, and the code alone removes
    // the rows.
    if (!closed && !open)
        return QStringLiteral("kkk.mozgaskod <> 'Z'");
    // Both kinds in both states is no restriction; the empty text tells conditions to add nothing.
    if (closed && open && k.Normal && k.Rontott)
        return {};
    // Collects what must not appear, to be joined with OR. For live and closed notes only, it
    // holds the voided notes and those without an invoice, which leaves the live invoiced ones.
    QStringList excluded;
    const QString voided = QStringLiteral("coalesce(RONTOTT, 0) <> 0");
    const QString live = QStringLiteral("coalesce(RONTOTT, 0) = 0");
    const QString openNote = QStringLiteral("coalesce(SZAMLA, '') = ''");
    const QString invoiced = QStringLiteral("coalesce(SZAMLA, '') <> ''");
    if (k.Normal != k.Rontott) {
        excluded << (k.Normal ? voided : live);
        if (closed && !open)
            excluded << openNote;
        else if (open && !closed)
            excluded << invoiced;
    } else if (closed && !open) {
        // Here Normal and Rontott are equal, so voiding plays no part and the invoice number alone
        // decides.
        excluded << openNote;
    } else if (open && !closed) {
        excluded << invoiced;
    } else {
        // Reached when open and closed are both on but Normal and Rontott are both off, since both
        // on has returned above; "true" then excludes every note in KSZALLITO.
        excluded << QStringLiteral("true");
    }
    const QString notIn =
        QStringLiteral("kkk.bizonylatszam NOT IN (SELECT AZONOSITO FROM KSZALLITO WHERE %1)")
            .arg(excluded.join(QStringLiteral(" OR ")));
    const bool v = k.Kinds[StockLedgerQuery::SzallitoVisszavet];
    const bool i = k.Kinds[StockLedgerQuery::NyugtaVisszavet];
    // Without the two return kinds the test binds the Z rows, and rows of other codes pass.
    if (!v && !i)
        return QStringLiteral("(kkk.mozgaskod <> 'Z' OR %1)").arg(notIn);
    // With a return kind on, S and the chosen return codes pass without the test, and rows of the
    // remaining codes go through notIn.
    QStringList spared{QStringLiteral("'S'")};
    if (v)
        spared << QStringLiteral("'V'");
    if (i)
        spared << QStringLiteral("'I'");
    return QStringLiteral("(kkk.mozgaskod IN (%1) OR %2)").arg(spared.join(QStringLiteral(", ")), notIn);
}

// "word, word" with a line break once a line would pass 80 characters.
QString originLine(const QString& start, const QStringList& words) {
    QString text = start;
    for (const QString& w : words) {
        // The limit grows with the breaks already made: a first line of 81 characters gets a break
        // before the next word, and the following break comes once the whole text is past 160.
        const int lines = int(text.count(QStringLiteral("\r\n"))) + 1;
        if (text.size() > 80 * lines)
            text += QStringLiteral("\r\n");
        text += QLatin1Char(' ') + w + QLatin1Char(',');
    }
    // Cuts the comma after the last word. The callers pass a non-empty word list; with an empty
    // one the comma of the start text would be cut.
    text.chop(1);
    return Msg::frKovetkezokbolSzarmazoTetelek.format(text);
}

// The column is raised to upper case, so the bound value has to be upper case too; param is the
// name without its colon.
QString partyMatch(const QString& column, const QString& param, bool exact) {
    return exact ? QStringLiteral("upper(%1) = :%2").arg(column, param)
                 : QStringLiteral("upper(%1) LIKE :%2").arg(column, param);
}

// The source and target conditions by the direction box (every match a parameter).
void partyConditions(const StockLedgerCriteria& k, QStringList& where, QVariantMap& params) {
    const bool all = k.Mozgasnem == QLatin1Char('O');
    // A name picked from a list is matched whole, while typed text is escaped and matched as a
    // beginning: "ab" is bound as "AB%".
    const auto pattern = [](const QString& text, bool whole) {
        return whole ? text.toUpper() : EscapeSqlText(text, false, true).toUpper() + QLatin1Char('%');
    };
    if (!k.Forras.isEmpty()) {
        // What the two boxes hold depends on the direction: for 'O' the source is a warehouse and
        // the target a partner, otherwise the flags are read the other way round.
        const bool whole = all ? k.RaktarValasztva : k.UgyfelValasztva;
        params.insert(QStringLiteral("forras"), pattern(k.Forras, whole));
        const QString f =
            partyMatch(QStringLiteral("kkk.calcforras"), QStringLiteral("forras"), whole && !all);
        if (all) {
            const QString fm = whole ? QStringLiteral("upper(kkk.calcforras) LIKE :forras")
                                     : QStringLiteral("upper(kkk.calcforras) LIKE :forras");
            const QString cm = QStringLiteral("upper(kkk.calccel) LIKE :forras");
            where << QStringLiteral("((%1 AND ((kkk.mozgas IN ('B', 'A') OR kkk.mozgaskod = 'D') AND "
                                    "kkk.mozgaskod NOT IN ('V', 'I'))) OR (%2 AND kkk.mozgaskod IN ('J', "
                                    "'M', 'R')) OR (%2 AND (kkk.mozgas IN ('K', 'A') OR kkk.mozgaskod IN "
                                    "('V', 'I', 'E'))))")
                         .arg(cm, fm);
        } else {
            where << f;
        }
    }
    if (!k.Cel.isEmpty()) {
        const bool whole = all ? k.UgyfelValasztva : k.RaktarValasztva;
        params.insert(QStringLiteral("cel"), pattern(k.Cel, whole));
        const QString op = whole && !all ? QStringLiteral("=") : QStringLiteral("LIKE");
        if (all)
            where << QStringLiteral(
                "((upper(kkk.calccel) LIKE :cel AND (kkk.mozgas = 'K' OR kkk.mozgaskod IN "
                "('V', 'I', 'E', 'J', 'M', 'R'))) OR (upper(kkk.calcforras) LIKE :cel AND "
                "((kkk.mozgas = 'B' AND kkk.mozgaskod NOT IN ('V', 'I')) OR kkk.mozgaskod "
                "= 'D')))");
        else
            where << QStringLiteral("((upper(kkk.calccel) %1 :cel AND kkk.mozgaskod NOT IN ('V', 'I')) OR "
                                    "(upper(kkk.calcforras) %1 :cel AND kkk.mozgaskod IN ('V', 'I')))")
                         .arg(op);
    }
}

void partyDescription(const StockLedgerCriteria& k, QStringList* d) {
    const MessageConstant* sourceWords[] = {&Msg::frRaktarSzo, &Msg::frSzallitoSzo, &Msg::frForrasraktarSzo,
                                            &Msg::frForrasraktarSzo};
    const MessageConstant* targetWords[] = {&Msg::frUgyfelSzo, &Msg::frCelraktarSzo, &Msg::frVevoSzo,
                                            &Msg::frCelraktarSzo};
    // Keeps the index inside the two four-word arrays; box 2, for example, takes frForrasraktarSzo
    // for the source and frVevoSzo for the target.
    const size_t box = size_t(qBound(0, k.MozgasIndex, 3));
    // The first %s takes the word and the ones after it the text. The word is put in by position,
    // so the two cannot change places.
    const auto fill = [](const MessageConstant& pattern, const QString& word, const QString& text) {
        QString line = pattern.text();
        const qsizetype first = line.indexOf(QStringLiteral("%s"));
        if (first >= 0)
            line.replace(first, 2, word);
        return line.replace(QStringLiteral("%s"), text);
    };
    if (!k.Forras.isEmpty())
        d->append(fill(Msg::frMozgasForrasa, sourceWords[box]->text(), k.Forras));
    if (!k.Cel.isEmpty())
        d->append(fill(Msg::frMozgasCelja, targetWords[box]->text(), k.Cel));
}

// Builds the WHERE text, the bound values and the description side by side; a new filter has to be
// added to each of them, and to Unfiltered. d may be null when no description is wanted.
QString conditions(const StockLedgerCriteria& k, QVariantMap& params, QStringList* d) {
    // Gives the join a first member, so the text is valid SQL even when no filter is set.
    QStringList where{QStringLiteral("1 = 1")};
    QStringList lines;
    partyConditions(k, where, params);
    // A product picked from the list is matched by its code number, and the typed code and name
    // further down are then ignored.
    if (k.TermekValasztva && k.TermekKod != 0) {
        where << QStringLiteral("kkk.kod = :termek");
        params.insert(QStringLiteral("termek"), k.TermekKod);
        AddFilterDescriptionLine(lines, Msg::frAzArusorszam.text() + QString::number(k.TermekKod));
    }
    if (!k.Gyariszam.isEmpty()) {
        where << QStringLiteral("upper(kkk.gyariszam) = :gyariszam");
        params.insert(QStringLiteral("gyariszam"), k.Gyariszam.toUpper());
        AddFilterDescriptionLine(lines, Msg::frGyariSzam.text() + QLatin1Char(' ') + k.Gyariszam);
    }
    // These two lists serve just the description; the SQL for the same flags comes from kKindCodes
    // and deliveryNoteCondition below.
    QStringList withMovement, without;
    const std::pair<StockLedgerQuery::Kind, const MessageConstant*> moving[] = {
        {StockLedgerQuery::Szamla, &Msg::frSzamla},
        {StockLedgerQuery::SzallitoNyitott, &Msg::frSzallitoNyitott},
        {StockLedgerQuery::SzallitoLezart, &Msg::frSzallitoLezart},
        {StockLedgerQuery::Konyveles, &Msg::frKeszletkonyveles},
        {StockLedgerQuery::NyugtaVisszavet, &Msg::frNyugtaVisszavet},
        {StockLedgerQuery::SzallitoVisszavet, &Msg::frSzallitoVisszavet},
        {StockLedgerQuery::Penztargep, &Msg::frPenztargep}};
    const std::pair<StockLedgerQuery::Kind, const MessageConstant*> still[] = {
        {StockLedgerQuery::SzamlaMelleSzallito, &Msg::frSzamlaMelleSzallito},
        {StockLedgerQuery::KeziSzamla, &Msg::frKeziSzamla},
        {StockLedgerQuery::Bejovo, &Msg::frBejovoSzamla},
        {StockLedgerQuery::Arajanlat, &Msg::frArajanlat},
        {StockLedgerQuery::Visszaigazolas, &Msg::frVisszaigazolas},
        {StockLedgerQuery::Megrendeles, &Msg::frSzallitoiMegrendeles}};
    for (const auto& [kind, text] : moving)
        if (k.Kinds[kind])
            withMovement << text->text();
    for (const auto& [kind, text] : still)
        if (k.Kinds[kind])
            without << text->text();
    if (!withMovement.isEmpty())
        AddFilterDescriptionLine(
            lines, originLine(Msg::frKeszletmozgassalJaro.text() + QLatin1Char(','), withMovement));
    if (!without.isEmpty())
        AddFilterDescriptionLine(
            lines, originLine(Msg::frKeszletmozgassalNemJaro.text() + QLatin1Char(','), without));
    // A kind switched on adds nothing, and one switched off removes its codes, so a code that
    // belongs to no kind stays in the list.
    for (const KindCodes& kc : kKindCodes)
        if (!k.Kinds[kc.kind])
            where << QStringLiteral("kkk.mozgaskod NOT IN (%1)").arg(codeList(kc.codes));
    const QString notes = deliveryNoteCondition(k);
    if (!notes.isEmpty())
        where << notes;
    if (k.DatumTol.isValid()) {
        where << QStringLiteral("kkk.datum >= CAST(:datumtol AS date)");
        params.insert(QStringLiteral("datumtol"), k.DatumTol.toString(Qt::ISODate));
    }
    // Compares with the start of the following day, so a row entered at 15:00 on the last day is
    // still included.
    if (k.DatumIg.isValid()) {
        where << QStringLiteral("kkk.datum < CAST(:datumig AS date) + 1");
        params.insert(QStringLiteral("datumig"), k.DatumIg.toString(Qt::ISODate));
    }
    if (k.DatumTol.isValid() || k.DatumIg.isValid())
        AddFilterDescriptionLine(lines, Msg::frKonyvelesKelte.text() + QLatin1Char(' ') +
                                            DescribeDateRange(k.DatumTol, k.DatumIg));
    // Set by toInt in the two conditions that follow: "12" gives a bound of 12, while an empty or
    // non-numeric text leaves ok false and adds no condition.
    bool ok = false;
    if (const int from = k.SorszamTol.toInt(&ok); ok) {
        where << QStringLiteral("kkk.sorszam >= :sorszamtol");
        params.insert(QStringLiteral("sorszamtol"), from);
    }
    if (const int to = k.SorszamIg.toInt(&ok); ok) {
        where << QStringLiteral("kkk.sorszam <= :sorszamig");
        params.insert(QStringLiteral("sorszamig"), to);
    }
    if (!k.SorszamTol.isEmpty() || !k.SorszamIg.isEmpty())
        AddFilterDescriptionLine(lines, Msg::frKonyvelesSorszama.text() +
                                            DescribeNumberTextRange(k.SorszamTol, k.SorszamIg));
    // The code is compared as an integer, and the description shows the name that belongs to it.
    if (!k.Reszlegszam.isEmpty()) {
        where << QStringLiteral("kkk.reszlegszam = :reszlegszam");
        params.insert(QStringLiteral("reszlegszam"), k.Reszlegszam.toInt());
        AddFilterDescriptionLine(lines, Msg::frReszlegszamKetpont.text() + k.ReszlegszamNev);
    }
    if (!k.Munkaszam.isEmpty()) {
        where << QStringLiteral("kkk.munkaszam = :munkaszam");
        params.insert(QStringLiteral("munkaszam"), k.Munkaszam.toInt());
        AddFilterDescriptionLine(lines, Msg::frMunkaszamKetpont.text() + k.MunkaszamNev);
    }
    // The typed product code goes before the name: when both are filled, the name is not used.
    if (!k.TermekValasztva) {
        if (!k.Arukod.isEmpty()) {
            where << QStringLiteral("kkk.kod IN (SELECT KOD FROM ARU1 WHERE upper(ARUKOD) LIKE :arukod)");
            params.insert(QStringLiteral("arukod"), EscapeSqlText(k.Arukod, false, true).toUpper());
            AddFilterDescriptionLine(lines, DescribeProductCodeStartsWith(k.Arukod));
        } else if (!k.Megnevezes.isEmpty()) {
            where << QStringLiteral("upper(kkk.arumegnevezes) LIKE :megnevezes");
            params.insert(QStringLiteral("megnevezes"),
                          EscapeSqlText(k.Megnevezes, false, true).toUpper() + QLatin1Char('%'));
            AddFilterDescriptionLine(lines, DescribeDescriptionStartsWith(k.Megnevezes));
        }
    }
    // A single chosen state narrows the rows; when the flags are equal no condition is added at
    // this point.
    if (k.Normal != k.Rontott) {
        where << (k.Rontott ? QStringLiteral("kkk.rontott <> 0") : QStringLiteral("kkk.rontott = 0"));
        AddFilterDescriptionLine(lines, k.Normal ? Msg::frCsakNormalTetelek.text()
                                                 : Msg::frCsakRontottTetelek.text());
    }
    // Returns (V, I) and supplier orders (M) count as incoming here, quotes (J) and confirmations
    // (R) as outgoing. 'O' adds no condition and no line of description.
    const QChar dir = k.Mozgasnem;
    if (dir == QLatin1Char('B'))
        where << QStringLiteral("kkk.mozgaskod IN ('Q', 'D', 'B', 'V', 'M', 'I')");
    else if (dir == QLatin1Char('K'))
        where << QStringLiteral("kkk.mozgaskod IN ('S', 'Z', 'Y', 'E', 'K', 'R', 'J', 'P')");
    else if (dir == QLatin1Char('A'))
        where << QStringLiteral("kkk.mozgaskod = 'A'");
    if (dir != QLatin1Char('O'))
        AddFilterDescriptionLine(lines, Msg::frAMozgasnem.text() + GetMovementKindCaption(QString(dir)));
    const QStringList words = k.Megjegyzes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        // One matching word is enough. The words get the parameters szo0, szo1 and so on, so their
        // number is free.
        QStringList any;
        for (int i = 0; i < words.size(); ++i) {
            const QString name = QStringLiteral("szo%1").arg(i);
            any << QStringLiteral("upper(kkk.megjegyzes) LIKE :%1").arg(name);
            // The value is bound and not written into the SQL, so the doubled quotes from the
            // escaping are made single again; otherwise a word with an apostrophe would not be
            // found.
            params.insert(
                name,
                QLatin1Char('%') +
                    EscapeLikeText(words[i]).replace(QStringLiteral("''"), QStringLiteral("'")).toUpper() +
                    QLatin1Char('%'));
        }
        where << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        AddFilterDescriptionLine(lines, Msg::frMegjegyzesTartalmazzaAKovSzavakat.format(k.Megjegyzes));
    }
    // Within a level one of the checked groups is enough, but levels are joined with AND. Groups 3
    // and 7 checked on the first level give acsop1 = ANY of the array with 3 and 7, bound as
    // csop1; a level with nothing checked adds nothing.
    for (int level = 0; level < 3; ++level) {
        const QString ids = JoinSelectedIds(k.Csoportok[size_t(level)]);
        if (ids.isEmpty())
            continue;
        QList<int> codes;
        for (const QString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
            codes << id.trimmed().toInt();
        const QString name = QStringLiteral("csop%1").arg(level + 1);
        where << QStringLiteral("kkk.acsop%1 = ANY(CAST(:%2 AS int[]))").arg(level + 1).arg(name);
        params.insert(name, IntArrayText(codes));
    }
    if (!NoneCheckedInGroups(k.Csoportok))
        AddCheckedGroupsDescription(k.Csoportok, lines, Msg::frTetelekCsoportoknak.text());
    // The party lines are added after the others have been finished, so they stand at the end of
    // the description.
    if (d) {
        FinishFilterDescription(lines);
        *d << lines;
        partyDescription(k, d);
    }
    // The parts are joined with AND, so a part that contains OR must bring its own brackets, as
    // those above do.
    return QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
}

} // namespace

// The fields double as the list of permitted sort columns in Sql and must be aliases of
// innerSelect. The captions are held as pointers, so their text is looked up at the time of use.
const std::array<StockLedgerQuery::Order, 18>& StockLedgerQuery::Orders() {
    static const std::array<Order, 18> orders{{
        {&Msg::rvSorszam, "sorszam", "RendezettsegSorszam"},
        {&Msg::rvDatum, "datum", "RendezettsegDatum"},
        {&Msg::rvArukod, "kod", "RendezettsegArukod"},
        {&Msg::rvMegnevezes, "arumegnevezes", "RendezettsegArumegnevezese"},
        {&Msg::rvMozgaskod, "mozgaskod", "RendezettsegMozgaskod"},
        {&Msg::rvMennyiseg, "mennyiseg", "RendezettsegMennyiseg"},
        {&Msg::rvMee, "mee", "RendezettsegMee"},
        {&Msg::rvHonnan, "calcforras", "RendezettsegHonnan"},
        {&Msg::rvHova, "calccel", "RendezettsegHova"},
        {&Msg::rvMegjegyzes, "megjegyzes", "RendezettsegMegjegyzes"},
        {&Msg::rvEgysegAr, "egysegar", "RendezettsegEgysegAr"},
        {&Msg::rvAfafelirat, "megnevezes", "RendezettsegAfafelirat"},
        {&Msg::rvNetto, "netto", "RendezettsegNetto"},
        {&Msg::rvAfa, "afaertek", "RendezettsegAfaertek"},
        {&Msg::rvBrutto, "brutto", "RendezettsegBrutto"},
        {&Msg::rvArres, "arres", "RendezettsegArres"},
        {&Msg::rvGyariszam, "gyariszam", "RendezettsegGyariszam"},
        {&Msg::rvTermekkod, "termekkod", "RendezettsegTermekkod"},
    }};
    return orders;
}

// Gives -1 for an unknown caption. The loop runs to the end, so the last of two equal captions
// would win.
int StockLedgerQuery::OrderIndex(const QString& caption) {
    int found = -1;
    for (size_t i = 0; i < Orders().size(); ++i)
        if (Orders()[i].caption->text() == caption)
            found = int(i);
    return found;
}

// True when at least one of the six kinds without stock movement is on and none of the seven with
// movement is. With no kind on at all it is false, and ReadTotals then uses the movement signs.
bool StockLedgerQuery::DocumentOnly(const StockLedgerCriteria& k) {
    for (Kind kind :
         {Szamla, SzallitoLezart, SzallitoNyitott, Konyveles, Penztargep, NyugtaVisszavet, SzallitoVisszavet})
        if (k.Kinds[kind])
            return false;
    for (Kind kind : {KeziSzamla, Bejovo, Arajanlat, Visszaigazolas, Megrendeles, SzamlaMelleSzallito})
        if (k.Kinds[kind])
            return true;
    return false;
}

// True when the criteria leave out nothing, so a new filter must be tested here as well. A product
// marked as picked but with code 0 counts as no filter, as in conditions.
bool StockLedgerQuery::Unfiltered(const StockLedgerCriteria& k) {
    for (bool on : k.Kinds)
        if (!on)
            return false;
    return !k.DatumTol.isValid() && !k.DatumIg.isValid() && k.SorszamTol.isEmpty() && k.SorszamIg.isEmpty() &&
           k.Megjegyzes.isEmpty() && k.Forras.isEmpty() && k.Cel.isEmpty() && k.Arukod.isEmpty() &&
           k.Megnevezes.isEmpty() && !(k.TermekValasztva && k.TermekKod) && k.Mozgasnem == QLatin1Char('O') &&
           k.Normal && k.Rontott && k.Gyariszam.isEmpty() && NoneCheckedInGroups(k.Csoportok) &&
           k.Reszlegszam.isEmpty() && k.Munkaszam.isEmpty();
}

QStringList StockLedgerQuery::Sql(const StockLedgerCriteria& criteria, const QString& sortField,
                                  QVariantMap& params, QStringList* description, bool incomingNumber) {
    // What the caller had in params is lost, so further values can be added only after this call,
    // as ReadTotals does.
    params.clear();
    // The caller's text never enters the SQL: it is just compared with the known fields, so
    // "NETTO" gives netto, and an empty or unknown name falls back to the serial number.
    QString order = QStringLiteral("sorszam");
    for (const Order& o : Orders())
        if (sortField.compare(QLatin1String(o.field), Qt::CaseInsensitive) == 0)
            order = QString::fromLatin1(o.field);
    // The invoice number is read by a subquery limited to one row, so it cannot multiply the
    // ledger rows as a join could. The plain form must begin with "SELECT *", which ReadTotals
    // replaces.
    const QString select =
        incomingNumber
            ? QStringLiteral("SELECT kkk.*, (SELECT b.szamlaszam FROM bejovo b WHERE CAST(b.kod AS "
                             "varchar) = kkk.bizonylatszam AND kkk.mozgaskod IN ('Q', 'D') LIMIT 1) "
                             "AS BejovoSzamlaszam FROM (")
            : QStringLiteral("SELECT * FROM (");
    // The three places are fixed: ReadTotals rewrites the first piece and drops the last.
    return {select + innerSelect() + QStringLiteral(") kkk"), conditions(criteria, params, description),
            QStringLiteral("ORDER BY kkk.") + order};
}

// Lets the database add up the rows of the filter in one aggregate query. First the signs are put
// together as SQL, then the statement, and last the sums are rounded.
StockLedgerQuery::Totals StockLedgerQuery::ReadTotals(DbConnection& c, const StockLedgerCriteria& k) {
    // The sign of a row's quantity, weight, net, gross and VAT in the footer.
    QString sign, amountSign;
    // Quantity and amounts need separate signs here: a D row with quantity 5 and net 100 adds 0 to
    // the quantity and 100 to the net, and an E row takes its net off without touching the
    // quantity.
    if (DocumentOnly(k)) {
        sign = QStringLiteral("CASE WHEN kkk.mozgaskod IN ('Q', 'M') THEN 1 WHEN kkk.mozgaskod IN ('J', 'R') "
                              "THEN -1 ELSE 0 END");
        amountSign = QStringLiteral("CASE WHEN kkk.mozgaskod IN ('Q', 'M', 'D') THEN 1 WHEN kkk.mozgaskod IN "
                                    "('J', 'R', 'E', 'Y') THEN -1 ELSE 0 END");
    } else {
        // The kind as ClassifyMovementCode gives it.
        const QString kind = QStringLiteral(
            "(CASE WHEN kkk.mozgaskod IN ('D', 'E', 'A', 'Y', 'V', 'J', 'M', 'R') THEN kkk.mozgaskod WHEN "
            "kkk.mozgaskod IN ('B', 'Q', 'I') THEN 'B' ELSE 'K' END)");
        const QChar dir = k.Mozgasnem;
        QStringList plus{kind + QStringLiteral(" IN ('B', 'D', 'V')")};
        QStringList minus;
        // When only outgoing rows are listed they are added up as positive, so the footer does not
        // show a negative total; the same holds for 'A' below.
        if (dir == QLatin1Char('K'))
            plus << kind + QStringLiteral(" = 'K'");
        if (dir == QLatin1Char('A'))
            plus << kind + QStringLiteral(" = 'A'");
        // With every direction listed the footer shows a balance, so outgoing rows are subtracted.
        // Transfers (A) count as 0 unless a source is given.
        if (dir == QLatin1Char('O')) {
            minus << kind + QStringLiteral(" = 'K'");
            // Seen from the given warehouse, a transfer of 5 out of it counts as -5 and one from
            // elsewhere as +5. IS DISTINCT FROM also takes a row with a null source as coming from
            // elsewhere. AND binds more tightly than OR, so these pieces can be joined without
            // brackets.
            if (!k.Forras.isEmpty()) {
                plus << kind + QStringLiteral(" = 'A' AND kkk.calcforras IS DISTINCT FROM :forrasnev");
                minus << kind + QStringLiteral(" = 'A' AND kkk.calcforras = :forrasnev");
            }
        }
        // Kinds named in neither list, such as E, Y, J, M and R, fall to ELSE 0 and leave these
        // signed sums unchanged.
        sign = QStringLiteral("CASE WHEN ") + plus.join(QStringLiteral(" OR ")) + QStringLiteral(" THEN 1 ") +
               (minus.isEmpty() ? QString()
                                : QStringLiteral("WHEN ") + minus.join(QStringLiteral(" OR ")) +
                                      QStringLiteral(" THEN -1 ")) +
               QStringLiteral("ELSE 0 END");
        amountSign = sign;
    }
    QVariantMap params;
    QStringList sql = Sql(k, QString(), params);
    // Drops the ORDER BY: the sums give a single row, and ordering by a column outside them would
    // be refused.
    sql.removeLast();
    // Bound under the same condition under which :forrasnev was written into the signs, and after
    // Sql, which clears params.
    if (!DocumentOnly(k) && k.Mozgasnem == QLatin1Char('O') && !k.Forras.isEmpty())
        params.insert(QStringLiteral("forrasnev"), k.Forras);
    // Replaces the leading "SELECT *" by position. %1 is the sign for quantity and weight, %2 the
    // one for net, gross and VAT; the margin and the purchase value are summed without a sign.
    // Gross needs no coalesce, since the inner select has already replaced its nulls.
    sql[0].replace(0, int(qstrlen("SELECT *")),
                   QStringLiteral("SELECT count(*), sum((%1) * coalesce(kkk.mennyiseg, 0)), sum((%1) * "
                                  "coalesce(kkk.suly, 0)), sum((%2) * coalesce(kkk.netto, 0)), sum((%2) * "
                                  "kkk.brutto), sum((%2) * coalesce(kkk.afaertek, 0)), "
                                  "sum(coalesce(kkk.arres, 0)), sum(kkk.mennybeszerz)")
                       .arg(sign, amountSign));
    // The pieces carry no space at their ends, so the line break also separates them.
    QSqlQuery q = c.execNamed(sql.join(QLatin1Char('\n')), params);
    Totals t;
    if (!q.next())
        return t;
    const SessionState& s = Session();
    const QList<double> n =
        RoundAllOnServer(c, s.NetDecimals, {q.value(3).toDouble(), q.value(7).toDouble()});
    t.count = q.value(0).toInt();
    // Each figure is rounded with the decimals of its own kind, the margin with those of the unit
    // price; value(0) gives 0 if the returned list is empty.
    t.quantity = RoundAllOnServer(c, s.QuantityDecimals, {q.value(1).toDouble()}).value(0);
    t.weight = RoundAllOnServer(c, s.WeightDecimals, {q.value(2).toDouble()}).value(0);
    t.net = n.value(0);
    t.quantityTimesPurchase = n.value(1);
    t.gross = RoundAllOnServer(c, s.GrossDecimals, {q.value(4).toDouble()}).value(0);
    t.vat = RoundAllOnServer(c, s.VatDecimals, {q.value(5).toDouble()}).value(0);
    t.margin = RoundAllOnServer(c, s.UnitPriceDecimals, {q.value(6).toDouble()}).value(0);
    return t;
}

} // namespace cv
