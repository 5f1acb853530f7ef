// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "platform/DbQuery.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QDateEdit>
#include <QListWidget>

using namespace cv;

namespace {

// Checks the WHERE fragments, descriptions, check lists and periods that list filters are built
// from. The fragments are lists of lines in which a condition normally ends in AND, ready for the
// next one to follow. Many are compared as text, and select() also runs some against the probe
// table, whose rows are filled once in initTestCase() and known by their ids. The group tests take
// their ticked and unticked entries from items(), and the check list test loads them from a query.
TSzuresCsoportList items(std::initializer_list<std::pair<int, bool>> codes) {
    TSzuresCsoportList list;
    for (const auto& [kod, ticked] : codes)
        list.append({kod, QStringLiteral("N%1 ").arg(kod), ticked});
    return list;
}

} // namespace

class TestListFilters : public QObject {
    Q_OBJECT

    DbConnection m_db{QStringLiteral("Filters")};
    DbConnection& db() { return m_db; }

    // The ids of the rows of the probe table that the composed WHERE lines select.
    QList<int> select(QStringList where) {
        QStringList sql{QStringLiteral("SELECT id FROM probe WHERE 1=1 AND")};
        sql += where;
        if (sql.last().endsWith(QLatin1String("AND")))
            sql.last().chop(3);
        sql << QStringLiteral("ORDER BY id");
        QList<int> ids;
        QSqlQuery q = db().exec(sql.join(QLatin1Char('\n')));
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }

private slots:
    void initTestCase() {
        cv::test::TestEnv& env = cv::test::TestEnv::Instance();
        env.CreateSchema(QStringLiteral("filters"));
        m_db.setParams(ConnectionParams{env.ServerName(), QStringLiteral("filters"), env.Superuser(),
                                        QString(), QStringLiteral("tests")});
        m_db.open();
        db().exec(QStringLiteral("CREATE TABLE probe (id int, c text)"));
        // The ids are the positions in this list counted from 1, and the expected results below
        // name them: "50% off" is 2, "axb" is 5, "a*b" is 11. New texts belong at the end, and the
        // row count checked in userTextCannotChangeTheStatement() has to follow.
        const QStringList texts{QStringLiteral("O'Brien"),
                                QStringLiteral("50% off"),
                                QStringLiteral("50 percent"),
                                QStringLiteral("a_b"),
                                QStringLiteral("axb"),
                                QStringLiteral("[x] list"),
                                QStringLiteral("x; DROP TABLE probe; --"),
                                QStringLiteral("back\\slash"),
                                QStringLiteral("ALMA fa"),
                                QString::fromUtf8("Körte"),
                                QStringLiteral("a*b"),
                                QStringLiteral("/* note */")};
        // The texts are bound as parameters, so quotes, backslashes and comment marks are stored
        // as written, without passing through the escaping under test.
        for (int i = 0; i < texts.size(); ++i)
            db().exec(QStringLiteral("INSERT INTO probe VALUES (?, ?)"), {i + 1, texts[i]});
    }

