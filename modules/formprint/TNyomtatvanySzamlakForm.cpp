// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/formprint/TNyomtatvanySzamlakForm.h"

#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/LanguageFormats.h"
#include "common/ModuleListGrids.h"
#include "common/TGyorskeresesForm.h"
#include "modules/formprint/FormprintTexts.h"

#include <QAction>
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
    addSzamlak = new cv::MemDataSet(QStringLiteral("addSzamlak"), this);
    addSzamlak->addField(QStringLiteral("ID"), cv::FieldType::Integer).visible = false;
    addSzamlak->addField(QStringLiteral("SZAMLASZAM"), cv::FieldType::String, 30);
    for (const char* date : {"KELT", "TELJESITES", "ESEDEKESSEG"})
        addSzamlak->addField(QString::fromLatin1(date), cv::FieldType::Date).onGetText =
            [](const cv::Field&, const QVariant& v) { return cv::DateText(v.toDate()); };
    addSzamlak->addField(QStringLiteral("BRUTTO1"), cv::FieldType::Float).onGetText =
        [](const cv::Field&, const QVariant& v) { return amountText(v); };
    addSzamlak->addField(QStringLiteral("FIZMOD"), cv::FieldType::String, 50);
    addSzamlak->addField(QStringLiteral("KIHAGYVA"), cv::FieldType::Integer).visible = false;
    dsSzamlak = new cv::DataSource(QStringLiteral("dsSzamlak"), this);
    dsSzamlak->setDataSet(addSzamlak);
    wwDBGrid1 = new cv::DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(dsSzamlak);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    wwDBGrid1->addAction(actKihagy);
    wwDBGrid1->gridModel()->setRowStyle(cv::SkippedRowStyle(QStringLiteral("KIHAGYVA")));
    GyorskeresesForm = new cv::TGyorskeresesForm(this);
    cv::InstallGridQuickSearchKeys(
        wwDBGrid1, GyorskeresesForm, [this] { actKihagyExecute(); },
        [this](const QString& field) { SortDocuments(field, true); },
        [](QWidget* w) { TranslateModuleForm(w); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbKihagy, 0, Qt::AlignLeft);
    layout->addWidget(wwDBGrid1);
    connect(actKihagy, &QAction::triggered, this, [this] { actKihagyExecute(); });
    connect(actBezar, &QAction::triggered, this, &QDialog::reject);
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { actKihagyExecute(); });
    connect(addSzamlak, &cv::DataSet::afterScroll, this, [this] { updateCaption(); });
    connect(wwDBGrid1, &cv::DataGrid::titleButtonClick, this, [this](const QString& field) {
        SortDocuments(field, m_sortField == field ? !m_ascending : true);
    });
}

void TNyomtatvanySzamlakForm::Setup(int customerCode, const QString& customerName) {
    m_code = customerCode;
    m_name = customerName;
    m_sortField = QStringLiteral("SZAMLASZAM");
    m_ascending = true;
    Reload();
}

void TNyomtatvanySzamlakForm::SortDocuments(const QString& field, bool ascending) {
    if (!m_columns.contains(field))
        return;
    m_sortField = field;
    m_ascending = ascending;
    Reload();
}

// Reads the documents again in the chosen order (on the server), on the document that was current.
void TNyomtatvanySzamlakForm::Reload() {
    const QVariant was = addSzamlak->isActive() && !addSzamlak->isEmpty()
                             ? addSzamlak->fieldValue(QStringLiteral("ID"))
                             : QVariant();
    const int row = addSzamlak->isActive() ? addSzamlak->recNo() : 1;
    m_documents = m_dm.Documents(m_code, m_name, m_sortField, m_ascending);
    // The order lists have no due date and payment mode.
    m_columns = {QStringLiteral("SZAMLASZAM"),  QStringLiteral("KELT"),    QStringLiteral("TELJESITES"),
                 QStringLiteral("ESEDEKESSEG"), QStringLiteral("BRUTTO1"), QStringLiteral("FIZMOD")};
    if (m_caller == QStringLiteral("CVZ/Megrendelés")) {
        m_columns.removeAll(QStringLiteral("ESEDEKESSEG"));
        m_columns.removeAll(QStringLiteral("FIZMOD"));
    }
    addSzamlak->disableControls();
    addSzamlak->close();
    addSzamlak->open();
    for (const FormDocument& d : std::as_const(m_documents)) {
        addSzamlak->append();
        const QList<std::pair<const char*, QVariant>> values = {{"ID", d.id},
                                                                {"SZAMLASZAM", d.number},
                                                                {"KELT", d.issued.date()},
                                                                {"TELJESITES", d.performed.date()},
                                                                {"ESEDEKESSEG", d.due.date()},
                                                                {"BRUTTO1", d.amount},
                                                                {"FIZMOD", d.paymentMode},
                                                                {"KIHAGYVA", d.skipped ? 1 : 0}};
        for (const auto& [field, value] : values)
            addSzamlak->fieldByName(QString::fromLatin1(field)).setValue(value);
        addSzamlak->post();
    }
    addSzamlak->first();
    if (!was.isValid() || !addSzamlak->locate(QStringLiteral("ID"), {was}))
        addSzamlak->setRecNo(std::clamp(row, 1, std::max(1, int(m_documents.size()))));
    addSzamlak->enableControls();
    const QHash<QString, QPair<QString, int>> titles = {
        {QStringLiteral("SZAMLASZAM"), {FormText(kWindow, QStringLiteral("msgGDLBizonylatszam")), 14}},
        {QStringLiteral("KELT"), {FormText(kWindow, QStringLiteral("msgGDLKelt")), 11}},
        {QStringLiteral("TELJESITES"), {Text(QStringLiteral("rvTeljesites")), 11}},
        {QStringLiteral("ESEDEKESSEG"), {Text(QStringLiteral("rvEsedekesseg")), 11}},
        {QStringLiteral("BRUTTO1"), {FormText(kWindow, QStringLiteral("msgGDLOsszeg")), 12}},
        {QStringLiteral("FIZMOD"), {Text(QStringLiteral("rvFizetesiMod")), 14}}};
    QList<cv::GridColumn> columns;
    for (const QString& c : std::as_const(m_columns))
        columns.append({c, titles.value(c).second, titles.value(c).first});
    cv::ShowSortedGridColumns(wwDBGrid1, columns, m_sortField, m_ascending);
    updateCaption();
}

void TNyomtatvanySzamlakForm::actKihagyExecute() {
    if (!addSzamlak->isActive() || addSzamlak->isEmpty())
        return;
    m_dm.SetDocumentSkipped(addSzamlak->fieldValue(QStringLiteral("ID")).toInt(),
                            addSzamlak->fieldValue(QStringLiteral("KIHAGYVA")).toInt() == 0);
    Reload();
}

void TNyomtatvanySzamlakForm::updateCaption() {
    const bool rows = addSzamlak->isActive() && !addSzamlak->isEmpty();
    const bool skipped = rows && addSzamlak->fieldValue(QStringLiteral("KIHAGYVA")).toInt() != 0;
    actKihagy->setText(Text(skipped ? QStringLiteral("rsVisszatesz") : QStringLiteral("rsKihagy")));
    actKihagy->setEnabled(rows);
}

void TNyomtatvanySzamlakForm::showEvent(QShowEvent* event) {
    TranslateModuleForm(this);
    Reload();
    QDialog::showEvent(event);
}

} // namespace formprint
