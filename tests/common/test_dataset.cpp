// SPDX-License-Identifier: LicenseRef-Corvantis
// The dataset layer: in-memory tables with calculated and look-up fields, hooks that veto, filters,
// sorts, bookmarks and the loading guard; query datasets read fully and written through with bound
// values, and read in pages from the server; the table model over both.
#include "common/DataGrid.h"
#include "common/DataSetTableModel.h"
#include "common/DisplayFormat.h"
#include "common/Messages.h"
#include "common/SqlDataSet.h"
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <functional>

using namespace cv;

namespace {

// Item rows of a document: quantity and unit price, the line value calculated, the VAT rate's name
// looked up in a second table.
struct Items {
    MemDataSet vat{QStringLiteral("Afakulcs")};
    MemDataSet items{QStringLiteral("MemoTetel")};
    Items() {
        vat.addField(QStringLiteral("KOD"), FieldType::Integer);
        vat.addField(QStringLiteral("MEGNEVEZES"), FieldType::String, 20);
        vat.open();
        for (const auto& [code, name] : {std::pair{1, "27%"}, std::pair{2, "5%"}}) {
            vat.append();
            vat.fieldByName(QStringLiteral("KOD")).setValue(code);
            vat.fieldByName(QStringLiteral("MEGNEVEZES")).setValue(QString::fromUtf8(name));
            vat.post();
        }
        items.addField(QStringLiteral("NEV"), FieldType::String, 30);
        items.addField(QStringLiteral("MENNYISEG"), FieldType::Float);
        items.addField(QStringLiteral("EGYSEGAR"), FieldType::Float);
        items.addField(QStringLiteral("AFAKOD"), FieldType::Integer);
        items.addCalcField(QStringLiteral("NETTO"), FieldType::Float);
        items.addLookupField(QStringLiteral("AFANEV"), FieldType::String, 20, &vat, QStringLiteral("AFAKOD"),
                             QStringLiteral("KOD"), QStringLiteral("MEGNEVEZES"));
        items.onCalcFields = [](DataSet& ds) {
            ds.fieldByName(QStringLiteral("NETTO"))
                .setValue(ds.fieldByName(QStringLiteral("MENNYISEG")).asFloat() *
                          ds.fieldByName(QStringLiteral("EGYSEGAR")).asFloat());
        };
        items.open();
    }
    void add(const char* name, double qty, double price, int vatCode) {
        items.append();
        items.fieldByName(QStringLiteral("NEV")).setValue(QString::fromUtf8(name));
        items.fieldByName(QStringLiteral("MENNYISEG")).setValue(qty);
        items.fieldByName(QStringLiteral("EGYSEGAR")).setValue(price);
        items.fieldByName(QStringLiteral("AFAKOD")).setValue(vatCode);
        QVERIFY(items.post());
    }
    QStringList names() {
        QStringList list;
        for (int i = 0; i < items.recordCount(); ++i)
            list << items.valueAt(i, items.fieldByName(QStringLiteral("NEV"))).toString();
        return list;
    }
};

} // namespace