    void escaping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("doubleQuotes");
        QTest::addColumn<bool>("translate");
        QTest::addColumn<QString>("expected");
        QTest::newRow("apostrophe and star") << "O'Brien*" << true << true << "O''Brien%";
        QTest::newRow("literal percent") << "50%" << true << true << "50\\%";
        // Doubling is how a user asks for a real star: a single one becomes the SQL wildcard %,
        // while "a**b" comes out as "a*b". The wildcards of SQL itself, % and _, get a backslash,
        // so they match only themselves.
        QTest::newRow("double star is a star") << "a**b" << true << true << "a*b";
        QTest::newRow("underscore and question mark") << "x_y?" << true << true << "x\\_y_";
        QTest::newRow("backslash stays literal") << "a\\b" << true << true << "a\\\\b";
        // With both options off the text passes through unchanged, wildcards included.
        QTest::newRow("neither option") << "O'B*%_" << false << false << "O'B*%_";
        QTest::newRow("only doubling") << "it's" << true << false << "it''s";
    }
    void escaping() {
        QFETCH(QString, text);
        QFETCH(bool, doubleQuotes);
        QFETCH(bool, translate);
        QFETCH(QString, expected);
        QCOMPARE(EscapeSqlText(text, doubleQuotes, translate), expected);
    }

    // User text reaches the statement only as a literal: it matches what was typed and never changes
    // the statement.
    void userTextCannotChangeTheStatement_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QList<int>>("startsWith");
        QTest::addColumn<QList<int>>("containsWord");
        QTest::newRow("apostrophe") << "O'Brien" << false << QList<int>{1} << QList<int>{1};
        // "50 percent" (3) also begins with 50, so it would appear here if the typed percent sign
        // worked as a wildcard. In the next row "axb" (5) plays the same part for the underscore.
        QTest::newRow("percent is literal") << "50%" << false << QList<int>{2} << QList<int>{2};
        QTest::newRow("underscore is literal") << "a_b" << false << QList<int>{4} << QList<int>{4};
        QTest::newRow("bracket") << "[x]" << false << QList<int>{6} << QList<int>{6};
        QTest::newRow("semicolon and drop")
            << "x; DROP TABLE probe; --" << true << QList<int>{7} << QList<int>{7};
        QTest::newRow("quote, semicolon and comment") << "';--" << false << QList<int>{} << QList<int>{};
        QTest::newRow("comment marker") << "/*" << false << QList<int>{12} << QList<int>{12};
        QTest::newRow("backslash") << "back\\" << false << QList<int>{8} << QList<int>{8};
        QTest::newRow("closing quote and or") << "' OR '1'='1" << false << QList<int>{} << QList<int>{};
        // The two searches read a star differently. At the start of a text it stands for anything,
        // so a_b, axb and a*b all match; as a word it is an ordinary character, and only row 11
        // contains it. The question mark follows the same split, and no row contains "a?b".
        QTest::newRow("user star is any text") << "a*b" << false << QList<int>{4, 5, 11} << QList<int>{11};
        QTest::newRow("user question mark is one character")
            << "a?b" << false << QList<int>{4, 5, 11} << QList<int>{};
        QTest::newRow("case is ignored") << "alma" << false << QList<int>{9} << QList<int>{9};
        QTest::newRow("accented letters ignore case")
            << QString::fromUtf8("KÖR") << false << QList<int>{10} << QList<int>{10};
    }
    void userTextCannotChangeTheStatement() {
        QFETCH(QString, text);
        QFETCH(bool, exact);
        QFETCH(QList<int>, startsWith);
        QFETCH(QList<int>, containsWord);
        QStringList where, description;
        // The return value tells whether a condition was added, which holds for any text that is
        // not empty.
        QVERIFY(AddTextFilterCondition(where, description, text, exact, QStringLiteral("c"),
                                       QStringLiteral("név")));
        QCOMPARE(select(where), startsWith);
        // The description shows the text as typed.
        QVERIFY(description.last().contains(text));

        // A text with blanks is several words; the single-word rows check that words match as typed.
        if (!text.contains(QLatin1Char(' '))) {
            QStringList words;
            AddWordsLikeCondition(text, description, words, QStringLiteral("c"));
            QCOMPARE(select(words), containsWord);
        }
        // All twelve rows must still be there after each text, including the one that spells out a
        // DROP TABLE.
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM probe")).toInt(), 12);
    }

    void wordsAreAlternatives() {
        QStringList sql, description;
        AddWordsLikeCondition(QString::fromUtf8("alma körte"), description, sql, QStringLiteral("c"));
        // The words are joined by OR inside one pair of brackets, so the AND that follows applies
        // to the whole group. The last word has no OR but keeps the blank before it, and the
        // comparison includes that blank.
        QCOMPARE(sql, (QStringList{QStringLiteral("("), QStringLiteral("c ILIKE '%alma%' OR"),
                                   QString::fromUtf8("c ILIKE '%körte%' "), QStringLiteral(") AND")}));
        QCOMPARE(description,
                 QStringList{QString::fromUtf8("A megjegyzés tartalmazza a következő szavakat: \"alma\", "
                                               "\"körte\",")});
        QCOMPARE(select(sql), (QList<int>{9, 10}));

        description.clear();
        // The same lines as one text, joined by CR LF. With one word the description also changes
        // from the plural "szavakat" to the singular "szót".
        const QString one = BuildWordsLikeCondition(QStringLiteral("alma"), description, QStringLiteral("c"));
        QCOMPARE(one, QStringLiteral("(\r\nc ILIKE '%alma%' \r\n) AND"));
        QCOMPARE(description,
                 QStringList{QString::fromUtf8("A megjegyzés tartalmazza a következő szót: \"alma\",")});

        // Doubled and trailing spaces add no word that would match every row.
        sql.clear();
        AddWordsLikeCondition(QStringLiteral("alma  fa "), description, sql, QStringLiteral("c"));
        // Two words make four lines: the opening bracket, "alma" with OR, "fa", and the closing
        // bracket. An empty word would add '%%', which matches any text, and the result would no
        // longer be row 9 alone.
        QCOMPARE(sql.size(), 4);
        QCOMPARE(select(sql), QList<int>{9});
        sql.clear();
        AddWordsLikeCondition(QStringLiteral("   "), description, sql, QStringLiteral("c"));
        // Blanks alone add nothing, not even the brackets; an empty pair would be a syntax error.
        QVERIFY(sql.isEmpty());
    }

    void textFilterLines() {
        QStringList where, description;
        // An empty text is no filter: the answer is false and both lists stay as they were.
        QVERIFY(!AddTextFilterCondition(where, description, QString(), false, QStringLiteral("c"),
                                        QStringLiteral("Név")));
        QVERIFY(where.isEmpty() && description.isEmpty());
        AddTextFilterCondition(where, description, QStringLiteral("O'B*"), false, QStringLiteral("a.nev"),
                               QStringLiteral("név"));
        AddTextFilterCondition(where, description, QStringLiteral("O'B*"), true, QStringLiteral("a.nev"),
                               QStringLiteral("név"));
        // The prefix search turns the star into % and then adds its own, hence the two in a row.
        // The exact search keeps the star as a character and adds no wildcard. The apostrophe is
        // doubled in both, while the description keeps it single, as typed.
        QCOMPARE(where, (QStringList{QStringLiteral("a.nev ILIKE 'O''B%%' AND"),
                                     QStringLiteral("a.nev ILIKE 'O''B*' AND")}));
        QCOMPARE(description, (QStringList{QString::fromUtf8("név \"O'B*\" részlettel kezdődik,"),
                                           QString::fromUtf8("név: \"O'B*\" ,")}));
    }

    void groupConditions() {
        // Entry 0 of the array is group 1. The middle group is left empty to show that it adds no
        // brackets and that the third still gets the number 3.
        TSzuresCsoportArray groups{items({{3, true}, {4, false}, {5, true}}), items({}), items({{7, true}})};
        QStringList sql{QStringLiteral("WHERE x=1 AND")};
        AddGroupsConditionToList(groups, sql, QStringLiteral("a.ACSOP"));
        // The group number is appended to the column name given, so "a.ACSOP" becomes a.ACSOP1 and
        // a.ACSOP3. Codes within a group are alternatives, and the groups are joined by AND. The
        // last bracket has no AND, so a caller that adds further conditions must supply it.
        QCOMPARE(sql, (QStringList{QStringLiteral("WHERE x=1 AND"), QStringLiteral("("),
                                   QStringLiteral("a.ACSOP1 = '3' OR"), QStringLiteral("a.ACSOP1 = '5' "),
                                   QStringLiteral(") AND"), QStringLiteral("("),
                                   QStringLiteral("a.ACSOP3 = '7' "), QStringLiteral(") ")}));
        // The group number counts from 1 here too: 1 reads groups[0], and 2 reads the empty list
        // in the middle.
        QCOMPARE(GetCheckedGroupCodes(groups, 1), QStringLiteral("3,5"));
        QCOMPARE(GetCheckedGroupCodes(groups, 2), QString());
        QVERIFY(NoneCheckedInGroup(groups, 2));
        QVERIFY(!NoneCheckedInGroups(groups));
        const SelectedIdsAndNames joined = JoinSelectedIdsAndNames(groups[0]);
        QCOMPARE(joined.ids, QStringLiteral("3,5"));
        // The names keep the blank that items() puts at their end, so joining does not trim them.
        QCOMPARE(joined.names, QStringLiteral("N3 ,N5 "));

        // Nothing ticked still cuts the caller's final AND; skip adds nothing.
        TSzuresCsoportArray none{items({{1, false}}), items({}), items({})};
        QStringList plain{QStringLiteral("WHERE x=1 AND")};
        AddGroupsConditionToList(none, plain, QStringLiteral("a.ACSOP"));
        // The AND is cut from the caller's own line, so the statement is still valid when it ends
        // here.
        QCOMPARE(plain, QStringList{QStringLiteral("WHERE x=1 ")});
        QStringList skipped;
        // The last argument is the skip flag: the list stays empty although groups 1 and 3 have
        // ticked entries.
        AddGroupsCondition(groups, skipped, QStringLiteral("a.ACSOP"), true);
        QVERIFY(skipped.isEmpty());
    }

    void smallFragments() {
        // The second flag covers two types at once, 2 and 3. With no flag set the result is an
        // empty text, which puts no condition on the type.
        QCOMPARE(BuildInvoiceTypeFilter(QStringLiteral("a"), false, true, false),
                 QStringLiteral("a.Tipus in ('2','3') AND"));
        QCOMPARE(BuildInvoiceTypeFilter(QStringLiteral("a"), true, false, true),
                 QStringLiteral("a.Tipus in ('1','4') AND"));
        QCOMPARE(BuildInvoiceTypeFilter(QStringLiteral("a"), false, false, false), QString());
        QCOMPARE(DateToSqlLiteral(QDate(2008, 3, 1)), QStringLiteral("'2008-03-01'"));
        // The database reads the literal back as the same day, so month and day cannot have been
        // exchanged.
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT %1::date").arg(DateToSqlLiteral(QDate(2008, 3, 1)))).toDate(),
            QDate(2008, 3, 1));
        // Hungarian writes a decimal comma, which would split the number in an SQL statement. With
        // this default set, 1234.5 must still come out as "1234.50", without a group separator.
        // The cleanup object restores the C locale even when a comparison fails and leaves the
        // function early.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        const test::Finally locale([] { QLocale::setDefault(QLocale::c()); });
        QCOMPARE(FloatToSqlText(2, 1234.5), QStringLiteral("1234.50"));
        QCOMPARE(FloatToSqlText(0, 2.4), QStringLiteral("2"));
    }

    void descriptions() {
        QStringList list;
        AddFilterDescription(list, Msg::frTermekNevBetuvel.text(), QStringLiteral("a"), 0);
        // The last argument decides the form of the word that follows the text: 1 gives "betűvel"
        // after "dzs", and 2 gives "betűket" after "ab".
        AddFilterDescription(list, QStringLiteral("%s %s"), QStringLiteral("dzs"), 1);
        AddFilterDescription(list, QStringLiteral("%s %s"), QStringLiteral("ab"), 2);
        AddFilterDescriptionLine(list, QString::fromUtf8("éles"));
        QCOMPARE(list, (QStringList{QString::fromUtf8("Terméknév: \"a\" betűvel kezdődik,"),
                                    QString::fromUtf8("dzs betűvel,"), QString::fromUtf8("ab betűket,"),
                                    QString::fromUtf8("éles,")}));
        // Closing the list turns the last comma into a full stop and puts a conjunction before the
        // last line. Either of two may appear, so the test accepts both. A list of one line gets
        // the full stop but no conjunction, as "ágy." shows.
        FinishFilterDescription(list);
        QVERIFY(list.last().startsWith(QStringLiteral("valamint ")) ||
                list.last().startsWith(QString::fromUtf8("továbbá ")));
        QVERIFY(list.last().endsWith(QString::fromUtf8("éles.")));

        QStringList single;
        AddFilterDescriptionLine(single, QString::fromUtf8("ágy"));
        FinishFilterDescription(single);
        QCOMPARE(single, QStringList{QString::fromUtf8("ágy.")});

        QStringList checked;
        AddCheckedItemsDescription(items({{1, true}, {2, false}, {3, true}}), checked,
                                   QStringLiteral("csoport:"));
        TSzuresCsoportArray groups{items({{1, true}, {2, true}}), items({}), items({{3, true}})};
        AddCheckedGroupsDescription(groups, checked, QStringLiteral("csoportok:"));
        // The item list quotes all names together and leaves their trailing blanks. The group list
        // trims the names and quotes each group by itself, and the empty second group leaves no
        // trace.
        QCOMPARE(checked, (QStringList{QStringLiteral("Csoport: \"N1 , N3 \","),
                                       QStringLiteral("csoportok:  \"N1, N2\", \"N3\",")}));

        // The letter combinations of the Hungarian alphabet count as one letter whatever their
        // length or case: "dzs" and "Sz" do, "ab" does not. The choice between "betűvel" and
        // "betűkkel" in the name descriptions below follows the same distinction.
        QVERIFY(IsSingleHungarianLetter(QStringLiteral("dzs")));
        QVERIFY(IsSingleHungarianLetter(QStringLiteral("Sz")));
        QVERIFY(IsSingleHungarianLetter(QStringLiteral("x")));
        QVERIFY(!IsSingleHungarianLetter(QStringLiteral("ab")));
        // Zero means an open end of the range: 0 to 15 reads as "up to 15", and 3 to 0 as "from
        // 3". In DescribeFromToRange() an empty text has that role.
        QCOMPARE(DescribeNumberTextRange(QStringLiteral("0"), QStringLiteral("15")),
                 QString::fromUtf8("15 sorszámig"));
        QCOMPARE(DescribeNumberRange(3, 0), QString::fromUtf8("3 sorszámtól"));
        QCOMPARE(DescribeNumberRange(3, 5), QStringLiteral("3 - 5"));
        QCOMPARE(DescribeFromToRange(QStringLiteral("A"), QStringLiteral("B")),
                 QString::fromUtf8("A-tól B-ig"));
        QCOMPARE(DescribeFromToRange(QString(), QStringLiteral("B")), QStringLiteral("B-ig"));
        QCOMPARE(DescribeVatFilter(QStringLiteral("27%")), QString::fromUtf8("az ÁFA a következő: \"27%\""));
        // With both dates invalid there is no range to describe, and the text is empty. With only
        // the first one valid, just the ending is compared, so the notation of the date does not
        // matter here.
        QCOMPARE(DescribeDateRange(QDate(), QDate()), QString());
        QVERIFY(DescribeDateRange(QDate(2024, 1, 2), QDate()).endsWith(QString::fromUtf8(" dátumtól")));
        QCOMPARE(DescribeNameStartsWith(QStringLiteral("ab")),
                 QString::fromUtf8("a név \"ab\" betűkkel kezdődik"));
        QCOMPARE(DescribeCustomerNameStartsWith(QStringLiteral("Cs")),
                 QString::fromUtf8("ügyfél neve: \"Cs\" betűvel kezdődik"));
    }

    void checkLists() {
        db().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS csop (kod int, csoport int, megnevezes text, "
                                 "megnevezes2 text);"
                                 "INSERT INTO csop VALUES (1, 1, 'Egy', 'One'), (2, 2, 'Kettő', 'Two'), "
                                 "(3, 1, 'Három', 'Three')"));
        DbQuery q(QStringLiteral("UCsop"), &db());
        q.setSql(QStringLiteral("SELECT * FROM csop ORDER BY kod"));
        q.open();
        QListWidget b1, b2, b3;
        TSzuresCsoportArray groups;
        // Rows go to a list by their csoport value and keep the order of the query: codes 1 and 3
        // land in the first list, code 2 in the second. An entry and its row in the box share the
        // same index, so a box must not be sorted or filtered on its own.
        LoadGroupCheckLists(q, groups, &b1, &b2, &b3);
        QCOMPARE(groups[0].size(), 2);
        QCOMPARE(groups[0][1].Megnevezes, QString::fromUtf8("Három"));
        QCOMPARE(b1.count(), 2);
        QCOMPARE(b2.item(0)->text(), QString::fromUtf8("Kettő"));
        QCOMPARE(b3.count(), 0);
        b1.item(1)->setCheckState(Qt::Checked);
        b2.item(0)->setCheckState(Qt::PartiallyChecked); // greyed counts as not ticked
        ReadGroupCheckStates(groups, &b1, &b2, &b3);
        QVERIFY(!groups[0][0].Kijelolt && groups[0][1].Kijelolt && !groups[1][0].Kijelolt);
        // The tick is removed from the box only, while groups still holds it, so writing the
        // states back has to set it again.
        b1.item(1)->setCheckState(Qt::Unchecked);
        WriteGroupCheckStates(groups, &b1, &b2, &b3);
        QCOMPARE(b1.item(1)->checkState(), Qt::Checked);

        TSzuresCsoportList all;
        QListWidget box;
        // The query has already been read by the first load, yet all three rows must arrive. This
        // loader ignores the group number and puts them into one list, and the last argument ticks
        // them all.
        LoadSingleGroupCheckList(q, all, &box, true);
        QCOMPARE(all.size(), 3);
        QVERIFY(all[2].Kijelolt);
        QCOMPARE(box.item(2)->checkState(), Qt::Checked);
    }

    void periods_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("expectedFrom");
        QTest::addColumn<QDate>("expectedTo");
        // The starting date gives the year, and the kind chooses the part of it: 2 is February, 16
        // the fourth quarter, 17 and 18 the halves, 19 the whole year. From 9 July 2024, kind 2
        // gives 1 to 29 February 2024.
        QTest::newRow("February of a leap year")
            << QDate(2024, 7, 9) << 2 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("February") << QDate(2023, 7, 9) << 2 << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        QTest::newRow("fourth quarter")
            << QDate(2024, 3, 1) << 16 << QDate(2024, 10, 1) << QDate(2024, 12, 31);
        QTest::newRow("first half") << QDate(2024, 3, 1) << 17 << QDate(2024, 1, 1) << QDate(2024, 6, 30);
        QTest::newRow("second half") << QDate(2024, 3, 1) << 18 << QDate(2024, 7, 1) << QDate(2024, 12, 31);
        QTest::newRow("whole year") << QDate(2024, 3, 1) << 19 << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        // An unlisted kind takes the whole month of the starting date, so 9 April becomes 1 to 30
        // April. Kind 0 is separate: it clears both ends.
        QTest::newRow("other kind keeps the month")
            << QDate(2024, 4, 9) << 25 << QDate(2024, 4, 1) << QDate(2024, 4, 30);
        QTest::newRow("clears") << QDate(2024, 4, 9) << 0 << QDate() << QDate();
    }
    void periods() {
        QFETCH(QDate, from);
        QFETCH(int, kind);
        QFETCH(QDate, expectedFrom);
        QFETCH(QDate, expectedTo);
        QDateEdit a, b;
        // A date edit cannot hold an invalid date, so a cleared one shows its minimum. Setting the
        // minimum to 1900 keeps that value apart from the periods expected here.
        a.setMinimumDate(QDate(1900, 1, 1));
        b.setMinimumDate(QDate(1900, 1, 1));
        // Must be set before the call, which takes the year, and for other kinds the month, from
        // the first edit.
        a.setDate(from);
        SetPeriodDateEdits(&a, &b, kind);
        QCOMPARE(a.date(), expectedFrom.isValid() ? expectedFrom : a.minimumDate());
        QCOMPARE(b.date(), expectedTo.isValid() ? expectedTo : b.minimumDate());
    }

    void periodInTheCompanyYear() {
        {
            // With this setting the company year replaces the year of the date passed in: 5 May
            // 2024 with kind 13 gives the first quarter of 2021.
            Session().CompanyYear = 2021;
            WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Időszakfelajánlás"),
                                QStringLiteral("Cégválasztás szerint"));
            // Puts the setting back at the end of the block, also when a comparison fails and
            // returns early. The check after the block needs the system date setting, and so would
            // later tests.
            const test::Finally period([] {
                WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Időszakfelajánlás"),
                                    QStringLiteral("Rendszerdátum szerint"));
            });
            const Period p = PeriodForKind(QDate(2024, 5, 5), 13);
            QCOMPARE(p.from, QDate(2021, 1, 1));
            QCOMPARE(p.to, QDate(2021, 3, 31));
        }
        // With no date given, the current year is used. The company year is still 2021 at this
        // point, so the setting alone decides whether it counts.
        QCOMPARE(PeriodForKind(QDate(), 1).from, QDate(QDate::currentDate().year(), 1, 1));
    }
};

CV_TEST_MAIN(TestListFilters)
#include "test_listfilters.moc"
