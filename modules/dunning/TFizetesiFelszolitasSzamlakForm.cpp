// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TFizetesiFelszolitasSzamlakForm.h"

#include "common/Amounts.h"
#include "common/LanguageFormats.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindowTexts.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace dunning {

namespace {

QString amount(const InputInvoice& i, double value) {
    return cv::FormatAmount(i.decimals, value) + QLatin1Char(' ') + i.currency;
}

} // namespace

TFizetesiFelszolitasSzamlakForm::TFizetesiFelszolitasSzamlakForm(TFizetesiFelszolitasokKiallitDm& engine,
                                                                 QWidget* parent)
    : QDialog(parent)
    , m_engine(engine) {
    SetupCaption(this, QStringLiteral("TFizetesiFelszolitasSzamlakForm"), QStringLiteral("Számlák"));
    InstallHelpTopic(this, QStringLiteral("lapok_dunningkeszites.htm"));
    resize(760, 360);
    actSzamlaKihagy = new QAction(this);
    actSzamlaKihagy->setObjectName(QStringLiteral("actSzamlaKihagy"));
    actSzamlaKihagy->setShortcut(QKeySequence(Qt::Key_Delete));
    actSzamlaKihagy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actSzamlaKihagy);
    tbKihagy = new QToolButton(this);
    tbKihagy->setObjectName(QStringLiteral("tbKihagy"));
    tbKihagy->setDefaultAction(actSzamlaKihagy);
    tbKihagy->setToolButtonStyle(Qt::ToolButtonTextOnly);
    grdSzamlak = new QTableWidget(this);
    grdSzamlak->setObjectName(QStringLiteral("grdSzamlak"));
    grdSzamlak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSzamlak->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSzamlak->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSzamlak->verticalHeader()->hide();
    grdSzamlak->setContextMenuPolicy(Qt::ActionsContextMenu);
    grdSzamlak->addAction(actSzamlaKihagy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbKihagy, 0, Qt::AlignLeft);
    layout->addWidget(grdSzamlak);
    connect(actSzamlaKihagy, &QAction::triggered, this, [this] { actSzamlaKihagyExecute(); });
    connect(grdSzamlak, &QTableWidget::cellDoubleClicked, this, [this] { actSzamlaKihagyExecute(); });
    connect(grdSzamlak, &QTableWidget::currentCellChanged, this, [this] { updateCaption(); });
}

void TFizetesiFelszolitasSzamlakForm::Setup(const QVariant& customerCode, const QString& customerName) {
    m_code = customerCode;
    m_name = customerName;
    Reload();
}

int TFizetesiFelszolitasSzamlakForm::CurrentRow() const {
    return grdSzamlak->currentRow();
}

void TFizetesiFelszolitasSzamlakForm::Reload() {
    const int row = std::max(0, grdSzamlak->currentRow());
    m_invoices = m_engine.Invoices(m_code, m_name);
    const QStringList keys = {QStringLiteral("colSzamlaszam"), QStringLiteral("colKelt"),
                              QStringLiteral("colTeljesites"), QStringLiteral("colEsedekesseg"),
                              QStringLiteral("colOsszeg"),     QStringLiteral("colFennmarado"),
                              QStringLiteral("colKamat"),      QStringLiteral("colFizmod")};
    QStringList shown;
    for (const QString& k : keys)
        shown << FormText(objectName(), k);
    const QStringList& titles = shown;
    grdSzamlak->setColumnCount(int(titles.size()));
    grdSzamlak->setHorizontalHeaderLabels(shown);
    grdSzamlak->setRowCount(int(m_invoices.size()));
    for (int r = 0; r < m_invoices.size(); ++r) {
        const InputInvoice& i = m_invoices[r];
        const QStringList cells = {i.number,
                                   cv::DateText(i.issued),
                                   cv::DateText(i.performed),
                                   cv::DateText(i.due),
                                   amount(i, i.amount),
                                   amount(i, i.unpaid),
                                   i.interest.isNull() ? QString() : amount(i, i.interest.toDouble()),
                                   i.paymentMode};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 4 && c <= 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (i.skipped) {
                item->setBackground(QColor(255, 128, 128));
                item->setForeground(Qt::black);
            }
            grdSzamlak->setItem(r, c, item);
        }
    }
    grdSzamlak->resizeColumnsToContents();
    if (!m_invoices.isEmpty())
        grdSzamlak->setCurrentCell(std::min(row, int(m_invoices.size()) - 1), 0);
    updateCaption();
}

void TFizetesiFelszolitasSzamlakForm::actSzamlaKihagyExecute() {
    const int row = grdSzamlak->currentRow();
    if (row < 0 || row >= m_invoices.size())
        return;
    m_engine.SetInvoiceSkipped(m_invoices[row].id, !m_invoices[row].skipped);
    Reload();
}

void TFizetesiFelszolitasSzamlakForm::updateCaption() {
    const int row = grdSzamlak->currentRow();
    const bool skipped = row >= 0 && row < m_invoices.size() && m_invoices[row].skipped;
    actSzamlaKihagy->setText(Text(skipped ? QStringLiteral("rsVisszatesz") : QStringLiteral("rsKihagy")));
    actSzamlaKihagy->setEnabled(row >= 0);
}

void TFizetesiFelszolitasSzamlakForm::showEvent(QShowEvent* event) {
    TranslateModuleForm(this);
    Reload();
    QDialog::showEvent(event);
}

} // namespace dunning
