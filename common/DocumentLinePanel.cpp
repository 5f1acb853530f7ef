// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DocumentLinePanel.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DocumentEditorParts.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds, lays out and updates the entry fields, line grid and totals of an editor that inherits
// the panel. NewProductField and NewLineList both have to run before AddLinePanel, and before the
// methods that fill or hide these widgets, since the pointers are null until then. The other state
// is m_shownLine, the bookmark of the line whose values stand in the fields: MarkShownLine takes
// it, ShowsCurrentLine compares it with the dataset's current row, and RestoreLineFields decides
// by that comparison.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// Gives back the widget's own type, so that the result goes into a QToolButton or QPushButton
// member without a cast.
template <typename T> T* captioned(T* widget, const QString& name) {
    widget->setObjectName(name);
    DeclareTextKind(widget, TextKind::Caption);
    return widget;
}

} // namespace

void DocumentLinePanel::NewProductField(QWidget* window) {
    lblTermekkod = NewCaptionLabel(QStringLiteral("lblTermekkod"), QStringLiteral("Termékkód:"), window);
    TermekkodEdit = new QLineEdit(window);
    TermekkodEdit->setObjectName(QStringLiteral("TermekkodEdit"));
    TermekComboButton = captioned(new QToolButton(window), QStringLiteral("TermekComboButton"));
    TermekComboButton->setText(QStringLiteral("..."));
    TermekLabel = valueLabel(QStringLiteral("TermekLabel"), window);
}

void DocumentLinePanel::NewLineList(QWidget* window, DataSource* lines) {
    auto button = [window](const char* name, const QString& text) {
        return captioned(new QPushButton(text, window), QLatin1String(name));
    };
    NewBtn = button("NewBtn", QStringLiteral("&Tétel felvétele"));
    ModBtn = button("ModBtn", QStringLiteral("Tétel &módosítása"));
    DelBtn = button("DelBtn", QStringLiteral("Tétel &törlése"));
    // A push button in a QDialog is auto-default, so without this Enter in an entry field could
    // press one of them and add, change or delete a line.
    for (QPushButton* b : {NewBtn, ModBtn, DelBtn}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    TetelekGrid = new DataGrid(QStringLiteral("TetelekGrid"), window);
    TetelekGrid->setDataSource(lines);
    TetelekGrid->setMinimumHeight(180);
    lblOsszNetto = NewCaptionLabel(QStringLiteral("lblOsszNetto"), QStringLiteral("Nettó:"), window);
    OsszNetto = valueLabel(QStringLiteral("OsszNetto"), window);
    lblOsszAfa = NewCaptionLabel(QStringLiteral("lblOsszAfa"), QStringLiteral("Áfa:"), window);
    OsszAfa = valueLabel(QStringLiteral("OsszAfa"), window);
    lblOsszBrutto = NewCaptionLabel(QStringLiteral("lblOsszBrutto"), QStringLiteral("Bruttó:"), window);
    OsszBrutto = valueLabel(QStringLiteral("OsszBrutto"), window);
}

void DocumentLinePanel::AddLinePanel(QVBoxLayout* layout, const QList<QWidget*>& productExtras,
                                     const QList<QWidget*>& amounts, const QList<QWidget*>& moreFields,
                                     const QList<QWidget*>& moreButtons) const {
    // The amount fields set the grid's width, and the product row spans all but its first column,
    // so `amounts` needs at least two widgets. Six of them give columns 0 to 5, with the product
    // in 1 to 5.
    const int columns = int(amounts.size());
    auto* item = new QGridLayout;
    item->addWidget(lblTermekkod, 0, 0);
    auto* product = new QHBoxLayout;
    product->addWidget(TermekkodEdit);
    product->addWidget(TermekComboButton);
    product->addWidget(TermekLabel, 1);
    for (QWidget* w : productExtras)
        product->addWidget(w);
    item->addLayout(product, 0, 1, 1, columns - 1);
    for (int column = 0; column < columns; ++column)
        item->addWidget(amounts[column], 1, column);
    // With six columns and four more fields, the last stands in column 3 and spans 6 - 3 = 3. qMax
    // keeps the span at 1 when there are more fields than columns.
    for (int column = 0; column < moreFields.size(); ++column)
        item->addWidget(moreFields[column], 2, column, 1,
                        column == moreFields.size() - 1 ? qMax(1, columns - column) : 1);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addStretch();
    itemButtons->addWidget(NewBtn);
    for (QWidget* b : moreButtons)
        itemButtons->addWidget(b);
    itemButtons->addWidget(ModBtn);
    itemButtons->addWidget(DelBtn);
    // Without more fields the buttons move up to row 2, which would otherwise stay empty.
    item->addLayout(itemButtons, moreFields.isEmpty() ? 2 : 3, 0, 1, columns);
    layout->addLayout(item);
    layout->addWidget(TetelekGrid, 1);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(lblOsszNetto), static_cast<QWidget*>(OsszNetto),
                       static_cast<QWidget*>(lblOsszAfa), static_cast<QWidget*>(OsszAfa),
                       static_cast<QWidget*>(lblOsszBrutto), static_cast<QWidget*>(OsszBrutto)})
        totals->addWidget(w);
    layout->addLayout(totals);
}

