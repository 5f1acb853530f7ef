// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/singleentry/TOszlopAtvetPandorbolForm.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductWidgets.h"
#include "products/codelists/ColumnHeadingImport.h"
#include "products/codelists/TSzamlaTukorImportForm.h"
#include "reports/ReportMessages.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the cash-book columns of one kind in a two-column grid and stores an edit as soon as a
// cell changes. Showing the window prepares it: texts, the first fill of an empty table, the
// user's rights, then the rows. Switching the kind, applying a built-in set and importing all end
// in Reload(), which refills the grid from the database. A loading flag, shared by Reload() and
// the change handler, keeps that refill from being written back as edits.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

QString windowText(QWidget* w, const char* key, const QString& hungarian) {
    return GetComponentFormTextOr(QString::fromLatin1(key), w, hungarian);
}

} // namespace

TOszlopAtvetPandorbolForm::TOszlopAtvetPandorbolForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("OszlopAtvetPandorbolForm"));
    DeclareTextKind(this, TextKind::Caption);
    setWindowTitle(QStringLiteral("Oszlopok átvétele a Brenvik-Pandorből."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);
    actImport = ListAction(this, "actImport", QStringLiteral("Importálás."));
    actPandor = ListAction(this, "actPandor", QStringLiteral("Pandor"));
    actPenztarkonyv = ListAction(this, "actPenztarkonyv", QStringLiteral("Pénztárkönyv"));
    actTarsashaz = ListAction(this, "actTarsashaz", QStringLiteral("Társasház"));
    actAlapitvany = ListAction(this, "actAlapitvany", QStringLiteral("Alapítvány"));
    actBezar = ListAction(this, "actBezar", QStringLiteral("Bezár."), QStringLiteral("Esc"));
    QMenu* operations = ListMenu(MainMenu1, "mnuMuveletek", QStringLiteral("Műveletek"));
    operations->addAction(actImport);
    QMenu* sets = ListMenu(operations, "mnuAlapertelmezett", QStringLiteral("Alapertelmezett"));
    sets->addActions({actPandor, actPenztarkonyv, actTarsashaz, actAlapitvany});
    operations->addSeparator();
    operations->addAction(actBezar);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    rbBevetel = new QRadioButton(QStringLiteral("Bevételi oszlopok"), ToolBar1);
    rbBevetel->setObjectName(QStringLiteral("rbBevetel"));
    DeclareTextKind(rbBevetel, TextKind::Caption);
    rbKiadas = new QRadioButton(QStringLiteral("Kiadási oszlopok"), ToolBar1);
    rbKiadas->setObjectName(QStringLiteral("rbKiadas"));
    DeclareTextKind(rbKiadas, TextKind::Caption);
    // Ticked before the toggled signal is connected further down, so building the window does not
    // read the database; the first read comes from Prepare().
    rbBevetel->setChecked(true);
    ToolBar1->addWidget(rbBevetel);
    ToolBar1->addWidget(rbKiadas);
    layout->addWidget(ToolBar1);

    grdOszlopok = new QTableWidget(0, 2, this);
    grdOszlopok->setObjectName(QStringLiteral("grdOszlopok"));
    grdOszlopok->verticalHeader()->hide();
    grdOszlopok->horizontalHeader()->setStretchLastSection(true);
    grdOszlopok->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOszlopok->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(grdOszlopok);

    connect(actImport, &QAction::triggered, this, [this] { RunImport(); });
    connect(actPandor, &QAction::triggered, this, [this] { ApplyDefaultSet(SingleEntryColumns::Pandor); });
    connect(actPenztarkonyv, &QAction::triggered, this,
            [this] { ApplyDefaultSet(SingleEntryColumns::Penztarkonyv); });
    connect(actTarsashaz, &QAction::triggered, this,
            [this] { ApplyDefaultSet(SingleEntryColumns::Tarsashaz); });
    connect(actAlapitvany, &QAction::triggered, this,
            [this] { ApplyDefaultSet(SingleEntryColumns::Alapitvany); });
    // This goes through the overridden done(), so a caption still being typed is stored first.
    connect(actBezar, &QAction::triggered, this, [this] { done(mrOk); });
    // The two buttons share a parent and exclude each other, so choosing either one toggles this
    // one. Connecting both would read the rows twice per switch.
    connect(rbBevetel, &QRadioButton::toggled, this, [this] { Reload(); });
    connect(grdOszlopok, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { itemChanged(item); });
    products::InstallHelp(this, QStringLiteral("lapok_fokonyviszamok.htm"));
    resize(520, 520);
}

// Preparation happens here and not in the constructor, so the rights and rows are read afresh when
// the window is shown again.
void TOszlopAtvetPandorbolForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Prepare();
}

