// SPDX-License-Identifier: LicenseRef-Corvantis
// The window-layout store: the text form of a line, the settings key per user, columns of both grid
// kinds, a list's own columns kept through a layout applied before its query, titles shown whole, and
// a window that finds itself again as it was left.
#include "common/DataGrid.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "platform/Registry.h"
#include "support/TestMain.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScreen>

using namespace cv;

namespace {

const QString kProgram = QStringLiteral("Szamlazo");

// A line goes in through the settings, as the schema upgrade writes it.
void addLine(TAblakParamRoutines& store, const QString& key, const QString& text) {
    Registry::write(Hive::CurrentUser, store.KeyPath(), key, text);
    store.Load();
}

struct Stock {
    MemDataSet ds{QStringLiteral("RakkeszQuery")};
    DataSource source{QStringLiteral("dsRakkesz")};
    Stock() {
        for (const char* name : {"ARUKOD", "RAKKOD", "MENNYISEG", "Mee"})
            ds.addField(QString::fromUtf8(name), FieldType::String, 8);
        ds.open();
        source.setDataSet(&ds);
    }
};

QStringList fieldsOf(const DataGrid& grid) {
    QStringList list;
    for (const GridColumn& c : grid.columns())
        list << c.fieldName;
    return list;
}

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void init() { Registry::removeKey(Hive::CurrentUser, TAblakParamRoutines(kProgram).KeyPath()); }

