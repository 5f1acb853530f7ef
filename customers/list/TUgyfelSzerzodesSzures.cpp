// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/list/TUgyfelSzerzodesSzures.h"

#include "common/DocumentEditorParts.h"
#include "common/Messages.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cv {

// Dialog for editing a list of products, each held as a code, an article code and a name, together
// with an ÉS/VAGY choice. One window serves two separate lists, products with a contract and
// products without one, and the mode flags decide which is in use. A caller switches a mode on
// first, which fills the grid from that mode's list, and then calls Run(). Edits touch only the
// grid rows until Store() copies them back into the list of the active mode. ReadProducts() and
// Codes() convert between such a list and plain product codes.
TUgyfelSzerzodesSzures::TUgyfelSzerzodesSzures(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("UgyfelSzerzodesSzures"));
    setWindowTitle(QStringLiteral("Szerződéssel rendelkezik a következő termékekre"));
    auto* layout = new QVBoxLayout(this);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setColumnCount(3);
    ListView1->header()->setStretchLastSection(true);
    ListView1->setColumnWidth(1, 100);
    ListView1->setMinimumSize(460, 200);
    layout->addWidget(ListView1);
    auto* choice = new QHBoxLayout;
    rbES = NewRadioButton(QStringLiteral("rbES"), QStringLiteral("ÉS"), this);
    rbVAGY = NewRadioButton(QStringLiteral("rbVAGY"), QStringLiteral("VAGY"), this);
    // Store() reads only rbES, so this start state means ÉS (true) until VAGY is picked.
    rbES->setChecked(true);
    choice->addWidget(rbES);
    choice->addWidget(rbVAGY);
    choice->addStretch();
    layout->addLayout(choice);
    UjBtn = NewButton(QStringLiteral("UjBtn"), QStringLiteral("Ú&j"), this);
    TorolBtn = NewButton(QStringLiteral("TorolBtn"), QStringLiteral("&Töröl"), this);
    BezarBtn = NewButton(QStringLiteral("BezarBtn"), QStringLiteral("&Bezár"), this);
    // Despite its caption this button stores the rows, so Enter keeps the edits unless another
    // button has the focus.
    BezarBtn->setDefault(true);
    layout->addLayout(ButtonRow({UjBtn, TorolBtn}, {BezarBtn}));
    connect(UjBtn, &QPushButton::clicked, this, [this] { AddProduct(); });
    connect(TorolBtn, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(BezarBtn, &QPushButton::clicked, this, [this] { Store(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { AddProduct(); });
}

QString TUgyfelSzerzodesSzures::text(const char* key, const char* hungarian) const {
    return GetComponentFormTextOr(QLatin1String(key), this, QString::fromUtf8(hungarian));
}

// With neither mode on, the window title stays as it was.
void TUgyfelSzerzodesSzures::loadTexts() {
    ListView1->setHeaderLabels({Msg::rvKod.text(), Msg::rvTermekkod.text(), Msg::rvMegnevezes.text()});
    rbES->setText(text("msgES", "ÉS"));
    rbVAGY->setText(text("msgVAGY", "VAGY"));
    if (m_contractMode)
        setWindowTitle(text("msgSzerzodesTermekre", "Szerződéssel rendelkezik a következő termékekre"));
    else if (m_programMode)
        setWindowTitle(
            text("msgNincsSzerzodesTermekre", "Nem rendelkezik szerződéssel a következő termékekre"));
}

// Column 0 holds the code as decimal text; AddElem() compares that text and Store() turns it back
// into a number.
void TUgyfelSzerzodesSzures::fill(const TElems& elems) {
    ListView1->clear();
    for (const TElem& e : elems)
        ListView1->addTopLevelItem(new QTreeWidgetItem({QString::number(e.kod), e.arukod, e.nev}));
    if (ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

// Switching off only clears the flag and leaves the rows in place; switching on discards unsaved
// rows and reloads the stored list.
void TUgyfelSzerzodesSzures::SetContractMode(bool on) {
    m_contractMode = on;
    if (!on)
        return;
    m_programMode = false;
    loadTexts();
    fill(SzerzodesTermekek);
}

void TUgyfelSzerzodesSzures::SetProgramMode(bool on) {
    m_programMode = on;
    if (!on)
        return;
    // Store() and loadTexts() test m_contractMode first, so leaving it set would save these rows
    // into the contract list.
    m_contractMode = false;
    loadTexts();
    fill(NincsSzerzodesTermekek);
}

// Does not fill the grid, so a mode must be switched on beforehand. True means Store() has run;
// after Escape it returns false and the stored lists are unchanged.
bool TUgyfelSzerzodesSzures::Run() {
    return modalRunner().runModal(*this) == QDialog::Accepted;
}

void TUgyfelSzerzodesSzures::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // Runs after TranslateComponent() so that the mode's title and the captions set here are the
    // ones that remain.
    loadTexts();
    ListView1->setFocus();
}

void TUgyfelSzerzodesSzures::keyPressEvent(QKeyEvent* event) {
    // Insert and Delete work wherever the focus is in the dialog.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        AddProduct();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        DeleteSelected();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A code may appear once: adding 12 when a row already shows 12 changes neither the rows nor the
// selection.
void TUgyfelSzerzodesSzures::AddElem(const TElem& elem) {
    const QString key = QString::number(elem.kod);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->text(0) == key)
            return;
    auto* item = new QTreeWidgetItem({key, elem.arukod, elem.nev});
    ListView1->addTopLevelItem(item);
    ListView1->setCurrentItem(item);
}

void TUgyfelSzerzodesSzures::AddProduct() {
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& list = dm.TallozAruSzolg;
    // The dataset belongs to the shared data module, so it is closed before its SQL is switched
    // and closed again at the end, even when nothing was chosen.
    list.close();
    dm.SetProductServiceBrowseSql(true);
    list.open();
    TallozForm().PreferredColumn = 1;
    if (RunBrowse(list, QStringLiteral("ÁruTallózSzolg"), false))
        AddElem({list.fieldValue(QStringLiteral("KOD")).toInt(),
                 list.fieldValue(QStringLiteral("ARUKOD")).toString(),
                 list.fieldValue(QStringLiteral("Megnevezes")).toString()});
    list.close();
}

void TUgyfelSzerzodesSzures::DeleteSelected() {
    // Deleting a tree item also takes it out of the widget, and with no current row this deletes a
    // null pointer, which does nothing.
    delete ListView1->currentItem();
}

void TUgyfelSzerzodesSzures::Store() {
    TElems elems;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        elems.append({item->text(0).toInt(), item->text(1), item->text(2)});
    }
    if (m_contractMode) {
        SzerzodesTermekek = elems;
        SzerzodesMind = rbES->isChecked();
    } else if (m_programMode) {
        NincsSzerzodesTermekek = elems;
        NincsSzerzodesMind = rbES->isChecked();
    }
    accept();
}

// Returns the products in the order of the codes, skipping codes the query did not find: 9, 5, 7
// with no row for 7 gives 9, 5. An empty input returns before the database is used.
TUgyfelSzerzodesSzures::TElems TUgyfelSzerzodesSzures::ReadProducts(DbConnection& db,
                                                                    const QList<int>& codes) {
    TElems elems;
    if (codes.isEmpty())
        return elems;
    QStringList keys;
    for (int code : codes)
        keys << QString::number(code);
    // All codes travel as one bound array literal, so 5 and 9 become "{5,9}". The inner join drops
    // a product that has no aru3 row.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT a1.kod, a1.arukod, a3.megnevezes FROM aru1 a1 JOIN aru3 a3 ON "
                               "a3.kod = a1.kod WHERE a1.kod = ANY(CAST(? AS integer[]))"),
                {QStringLiteral("{%1}").arg(keys.join(QLatin1Char(',')))});
    QHash<int, TElem> found;
    while (q.next())
        found.insert(q.value(0).toInt(), {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    // The query has no ORDER BY, so walking the input codes restores the caller's order.
    for (int code : codes)
        if (found.contains(code))
            elems.append(found.value(code));
    return elems;
}

QList<int> TUgyfelSzerzodesSzures::Codes(const TElems& elems) {
    QList<int> codes;
    for (const TElem& e : elems)
        codes << e.kod;
    return codes;
}

TUgyfelSzerzodesSzures& UgyfelSzerzodesSzures() {
    return SharedWindow<TUgyfelSzerzodesSzures>();
}

} // namespace cv
