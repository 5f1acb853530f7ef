// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/TCRM_Bizonylatbongesz.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/DocumentActions.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"

#include <QAction>
#include <QVBoxLayout>

namespace cv {

// Shows a data set of documents that the caller supplies and reports the user's decision through
// Tag. The caller passes the data set and the kind of document to SetDataSet before showing the
// window; each show event then resets Tag, loads the translated texts and sets the title and
// columns for that kind. Choosing and cancelling set Tag and end the dialog, while viewing opens
// the current document and leaves the dialog and its selection open.
TCRM_Bizonylatbongesz::TCRM_Bizonylatbongesz(QWidget* parent)
    : QDialog(parent)
    , m_texts(this, {{"msgCapAjanlatokBong", "Árajánlatok böngészése"},
                     {"msgCapVisszaigBong", "Visszaigazolások böngészése"},
                     {"msgOszlopAzonosito", "Azonosító"},
                     {"msgOszlopKelt", "Kelt"},
                     {"msgOszlopNetto", "Nettó"}})
    , m_source(new DataSource(QStringLiteral("DSBizonylatok"), this)) {
    setObjectName(QStringLiteral("CRM_Bizonylatbongesz"));
    setWindowTitle(QStringLiteral("Árajánlatok böngészése"));
    Grid = new DataGrid(QStringLiteral("Grid"), this);
    Grid->setDataSource(m_source);
    Grid->setGridReadOnly(true);
    Grid->setAlternatingRowColors(true);
    Grid->setStyleSheet(QStringLiteral("alternate-background-color: rgb(246, 246, 246);"));
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto action = [this](const char* name, const QString& text, const QKeySequence& key) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        DeclareTextKind(a, TextKind::Caption);
        addAction(a);
        // The grid's context menu is built from its own actions (Qt::ActionsContextMenu), so
        // adding the action to the dialog alone would leave that menu without it.
        Grid->addAction(a);
        return a;
    };
    actKivalasztas = action("actKivalasztas", QStringLiteral("Kiválasztás"), QKeySequence(Qt::Key_Return));
    actMegszakitas = action("actMegszakitas", QStringLiteral("Megszakítás"), QKeySequence(Qt::Key_Escape));
    actMegtekintes =
        action("actMegtekintes", QStringLiteral("Megtekintés"), QKeySequence(Qt::CTRL | Qt::Key_O));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid);
    connect(actKivalasztas, &QAction::triggered, this, [this] {
        // Tag is set before done(), which ends the dialog and lets the caller go on. Without a
        // data set, or with a closed or empty one, Enter and a double click end as a cancel.
        Tag = m_documents && m_documents->isActive() && !m_documents->isEmpty() ? 1 : 2;
        done(Tag == 1 ? QDialog::Accepted : QDialog::Rejected);
    });
    connect(Grid, &QAbstractItemView::doubleClicked, actKivalasztas, &QAction::trigger);
    connect(actMegszakitas, &QAction::triggered, this, [this] {
        Tag = 2;
        done(QDialog::Rejected);
    });
    connect(actMegtekintes, &QAction::triggered, this, [this] {
        if (!m_documents || !m_documents->isActive() || m_documents->isEmpty())
            return;
        DocumentRow row;
        row.kind = m_offers ? DocumentKind::Offer : DocumentKind::Confirmation;
        row.code = m_documents->fieldValue(QStringLiteral("KOD")).toInt();
        DocumentActionContext context;
        context.owner = this;
        DocumentActions().Run(DocumentAction::View, row, context);
    });
    resize(720, 420);
}

TCRM_Bizonylatbongesz::~TCRM_Bizonylatbongesz() = default;

// Keeps only the pointer; nothing here deletes the data set, so it has to outlive its use by this
// window.
void TCRM_Bizonylatbongesz::SetDataSet(SqlDataSet* documents, bool offers) {
    m_documents = documents;
    m_offers = offers;
    m_source->setDataSet(documents);
}

void TCRM_Bizonylatbongesz::showEvent(QShowEvent* event) {
    TranslateComponent(this);
    m_texts.Load();
    // A window shown again must not carry the previous answer; closing it by its title bar leaves
    // this 0.
    Tag = 0;
    setWindowTitle(m_texts.text(m_offers ? "msgCapAjanlatokBong" : "msgCapVisszaigBong"));
    Grid->setColumns({{QStringLiteral("AZONOSITO"), 16, m_texts.text("msgOszlopAzonosito"), true},
                      {QStringLiteral("KELT"), 12, m_texts.text("msgOszlopKelt"), true},
                      {QStringLiteral("NETTO"), 14, m_texts.text("msgOszlopNetto"), true}});
    QDialog::showEvent(event);
    Grid->setFocus();
}

} // namespace cv