void DocumentLinePanel::ShowTotals(double net, double gross, const QString& currencyName) {
    const SessionState& s = Session();
    const QString currency = QLatin1Char(' ') + currencyName;
    OsszNetto->setText(FormatAmount(s.NetDecimals, net) + currency);
    // VAT is taken from the amounts passed in, not from the formatted texts: net 1000 and gross
    // 1270 show 270.
    OsszAfa->setText(FormatAmount(s.VatDecimals, gross - net) + currency);
    OsszBrutto->setText(FormatAmount(s.GrossDecimals, gross) + currency);
}

void DocumentLinePanel::SetTotalsVisible(bool visible, bool withNet) {
    // Without `withNet` the net total keeps the visibility it had, whatever `visible` says.
    if (withNet) {
        lblOsszNetto->setVisible(visible);
        OsszNetto->setVisible(visible);
    }
    for (QWidget* w : {static_cast<QWidget*>(lblOsszAfa), static_cast<QWidget*>(OsszAfa),
                       static_cast<QWidget*>(lblOsszBrutto), static_cast<QWidget*>(OsszBrutto)})
        w->setVisible(visible);
}

bool DocumentLinePanel::BrowseProduct(SqlDataSet& list, bool incoming) {
    // Reopened so that the browser shows the products as they are now, unlike BrowseCustomer,
    // which keeps an open list.
    list.close();
    list.open();
    if (!RunBrowse(list, QStringLiteral("ÁruTallóz"), incoming))
        return false;
    // Reached only after a choice, so a cancelled browse leaves both fields as they were. The
    // shown line's mark is not touched: a product browsed while a line is being changed still
    // belongs to that line.
    TermekkodEdit->setText(list.fieldValue(QStringLiteral("arukod")).toString());
    TermekLabel->setText(list.fieldValue(QStringLiteral("megnevezes")).toString());
    return true;
}

// An inactive or empty dataset has no current row to mark, so the old bookmark is dropped rather
// than kept to match a later row.
void DocumentLinePanel::MarkShownLine(const DataSet& lines) {
    if (lines.isActive() && !lines.isEmpty())
        m_shownLine = lines.bookmark();
    else
        m_shownLine.reset();
}

bool DocumentLinePanel::ShowsCurrentLine(const DataSet& lines) const {
    // The order matters: the optional is tested before it is dereferenced, and the bookmark is
    // read only from an active dataset with rows. If the fields hold the line with bookmark 7 and
    // the grid has moved to 8, the answer is false.
    return m_shownLine && lines.isActive() && !lines.isEmpty() && lines.bookmark() == *m_shownLine;
}

void DocumentLinePanel::RestoreLineFields(const DataSet& lines, const std::function<void()>& showLine,
                                          const std::function<void()>& clear) const {
    // Exactly one callback runs. When the current row is no longer the marked one, the fields are
    // cleared, since `showLine` could otherwise fill them from a different line. The mark itself
    // is left to the callbacks, this method being const.
    if (ShowsCurrentLine(lines))
        showLine();
    else
        clear();
}

} // namespace cv
