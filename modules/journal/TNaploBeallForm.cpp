// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/TNaploBeallForm.h"

#include "common/ColumnTitle.h"

#include "modules/journal/JournalTexts.h"
#include "platform/MessageService.h"
#include "platform/MsgDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace journal {

namespace {
// Lets the user switch event categories on and off in a two-column grid. Showing the dialog loads
// the categories from the session into a private copy and into the grid, row by row in the same
// order. Clicks change only the grid; OK merges the check states into the copy and hands it to the
// session to save. Setup has to run before the dialog is shown, otherwise there is nothing to
// load.
const QString kWindow = QStringLiteral("TNaploBeallForm");
// System categories are drawn in navy.
const QColor kSystemColor(0, 0, 128);
} // namespace

TNaploBeallForm::TNaploBeallForm(QWidget* parent)
    : QDialog(parent)
    , PageControl1(new QTabWidget(this))
    , tsEsemenyek(new QWidget)
    , grdKategoriak(new QTableWidget(tsEsemenyek))
    , btnOK(new QPushButton(this))
    , btnMegse(new QPushButton(this)) {
    SetupCaption(this, kWindow, kWindow);
    InstallHelpTopic(this, QStringLiteral("Lapok\\EsemenynaploBeallit.htm"));
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(tsEsemenyek, QString());
    SetupCaption(tsEsemenyek, kWindow, QStringLiteral("tsEsemenyek"));
    grdKategoriak->setObjectName(QStringLiteral("grdKategoriak"));
    grdKategoriak->setToolTip(Caption(kWindow, QStringLiteral("grdKategoriak")));
    grdKategoriak->setColumnCount(2);
    grdKategoriak->setHorizontalHeaderLabels(
        {Caption(kWindow, QStringLiteral("colEsemenykor")), Caption(kWindow, QStringLiteral("colAktiv"))});
    // The column titles are components of the window: its translation sets them.
    new cv::ColumnTitle(grdKategoriak->model(), 0, QStringLiteral("colEsemenykor"), this);
    new cv::ColumnTitle(grdKategoriak->model(), 1, QStringLiteral("colAktiv"), this);
    grdKategoriak->verticalHeader()->setVisible(false);
    grdKategoriak->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKategoriak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdKategoriak->setColumnWidth(0, 55 * grdKategoriak->fontMetrics().averageCharWidth());
    SetupCaption(btnOK, kWindow, QStringLiteral("btnOK"));
    SetupCaption(btnMegse, kWindow, QStringLiteral("btnMegse"));
    btnOK->setDefault(true);
    auto* page = new QVBoxLayout(tsEsemenyek);
    page->addWidget(grdKategoriak);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    resize(560, 480);
    // A single click on the switch toggles it.
    connect(grdKategoriak, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Clicks on the name column only select the row.
        if (column != 1)
            return;
        QTableWidgetItem* item = grdKategoriak->item(row, 1);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(btnOK, &QPushButton::clicked, this, &TNaploBeallForm::btnOKClick);
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
}

void TNaploBeallForm::Setup(NaploSession* session) {
    // The session is borrowed, so it must outlive the use of this dialog.
    m_session = session;
}

void TNaploBeallForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TNaploBeallForm::FormShow() {
    if (!m_session)
        return;
    // Each load replaces the copy and the rows, so switches changed but not saved are dropped.
    // Grid row r must stay the row of m_categories[r], because Categories() pairs them by index;
    // sorting the grid would break that.
    m_categories = m_session->Categories();
    grdKategoriak->setRowCount(int(m_categories.size()));
    for (int r = 0; r < m_categories.size(); ++r) {
        const NaploKategoria& k = m_categories[r];
        auto* name = new QTableWidgetItem(k.megnevezes);
        auto* active = new QTableWidgetItem;
        // ItemIsUserCheckable is left out on purpose of the click handler: with it the view would
        // toggle the box itself, and the cellClicked handler would toggle it straight back.
        active->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        active->setCheckState(k.sikeres ? Qt::Checked : Qt::Unchecked);
        if (k.rendszeresemeny) {
            name->setForeground(kSystemColor);
            active->setForeground(kSystemColor);
        }
        grdKategoriak->setItem(r, 0, name);
        grdKategoriak->setItem(r, 1, active);
    }
}

QList<NaploKategoria> TNaploBeallForm::Categories() const {
    // Starts from the loaded records so that everything but the switch goes back unchanged. The
    // second bound in the loop keeps item(r, 1) from being asked for a row the grid does not have.
    QList<NaploKategoria> result = m_categories;
    for (int r = 0; r < result.size() && r < grdKategoriak->rowCount(); ++r)
        result[r].sikeres = grdKategoriak->item(r, 1)->checkState() == Qt::Checked;
    return result;
}

void TNaploBeallForm::btnOKClick() {
    try {
        // Without a session nothing is saved and the dialog still closes with mrOk.
        if (m_session)
            m_session->SaveCategories(Categories());
    } catch (const cv::ECorvantis& e) {
        cv::ShowMsgDlgCaption(e.messageText(), Text(QStringLiteral("MSG_HIBA")), cv::DialogKind::Error,
                              cv::MsgButton::OK);
        // After a failed save the dialog stays open with the switches as the user left them, so OK
        // can be tried again or the changes given up. Exceptions of other types are not caught
        // here.
        return;
    }
    done(cv::mrOk);
}

} // namespace journal
