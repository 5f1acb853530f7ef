// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/settings/TfrmAvailableStatus.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "customers/CustomerWidgets.h"
#include "platform/DbConnection.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"

#include <QDragEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lets the user split one role's statuses between a forbidden and a usable list and stores the
// result. The split lives in m_statuses; the two list widgets are only a picture of it, redrawn by
// fillLists after each change. Buttons, double clicks and drops all end in MoveItems, which
// changes m_statuses and sets Modified. RoleCode has to be set before the window is shown, because
// FormShow loads the role's name and statuses with it. btnOKClick writes only when Modified is
// set, and its result decides whether the window closes.
const QList<CrmFormText> kTexts{
    {"msgUnknownClass", "Ismeretlen beosztás"},
    {"msgAllClassHidden", "Minimum egy státusz ki kell választani!"},
    {"msgSaveError", "Hiba történt az adatok mentése közben.\r\nEredeti hibaüzenet: %s"},
    {"msgClassIdMiss", "Hiba! A beosztás azonosító hiányzik."},
};

// Both lists act as drag source and drop target, with move as the default action. The drops
// themselves are handled in eventFilter, not by the list widget.
QListWidget* statusList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setToolTip(QString());
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::MoveAction);
    list->viewport()->setAcceptDrops(true);
    return list;
}

} // namespace