    void readingLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QList<int>>("bounds");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("widths");
        QTest::newRow("preset") << "112 98 585 256 1 ARUKOD 8 RAKKOD 8 RaktarSzoveg 30" << true
                                << QList<int>{112, 98, 585, 256, 1}
                                << QStringList{"ARUKOD", "RAKKOD", "RaktarSzoveg"}
                                << QStringList{"8", "8", "30"};
        QTest::newRow("five items") << "1 2 3 4 2" << true << QList<int>{1, 2, 3, 4, 2} << QStringList{}
                                    << QStringList{};
        QTest::newRow("odd last item")
            << "1 2 3 4 0 NEV" << true << QList<int>{1, 2, 3, 4, 0} << QStringList{"NEV"} << QStringList{""};
        QTest::newRow("not a number")
            << "1 2 x 4 0 NEV 5" << false << QList<int>{7, 7, 7, 7, 0} << QStringList{} << QStringList{};
        QTest::newRow("too short") << "1 2 3" << false << QList<int>{7, 7, 7, 7, 0} << QStringList{}
                                   << QStringList{};
        QTest::newRow("no width") << "10 10 0 300 0 NEV 5" << false << QList<int>{7, 7, 7, 7, 0}
                                  << QStringList{} << QStringList{};
        QTest::newRow("negative height")
            << "10 10 300 -1 0" << false << QList<int>{7, 7, 7, 7, 0} << QStringList{} << QStringList{};
        // Read in one pass: a line of 200,000 fields is no longer a wait of seconds per field.
        QString many = QStringLiteral("1 2 300 200 0");
        QStringList names, widths;
        for (int i = 0; i < 100000; ++i) {
            many += QStringLiteral(" F%1 %2").arg(i).arg(i % 50);
            names << QStringLiteral("F%1").arg(i);
            widths << QString::number(i % 50);
        }
        QTest::newRow("200,000 fields") << many << true << QList<int>{1, 2, 300, 200, 0} << names << widths;
    }
    void readingLines() {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(QList<int>, bounds);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, widths);
        TAblakParamRoutines store(kProgram);
        addLine(store, QStringLiteral("ÁruRakkesz"), text);
        TAblakParamSettings s{7, 7, 7, 7, 0, {}, {QStringLiteral("régi")}, {QStringLiteral("1")}};
        QCOMPARE(store.GetSettings(QStringLiteral("ÁruRakkesz"), s), found);
        QCOMPARE((QList<int>{s.Left, s.Top, s.Width, s.Height, int(s.WindowState)}), bounds);
        QCOMPARE(s.Fields, fields);
        QCOMPARE(s.Widths, widths);
        // An unreadable line is dropped: the window keeps its designed layout from now on.
        if (!found)
            QVERIFY(store.Lines().isEmpty());
    }

    // A stored layout is fitted to the screens: no larger than the screen's free area and wholly on
    // it, wherever it was stored.
    void layoutFitsTheScreens_data() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("inside") << "40 50 500 320 0" << QRect(40, 50, 500, 320);
        QTest::newRow("far too large") << "0 0 30000 30000 0" << area;
        QTest::newRow("far to the left and above")
            << "-5000 -3000 400 300 0" << QRect(area.left(), area.top(), 400, 300);
        QTest::newRow("far to the right and below")
            << "90000 90000 400 300 0"
            << QRect(area.left() + area.width() - 400, area.top() + area.height() - 300, 400, 300);
        QTest::newRow("partly over the right edge")
            << QStringLiteral("%1 100 400 300 0").arg(area.left() + area.width() - 200)
            << QRect(area.left() + area.width() - 400, 100, 400, 300);
    }
    void layoutFitsTheScreens() {
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        TAblakParamRoutines store(kProgram);
        addLine(store, QStringLiteral("Ügyfél"), text);
        QWidget form;
        QVERIFY(store.ApplyLayout(QStringLiteral("Ügyfél"), &form));
        QCOMPARE(form.geometry(), geometry);
        // What is put back is what the window has.
        store.PutLayout(QStringLiteral("Ügyfél"), &form);
        QCOMPARE(store.Lines().last(), QStringLiteral("Ügyfél %1 %2 %3 %4 0")
                                           .arg(geometry.left())
                                           .arg(geometry.top())
                                           .arg(geometry.width())
                                           .arg(geometry.height()));
    }

    // A layout without a column of the grid keeps the grid's designed columns, and so does the line
    // that the window puts back.
    void layoutWithoutColumnsKeepsTheDesignedGrid_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("no columns") << "40 50 500 320 0";
        QTest::newRow("only columns that are gone") << "40 50 500 320 0 TOROLT 10 REGI 5";
    }
    void layoutWithoutColumnsKeepsTheDesignedGrid() {
        QFETCH(QString, text);
        Stock stock;
        TAblakParamRoutines store(kProgram);
        addLine(store, QStringLiteral("ÁruRakkesz"), text);
        QDialog form;
        auto* grid = new DataGrid(QStringLiteral("wwDBGrid1"), &form);
        grid->setDataSource(&stock.source);
        QVERIFY(store.ApplyLayout(QStringLiteral("ÁruRakkesz"), &form, grid));
        QCOMPARE(fieldsOf(*grid), (QStringList{"ARUKOD", "RAKKOD", "MENNYISEG", "Mee"}));
        store.PutLayout(QStringLiteral("ÁruRakkesz"), &form, grid);
        // The widths are those shown: at least the fields' own, wider where a title needs it.
        QVERIFY2(QRegularExpression(
                     QStringLiteral(" 0 ARUKOD (8|9|1\\d) RAKKOD (8|9|1\\d) MENNYISEG (8|9|1\\d) Mee 8$"))
                     .match(store.Lines().last())
                     .hasMatch(),
                 qPrintable(store.Lines().last()));
    }

    // A list window applies its layout before its query opens: its own columns keep the stored order
    // and widths, none is lost for a field that does not exist yet, and the layout put back when the
    // window closes still names them all, however often it is opened and closed.
    void aListsOwnColumnsSurviveALayoutAppliedBeforeItsQuery() {
        Stock stock;
        stock.ds.close();
        TAblakParamRoutines store(kProgram);
        addLine(store, QStringLiteral("Számlalekérd"),
                QStringLiteral("40 50 500 320 0 MENNYISEG 11 ARUKOD 9"));
        const QList<GridColumn> own{{QStringLiteral("ARUKOD"), 8, QStringLiteral("Termék")},
                                    {QStringLiteral("RAKKOD"), 8, QStringLiteral("Raktár")},
                                    {QStringLiteral("MENNYISEG"), 10, QStringLiteral("Mennyiség")}};
        // The list's grid as its window makes it: its own columns set before the layout is applied.
        auto listGrid = [&stock, &own](QDialog& form) {
            auto* grid = new DataGrid(QStringLiteral("wwDBGrid1"), &form);
            grid->setDataSource(&stock.source);
            grid->setUseFields(false);
            grid->setColumns(own);
            return grid;
        };
        for (int round = 0; round < 3; ++round) {
            QDialog form;
            DataGrid* grid = listGrid(form);
            QVERIFY(store.ApplyLayout(QStringLiteral("Számlalekérd"), &form, grid));
            QCOMPARE(fieldsOf(*grid), (QStringList{"MENNYISEG", "ARUKOD", "RAKKOD"}));
            QCOMPARE(grid->columns()[0].width, 11);
            QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mennyiség"));
            stock.ds.open();
            QCOMPARE(fieldsOf(*grid), (QStringList{"MENNYISEG", "ARUKOD", "RAKKOD"}));
            stock.ds.close();
            store.PutLayout(QStringLiteral("Számlalekérd"), &form, grid);
            QVERIFY2(store.Lines().last().endsWith(QStringLiteral(" MENNYISEG 11 ARUKOD 9 RAKKOD 8")),
                     qPrintable(store.Lines().last()));
        }
        // A layout stored broken by an earlier version gets the list's columns back.
        addLine(store, QStringLiteral("Számlalekérd"), QStringLiteral("40 50 500 320 0 RAKKOD 8"));
        QDialog form;
        DataGrid* grid = listGrid(form);
        QVERIFY(store.ApplyLayout(QStringLiteral("Számlalekérd"), &form, grid));
        QCOMPARE(fieldsOf(*grid), (QStringList{"RAKKOD", "ARUKOD", "MENNYISEG"}));
    }

    // A grid that shows its dataset's fields gets its stored columns once its query has opened.
    void aFieldGridWaitsForItsQuery() {
        Stock stock;
        stock.ds.close();
        TAblakParamRoutines store(kProgram);
        addLine(store, QStringLiteral("ÁruRakkesz"), QStringLiteral("40 50 500 320 0 Mee 5 ARUKOD 9"));
        QDialog form;
        auto* grid = new DataGrid(QStringLiteral("wwDBGrid1"), &form);
        grid->setDataSource(&stock.source);
        QVERIFY(store.ApplyLayout(QStringLiteral("ÁruRakkesz"), &form, grid));
        // Closed, the grid has nothing to show and the stored columns stay stored.
        store.PutLayout(QStringLiteral("ÁruRakkesz"), &form, grid);
        QVERIFY(store.Lines().last().endsWith(QStringLiteral(" Mee 5 ARUKOD 9")));
        stock.ds.open();
        QCOMPARE(fieldsOf(*grid), (QStringList{"Mee", "ARUKOD"}));
    }

    // No column is narrower than its title.
    void titlesShowWhole() {
        Stock stock;
        DataGrid grid(QStringLiteral("wwDBGrid1"));
        grid.setDataSource(&stock.source);
        grid.setUseFields(false);
        grid.setColumns({{QStringLiteral("Mee"), 3, QStringLiteral("Mennyiségi egység")}});
        const QFontMetrics fm(grid.horizontalHeader()->font());
        QVERIFY(grid.columnWidthPixels(0) > fm.horizontalAdvance(QStringLiteral("Mennyiségi egység")));
    }

    void keysAndDuplicateLines() {
        TAblakParamRoutines store(kProgram);
        TAblakParamSettings s{10, 20, 300, 200, 0, {}, {QStringLiteral("NEV")}, {QStringLiteral("30")}};
        store.PutSettings(QStringLiteral("Ügyfél"), s);
        s.Left = 11;
        store.PutSettings(QStringLiteral("ügyfél"), s);
        // Keys differ by case; putting a key again replaces every line of it at the end.
        QCOMPARE(store.Lines().size(), 2);
        MemDataSet fields(QStringLiteral("UgyfelQuery"));
        fields.addField(QStringLiteral("KOD"), FieldType::Integer).displayWidth = 6;
        fields.addField(QStringLiteral("REJTETT"), FieldType::String, 3).visible = false;
        QWidget form;
        form.setGeometry(5, 6, 400, 300);
        store.PutFormAndFields(QStringLiteral("Ügyfél"), &form, fields);
        store.PutFormAndFields(QStringLiteral("Új"), &form, fields);
        QCOMPARE(store.Lines().first(), QStringLiteral("Ügyfél 5 6 400 300 0 KOD 6"));
        store.PutSettings(QStringLiteral("Új"), s);
        QCOMPARE(store.Lines().last(), QStringLiteral("Új 11 20 300 200 0 NEV 30"));
        TAblakParamSettings read;
        QVERIFY(store.GetSettings(QStringLiteral("ügyfél"), read));
        QCOMPARE(read.Left, 11);
        QVERIFY(!store.GetSettings(QStringLiteral("Nincs"), read));
    }

    // A window named in several words ("Pénztárgépes nyugták") finds its layout again, also after a
    // save and a load, and keeps it apart from a window named by its first word.
    void aKeyOfSeveralWordsFindsItsLayoutAgain() {
        TAblakParamRoutines store(kProgram);
        store.PutSettings(QStringLiteral("Pénztárgépes nyugták"),
                          {10, 20, 700, 400, 0, {}, {QStringLiteral("CelSzoveg")}, {QStringLiteral("12")}});
        store.PutSettings(QStringLiteral("Pénztárgépes"), {1, 2, 300, 200, 0, {}, {}, {}});
        store.Save();
        TAblakParamRoutines next(kProgram);
        next.Load();
        TAblakParamSettings read;
        QVERIFY(next.GetSettings(QStringLiteral("Pénztárgépes nyugták"), read));
        QCOMPARE(QStringList({QString::number(read.Width), read.Fields.join(','), read.Widths.join(',')}),
                 QStringList({"700", "CelSzoveg", "12"}));
        QVERIFY(next.GetSettings(QStringLiteral("Pénztárgépes"), read));
        QCOMPARE(read.Width, 300);
        QVERIFY(next.ResetAll());
    }

    void savedPerUserAndReset() {
        TAblakParamRoutines store(kProgram);
        TAblakParamSettings s{1, 2, 3, 4, 2, {}, {}, {}};
        store.PutSettings(QStringLiteral("Főablak"), s);
        store.Save();
        QCOMPARE(Registry::read(Hive::CurrentUser, QStringLiteral("Software\\Corvantis\\Szamlazo\\Ablak"),
                                QStringLiteral("Főablak"))
                     .value_or(QString()),
                 QStringLiteral("1 2 3 4 2"));
        QVERIFY(!Registry::read(Hive::LocalMachine, store.KeyPath(), QStringLiteral("Főablak")));
        TAblakParamRoutines next(kProgram);
        next.Load();
        QCOMPARE(next.Lines(), QStringList{QStringLiteral("Főablak 1 2 3 4 2")});
        QVERIFY(next.ResetAll());
        QVERIFY(next.Lines().isEmpty());
        QVERIFY(!Registry::keyExists(Hive::CurrentUser, store.KeyPath()));
        // With nothing stored yet the reset still succeeds.
        TAblakParamRoutines empty(kProgram);
        QVERIFY(empty.ResetAll());
    }

    void selectedFieldListShowsStoredFieldsOnly() {
        Stock stock;
        DataGrid grid(QStringLiteral("wwDBGrid1"));
        grid.setDataSource(&stock.source);
        QCOMPARE(fieldsOf(grid), (QStringList{"ARUKOD", "RAKKOD", "MENNYISEG", "Mee"}));
        TAblakParamSettings s;
        s.Fields = QStringList{"Mee", "TOROLT", "ARUKOD"};
        s.Widths = QStringList{"5", "9", "x"};
        TAblakParamRoutines::ApplyWwGridColumns(s, &grid);
        // A stored field that is gone disappears; a bad width takes the field's own.
        QCOMPARE(fieldsOf(grid), (QStringList{"Mee", "ARUKOD"}));
        QCOMPARE(grid.columns()[0].width, 5);
        QCOMPARE(grid.columns()[1].width, 8);
        TAblakParamSettings read;
        TAblakParamRoutines::ReadWwGridColumns(&grid, read);
        QCOMPARE(read.Widths, (QStringList{"5", "8"}));
        // A field added later stays away until the layout is reset.
        stock.ds.close();
        stock.ds.addField(QStringLiteral("UJ"), FieldType::String, 4);
        stock.ds.open();
        QCOMPARE(fieldsOf(grid), (QStringList{"Mee", "ARUKOD"}));
        TAblakParamRoutines::ResetWwGridColumns(&grid);
        QCOMPARE(fieldsOf(grid).last(), QStringLiteral("UJ"));
    }

    void pixelGridColumnsExchangeIntoStoredOrder() {
        Stock stock;
        DataGrid grid(QStringLiteral("dbgTetelek"));
        grid.setDataSource(&stock.source);
        TAblakParamSettings s;
        s.Fields = QStringList{"MENNYISEG", "NINCS", "ARUKOD"};
        s.Widths = QStringList{"120", "50", "abc"};
        TAblakParamRoutines::ApplyGridColumns(s, &grid);
        // Stored fields first in stored order; a missing one keeps its position; unstored follow.
        QCOMPARE(fieldsOf(grid), (QStringList{"MENNYISEG", "RAKKOD", "ARUKOD", "Mee"}));
        QCOMPARE(grid.columnWidthPixels(0), 120);
        TAblakParamSettings read;
        TAblakParamRoutines::ReadGridColumns(&grid, read);
        QCOMPARE(read.Fields.first(), QStringLiteral("MENNYISEG"));
        QCOMPARE(read.Widths.first(), QString::number(grid.charsToPixels(grid.pixelsToChars(120))));
    }

    void windowFindsItselfAgain() {
        Stock stock;
        TAblakParamRoutines store(kProgram);
        {
            QDialog form;
            form.setObjectName(QStringLiteral("RaktarKeszletForm"));
            auto* grid = new DataGrid(QStringLiteral("wwDBGrid1"), &form);
            grid->setDataSource(&stock.source);
            form.setGeometry(40, 50, 500, 320);
            grid->setColumns({{QStringLiteral("RAKKOD"), 12, QStringLiteral("Raktár")},
                              {QStringLiteral("ARUKOD"), 20, QStringLiteral("Termék")}});
            grid->horizontalHeader()->resizeSection(1, grid->charsToPixels(25));
            store.PutLayout(QStringLiteral("ÁruRakkesz"), &form, grid);
        }
        store.Save();
        TAblakParamRoutines restarted(kProgram);
        restarted.Load();
        QDialog form;
        auto* grid = new DataGrid(QStringLiteral("wwDBGrid1"), &form);
        grid->setDataSource(&stock.source);
        grid->setSelectedField(QStringLiteral("ARUKOD"));
        QVERIFY(restarted.ApplyLayout(QStringLiteral("ÁruRakkesz"), &form, grid));
        QCOMPARE(form.geometry(), QRect(40, 50, 500, 320));
        QCOMPARE(fieldsOf(*grid), (QStringList{"RAKKOD", "ARUKOD"}));
        QCOMPARE(grid->columns()[1].width, 25);
        QCOMPARE(grid->selectedField(), QStringLiteral("ARUKOD"));
        QVERIFY(!restarted.ApplyLayout(QStringLiteral("Más"), &form, grid));
    }
};

CV_TEST_MAIN(TestWindowLayout)
#include "test_windowlayout.moc"
