// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ListFilters.h"

#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "platform/DbQuery.h"
#include "platform/TextFormat.h"

#include <QDateEdit>
#include <QListWidget>
#include <QRandomGenerator>

namespace cv {

namespace {

// Turns the ticked items and typed texts of a list window into SQL conditions and a readable
// description of the filter. Items are loaded from a dataset into a list and a check box list in
// the same order, and ticks are copied between the two by position, so neither may be reordered
// alone. Condition builders end their fragment with AND so that fragments can be chained;
// description entries end with a comma until FinishFilterDescription, called last, closes the
// sentence. Further routines word ranges and compute the dates of period presets.
QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void fillBox(QListWidget* box, const TSzuresCsoportList& list, bool ticked) {
    if (!box)
        return;
    for (const TSzuresCsoport& item : list) {
        // Constructing the row with the box as its parent appends it and gives the box ownership,
        // so it is not deleted here.
        auto* row = new QListWidgetItem(item.Megnevezes, box);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

TSzuresCsoport readItem(const DbQuery& q, const QString& nameColumn) {
    TSzuresCsoport item;
    item.Kod = q.value(QStringLiteral("KOD")).toInt();
    item.Megnevezes = q.value(nameColumn).toString();
    return item;
}

// Drops the AND that would dangle at the end of the statement. It looks only at the last line, and
// the space before the AND stays.
void removeFinalAnd(QStringList& sql) {
    if (!sql.isEmpty() && sql.last().endsWith(QLatin1String("AND")))
        sql.last().chop(3);
}

// Marks a doubled asterisk while EscapeSqlText turns the single ones into wildcards.
const QString kPlaceholder = QString(QChar(10));

} // namespace

// ---- group lists and check lists

void LoadGroupCheckLists(DbQuery& groups, TSzuresCsoportArray& lists, QListWidget* box1, QListWidget* box2,
                         QListWidget* box3) {
    // Language 1 uses the bare column name; the others append their number, such as MEGNEVEZES2
    // for LAN2.
    const QString nameColumn = CurrentLanguageNumber() == 1
                                   ? QStringLiteral("MEGNEVEZES")
                                   : QStringLiteral("MEGNEVEZES") + CurrentLanguageSuffix();
    QListWidget* boxes[3] = {box1, box2, box3};
    for (QListWidget* box : boxes)
        if (box)
            box->clear();
    for (int g = 1; g <= 3; ++g) {
        TSzuresCsoportList& list = lists[g - 1];
        list.clear();
        // The dataset is rewound and read once per group, keeping its row order inside each list.
        // A row whose CSOPORT is not 1 to 3 goes into no list.
        for (groups.first(); !groups.eof(); groups.next())
            if (groups.value(QStringLiteral("CSOPORT")).toInt() == g)
                list.append(readItem(groups, nameColumn));
        fillBox(boxes[g - 1], list, false);
    }
    // Leaves the dataset on its first row rather than at its end, where the last scan stopped.
    groups.first();
}

void LoadSingleGroupCheckList(DbQuery& dataset, TSzuresCsoportList& list, QListWidget* box, bool allTicked) {
    const QString nameColumn = CurrentLanguageNumber() == 1
                                   ? QStringLiteral("MEGNEVEZES")
                                   : QStringLiteral("MEGNEVEZES") + CurrentLanguageSuffix();
    if (box)
        box->clear();
    list.clear();
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        TSzuresCsoport item = readItem(dataset, nameColumn);
        // The mark is set in the list as well as in the box, so the two agree before any
        // ReadCheckListStates call.
        item.Kijelolt = allTicked;
        list.append(item);
    }
    fillBox(box, list, allTicked);
    dataset.first();
}

// Copies the ticks into the list by position, so row i of the box must still belong to item i.
// Without a box the marks stay as they were, and if the lengths differ the surplus entries are
// left alone.
void ReadCheckListStates(TSzuresCsoportList& list, QListWidget* box) {
    if (!box)
        return;
    for (int i = 0; i < list.size() && i < box->count(); ++i)
        list[i].Kijelolt = box->item(i)->checkState() == Qt::Checked;
}

// The reverse of ReadCheckListStates, with the same pairing by position.
void WriteCheckListStates(const TSzuresCsoportList& list, QListWidget* box) {
    if (!box)
        return;
    for (int i = 0; i < list.size() && i < box->count(); ++i)
        box->item(i)->setCheckState(list[i].Kijelolt ? Qt::Checked : Qt::Unchecked);
}

void ReadGroupCheckStates(TSzuresCsoportArray& lists, QListWidget* box1, QListWidget* box2,
                          QListWidget* box3) {
    ReadCheckListStates(lists[0], box1);
    ReadCheckListStates(lists[1], box2);
    ReadCheckListStates(lists[2], box3);
}

void WriteGroupCheckStates(const TSzuresCsoportArray& lists, QListWidget* box1, QListWidget* box2,
                           QListWidget* box3) {
    WriteCheckListStates(lists[0], box1);
    WriteCheckListStates(lists[1], box2);
    WriteCheckListStates(lists[2], box3);
}

// An empty list counts as having nothing ticked, which the condition builders take as no
// restriction.
bool NoneChecked(const TSzuresCsoportList& list) {
    for (const TSzuresCsoport& item : list)
        if (item.Kijelolt)
            return false;
    return true;
}

// The range tests come first so that a level outside 1 to 3 never indexes the array; such a level
// counts as nothing ticked.
bool NoneCheckedInGroup(const TSzuresCsoportArray& lists, int level) {
    return level < 1 || level > 3 || NoneChecked(lists[level - 1]);
}

bool NoneCheckedInGroups(const TSzuresCsoportArray& lists) {
    return NoneChecked(lists[0]) && NoneChecked(lists[1]) && NoneChecked(lists[2]);
}

// With codes 3 and 7 ticked, ids is "3,7". Nothing ticked gives two empty texts, so a caller
// building an IN list from ids has to test for that first.
SelectedIdsAndNames JoinSelectedIdsAndNames(const TSzuresCsoportList& list) {
    QStringList ids, names;
    for (const TSzuresCsoport& item : list) {
        if (!item.Kijelolt)
            continue;
        ids << QString::number(item.Kod);
        names << item.Megnevezes;
    }
    return {ids.join(QLatin1Char(',')), names.join(QLatin1Char(','))};
}

QString JoinSelectedIds(const TSzuresCsoportList& list) {
    return JoinSelectedIdsAndNames(list).ids;
}

// A level outside 1 to 3 gives the same empty text as a level with nothing ticked.
QString GetCheckedGroupCodes(const TSzuresCsoportArray& lists, int level) {
    if (level < 1 || level > 3)
        return {};
    return JoinSelectedIds(lists[level - 1]);
}

// ---- SQL fragments

void CloseOrConditionGroup(QStringList& sql) {
    // Cuts the last two characters unchecked, so the last line must end with OR when this is
    // called.
    if (!sql.isEmpty())
        sql.last().chop(2);
    sql << QStringLiteral(") AND");
}

// With codes 3 and 7 ticked and column x the lines are "(", "x = '3' OR", "x = '7' " and ") AND".
void AddGroupCondition(const TSzuresCsoportList& list, QStringList& sql, const QString& column) {
    // Besides skipping a needless condition, this guarantees at least one OR line for
    // CloseOrConditionGroup to trim; otherwise it would cut into the opening bracket.
    if (NoneChecked(list))
        return;
    sql << QStringLiteral("(");
    for (const TSzuresCsoport& item : list)
        if (item.Kijelolt)
            sql << column + QStringLiteral(" = '%1' OR").arg(item.Kod);
    CloseOrConditionGroup(sql);
}

void AddGroupsCondition(const TSzuresCsoportArray& lists, QStringList& sql, const QString& prefix,
                        bool skip) {
    if (skip)
        return;
    // The level number completes the column name, so prefix arucsop gives arucsop1 to arucsop3.
    // Items within a level are joined with OR, the levels with AND.
    for (int g = 1; g <= 3; ++g)
        AddGroupCondition(lists[g - 1], sql, prefix + QString::number(g));
}

void AddGroupsConditionToList(const TSzuresCsoportArray& lists, QStringList& sql, const QString& prefix) {
    AddGroupsCondition(lists, sql, prefix, false);
    // This runs even if nothing was ticked; then the AND of the caller's own last condition is
    // removed, so this call belongs at the end of the WHERE clause.
    removeFinalAnd(sql);
}

void AddGroupsConditionToQuery(const TSzuresCsoportArray& lists, DbQuery& query, const QString& prefix) {
    AddGroupsConditionToList(lists, query.sql, prefix);
}

void AddWordsLikeCondition(const QString& text, QStringList& description, QStringList& sql,
                           const QString& column) {
    if (text.isEmpty())
        return;
    // Words at single spaces; the empty words that two spaces in a row leave would match every row,
    // so they are passed over.
    QStringList words;
    for (const QString& word : text.split(QLatin1Char(' ')))
        if (!word.isEmpty())
            words << word;
    // A text of spaces alone adds neither a condition nor a description.
    if (words.isEmpty())
        return;
    sql << QStringLiteral("(");
    QStringList shown;
    // The words are joined with OR, so a row matches if it contains any one of them, in any case.
    // Wildcards in a word are escaped and match only themselves.
    for (const QString& word : words) {
        sql << column + QStringLiteral(" ILIKE '%") + EscapeLikeText(word) + QStringLiteral("%' OR");
        shown << quoted(word);
    }
    CloseOrConditionGroup(sql);
    const MessageConstant& pattern =
        words.size() == 1 ? Msg::frMegjegyzesTartalmazzaAKovSzot : Msg::frMegjegyzesTartalmazzaAKovSzavakat;
    AddFilterDescription(description, pattern.text(), shown.join(QStringLiteral(", ")), 0);
}

QString BuildWordsLikeCondition(const QString& text, QStringList& description, const QString& column) {
    QStringList sql;
    AddWordsLikeCondition(text, description, sql, column);
    return sql.join(QStringLiteral("\r\n"));
}

bool AddTextFilterCondition(QStringList& where, QStringList& description, const QString& value, bool exact,
                            const QString& column, const QString& label) {
    if (value.isEmpty())
        return false;
    // A partial search matches the beginning and lets the user type * and ?: "ab*c" becomes
    // 'ab%c%'. An exact search must match the whole value and takes those characters literally,
    // though ILIKE still ignores case.
    if (!exact) {
        where << column + QStringLiteral(" ILIKE '") + EscapeSqlText(value, true, true) +
                     QStringLiteral("%' AND");
        description << label + QLatin1Char(' ') + Msg::frReszlettelKezdodik.format(value) + QLatin1Char(',');
    } else {
        where << column + QStringLiteral(" ILIKE '") + EscapeLikeText(value) + QStringLiteral("' AND");
        description << label + QStringLiteral(": ") + quoted(value) + QStringLiteral(" ,");
    }
    return true;
}

// With ordinary and advance set and alias x the result is "x.Tipus in ('1','4') AND". Corrective
// covers the two codes 2 and 3. With no flag set the text is empty, which means no restriction
// rather than no rows.
QString BuildInvoiceTypeFilter(const QString& alias, bool ordinary, bool corrective, bool advance) {
    if (!ordinary && !corrective && !advance)
        return {};
    QString codes;
    if (ordinary)
        codes += QStringLiteral("'1',");
    if (corrective)
        codes += QStringLiteral("'2','3',");
    if (advance)
        codes += QStringLiteral("'4',");
    // At least one flag is set here, so there is always a trailing comma to remove.
    codes.chop(1);
    return alias + QStringLiteral(".Tipus in (") + codes + QStringLiteral(") AND");
}

QString EscapeSqlText(const QString& text, bool doubleQuotes, bool translate) {
    QString r = text;
    // The two flags work independently: this one doubles apostrophes for a quoted literal, the
    // other converts the user's wildcards to LIKE syntax.
    if (doubleQuotes)
        r.replace(QLatin1Char('\''), QLatin1String("''"));
    if (translate) {
        // The server's LIKE escape character is the backslash: a literal one is doubled first.
        r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        // A typed percent sign is escaped before the asterisks become percent signs; the other way
        // round, the wildcards would be escaped too.
        r.replace(QLatin1Char('%'), QLatin1String("\\%"));
        // A doubled asterisk means a literal one and is set aside before single ones are
        // converted: "5**3*" ends as "5*3%".
        r.replace(QLatin1String("**"), kPlaceholder);
        r.replace(QLatin1Char('*'), QLatin1Char('%'));
        r.replace(kPlaceholder, QLatin1String("*"));
        // The same order applies to the underscore: typed ones are escaped before ? becomes one,
        // so "a_b?" gives "a\_b_".
        r.replace(QLatin1Char('_'), QLatin1String("\\_"));
        r.replace(QLatin1Char('?'), QLatin1Char('_'));
    }
    return r;
}

QString EscapeLikeText(const QString& text) {
    QString r = EscapeSqlText(text, true, false);
    // Backslashes go first, or the ones added below for % and _ would be doubled. An asterisk or
    // question mark stays as typed: "a*50%" gives "a*50\%".
    r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    r.replace(QLatin1Char('%'), QLatin1String("\\%"));
    r.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return r;
}

// The pattern is fixed and does not follow the program's language, so the SQL stays the same after
// a language switch. An invalid date gives an empty literal.
QString DateToSqlLiteral(const QDate& d) {
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString FloatToSqlText(int decimals, double value) {
    return QString::number(value, 'f', qMax(0, decimals));
}

// ---- filter descriptions

void AddFilterDescription(QStringList& list, const QString& pattern, const QString& value, int kind) {
    QString line;
    const bool single = IsSingleHungarianLetter(value);
    // Kinds 1 and 2 pass a second value, the word for one letter or for several, in two different
    // forms. Kind 9 takes the pattern as finished text without formatting it, and any other kind
    // passes an empty second value.
    switch (kind) {
    case 1:
        line = FormatText(pattern, {value, single ? Msg::rsBetuvel.text() : Msg::rsBetukkel.text()});
        break;
    case 2:
        line = FormatText(pattern, {value, single ? Msg::rsBetut.text() : Msg::rsBetuket.text()});
        break;
    case 9:
        line = pattern;
        break;
    default:
        line = FormatText(pattern, {value, QString()});
        break;
    }
    // Only the first entry opens the sentence, so only it gets a capital, and only if it begins
    // with a plain a to z.
    if (list.isEmpty() && !line.isEmpty() && line.at(0) >= QLatin1Char('a') && line.at(0) <= QLatin1Char('z'))
        line[0] = line.at(0).toUpper();
    // FinishFilterDescription relies on this comma: it cuts one character from the last entry.
    list << line + QLatin1Char(',');
}

void AddFilterDescriptionLine(QStringList& list, const QString& text) {
    AddFilterDescription(list, text, QString(), 9);
}

void AddCheckedItemsDescription(const TSzuresCsoportList& items, QStringList& list, const QString& label) {
    QStringList names;
    for (const TSzuresCsoport& item : items)
        if (item.Kijelolt)
            names << item.Megnevezes;
    // With nothing ticked no entry is added, so the label does not appear without names.
    if (!names.isEmpty())
        AddFilterDescription(list, label + QStringLiteral(" \"%s\""), names.join(QStringLiteral(", ")), 1);
}

void AddCheckedGroupsDescription(const TSzuresCsoportArray& groups, QStringList& list, const QString& label) {
    QStringList levels;
    for (const TSzuresCsoportList& level : groups) {
        QStringList names;
        for (const TSzuresCsoport& item : level) {
            if (!item.Kijelolt)
                continue;
            QString name = item.Megnevezes;
            // Trailing spaces would otherwise show before the comma or the closing quote.
            while (name.endsWith(QLatin1Char(' ')))
                name.chop(1);
            names << name;
        }
        // Each level with ticks gets its own pair of quotes: A and B ticked on level 1 and C on
        // level 3 read "A, B", "C". Levels without ticks leave no gap.
        if (!names.isEmpty())
            levels << QLatin1Char(' ') + quoted(names.join(QStringLiteral(", ")));
    }
    if (!levels.isEmpty())
        AddFilterDescription(list, label + QStringLiteral(" %s"), levels.join(QLatin1Char(',')), 1);
}

void FinishFilterDescription(QStringList& list) {
    if (list.isEmpty())
        return;
    // One of two linking words is picked at random, so the same filter may be worded differently
    // from one call to the next.
    const QString word =
        QRandomGenerator::global()->bounded(2) == 1 ? Msg::rsValamint.text() : Msg::rsTovabba.text();
    QString& last = list.last();
    // A single entry needs no linking word. Calling this again on the same list would put another
    // word in front, so it is run once, after the last entry.
    if (list.size() > 1)
        last = word + QLatin1Char(' ') + last;
    // The entry's closing comma gives way to the full stop.
    if (!last.isEmpty())
        last.chop(1);
    last += QLatin1Char('.');
}

bool IsHungarianDigraph(const QString& s) {
    static const QStringList digraphs{QStringLiteral("CS"), QStringLiteral("DZ"), QStringLiteral("GY"),
                                      QStringLiteral("LY"), QStringLiteral("NY"), QStringLiteral("SZ"),
                                      QStringLiteral("TY"), QStringLiteral("ZS")};
    // Upper-casing first makes "sz", "Sz" and "SZ" all count.
    return digraphs.contains(s.toUpper());
}

bool IsHungarianTrigraph(const QString& s) {
    return s.toUpper() == QLatin1String("DZS");
}

// Chooses between singular and plural wording: "sz" is one letter in Hungarian although it has two
// characters, while "sza" is several. An empty text counts as several.
bool IsSingleHungarianLetter(const QString& s) {
    return s.size() == 1 || IsHungarianDigraph(s) || IsHungarianTrigraph(s);
}

QString DescribeDateRange(const QDate& from, const QDate& to) {
    auto shortDate = [](const QDate& d) { return DateText(d); };
    // An invalid date means that end is open; with both open the text is empty.
    const bool hasFrom = from.isValid(), hasTo = to.isValid();
    if (hasFrom && hasTo)
        return shortDate(from) + QStringLiteral(" - ") + shortDate(to);
    if (hasFrom)
        return shortDate(from) + QLatin1Char(' ') + Msg::frDatumTol.text();
    if (hasTo)
        return shortDate(to) + QLatin1Char(' ') + Msg::frDatumIg.text();
    return {};
}

QString DescribeNumberTextRange(const QString& a, const QString& b) {
    // Both an empty text and "0" mean no limit, so the range 0 to 5 is described by its upper end
    // only.
    auto set = [](const QString& v) { return !v.isEmpty() && v != QLatin1String("0"); };
    if (set(a) && set(b))
        return a + QStringLiteral(" - ") + b;
    if (set(a))
        return a + QLatin1Char(' ') + Msg::frSorszamtol.text();
    if (set(b))
        return b + QLatin1Char(' ') + Msg::frSorszamig.text();
    return {};
}

QString DescribeNumberRange(int a, int b) {
    return DescribeNumberTextRange(QString::number(a), QString::number(b));
}

// Here only an empty text means no limit; "0" is a real bound, unlike in DescribeNumberTextRange.
QString DescribeFromToRange(const QString& a, const QString& b) {
    if (!a.isEmpty() && !b.isEmpty())
        return Msg::frTol.format(a) + QLatin1Char(' ') + Msg::frIg.format(b);
    if (!a.isEmpty())
        return Msg::frTol.format(a);
    if (!b.isEmpty())
        return Msg::frIg.format(b);
    return {};
}

QString DescribeVatFilter(const QString& vat) {
    return Msg::frAFA.format(vat);
}

namespace {
QString startsWith(const QString& letters, const MessageConstant& one, const MessageConstant& several) {
    const QString& pattern = IsSingleHungarianLetter(letters) ? one.text() : several.text();
    // An empty message text is returned as it is, without formatting.
    return pattern.isEmpty() ? QString() : FormatText(pattern, {letters});
}
} // namespace

// The stem is pasted into two message names, so a new line below needs both its Betuvel and its
// Betukkel constant in Msg or it does not compile.
#define CV_STARTS_WITH(name, stem)                                                                           \
    QString name(const QString& letters) {                                                                   \
        return startsWith(letters, Msg::stem##Betuvel, Msg::stem##Betukkel);                                 \
    }
CV_STARTS_WITH(DescribeCustomerNameStartsWith, frUgyfelNeve)
CV_STARTS_WITH(DescribeProductNameStartsWith, frTermekNev)
CV_STARTS_WITH(DescribeProductCodeStartsWith, frTermekKod)
CV_STARTS_WITH(DescribeIdNumberStartsWith, frAzonositoSzam)
CV_STARTS_WITH(DescribeArticleNumberStartsWith, frCikkszam)
CV_STARTS_WITH(DescribeUnitStartsWith, frMee)
CV_STARTS_WITH(DescribeTariffNumberStartsWith, frVamtarifaSzam)
CV_STARTS_WITH(DescribeDescriptionStartsWith, frMegnevezes)
CV_STARTS_WITH(DescribeRemarkStartsWith, frMegjegyzes)
CV_STARTS_WITH(DescribeBuyerStartsWith, frVevo)
CV_STARTS_WITH(DescribeSupplierStartsWith, frSzallito)
CV_STARTS_WITH(DescribeNameStartsWith, frNev)
CV_STARTS_WITH(DescribeNameStartsWithAlt, frNev)
#undef CV_STARTS_WITH

// ---- period presets

Period PeriodForKind(const QDate& fromDate, int kind) {
    // An invalid start date falls back to today, so a preset also works on an empty field.
    const QDate base = fromDate.isValid() ? fromDate : QDate::currentDate();
    int year = base.year();
    // With the default text, also used if nothing is stored, the year of the base date stands; any
    // other stored value switches to the company's year. Only the year is affected, not the month.
    if (ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Időszakfelajánlás"),
                           QStringLiteral("Rendszerdátum szerint")) !=
        QStringLiteral("Rendszerdátum szerint"))
        year = Session().CompanyYear;
    if (kind == 0)
        return {};
    // Kinds 1 to 12 are months, 13 to 16 quarters, 17 and 18 half-years and 19 the whole year. Any
    // other kind except 0 keeps the month of the base date.
    int first = base.month();
    if (kind >= 1 && kind <= 12)
        first = kind;
    else if (kind == 13 || kind == 17 || kind == 19)
        first = 1;
    else if (kind == 14)
        first = 4;
    else if (kind == 15 || kind == 18)
        first = 7;
    else if (kind == 16)
        first = 10;
    int last = first;
    if (kind == 13)
        last = 3;
    else if (kind == 14 || kind == 17)
        last = 6;
    else if (kind == 15)
        last = 9;
    else if (kind == 16 || kind == 18 || kind == 19)
        last = 12;
    const QDate from(year, first, 1);
    // One month on and one day back gives the month's last day whatever its length: kind 2 in 2024
    // goes from 1 February to 1 March and back to 29 February.
    return {from, QDate(year, last, 1).addMonths(1).addDays(-1)};
}

void SetPeriodDateEdits(QDateEdit* from, QDateEdit* to, int kind) {
    // The edit's minimum date stands for an empty field, so it is not taken as a base date. Both
    // edits must exist, as neither pointer is tested.
    const bool empty = from->date() == from->minimumDate();
    const Period p = PeriodForKind(empty ? QDate() : from->date(), kind);
    // An invalid date, as kind 0 yields, is written back as the minimum date and so empties the
    // field again.
    from->setDate(p.from.isValid() ? p.from : from->minimumDate());
    to->setDate(p.to.isValid() ? p.to : to->minimumDate());
}

void SetPeriodDatePickers(QDateEdit* from, QDateEdit* to, int kind) {
    SetPeriodDateEdits(from, to, kind);
}

} // namespace cv