void TOszlopAtvetPandorbolForm::Prepare() {
    TranslateComponent(this);
    grdOszlopok->setHorizontalHeaderLabels(
        {windowText(this, "qryOszlopokLATHATO", QStringLiteral("Látható")),
         windowText(this, "qryOszlopokSZOVEG", QStringLiteral("Megnevezés"))});
    // Room for about ten characters plus a small margin; the caption column stretches over the
    // rest.
    grdOszlopok->setColumnWidth(0, grdOszlopok->fontMetrics().averageCharWidth() * 10 + 8);
    // This must come before Reload(), so that an empty table already shows its twenty rows per
    // kind.
    SingleEntryColumns::EnsureColumns(company());
    // Applying a set deletes and rewrites the whole table, so all three rights are required;
    // lacking one disables the four set actions. The import has a right of its own.
    const bool sets = ListHasRight(QStringLiteral("FOKONYV_SZAMOK_KIALLITAS")) &&
                      ListHasRight(QStringLiteral("FOKONYV_SZAMOK_MODOSITAS")) &&
                      ListHasRight(QStringLiteral("FOKONYV_SZAMOK_TORLES"));
    for (QAction* a : {actPandor, actPenztarkonyv, actTarsashaz, actAlapitvany})
        a->setEnabled(sets);
    actImport->setEnabled(ListHasRight(QStringLiteral("FOKONYV_SZAMOK_IMPORTALAS")));
    Reload();
}

void TOszlopAtvetPandorbolForm::Reload() {
    // Putting items into the table emits itemChanged. Without the flag, filling the grid would
    // store the rows it has just read.
    m_loading = true;
    const QList<SingleEntryColumn> rows = SingleEntryColumns::Read(company(), rbBevetel->isChecked());
    grdOszlopok->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto* shown = new QTableWidgetItem;
        // The flags leave out ItemIsEditable, so this cell can be ticked but not typed into.
        shown->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        shown->setCheckState(rows[i].lathato ? Qt::Checked : Qt::Unchecked);
        // The column's name travels with the cells, because the grid does not show it and Write()
        // finds the row by it.
        shown->setData(Qt::UserRole, rows[i].nev);
        auto* caption = new QTableWidgetItem(rows[i].szoveg);
        caption->setData(Qt::UserRole, rows[i].nev);
        // The table takes ownership of the items and deletes those they replace, so a reload needs
        // no clearing first.
        grdOszlopok->setItem(i, 0, shown);
        grdOszlopok->setItem(i, 1, caption);
    }
    m_loading = false;
}

void TOszlopAtvetPandorbolForm::itemChanged(QTableWidgetItem* item) {
    if (m_loading || !item)
        return;
    const int row = item->row();
    // Either cell may have changed, but both are read, since Write() stores the caption and the
    // flag together.
    QTableWidgetItem* shown = grdOszlopok->item(row, 0);
    QTableWidgetItem* caption = grdOszlopok->item(row, 1);
    if (!shown || !caption)
        return;
    SingleEntryColumns::Write(company(),
                              SingleEntryColumn{shown->data(Qt::UserRole).toString(), caption->text(),
                                                shown->checkState() == Qt::Checked});
}

// Qt's accept, reject and window close also end here. Moving the focus closes the open cell
// editor, which commits its text and so reaches itemChanged() while the window still exists.
void TOszlopAtvetPandorbolForm::done(int result) {
    // A caption being typed is stored before the window goes.
    if (QWidget* editor = grdOszlopok->focusWidget(); editor && editor != grdOszlopok)
        grdOszlopok->setFocus();
    grdOszlopok->setCurrentItem(nullptr);
    QDialog::done(result);
}

// The set replaces both kinds, including the one not on screen, and edited captions are lost;
// hence the question first. Any answer but yes leaves the table untouched.
void TOszlopAtvetPandorbolForm::ApplyDefaultSet(SingleEntryColumns::Set set) {
    if (AskQuestion(Msg::MSG_OSZLOPOK_VISSZAALLIT) != mrYes)
        return;
    SingleEntryColumns::ApplySet(company(), set);
    Reload();
}

void TOszlopAtvetPandorbolForm::RunImport() {
    products::TSzamlaTukorImportForm import(this);
    import.SourceKind = 1;
    // The window is disabled while the connection is made. Both ways out have to enable it again.
    setEnabled(false);
    bool connected = false;
    try {
        connected =
            import.ConnectLedgerDatabase(*import.FokonyviKapcsolatRendszer, products::LedgerSystemSchema());
    } catch (...) {
        // Without this, an exception would leave the window disabled after the caller has handled
        // it.
        setEnabled(true);
        raise();
        throw;
    }
    setEnabled(true);
    raise();
    if (!connected) {
        // The import window's own error text is preferred; the general message stands in when that
        // text is empty.
        ShowWarning(import.ErrorText.isEmpty() ? Msg::MSG_RIVUZAZAV_CONNECTHIBA.text() : import.ErrorText);
        return;
    }
    import.Run();
    // Run()'s outcome is not looked at: the rows are read again in either case.
    Reload();
}

} // namespace cv
