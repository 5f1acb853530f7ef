// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TFizetesiFelszolitasSzamlakForm.h"
#include "common/TextHelpers.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/LanguageFormats.h"
#include "common/ModuleListGrids.h"
#include "common/TGyorskeresesForm.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindowTexts.h"
#include "modules/dunning/ModuleGridKeys.h"

#include <QAction>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

namespace dunning {

namespace {

// Shows the invoices of one customer as rows of an in-memory dataset and lets the user skip the
// current one or put it back. Setup stores the customer and calls Reload, which asks the engine
// for the invoices, refills the dataset and restores the sort and the position. A skip goes to the
// engine first and comes back through Reload, so the rows are a copy that the user's actions never
// edit directly. Scrolling refreshes the skip action's text, which depends on the current row.
const QString kWindow = QStringLiteral("TFizetesiFelszolitasSzamlakForm");

// The shown columns: field, title key, width in characters.
const ModuleGridColumn kInvoiceColumns[] = {
    {"SZAMLASZAM", "colSzamlaszam", 13}, {"KELT", "colKelt", 12},
    {"TELJESITES", "colTeljesites", 12}, {"ESEDEKESSEG", "colEsedekesseg", 12},
    {"OSSZEG", "colOsszeg", 14},         {"FENNMARADO", "colFennmarado", 14},
    {"KAMAT", "colKamat", 12},           {"FIZMOD", "colFizmod", 12}};

// An amount in the invoice's own decimals and currency.
QString amountText(const cv::Field& f, const QVariant& v) {
    // A null amount gives an empty cell, not a zero; KAMAT stays null until the interest has been
    // computed.
    if (v.isNull())
        return QString();
    // KEREKITES and VALUTANEM are hidden fields of the same dataset; removing them because no
    // column shows them would break the text of all three amounts.
    const cv::DataSet& ds = f.dataSet();
    return cv::FormatAmount(ds.fieldValue(QStringLiteral("KEREKITES")).toInt(), cv::VariantToFloat(v)) +
           QLatin1Char(' ') + ds.fieldValue(QStringLiteral("VALUTANEM")).toString();
}

} // namespace

// Builds the widgets, the dataset and the connections but reads no invoice; that waits for Setup
// or the first show. The engine is held by reference, so it must outlive the window.
TFizetesiFelszolitasSzamlakForm::TFizetesiFelszolitasSzamlakForm(TFizetesiFelszolitasokKiallitDm& engine,
                                                                 QWidget* parent)
    : QDialog(parent)
    , m_engine(engine) {
    SetupCaption(this, kWindow, QStringLiteral("Számlák"));
    InstallHelpTopic(this, QStringLiteral("lapok_dunningkeszites.htm"));
    resize(860, 360);
    actSzamlaKihagy = new QAction(this);
    actSzamlaKihagy->setObjectName(QStringLiteral("actSzamlaKihagy"));
    actSzamlaKihagy->setShortcut(QKeySequence(Qt::Key_Delete));
    actSzamlaKihagy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actSzamlaKihagy);
    tbKihagy = new QToolButton(this);
    tbKihagy->setObjectName(QStringLiteral("tbKihagy"));
    tbKihagy->setDefaultAction(actSzamlaKihagy);
    tbKihagy->setToolButtonStyle(Qt::ToolButtonTextOnly);

