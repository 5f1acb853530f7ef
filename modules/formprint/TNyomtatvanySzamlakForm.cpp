// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/formprint/TNyomtatvanySzamlakForm.h"

#include "common/LanguageFormats.h"
#include "modules/formprint/FormprintTexts.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace formprint {

namespace {

const QString kWindow = QStringLiteral("TNyomtatvanySzamlakForm");

QString amountText(const QVariant& v) {
    return v.isNull() ? QString() : cv::NumberText(v.toDouble(), 0) + QStringLiteral(" Ft");
}

} // namespace

TNyomtatvanySzamlakForm::TNyomtatvanySzamlakForm(TNyomtatvanyDm& dm, const QString& callerModule,
                                                 QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_caller(callerModule) {
    SetupCaption(this, kWindow, QStringLiteral("Bizonylatok"));
    resize(640, 340);
    actKihagy = new QAction(this);
    actKihagy->setObjectName(QStringLiteral("actKihagy"));
    actKihagy->setShortcut(QKeySequence(Qt::Key_Delete));
    actKihagy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actKihagy);
    actBezar = new QAction(this);
    SetupCaption(actBezar, QStringLiteral("actBezar"), QStringLiteral("Bezár"));
    actBezar->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(actBezar);
    tbKihagy = new QToolButton(this);
    tbKihagy->setObjectName(QStringLiteral("tbKihagy"));
    tbKihagy->setDefaultAction(actKihagy);
    tbKihagy->setToolButtonStyle(Qt::ToolButtonTextOnly);
    wwDBGrid1 = new QTableWidget(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->verticalHeader()->hide();
    wwDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    wwDBGrid1->addAction(actKihagy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbKihagy, 0, Qt::AlignLeft);
    layout->addWidget(wwDBGrid1);
    connect(actKihagy, &QAction::triggered, this, [this] { actKihagyExecute(); });
    connect(actBezar, &QAction::triggered, this, &QDialog::reject);
    connect(wwDBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { actKihagyExecute(); });
    connect(wwDBGrid1, &QTableWidget::currentCellChanged, this, [this] { updateCaption(); });
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c < 0 || c >= m_columns.size())
            return;
        m_ascending = m_sortField == m_columns[c] ? !m_ascending : true;
        m_sortField = m_columns[c];
        Reload();
    });
}

void TNyomtatvanySzamlakForm::Setup(int customerCode, const QString& customerName) {
    m_code = customerCode;
    m_name = customerName;
    m_sortField = QStringLiteral("SZAMLASZAM");
    m_ascending = true;
    Reload();
}

void TNyomtatvanySzamlakForm::Reload() {
    const int row = std::max(0, wwDBGrid1->currentRow());
    m_documents = m_dm.Documents(m_code, m_name, m_sortField, m_ascending);
    // The order lists have no due date and payment mode.
    m_columns = {QStringLiteral("SZAMLASZAM"),  QStringLiteral("KELT"),    QStringLiteral("TELJESITES"),
                 QStringLiteral("ESEDEKESSEG"), QStringLiteral("BRUTTO1"), QStringLiteral("FIZMOD")};
    if (m_caller == QStringLiteral("CVZ/Megrendelés")) {
        m_columns.removeAll(QStringLiteral("ESEDEKESSEG"));
        m_columns.removeAll(QStringLiteral("FIZMOD"));
    }
    const QHash<QString, QString> titles = {
        {QStringLiteral("SZAMLASZAM"), FormText(kWindow, QStringLiteral("msgGDLBizonylatszam"))},
        {QStringLiteral("KELT"), FormText(kWindow, QStringLiteral("msgGDLKelt"))},
        {QStringLiteral("TELJESITES"), Text(QStringLiteral("rvTeljesites"))},
        {QStringLiteral("ESEDEKESSEG"), Text(QStringLiteral("rvEsedekesseg"))},
        {QStringLiteral("BRUTTO1"), FormText(kWindow, QStringLiteral("msgGDLOsszeg"))},
        {QStringLiteral("FIZMOD"), Text(QStringLiteral("rvFizetesiMod"))}};
    QStringList shown;
    for (const QString& c : std::as_const(m_columns))
        shown << titles.value(c);
    wwDBGrid1->setColumnCount(int(m_columns.size()));
    wwDBGrid1->setHorizontalHeaderLabels(shown);
    wwDBGrid1->setRowCount(int(m_documents.size()));
    for (int r = 0; r < m_documents.size(); ++r) {
        const FormDocument& d = m_documents[r];
        const QHash<QString, QString> cells = {
            {QStringLiteral("SZAMLASZAM"), d.number},
            {QStringLiteral("KELT"), cv::DateText(d.issued.date())},
            {QStringLiteral("TELJESITES"), cv::DateText(d.performed.date())},
            {QStringLiteral("ESEDEKESSEG"), cv::DateText(d.due.date())},
            {QStringLiteral("BRUTTO1"), amountText(d.amount)},
            {QStringLiteral("FIZMOD"), d.paymentMode}};
        for (int c = 0; c < m_columns.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.value(m_columns[c]));
            if (m_columns[c] == QLatin1String("BRUTTO1"))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (d.skipped) {
                item->setBackground(QColor(255, 128, 128));
                item->setForeground(Qt::black);
            }
            wwDBGrid1->setItem(r, c, item);
        }
    }
    wwDBGrid1->resizeColumnsToContents();
    // Room for the cell margins, so that no date or amount is cut.
    for (int c = 0; c < wwDBGrid1->columnCount(); ++c)
        wwDBGrid1->setColumnWidth(c, wwDBGrid1->columnWidth(c) + 12);
    if (!m_documents.isEmpty())
        wwDBGrid1->setCurrentCell(std::min(row, int(m_documents.size()) - 1), 0);
    updateCaption();
}

void TNyomtatvanySzamlakForm::actKihagyExecute() {
    const int row = wwDBGrid1->currentRow();
    if (row < 0 || row >= m_documents.size())
        return;
    m_dm.SetDocumentSkipped(m_documents[row].id, !m_documents[row].skipped);
    Reload();
}

void TNyomtatvanySzamlakForm::updateCaption() {
    const int row = wwDBGrid1->currentRow();
    const bool skipped = row >= 0 && row < m_documents.size() && m_documents[row].skipped;
    actKihagy->setText(Text(skipped ? QStringLiteral("rsVisszatesz") : QStringLiteral("rsKihagy")));
    actKihagy->setEnabled(row >= 0);
}

void TNyomtatvanySzamlakForm::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && wwDBGrid1->hasFocus()) {
        actKihagyExecute();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TNyomtatvanySzamlakForm::showEvent(QShowEvent* event) {
    TranslateModuleForm(this);
    Reload();
    QDialog::showEvent(event);
}

} // namespace formprint
