// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/rights/TBCsopEngedelyForm.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows one user's invoice groups in two lists, forbidden on the left and allowed on the right,
// and moves entries between them. Showing the window loads all users' permissions into
// m_permissions, and choosing a user fills both lists from there. Each move changes the lists and
// m_permissions together, so edits survive a change of user. The database is written only on OK,
// for all users at once.
QTreeWidget* groupList(const QString& name, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(3);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    return list;
}

// Group and code are also kept as data of the first column, so moves read them as numbers instead
// of parsing the shown text.
QTreeWidgetItem* itemOf(const InvoiceGroupEntry& e) {
    auto* item = new QTreeWidgetItem({e.name, QString::number(e.group), QString::number(e.code)});
    item->setData(0, Qt::UserRole, e.group);
    item->setData(0, Qt::UserRole + 1, e.code);
    return item;
}

int codeOf(const QTreeWidgetItem* item) {
    return item->data(0, Qt::UserRole + 1).toInt();
}

} // namespace

// Builds the controls only; the data is loaded when the window is shown.
TBCsopEngedelyForm::TBCsopEngedelyForm(QWidget* parent)
    : QDialog(parent)
    , m_permissions(TCegesDM::Instance().ADOConnection1) {
    setObjectName(QStringLiteral("BCsopEngedelyForm"));
    setWindowTitle(QStringLiteral("Bejövő számlacsoport engedélyek"));
    DeclareTextKind(this, TextKind::Caption);
    lblFelhasznalo = NewCaptionLabel(QStringLiteral("lblFelhasznalo"), QStringLiteral("Felhasználó:"), this);
    FelhasznaloLookup = NewCombo(QStringLiteral("FelhasznaloLookup"), this);
    lblEngedelyezett =
        NewCaptionLabel(QStringLiteral("lblEngedelyezett"), QStringLiteral("Engedélyezett csoportok:"), this);
    lblTiltott = NewCaptionLabel(QStringLiteral("lblTiltott"), QStringLiteral("Tiltott csoportok:"), this);
    ListViewEngedelyezett = groupList(QStringLiteral("ListViewEngedelyezett"), this);
    ListViewTiltott = groupList(QStringLiteral("ListViewTiltott"), this);
    Button1 = NewButton(QStringLiteral("Button1"), QStringLiteral(">>"), this);
    Button2 = NewButton(QStringLiteral("Button2"), QStringLiteral(">"), this);
    Button3 = NewButton(QStringLiteral("Button3"), QStringLiteral("<"), this);
    Button4 = NewButton(QStringLiteral("Button4"), QStringLiteral("<<"), this);
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        DeclareTextKind(b, TextKind::None);
    OKButton = NewButton(QStringLiteral("OKButton"), QStringLiteral("O&K"), this);
    OKButton->setDefault(true);
    CancelButton = NewButton(QStringLiteral("CancelButton"), QStringLiteral("Mégse"), this);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        moves->addWidget(b);
    moves->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblFelhasznalo, 0, 0);
    grid->addWidget(FelhasznaloLookup, 0, 1, 1, 2);
    // Forbidden groups stand on the left, so the buttons pointing right allow and those pointing
    // left forbid.
    grid->addWidget(lblTiltott, 1, 0);
    grid->addWidget(lblEngedelyezett, 1, 2);
    grid->addWidget(ListViewTiltott, 2, 0);
    grid->addLayout(moves, 2, 1);
    grid->addWidget(ListViewEngedelyezett, 2, 2);
    grid->addLayout(ButtonRow({}, {OKButton, CancelButton}), 3, 0, 1, 3);
    resize(640, 420);
    // This signal also fires when the code fills or clears the combo box, which is why the handler
    // checks m_loading.
    connect(FelhasznaloLookup, &QComboBox::currentIndexChanged, this, [this] { FelhasznaloLookupCloseUp(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // A double click acts like the single-arrow button: it moves every selected row, not just the
    // one under the mouse.
    connect(ListViewTiltott, &QTreeWidget::itemDoubleClicked, this, [this] { Button2Click(); });
    connect(ListViewEngedelyezett, &QTreeWidget::itemDoubleClicked, this, [this] { Button3Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

int TBCsopEngedelyForm::Run() {
    return modalRunner().runModal(*this);
}

// Each show loads afresh through FormShow, so edits not yet saved do not survive hiding and
// showing the window again.
void TBCsopEngedelyForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TBCsopEngedelyForm::FormShow() {
    TranslateComponent(this);
    // Clearing and filling the combo box changes its index several times; the flag keeps the lists
    // from being rebuilt on each change. It is lifted before the one explicit showUser below.
    m_loading = true;
    m_permissions.Load();
    FelhasznaloLookup->clear();
    // The login is stored as the item's data and is what the lookups use; the shown text is only a
    // label, the full name with the login in parentheses, or the login alone if there is no full
    // name.
    for (const InvoiceGroupUser& u : m_permissions.Users())
        FelhasznaloLookup->addItem(u.fullName.isEmpty()
                                       ? u.userName
                                       : u.fullName + QStringLiteral(" (") + u.userName + QLatin1Char(')'),
                                   u.userName);
    FelhasznaloLookup->setCurrentIndex(FelhasznaloLookup->count() > 0 ? 0 : -1);
    m_loading = false;
    showUser();
    // Centred on the main window.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        QWidget::move(owner->geometry().center() - rect().center());
}

// Runs on every change of the index, by keyboard or code as well, not only when the list closes.
void TBCsopEngedelyForm::FelhasznaloLookupCloseUp() {
    if (!m_loading)
        showUser();
}

// Rebuilds both lists from memory, so the selection is lost but moves made earlier for this user
// are shown. Without any user both lists stay empty.
void TBCsopEngedelyForm::showUser() {
    ListViewEngedelyezett->clear();
    ListViewTiltott->clear();
    const InvoiceGroupUser* u = m_permissions.User(FelhasznaloLookup->currentData().toString());
    if (!u)
        return;
    // Entries come sorted by KOD, so appending leaves both lists sorted, as InsertionIndex
    // requires.
    for (const InvoiceGroupEntry& e : u->entries)
        (e.allowed ? ListViewEngedelyezett : ListViewTiltott)->addTopLevelItem(itemOf(e));
}

// With all set, everything is selected first and the same loop serves both kinds of move. The
// target list alone decides whether the groups become allowed or forbidden.
void TBCsopEngedelyForm::moveItems(QTreeWidget* from, QTreeWidget* to, bool all) {
    if (all)
        from->selectAll();
    const QString user = FelhasznaloLookup->currentData().toString();
    const bool allowed = to == ListViewEngedelyezett;
    // In list order.
    for (int i = 0; i < from->topLevelItemCount();) {
        // The index advances only past rows that stay, because taking a row shifts the next one
        // into its place. With A, B, C and A and C selected: A goes at 0, B is skipped at 0, C
        // goes at 1.
        QTreeWidgetItem* item = from->topLevelItem(i);
        if (!item->isSelected()) {
            ++i;
            continue;
        }
        // Collected anew for each moved row, as the previous insertion changed the target.
        QList<int> codes;
        for (int t = 0; t < to->topLevelItemCount(); ++t)
            codes << codeOf(to->topLevelItem(t));
        // Taking the item hands its ownership to this code until the insertion below gives it to
        // the target list.
        from->takeTopLevelItem(i);
        item->setSelected(false);
        // An item with code 5 going into a list with codes 3 and 8 lands at index 1.
        to->insertTopLevelItem(InvoiceGroupPermissions::InsertionIndex(codes, codeOf(item)), item);
        // Recorded at once, as showUser reads only m_permissions and would otherwise undo the move
        // when the user is chosen again.
        m_permissions.SetAllowed(user, item->data(0, Qt::UserRole).toInt(), codeOf(item), allowed);
    }
}

void TBCsopEngedelyForm::Button1Click() {
    moveItems(ListViewTiltott, ListViewEngedelyezett, true);
}

void TBCsopEngedelyForm::Button2Click() {
    moveItems(ListViewTiltott, ListViewEngedelyezett, false);
}

void TBCsopEngedelyForm::Button3Click() {
    moveItems(ListViewEngedelyezett, ListViewTiltott, false);
}

void TBCsopEngedelyForm::Button4Click() {
    moveItems(ListViewEngedelyezett, ListViewTiltott, true);
}

// The window is accepted only after Save has returned; if it throws, accept is not reached.
void TBCsopEngedelyForm::OKButtonClick() {
    m_permissions.Save();
    accept();
}

} // namespace cv