class TestDataSet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); }

    void calculatedAndLookupFieldsFollowTheRow() {
        Items t;
        t.add("csavar", 2, 10.5, 1);
        t.add("anya", 3, 4, 2);
        QCOMPARE(t.items.recordCount(), 2);
        t.items.first();
        QCOMPARE(t.items.fieldByName(QStringLiteral("NETTO")).asFloat(), 21.0);
        QCOMPARE(t.items.fieldByName(QStringLiteral("afanev")).asString(), QStringLiteral("27%"));
        // Editing recalculates at once; cancelling restores the row.
        QVERIFY(t.items.edit());
        t.items.fieldByName(QStringLiteral("MENNYISEG")).setValue(QStringLiteral("4"));
        t.items.fieldByName(QStringLiteral("AFAKOD")).setValue(2);
        QCOMPARE(t.items.fieldByName(QStringLiteral("NETTO")).asFloat(), 42.0);
        QCOMPARE(t.items.fieldByName(QStringLiteral("AFANEV")).asString(), QStringLiteral("5%"));
        t.items.cancel();
        QCOMPARE(t.items.fieldByName(QStringLiteral("NETTO")).asFloat(), 21.0);
        // A moving cursor posts the edit.
        t.items.edit();
        t.items.fieldByName(QStringLiteral("MENNYISEG")).setValue(1);
        QVERIFY(t.items.next());
        QCOMPARE(t.items.state(), DataSetState::Browse);
        QCOMPARE(t.items.valueAt(0, t.items.fieldByName(QStringLiteral("NETTO"))).toDouble(), 10.5);
        // Values of the wrong kind are refused with the field's label.
        t.items.edit();
        t.items.fieldByName(QStringLiteral("MENNYISEG")).displayLabel = QStringLiteral("Mennyiség");
        try {
            t.items.fieldByName(QStringLiteral("MENNYISEG")).setValue(QStringLiteral("sok"));
            QFAIL("a text went into a number field");
        } catch (const EDataSetError& e) {
            QCOMPARE(e.messageText().key(), QStringLiteral("MSG_MEZO_ERTEK_HIBAS"));
        }
        t.items.cancel();
        QVERIFY_THROWS_EXCEPTION(EDataSetError, t.items.fieldByName(QStringLiteral("NINCS")));
        QVERIFY_THROWS_EXCEPTION(EDataSetError, t.items.fieldByName(QStringLiteral("NEV")).setValue(1));
    }

    void hooksVetoAndSignalsFollow() {
        Items t;
        t.add("a", 1, 1, 1);
        t.add("b", 1, 1, 1);
        int posts = 0;
        t.items.beforePost = [&](DataSet& ds) {
            if (ds.fieldByName(QStringLiteral("NEV")).asString().isEmpty())
                Abort();
        };
        connect(&t.items, &DataSet::afterPost, this, [&] { ++posts; });
        t.items.first();
        QSignalSpy scrolls(&t.items, &DataSet::afterScroll);
        QVERIFY(t.items.edit());
        t.items.fieldByName(QStringLiteral("NEV")).setValue(QString());
        // The vetoed post keeps the row in edit and the cursor where it was.
        QVERIFY(!t.items.next());
        QCOMPARE(t.items.state(), DataSetState::Edit);
        QCOMPARE(t.items.recNo(), 1);
        t.items.fieldByName(QStringLiteral("NEV")).setValue(QStringLiteral("c"));
        QVERIFY(t.items.next());
        QCOMPARE(posts, 1);
        QCOMPARE(scrolls.count(), 1);
        // beforeScroll and beforeDelete veto as well.
        t.items.beforeScroll = [](DataSet&) { Abort(); };
        QVERIFY(!t.items.first());
        QCOMPARE(t.items.recNo(), 2);
        t.items.beforeScroll = nullptr;
        t.items.beforeDelete = [](DataSet&) { Abort(); };
        QVERIFY(!t.items.deleteRecord());
        QCOMPARE(t.items.recordCount(), 2);
        t.items.beforeDelete = nullptr;
        QVERIFY(t.items.deleteRecord());
        QCOMPARE(t.items.recordCount(), 1);
        QCOMPARE(t.items.recNo(), 1);
        // Cancelling an insert removes its row; editing an empty table starts a row.
        t.items.insert();
        QCOMPARE(t.items.recordCount(), 2);
        t.items.cancel();
        QCOMPARE(t.items.recordCount(), 1);
        t.items.emptyTable();
        QVERIFY(t.items.isEmpty());
        QVERIFY(t.items.edit());
        QCOMPARE(t.items.state(), DataSetState::Insert);
        t.items.cancel();
        // Required fields are asked for by their label.
        t.items.fieldByName(QStringLiteral("NEV")).required = true;
        t.items.beforePost = nullptr;
        t.items.append();
        try {
            t.items.post();
            QFAIL("a required field was left empty");
        } catch (const EDataSetError& e) {
            QCOMPARE(e.messageText().key(), QStringLiteral("MSG_HIANYZO_MEZO"));
        }
    }

    void traversalFilterSortBookmarks() {
        Items t;
        for (const char* n : {"Éva", "ádám", "Béla", "Zoltán", "csaba"})
            t.add(n, 1, 1, 1);
        QStringList seen;
        t.items.first();
        while (!t.items.eof()) {
            seen << t.items.fieldByName(QStringLiteral("NEV")).asString();
            t.items.next();
        }
        QCOMPARE(seen, t.names());
        QCOMPARE(t.items.recNo(), 5);

        t.items.setSort(QStringLiteral("NEV"));
        QCOMPARE(t.names(), (QStringList{"ádám", "Béla", "csaba", "Éva", "Zoltán"}));
        t.items.setSort(QStringLiteral("NEV DESC"));
        QCOMPARE(t.names().first(), QStringLiteral("Zoltán"));
        t.items.setSort(QString());

        QVERIFY(t.items.locate(QStringLiteral("NEV"), {QStringLiteral("BÉ")}, {true, true}));
        const Bookmark bela = t.items.bookmark();
        QVERIFY(!t.items.locate(QStringLiteral("NEV"), {QStringLiteral("bé")}, {false, true}));
        t.items.onFilterRecord = [](DataSet& ds) {
            return !ds.fieldByName(QStringLiteral("NEV")).asString().startsWith(QLatin1Char('Z'));
        };
        t.items.setFiltered(true);
        QCOMPARE(t.items.recordCount(), 4);
        QCOMPARE(t.items.fieldByName(QStringLiteral("NEV")).asString(), QStringLiteral("Béla"));
        t.items.last();
        QVERIFY(t.items.gotoBookmark(bela));
        QCOMPARE(t.items.fieldByName(QStringLiteral("NEV")).asString(), QStringLiteral("Béla"));
        t.items.setFiltered(false);
        QCOMPARE(t.items.recordCount(), 5);
        QCOMPARE(t.items.lookup(QStringLiteral("NEV"), {QStringLiteral("csaba")}, QStringLiteral("NETTO"))
                     .toDouble(),
                 1.0);

        // A cloned cursor walks the same rows without moving the original.
        t.items.setRecNo(2);
        auto clone = MemDataSet::CloneCursor(t.items);
        clone->last();
        QCOMPARE(clone->fieldByName(QStringLiteral("NEV")).asString(), QStringLiteral("csaba"));
        QCOMPARE(t.items.recNo(), 2);
    }

    void loadingGuardRedrawsOnce() {
        Items t;
        DataSource source(QStringLiteral("dsTetel"));
        source.setDataSet(&t.items);
        DataSetTableModel model;
        model.setDataSource(&source);
        model.setColumns({{QStringLiteral("NEV"), 10, QStringLiteral("Név")},
                          {QStringLiteral("NETTO"), 10, QStringLiteral("Nettó")}});
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        t.add("a", 2, 3, 1);
        QCOMPARE(inserts.count(), 1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("6"));
        t.items.disableControls();
        for (int i = 0; i < 50; ++i)
            t.add("b", 1, 1, 1);
        QCOMPARE(inserts.count(), 1);
        t.items.enableControls();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 51);
        // A disabled source shows nothing and keeps the dataset open.
        source.setEnabled(false);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(t.items.isActive());
        source.setEnabled(true);
        // Editing through the model goes through the dataset's edit state.
        QVERIFY(model.setData(model.index(3, 0), QStringLiteral("új"), Qt::EditRole));
        QCOMPARE(t.items.state(), DataSetState::Edit);
        QVERIFY(t.items.post());
        QCOMPARE(t.items.valueAt(3, t.items.fieldByName(QStringLiteral("NEV"))).toString(),
                 QStringLiteral("új"));
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
    }

    void alternateRowsColourFromTheLast_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("coloured");
        QTest::newRow("five") << 5 << QList<int>{1, 3, 5};
        QTest::newRow("four") << 4 << QList<int>{2, 4};
        QTest::newRow("one") << 1 << QList<int>{1};
    }
    void alternateRowsColourFromTheLast() {
        QFETCH(int, count);
        QFETCH(QList<int>, coloured);
        QList<int> got;
        for (int r = 1; r <= count; ++r)
            if (AlternateRowColored(r, count))
                got << r;
        QCOMPARE(got, coloured);
    }

    void displayFormats_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        const QString sep = QLocale().groupSeparator();
        QTest::newRow("money") << "###,###0.00 Ft" << 1234567.5 << "1" + sep + "234" + sep + "567,50 Ft";
        QTest::newRow("no decimals") << "###,###0." << 12.6 << "13";
        QTest::newRow("rate") << DecimalDisplayFormat(4) << 382.12345 << "382,1235";
        QTest::newRow("negative") << "0.00" << -3.5 << "-3,50";
        QTest::newRow("negative zero") << "0.0" << -0.01 << "0,0";
        QTest::newRow("optional") << "0.##" << 2.5 << "2,5";
        QTest::newRow("quoted") << "0 'db'" << 7.0 << "7 db";
    }
    void displayFormats() {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatFloat(format, value), text);
    }

    void queriesReadFullyAndWriteThrough() {
        test::CompanyFixture company;
        DbConnection& db = company.dm().ADOConnection1;
        db.exec(
            QStringLiteral("CREATE TABLE VALUTA (KOD int GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                           "NEV varchar(20) NOT NULL, ARFOLYAM numeric(19,4), RONTOTT smallint DEFAULT 0)"));
        db.exec(QStringLiteral("INSERT INTO VALUTA (NEV, ARFOLYAM) VALUES ('EUR', 390.5), ('USD', 360)"));
        SqlDataSet q(QStringLiteral("Valuta"), &db);
        q.setSql(QStringLiteral("SELECT * FROM valuta WHERE nev <> :kihagy\nORDER BY nev"));
        q.setParam(QStringLiteral("kihagy"), QStringLiteral("x'; DROP TABLE valuta; --"));
        q.setUpdateTable(QStringLiteral("VALUTA"), QStringLiteral("KOD"));
        q.open();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.fieldByName(QStringLiteral("NEV")).asString(), QStringLiteral("EUR"));
        QCOMPARE(q.fieldByName(QStringLiteral("arfolyam")).asFloat(), 390.5);
        // Edits, inserts and deletes reach the table, values bound.
        q.edit();
        q.fieldByName(QStringLiteral("NEV")).setValue(QStringLiteral("O'Brien"));
        QVERIFY(q.post());
        q.append();
        q.fieldByName(QStringLiteral("NEV")).setValue(QStringLiteral("HUF"));
        QVERIFY(q.post());
        QVERIFY(q.fieldByName(QStringLiteral("KOD")).asInteger() > 0);
        q.first();
        q.locate(QStringLiteral("NEV"), {QStringLiteral("USD")});
        QVERIFY(q.deleteRecord());
        QCOMPARE(db.scalar(QStringLiteral("SELECT string_agg(nev, ',' ORDER BY nev) FROM valuta")).toString(),
                 QStringLiteral("HUF,O'Brien"));
        q.refresh();
        QCOMPARE(q.recordCount(), 2);
        // Persistent fields must exist in the result.
        SqlDataSet p(QStringLiteral("Valuta2"), &db);
        p.addField(QStringLiteral("NINCSILYEN"), FieldType::String, 10);
        p.setSql(QStringLiteral("SELECT * FROM valuta"));
        QVERIFY_THROWS_EXCEPTION(EDataSetError, p.open());
        QVERIFY(!p.isActive());
    }

    void pagedQueriesReadOnlyWhatIsShown() {
        test::CompanyFixture company;
        DbConnection& db = company.dm().ADOConnection1;
        db.exec(QStringLiteral("CREATE TABLE NEVEK (KOD int PRIMARY KEY, NEV varchar(40))"));
        // Many equal names: pages must neither overlap nor miss rows.
        db.exec(
            QStringLiteral("INSERT INTO NEVEK SELECT g, 'név ' || (g % 7) FROM generate_series(1, 5000) g"));
        SqlDataSet q(QStringLiteral("Nevek"), &db);
        q.setSql(QStringLiteral("SELECT kod, nev FROM nevek n\nWHERE kod > 0\nORDER BY n.nev"));
        q.setPaged(100, QStringLiteral("n.kod"));
        q.open();
        // The first page alone: nothing counted the whole query before it showed.
        QCOMPARE(q.queriesRun(), 1);
        QCOMPARE(q.rowsFetched(), 100);
        QCOMPARE(q.recordCount(), 5000);
        QVERIFY(!q.canModify());
        QVERIFY_THROWS_EXCEPTION(EDataSetError, q.edit());
        // A locate on the server lands deep in the list and reads just that page.
        q.resetFetchStats();
        QVERIFY(q.locate(QStringLiteral("NEV"), {QStringLiteral("NÉV 6")}, {true, true}));
        QCOMPARE(q.fieldByName(QStringLiteral("NEV")).asString(), QStringLiteral("név 6"));
        QCOMPARE(q.recNo(),
                 db.scalar(QStringLiteral("SELECT count(*) + 1 FROM nevek WHERE nev < 'név 6'")).toInt());
        QCOMPARE(q.rowsFetched(), 100);
        QVERIFY(!q.locate(QStringLiteral("NEV"), {QStringLiteral("x%")}, {true, true}));
        // Walking all rows sees every key once.
        QSet<int> keys;
        const Field& kod = q.fieldByName(QStringLiteral("KOD"));
        for (int i = 0; i < q.recordCount(); ++i)
            keys.insert(q.valueAt(i, kod).toInt());
        QCOMPARE(keys.size(), 5000);
        // A grid over the list asks only for the rows it shows.
        q.close();
        q.open();
        q.resetFetchStats();
        DataSource source(QStringLiteral("dsNevek"));
        source.setDataSet(&q);
        DataGrid grid(QStringLiteral("wwDBGrid1"));
        grid.setDataSource(&source);
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTRY_COMPARE(grid.gridModel()->rowCount(), 5000);
        QVERIFY(q.rowsFetched() <= 100);
        // Without a unique sort key paging is refused.
        SqlDataSet bad(QStringLiteral("Rossz"), &db);
        bad.setSql(QStringLiteral("SELECT * FROM nevek"));
        bad.setPaged(10, QString());
        QVERIFY_THROWS_EXCEPTION(EDataSetError, bad.open());
    }

    // A paged list shows its first page before it is counted: it knows the rows it read and one more,
    // the grid grows to the whole list when the count comes, and the end of the list is exact before
    // that. A list shorter than a page needs no count at all.
    void pagedListShowsBeforeItIsCounted() {
        test::CompanyFixture company;
        DbConnection& db = company.dm().ADOConnection1;
        db.exec(QStringLiteral("CREATE TABLE SOROK (KOD int PRIMARY KEY, NEV varchar(40));"
                               "INSERT INTO SOROK SELECT g, 'sor ' || g FROM generate_series(1, 2345) g"));
        SqlDataSet q(QStringLiteral("Sorok"), &db);
        q.setSql(QStringLiteral("SELECT kod, nev FROM sorok s\nWHERE kod > :tol\nORDER BY s.nev"));
        q.setParam(QStringLiteral("tol"), 0);
        q.setPaged(100, QStringLiteral("s.kod"));
        DataSource source(QStringLiteral("dsSorok"));
        source.setDataSet(&q);
        DataGrid grid(QStringLiteral("wwDBGrid1"));
        grid.setDataSource(&source);
        grid.resize(400, 300);
        q.open();
        QCOMPARE(q.queriesRun(), 1);
        QVERIFY(!q.recordCountKnown());
        QCOMPARE(q.knownRecordCount(), 101);
        QCOMPARE(grid.gridModel()->rowCount(), 101);
        // Walking on reads on and knows more.
        for (int i = 0; i < 150; ++i)
            QVERIFY(q.next());
        QCOMPARE(q.knownRecordCount(), 201);
        QTRY_VERIFY(q.recordCountKnown());
        QTRY_COMPARE(grid.gridModel()->rowCount(), 2345);

        // Ctrl+End in the grid lands on the last row, also while the list is still being counted.
        q.close();
        q.open();
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(q.recNo(), 2345);
        QCOMPARE(q.fieldByName(QStringLiteral("NEV")).asString(), QStringLiteral("sor 999"));
        QCOMPARE(grid.currentIndex().row(), 2344);
        QVERIFY(q.last());
        QCOMPARE(q.recNo(), 2345);

        // The rows that pass the condition fit on one page: their number is known at once.
        q.close();
        q.setParam(QStringLiteral("tol"), 2300);
        q.resetFetchStats();
        q.open();
        QVERIFY(q.recordCountKnown());
        QCOMPARE(q.recordCount(), 45);
        QCOMPARE(grid.gridModel()->rowCount(), 45);
        QTest::qWait(20);
        QCOMPARE(q.queriesRun(), 1);
    }

    // Pages read by their sort values give the rows in exactly the statement's order: forwards while
    // the list is still being counted, backwards from its end, and around a row found deep in it;
    // with NULLs, many equal values, descending and mixed orders, and sort terms that name a column
    // of the select list by its name or its position. A statement whose sort term the select list
    // cannot take is read by position, with the same rows.
    void pagesBySortValuesFollowTheOrder_data() {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("tieBreaker");
        QTest::addColumn<bool>("bySortValues");
        const QString all = QStringLiteral("SELECT kod, nev, datum, szam FROM lapok l");
        QTest::newRow("name") << all << "ORDER BY l.nev"
                              << "l.kod" << true;
        QTest::newRow("date descending, with NULLs") << all << "ORDER BY l.datum DESC"
                                                     << "l.kod" << true;
        QTest::newRow("NULLs first, then a name descending")
            << all << "ORDER BY l.szam NULLS FIRST, l.nev DESC"
            << "l.kod" << true;
        QTest::newRow("descending key") << all << "ORDER BY l.nev"
                                        << "l.kod DESC" << true;
        QTest::newRow("a name of the select list") << "SELECT kod, nev, upper(nev) AS nagy, szam FROM lapok l"
                                                   << "ORDER BY nagy, szam"
                                                   << "kod" << true;
        QTest::newRow("positions") << "SELECT kod, nev, datum FROM lapok l"
                                   << "ORDER BY 3, 2"
                                   << "l.kod" << true;
        QTest::newRow("a name the select list cannot take") << "SELECT kod, upper(nev) nagy FROM lapok l"
                                                            << "ORDER BY nagy"
                                                            << "kod" << false;
    }
    void pagesBySortValuesFollowTheOrder() {
        QFETCH(QString, select);
        QFETCH(QString, order);
        QFETCH(QString, tieBreaker);
        QFETCH(bool, bySortValues);
        test::CompanyFixture company;
        DbConnection& db = company.dm().ADOConnection1;
        db.exec(
            QStringLiteral("DROP TABLE IF EXISTS LAPOK; CREATE TABLE LAPOK (KOD int PRIMARY KEY, NEV "
                           "varchar(20), DATUM date, SZAM int);"
                           "INSERT INTO LAPOK SELECT g, 'név ' || (g % 17), CASE WHEN g % 9 <> 0 THEN DATE "
                           "'2026-01-01' + g % "
                           "40 END, CASE WHEN g % 5 <> 0 THEN g % 23 END FROM generate_series(1, 1234) g"));
        QList<int> expected;
        QSqlQuery all = db.exec(select + QLatin1Char('\n') + order + QStringLiteral(", ") + tieBreaker);
        while (all.next())
            expected << all.value(0).toInt();

        SqlDataSet q(QStringLiteral("Lapok"), &db);
        q.setSql(select + QLatin1Char('\n') + order);
        q.setPaged(50, tieBreaker);
        const auto codeAt = [&](int row) {
            return q.valueAt(row, q.fieldByName(QStringLiteral("KOD"))).toInt();
        };
        q.open();
        QCOMPARE(q.pagesBySortValues(), bySortValues);
        QList<int> forwards;
        do
            forwards << q.fieldByName(QStringLiteral("KOD")).asInteger();
        while (q.next());
        QCOMPARE(forwards, expected);

        q.close();
        q.open();
        QTRY_VERIFY(q.recordCountKnown());
        QList<int> backwards;
        QVERIFY(q.last());
        do
            backwards.prepend(q.fieldByName(QStringLiteral("KOD")).asInteger());
        while (q.prior());
        QCOMPARE(backwards, expected);

        q.close();
        q.open();
        for (int at : {1000, 3, 1233}) {
            QVERIFY(q.locate(QStringLiteral("KOD"), {expected[at]}));
            QCOMPARE(q.recNo(), at + 1);
            for (int row = std::max(0, at - 60); row < std::min(1234, at + 60); ++row)
                QCOMPARE(codeAt(row), expected[row]);
        }
    }

    // A page deep in a list costs the server what the first page does: the last page, a row found
    // near the end, and a page reached by walking on are read from the index of the order by their
    // sort values, not by reading and dropping the rows before them.
    void aDeepPageReadsOnlyItsOwnRows() {
        test::CompanyFixture company;
        DbConnection& db = company.dm().ADOConnection1;
        db.exec(
            QStringLiteral("CREATE TABLE MELY (KOD int PRIMARY KEY, NEV varchar(20));"
                           "INSERT INTO MELY SELECT g, 'név ' || (g % 1000) FROM generate_series(1, 30000) g;"
                           "CREATE INDEX IX_MELY_NEV ON MELY (NEV, KOD); ANALYZE MELY"));
        SqlDataSet q(QStringLiteral("Mely"), &db);
        q.setSql(QStringLiteral("SELECT kod, nev FROM mely m\nORDER BY m.nev"));
        q.setPaged(100, QStringLiteral("m.kod"));
        // The rows the plan's scans read to give the last page statement's rows.
        const auto rowsScanned = [&] {
            const SqlDataSet::Statement& st = q.lastPageStatement();
            QSqlQuery explained =
                db.execNamed(QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) ") + st.text, st.params);
            if (!explained.next())
                return -1.0;
            const QJsonArray plans = QJsonDocument::fromJson(explained.value(0).toString().toUtf8()).array();
            std::function<double(const QJsonObject&)> walk = [&](const QJsonObject& node) {
                double rows =
                    node.value(QStringLiteral("Node Type")).toString().contains(QLatin1String("Scan"))
                        ? node.value(QStringLiteral("Actual Rows")).toDouble() *
                              node.value(QStringLiteral("Actual Loops")).toDouble()
                        : 0;
                for (const QJsonValue& child : node.value(QStringLiteral("Plans")).toArray())
                    rows += walk(child.toObject());
                return rows;
            };
            return walk(plans.at(0).toObject().value(QStringLiteral("Plan")).toObject());
        };
        q.open();
        const double first = rowsScanned();
        QVERIFY2(first >= 100 && first <= 101, qPrintable(QString::number(first)));
        QTRY_VERIFY(q.recordCountKnown());
        QVERIFY(q.last());
        QCOMPARE(q.recNo(), 30000);
        QVERIFY2(rowsScanned() >= 1 && rowsScanned() <= 101, qPrintable(QString::number(rowsScanned())));

        q.close();
        q.open();
        QVERIFY(q.locate(QStringLiteral("KOD"), {29999}));
        QCOMPARE(q.fieldByName(QStringLiteral("NEV")).asString(), QStringLiteral("név 999"));
        QVERIFY2(rowsScanned() >= 1 && rowsScanned() <= 101, qPrintable(QString::number(rowsScanned())));

        q.close();
        q.open();
        for (int i = 0; i < 25000; ++i)
            QVERIFY(q.next());
        QVERIFY2(rowsScanned() >= 1 && rowsScanned() <= 101, qPrintable(QString::number(rowsScanned())));
    }
};

CV_TEST_MAIN(TestDataSet)
#include "test_dataset.moc"