TfrmAvailableStatus::TfrmAvailableStatus(QWidget* parent)
    : QDialog(parent)
    , m_texts(this, kTexts) {
    setObjectName(QStringLiteral("frmAvailableStatus"));
    setWindowTitle(QStringLiteral("Beosztás által kezelhető státusz(ok) szerkesztése"));
    DeclareTextKind(this, TextKind::Caption);
    edtBeosztas = NewEdit(QStringLiteral("edtBeosztas"), 50, this);
    edtBeosztas->setReadOnly(true);
    edtBeosztas->setToolTip(QStringLiteral("Felhasználó csoport megnevezése"));
    lblBeosztas = NewFieldLabel(QStringLiteral("lblBeosztas"), QStringLiteral("Beosztás"), edtBeosztas);
    lbxStatusToHide = statusList(QStringLiteral("lbxStatusToHide"), this);
    lbxStatusToShow = statusList(QStringLiteral("lbxStatusToShow"), this);
    lblStatusToHide = NewFieldLabel(QStringLiteral("lblStatusToHide"),
                                    QStringLiteral("Nem kezelhető státuszok"), lbxStatusToHide);
    lblStatusToShow = NewFieldLabel(QStringLiteral("lblStatusToShow"), QStringLiteral("Kezelhető státuszok"),
                                    lbxStatusToShow);
    btnAddAll = NewButton(QStringLiteral("btnAddAll"), QStringLiteral(">>"), this);
    btnAdd = NewButton(QStringLiteral("btnAdd"), QStringLiteral(">"), this);
    btnRemove = NewButton(QStringLiteral("btnRemove"), QStringLiteral("<"), this);
    btnRemoveAll = NewButton(QStringLiteral("btnRemoveAll"), QStringLiteral("<<"), this);
    btnAddAll->setToolTip(QStringLiteral("Összes státusz hozzáadása"));
    btnAdd->setToolTip(QStringLiteral("Kiválasztott státusz hozzáadása"));
    btnRemove->setToolTip(QStringLiteral("Kiválasztott státusz elvétele"));
    btnRemoveAll->setToolTip(QStringLiteral("Összes státusz elvétele"));
    // With autoDefault off, a focused move button does not take over as the dialog's default, so
    // Enter keeps going to btnOK.
    for (QPushButton* b : {btnAddAll, btnAdd, btnRemove, btnRemoveAll}) {
        DeclareTextKind(b, TextKind::None);
        b->setAutoDefault(false);
    }
    btnOK = NewButton(QStringLiteral("btnOK"), QStringLiteral("O&K"), this);
    btnOK->setDefault(true);
    btnCancel = NewButton(QStringLiteral("btnCancel"), QStringLiteral("&Mégse"), this);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {btnAddAll, btnAdd, btnRemove, btnRemoveAll})
        moves->addWidget(b);
    moves->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblBeosztas, 0, 0);
    grid->addWidget(edtBeosztas, 0, 1, 1, 2);
    grid->addWidget(lblStatusToHide, 1, 0);
    grid->addWidget(lblStatusToShow, 1, 2);
    grid->addWidget(lbxStatusToHide, 2, 0);
    grid->addLayout(moves, 2, 1);
    grid->addWidget(lbxStatusToShow, 2, 2);
    grid->addLayout(ButtonRow({}, {btnOK, btnCancel}), 3, 0, 1, 3);
    resize(560, 400);
    connect(btnAddAll, &QPushButton::clicked, this, [this] { MoveItems(true, true); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { MoveItems(true, false); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { MoveItems(false, false); });
    connect(btnRemoveAll, &QPushButton::clicked, this, [this] { MoveItems(false, true); });
    // The double-clicked item is also the list's current one, so MoveItems finds it through
    // currentRow and the signal's item argument can be ignored.
    connect(lbxStatusToHide, &QListWidget::itemDoubleClicked, this, [this] { MoveItems(true, false); });
    connect(lbxStatusToShow, &QListWidget::itemDoubleClicked, this, [this] { MoveItems(false, false); });
    // accept() depends on the result: after a refused or failed save the window stays open with
    // the moves intact.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOKClick())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Qt delivers drag and drop events to the viewport of a scroll area, not to the list itself,
    // so the filter has to sit there.
    for (QListWidget* list : {lbxStatusToHide, lbxStatusToShow})
        list->viewport()->installEventFilter(this);
}

int TfrmAvailableStatus::Run() {
    return modalRunner().runModal(*this);
}

void TfrmAvailableStatus::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Runs on each show event and starts again from the database, so moves that were not saved are
// dropped. The texts are loaded first because the error message below already needs them.
void TfrmAvailableStatus::FormShow() {
    TranslateComponent(this);
    m_texts.Load();
    Modified = false;
    // A code of blanks only counts as missing too.
    m_valid = !RoleCode.trimmed().isEmpty();
    if (!m_valid) {
        ShowError(m_texts.message("msgClassIdMiss"));
        // The show event is still being handled here, so the closing is queued and runs once
        // control is back in the event loop.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    DbConnection& db = DataModule().CompanyConnection();
    const QString name = ReadRoleName(db, RoleCode);
    // A role without a name gets the substitute text, and its statuses are still loaded and can be
    // edited.
    edtBeosztas->setText(name.isEmpty() ? m_texts.text("msgUnknownClass") : name);
    m_statuses = LoadRoleStatuses(db, RoleCode);
    fillLists();
}

// Items are added in the order of m_statuses, so a widget row is also the index into the matching
// list; MoveItems relies on this, and sorting the widgets would break it.
void TfrmAvailableStatus::fillLists() {
    for (auto [list, items] :
         {std::pair{lbxStatusToHide, &m_statuses.forbidden}, {lbxStatusToShow, &m_statuses.usable}}) {
        // The row is read before clear(), which resets it. Afterwards it is limited to the new
        // length: with row 2 of 3 items moved away, min(2, 1) selects row 1; an emptied list gives
        // -1, no selection.
        const int row = list->currentRow();
        list->clear();
        for (const StatusItem& item : *items) {
            auto* entry = new QListWidgetItem(item.name, list);
            entry->setData(Qt::UserRole, item.code);
        }
        list->setCurrentRow(std::min(row, list->count() - 1));
    }
}

void TfrmAvailableStatus::MoveItems(bool toUsable, bool all) {
    QList<StatusItem>& from = toUsable ? m_statuses.forbidden : m_statuses.usable;
    QList<StatusItem>& to = toUsable ? m_statuses.usable : m_statuses.forbidden;
    QListWidget* source = toUsable ? lbxStatusToHide : lbxStatusToShow;
    if (from.isEmpty())
        return;
    if (all) {
        // Runs from the end so that taking out an entry does not shift the indexes still to come.
        for (int i = int(from.size()) - 1; i >= 0; --i)
            MoveStatus(from, to, i);
    } else {
        // currentRow is -1 when nothing is selected, and max turns that into index 0, which exists
        // because an empty list has returned above.
        MoveStatus(from, to, std::max(0, source->currentRow()));
    }
    Modified = true;
    fillLists();
}

// Modified records that something was moved, not that the sets differ: a status moved over and
// back still causes a save. It is cleared only after success, so after a refusal or an exception
// the next OK tries the save again.
bool TfrmAvailableStatus::btnOKClick() {
    if (!Modified)
        return true;
    try {
        WaitCursor wait;
        if (SaveForbiddenStatuses(DataModule().CompanyConnection(), RoleCode, m_statuses) ==
            ForbiddenStatusSave::NoUsableStatus) {
            ShowWarning(m_texts.message("msgAllClassHidden"));
            return false;
        }
    } catch (const std::exception& e) {
        ShowError(m_texts.message("msgSaveError", {ExceptionMessage(e)}));
        return false;
    }
    Modified = false;
    return true;
}

bool TfrmAvailableStatus::eventFilter(QObject* watched, QEvent* event) {
    // A drop moves the dragged list's selected status to the other list at its place.
    if (event->type() == QEvent::Drop || event->type() == QEvent::DragEnter ||
        event->type() == QEvent::DragMove) {
        // The drag enter and drag move events derive from QDropEvent in Qt, so one cast serves all
        // three types.
        auto* drop = static_cast<QDropEvent*>(event);
        // The filter is installed on two viewports only, so one that is not the forbidden list's
        // belongs to the usable list.
        QListWidget* target = watched == lbxStatusToHide->viewport() ? lbxStatusToHide : lbxStatusToShow;
        QListWidget* other = target == lbxStatusToHide ? lbxStatusToShow : lbxStatusToHide;
        // Refuses a drag that starts in the target list itself or outside the two lists; for
        // another application source() is null.
        if (drop->source() != other) {
            event->ignore();
            return true;
        }
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        // Enter and move events only signal that a drop is welcome; the status changes lists on
        // the drop alone. Returning true keeps the event from the target widget, which would
        // otherwise insert an item of its own.
        if (event->type() == QEvent::Drop)
            MoveItems(target == lbxStatusToShow, false);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
