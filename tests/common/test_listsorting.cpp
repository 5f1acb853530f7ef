// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DataSet.h"
#include "common/ListSorting.h"
#include "platform/Errors.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

using namespace cv;

namespace {

// A list with two visible data fields, a hidden one, a calculated and a look-up field.
struct ListData {
    // The look-up field of list is given this dataset's address, so vat is declared first: it is
    // built before list and destroyed after it.
    MemDataSet vat{"Afakulcs"};
    MemDataSet list{"Lista"};
    ListData() {
        vat.addField("KOD", FieldType::Integer);
        vat.addField("NEV", FieldType::String, 10);
        vat.open();
        list.addField("KOD", FieldType::Integer).displayLabel = "Kód";
        list.addField("MEGNEVEZES", FieldType::String, 20).displayLabel = "Megnevezés";
        list.addField("REJTETT", FieldType::Integer).visible = false;
        list.addCalcField("NETTOCALC", FieldType::Float).displayLabel = "Nettó";
        list.addLookupField("AFANEV", FieldType::String, 10, &vat, "KOD", "KOD", "NEV").displayLabel = "ÁFA";
        list.open();
    }
};

QStringList captions(const QMenu& menu) {
    QStringList out;
    for (QAction* a : menu.actions())
        out << a->text();
    return out;
}

// Returns all ticked entries rather than the first one, so a tick left behind on an old entry
// makes the comparison fail.
QStringList ticked(const QMenu& menu) {
    QStringList out;
    for (QAction* a : menu.actions())
        if (a->isChecked())
            out << a->text();
    return out;
}

} // namespace

// Qt Test runs all the cases on one object, so they share the dataset, the box and both menus.
// Each case calls build() itself before it looks at an entry.
class TestListSorting : public QObject {
    Q_OBJECT
    ListData data;
    // Bound to a member of data, so data has to stay declared above it.
    DataSet& ds = data.list;
    QComboBox box;
    QMenu menuA, menuB;
    QString column, direction;

    // The handler sends a chosen caption to ApplySortByCaption together with the box and both
    // menus, which is how a choice in one of them reaches the other two.
    void build() {
        BuildSortMenus(
            ds, &box, &menuA,
            [this](const QString& caption) {
                ApplySortByCaption(caption, ds, column, &menuA, &menuB, &box, direction);
            },
            direction, column, &menuB);
    }

private slots:
    // Clears what the previous case left. An empty column is what makes build() fall back to the
    // name column.
    void init() {
        ds.setSort(QString());
        column.clear();
        direction.clear();
    }

    void entriesOfTheVisibleDataFields() {
        build();
        // Two entries a field, ascending first, in field order. Field number 1, Megnevezés,
        // therefore starts at 2 * 1 = 2, the index used for the default entry below.
        const QStringList expected{QString::fromUtf8("Kód (Növekvő)"), QString::fromUtf8("Kód (Csökkenő)"),
                                   QString::fromUtf8("Megnevezés (Növekvő)"),
                                   QString::fromUtf8("Megnevezés (Csökkenő)")};
        QStringList boxItems;
        for (int i = 0; i < box.count(); ++i)
            boxItems << box.itemText(i);
        QCOMPARE(boxItems, expected);
        QCOMPARE(captions(menuA), expected);
        QCOMPARE(captions(menuB), expected);
        // Without a stored sort the list falls back to its name column, ascending, marked everywhere.
        QCOMPARE(ds.sort(), QStringLiteral("MEGNEVEZES ASC"));
        QCOMPARE(column, QStringLiteral("MEGNEVEZES"));
        QCOMPARE(box.currentText(), expected[2]);
        QCOMPARE(ticked(menuA), QStringList{expected[2]});
        QCOMPARE(ticked(menuB), QStringList{expected[2]});
    }

    void storedSortIsMarkedAndMenusStayInStep() {
        column = QStringLiteral("KOD");
        direction = QStringLiteral("DESC");
        build();
        QCOMPARE(box.currentText(), QString::fromUtf8("Kód (Csökkenő)"));
        QVERIFY(ds.sort().isEmpty()); // the stored sort is the dataset's already
        // Entry 0 is Kód ascending. It is triggered in the second menu, while the box and the
        // first menu are the ones checked.
        menuB.actions().at(0)->trigger();
        QCOMPARE(ds.sort(), QStringLiteral("KOD ASC"));
        QCOMPARE(direction, QStringLiteral("ASC"));
        QCOMPARE(box.currentText(), QString::fromUtf8("Kód (Növekvő)"));
        QCOMPARE(ticked(menuA), QStringList{QString::fromUtf8("Kód (Növekvő)")});
    }

    void fieldsWithoutEntries() {
        build();
        // build() has just applied the default sort. Without clearing it, the empty sorts checked
        // below would prove nothing.
        ds.setSort(QString());
        // Calculated and look-up fields have no entries and cannot be applied by field name either.
        ApplySortByCaption(QString::fromUtf8("Nettó (Csökkenő)"), ds, column, &menuA, &menuB, &box,
                           direction);
        QVERIFY(ds.sort().isEmpty());
        // A valid direction, so that only the kind of the field can be what stops the sort.
        direction = QStringLiteral("ASC");
        ApplySortByField(QStringLiteral("NETTOCALC"), ds, column, direction, &box, &menuA, &menuB);
        QVERIFY(ds.sort().isEmpty());
        ApplySortByField("AFANEV", ds, column, direction, &box, &menuA, &menuB);
        QVERIFY(ds.sort().isEmpty());
        QVERIFY_THROWS_EXCEPTION(ECorvantis,
                                 ApplyDatasetSort(ds, QStringLiteral("NINCS"), QStringLiteral("ASC")));
        direction = QStringLiteral("DESC");
        // The same call with a plain data field does sort, so the empty results above come from
        // the fields and not from the arguments.
        ApplySortByField(QStringLiteral("KOD"), ds, column, direction, &box, &menuA, &menuB);
        QCOMPARE(ds.sort(), QStringLiteral("KOD DESC"));
        QCOMPARE(box.currentText(), QString::fromUtf8("Kód (Csökkenő)"));
    }

    void acceleratorIsIgnoredWhenMarking() {
        build();
        // Qt marks an accelerator with an ampersand in the action's text, so this text no longer
        // equals the caption that is looked up.
        menuA.actions().at(1)->setText(QString::fromUtf8("&Kód (Csökkenő)"));
        SelectSortEntry(QString::fromUtf8("Kód (Csökkenő)"), &box, &menuA, &menuB);
        QVERIFY(menuA.actions().at(1)->isChecked());
        // build() ticked entry 2, the default sort, so the tick has to move and not just be added.
        QVERIFY(!menuA.actions().at(2)->isChecked());
    }
};

CV_TEST_MAIN(TestListSorting)
#include "test_listsorting.moc"