    addSzamlak = new cv::MemDataSet(QStringLiteral("addSzamlak"), this);
    // ID identifies the input row: the skip passes it to the engine, and Reload and SortInvoices
    // use it to find the current invoice again.
    addSzamlak->addField(QStringLiteral("ID"), cv::FieldType::Integer).visible = false;
    // The invoices in issue order (year, serial, number), which the invoice number sorts by.
    addSzamlak->addField(QStringLiteral("SORREND"), cv::FieldType::Integer).visible = false;
    addSzamlak->addField(QStringLiteral("SZAMLASZAM"), cv::FieldType::String, 30);
    for (const char* date : {"KELT", "TELJESITES", "ESEDEKESSEG"})
        addSzamlak->addField(QString::fromLatin1(date), cv::FieldType::Date).displayFormat =
            cv::DateDisplayFormat();
    // The fields stay Float and only their displayed text goes through amountText.
    for (const char* amount : {"OSSZEG", "FENNMARADO", "KAMAT"})
        addSzamlak->addField(QString::fromLatin1(amount), cv::FieldType::Float).onGetText = amountText;
    addSzamlak->addField(QStringLiteral("FIZMOD"), cv::FieldType::String, 50);
    addSzamlak->addField(QStringLiteral("VALUTANEM"), cv::FieldType::String, 10).visible = false;
    addSzamlak->addField(QStringLiteral("KEREKITES"), cv::FieldType::Integer).visible = false;
    // KIHAGYVA is 1 for a skipped invoice and 0 for a kept one; the row colour, the action's text
    // and the toggle depend on it.
    addSzamlak->addField(QStringLiteral("KIHAGYVA"), cv::FieldType::Integer).visible = false;
    dsSzamlak = new cv::DataSource(QStringLiteral("dsSzamlak"), this);
    dsSzamlak->setDataSet(addSzamlak);
    grdSzamlak = new cv::DataGrid(QStringLiteral("grdSzamlak"), this);
    grdSzamlak->setDataSource(dsSzamlak);
    grdSzamlak->setGridReadOnly(true);
    grdSzamlak->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt builds this kind of context menu from the grid's own actions, so the skip action is added
    // to the grid as well as to the dialog.
    grdSzamlak->setContextMenuPolicy(Qt::ActionsContextMenu);
    grdSzamlak->addAction(actSzamlaKihagy);
    grdSzamlak->gridModel()->setRowStyle(cv::SkippedRowStyle(QStringLiteral("KIHAGYVA")));
    GyorskeresesForm = new cv::TGyorskeresesForm(this);
    // The sort callback passes true, so a sort started from the keyboard is ascending even on the
    // column already sorted by; only a title click turns the direction.
    InstallModuleGridKeys(
        grdSzamlak, GyorskeresesForm, [this] { actSzamlaKihagyExecute(); },
        [this](const QString& field) { SortInvoices(field, true); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbKihagy, 0, Qt::AlignLeft);
    layout->addWidget(grdSzamlak);
    connect(actSzamlaKihagy, &QAction::triggered, this, [this] { actSzamlaKihagyExecute(); });
    connect(grdSzamlak, &QAbstractItemView::doubleClicked, this, [this] { actSzamlaKihagyExecute(); });
    // From SZAMLASZAM ascending, a click on KELT gives KELT ascending, and a second click on KELT
    // gives KELT descending.
    connect(grdSzamlak, &cv::DataGrid::titleButtonClick, this, [this](const QString& field) {
        SortInvoices(field, field == m_sortField ? !m_ascending : true);
    });
    connect(addSzamlak, &cv::DataSet::afterScroll, this, [this] { updateCaption(); });
}

// Each call starts again from the invoice number ascending, so a sort chosen for one customer does
// not carry over to the next.
void TFizetesiFelszolitasSzamlakForm::Setup(const QVariant& customerCode, const QString& customerName) {
    m_code = customerCode;
    m_name = customerName;
    m_sortField = QStringLiteral("SZAMLASZAM");
    m_ascending = true;
    Reload();
}

// Zero-based: record 3 gives row 2, and a closed dataset gives -1.
int TFizetesiFelszolitasSzamlakForm::CurrentRow() const {
    return addSzamlak->isActive() ? addSzamlak->recNo() - 1 : -1;
}

// Reads the invoices again, sorted as chosen, on the invoice that was current.
void TFizetesiFelszolitasSzamlakForm::Reload() {
    // Must be read before close() drops the rows; it stays an invalid QVariant when no invoice was
    // current.
    const QVariant was = addSzamlak->isActive() && !addSzamlak->isEmpty()
                             ? addSzamlak->fieldValue(QStringLiteral("ID"))
                             : QVariant();
    const QList<InputInvoice> invoices = m_engine.Invoices(m_code, m_name);
    // Holds the grid back while the rows are replaced; no path between here and enableControls
    // returns early, so the two calls stay paired.
    addSzamlak->disableControls();
    addSzamlak->close();
    // The sort is cleared so that the rows are appended in the engine's order; applySort sets it
    // again once all of them are in.
    addSzamlak->setSort(QString());
    addSzamlak->open();
    for (int n = 0; n < invoices.size(); ++n) {
        const InputInvoice& i = invoices[n];
        addSzamlak->append();
        // SORREND is the position in the engine's list, 0 for the first invoice and 2 for the
        // third, so sorting by it restores that order.
        const QList<std::pair<const char*, QVariant>> values = {{"ID", i.id},
                                                                {"SORREND", n},
                                                                {"SZAMLASZAM", i.number},
                                                                {"KELT", i.issued},
                                                                {"TELJESITES", i.performed},
                                                                {"ESEDEKESSEG", i.due},
                                                                {"OSSZEG", i.amount},
                                                                {"FENNMARADO", i.unpaid},
                                                                {"KAMAT", i.interest},
                                                                {"FIZMOD", i.paymentMode},
                                                                {"VALUTANEM", i.currency},
                                                                {"KEREKITES", i.decimals},
                                                                {"KIHAGYVA", i.skipped ? 1 : 0}};
        for (const auto& [field, value] : values)
            addSzamlak->fieldByName(QString::fromLatin1(field)).setValue(value);
        addSzamlak->post();
    }
    addSzamlak->first();
    applySort();
    // Comes after applySort, because the sort rearranges the rows.
    if (was.isValid())
        addSzamlak->locate(QStringLiteral("ID"), {was});
    addSzamlak->enableControls();
    updateCaption();
}

// An unknown field changes nothing. The engine is not asked again: only the order of the rows
// already held changes.
void TFizetesiFelszolitasSzamlakForm::SortInvoices(const QString& field, bool ascending) {
    if (!addSzamlak->findField(field))
        return;
    m_sortField = field;
    m_ascending = ascending;
    const QVariant was = addSzamlak->isActive() && !addSzamlak->isEmpty()
                             ? addSzamlak->fieldValue(QStringLiteral("ID"))
                             : QVariant();
    applySort();
    if (was.isValid())
        addSzamlak->locate(QStringLiteral("ID"), {was});
}

// With SZAMLASZAM descending the dataset sorts by "SORREND DESC"; with KELT ascending it sorts by
// "KELT ASC".
void TFizetesiFelszolitasSzamlakForm::applySort() {
    const QString direction = m_ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // The invoice number sorts in issue order: year, serial, then the number's text.
    const QString by = m_sortField == QLatin1String("SZAMLASZAM") ? QStringLiteral("SORREND") : m_sortField;
    addSzamlak->setSort(by + direction);
    // The columns get m_sortField and not SORREND, which is hidden and has no entry in
    // kInvoiceColumns to carry the sort.
    ShowModuleGridColumns(grdSzamlak, kWindow, kInvoiceColumns, m_sortField, m_ascending);
}

void TFizetesiFelszolitasSzamlakForm::actSzamlaKihagyExecute() {
    if (!addSzamlak->isActive() || addSzamlak->isEmpty())
        return;
    // The second argument is the new state: a flag of 0 passes true and skips the invoice, a flag
    // of 1 passes false and puts it back.
    m_engine.SetInvoiceSkipped(addSzamlak->fieldValue(QStringLiteral("ID")).toInt(),
                               addSzamlak->fieldValue(QStringLiteral("KIHAGYVA")).toInt() == 0);
    Reload();
}

// The text names what the action will do next, so a skipped invoice offers rsVisszatesz. Without
// rows the flag is not read, the text is rsKihagy and the action is disabled.
void TFizetesiFelszolitasSzamlakForm::updateCaption() {
    const bool rows = addSzamlak->isActive() && !addSzamlak->isEmpty();
    const bool skipped = rows && addSzamlak->fieldValue(QStringLiteral("KIHAGYVA")).toInt() != 0;
    actSzamlaKihagy->setText(Text(skipped ? QStringLiteral("rsVisszatesz") : QStringLiteral("rsKihagy")));
    actSzamlaKihagy->setEnabled(rows);
}

// Reload follows the translation, so the skip action's text set by updateCaption is the last one
// written. It runs at every show, which picks up skip flags changed while the window was hidden.
void TFizetesiFelszolitasSzamlakForm::showEvent(QShowEvent* event) {
    TranslateModuleForm(this);
    Reload();
    QDialog::showEvent(event);
}

} // namespace dunning
