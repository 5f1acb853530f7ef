// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/TBeallitasokForm.h"

#include "modules/gatekeeper/EventLog.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/TBeallitasokJelszoForm.h"
#include "modules/gatekeeper/TBeallitasokUjFelhasznaloForm.h"
#include "modules/gatekeeper/TGyorskeresesForm.h"
#include "modules/gatekeeper/WindowCall.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gatekeeper {

namespace {

// The key is looked up under the form's own prefix, so own("UjBtn") asks for the text
// "BeallitasokForm.UjBtn".
QString own(const char* key) {
    return OwnText(QStringLiteral("BeallitasokForm.") + QString::fromLatin1(key));
}

// Returns the widget with its own type, so creation, naming and assignment to a member fit in one
// expression. Without a kind, SetComponentKind is not called at all.
template <class W> W* named(W* widget, const char* name, const char* kind = nullptr) {
    widget->setObjectName(QString::fromLatin1(name));
    if (kind)
        SetComponentKind(widget, kind);
    return widget;
}

// The one name serves as the object name and as the text key, so renaming a label or button here
// also changes which text it shows.
QLabel* label(QWidget* parent, const char* name) {
    return named(new QLabel(own(name), parent), name, "TLabel");
}

QPushButton* button(QWidget* parent, const char* name) {
    return named(new QPushButton(own(name), parent), name, "TButton");
}

// Digits, letters of either case and most punctuation open the quick search; the space does not.
bool opensQuickSearch(const QString& text) {
    // Arrow keys, Shift and the like carry an empty text and must stay with the list.
    if (text.size() != 1)
        return false;
    const QChar upper = text.at(0).toUpper();
    const ushort code = upper.unicode();
    // Upper-casing first lets one range cover both cases: "a" becomes "A" (65) and passes, "é"
    // becomes "É" and is found in the string. Space (32), Enter (13), Escape (27) and "~" (126)
    // fall outside both ranges.
    return (code >= 33 && code <= 96) || (code >= 123 && code <= 125) ||
           QStringLiteral("ÁÉÍÓÖŐÚÜŰ").contains(upper);
}

} // namespace

// Only builds the widgets. Setup must be called before the dialog is first shown, because FormShow
// uses m_admin, which Setup creates.
TBeallitasokForm::TBeallitasokForm(TDataModule1& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm) {
    setObjectName(QStringLiteral("BeallitasokForm"));
    setWindowTitle(OwnText(QStringLiteral("BeallitasokForm")));
    setMinimumSize(545, 369);
    setSizeGripEnabled(true);
    build();
}

// Creates the widgets, lays them out, and connects the signals last, so that nothing done while
// building reaches the handlers.
void TBeallitasokForm::build() {
    Label1 = label(this, "Label1");
    FelhasznalokLb = named(new QListWidget(this), "FelhasznalokLb");
    // The filter sees key presses before the list does, which lets eventFilter open the quick
    // search in place of the list's built-in type-ahead.
    FelhasznalokLb->installEventFilter(this);
    Label1->setBuddy(FelhasznalokLb);
    UjBtn = button(this, "UjBtn");
    TorolBtn = button(this, "TorolBtn");
    CloseBtn = button(this, "CloseBtn");
    PageControl1 = named(new QTabWidget(this), "PageControl1");

    // The page is created without a parent; the tab widget becomes its owner at addTab below. The
    // same holds for TabSheet2.
    TabSheet1 = named(new QWidget, "TabSheet1", "TTabSheet");
    UsernameEdit = named(new QLineEdit(TabSheet1), "UsernameEdit", "TEdit");
    UsernameEdit->setMaxLength(50);
    FullnameEdit = named(new QLineEdit(TabSheet1), "FullnameEdit", "TEdit");
    FullnameEdit->setMaxLength(60);
    ExpiresEdit = named(CreateExpiryEdit(TabSheet1), "ExpiresEdit");
    CanloginCheck = named(new QCheckBox(own("CanloginCheck"), TabSheet1), "CanloginCheck", "TCheckBox");
    CreatedateText = named(new QLabel(TabSheet1), "CreatedateText");
    LastlogindateText = named(new QLabel(TabSheet1), "LastlogindateText");
    LastloginhostText = named(new QLabel(TabSheet1), "LastloginhostText");
    ChgPwdBtn = button(TabSheet1, "ChgPwdBtn");
    OKBtn = button(TabSheet1, "OKBtn");
    CancelBtn = button(TabSheet1, "CancelBtn");
    NoticeText = label(TabSheet1, "NoticeText");
    NoticeText->setWordWrap(true);
    auto* account = new QFormLayout;
    account->addRow(label(TabSheet1, "Label2"), UsernameEdit);
    account->addRow(label(TabSheet1, "Label3"), FullnameEdit);
    account->addRow(label(TabSheet1, "Label4"), ExpiresEdit);
    account->addRow(QString(), CanloginCheck);
    account->addRow(label(TabSheet1, "Label5"), CreatedateText);
    account->addRow(label(TabSheet1, "Label6"), LastlogindateText);
    account->addRow(label(TabSheet1, "Label7"), LastloginhostText);
    auto* accountButtons = new QHBoxLayout;
    accountButtons->addWidget(ChgPwdBtn);
    accountButtons->addStretch();
    accountButtons->addWidget(OKBtn);
    accountButtons->addWidget(CancelBtn);
    auto* page1 = new QVBoxLayout(TabSheet1);
    page1->addLayout(account);
    page1->addStretch();
    page1->addWidget(NoticeText);
    page1->addLayout(accountButtons);

    TabSheet2 = named(new QWidget, "TabSheet2", "TTabSheet");
    CegekCombo = named(new QComboBox(TabSheet2), "CegekCombo");
    EvekCombo = named(new QComboBox(TabSheet2), "EvekCombo");
    PenztarakCombo = named(new QComboBox(TabSheet2), "PenztarakCombo");
    EngedelyTv = named(new QTreeWidget(TabSheet2), "EngedelyTv");
    EngedelyTv->setHeaderHidden(true);
    // Takes the place of the rights tree for the administrator's row. Both have the same stretch
    // in the layout, and applyBrowseState shows one and hides the other.
    Panel1 = named(new QLabel(own("Panel1"), TabSheet2), "Panel1", "TPanel");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    Panel1->setFrameShape(QFrame::StyledPanel);
    OK2Btn = button(TabSheet2, "OK2Btn");
    Cancel2Btn = button(TabSheet2, "Cancel2Btn");
    Notice2Text = label(TabSheet2, "Notice2Text");
    Notice2Text->setWordWrap(true);
    auto* choosers = new QHBoxLayout;
    // The labels' accelerators ("&Cég:", "É&v:") move to their boxes rather than show as "&".
    QLabel* companyLabel = label(TabSheet2, "Label8");
    companyLabel->setBuddy(CegekCombo);
    QLabel* yearLabel = label(TabSheet2, "Label9");
    yearLabel->setBuddy(EvekCombo);
    choosers->addWidget(companyLabel);
    choosers->addWidget(CegekCombo, 2);
    choosers->addWidget(yearLabel);
    choosers->addWidget(EvekCombo, 1);
    choosers->addWidget(PenztarakCombo, 1);
    auto* rightsButtons = new QHBoxLayout;
    rightsButtons->addStretch();
    rightsButtons->addWidget(OK2Btn);
    rightsButtons->addWidget(Cancel2Btn);
    auto* page2 = new QVBoxLayout(TabSheet2);
    page2->addLayout(choosers);
    page2->addWidget(EngedelyTv, 1);
    page2->addWidget(Panel1, 1);
    page2->addWidget(Notice2Text);
    page2->addLayout(rightsButtons);

    PageControl1->addTab(TabSheet1, own("TabSheet1"));
    PageControl1->addTab(TabSheet2, own("TabSheet2"));

    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(FelhasznalokLb, 1);
    auto* leftButtons = new QHBoxLayout;
    leftButtons->addWidget(UjBtn);
    leftButtons->addWidget(TorolBtn);
    left->addLayout(leftButtons);
    auto* grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0);
    grid->addWidget(PageControl1, 0, 1);
    grid->setColumnStretch(1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(CloseBtn);
    grid->addLayout(bottom, 1, 0, 1, 2);

    // Rows also change from code while the list is refilled. m_loading mutes those changes, and
    // the code that refills calls showUser itself once the list is complete.
    connect(FelhasznalokLb, &QListWidget::currentRowChanged, this, [this] {
        if (!m_loading)
            guarded([this] { showUser(); });
    });
    // textEdited comes from the user's typing only, not from setText. The date and check box
    // signals below also fire when showUser fills the fields, and for those the m_loading test in
    // startAccountEdit is what prevents a false edit.
    for (QLineEdit* e : {UsernameEdit, FullnameEdit})
        connect(e, &QLineEdit::textEdited, this, [this] { startAccountEdit(); });
    connect(ExpiresEdit, &QDateEdit::dateChanged, this, [this] { startAccountEdit(); });
    connect(CanloginCheck, &QCheckBox::toggled, this, [this] { startAccountEdit(); });
    connect(OKBtn, &QPushButton::clicked, this, &TBeallitasokForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TBeallitasokForm::CancelBtnClick);
    connect(UjBtn, &QPushButton::clicked, this, &TBeallitasokForm::UjBtnClick);
    connect(TorolBtn, &QPushButton::clicked, this, &TBeallitasokForm::TorolBtnClick);
    connect(ChgPwdBtn, &QPushButton::clicked, this, &TBeallitasokForm::ChgPwdBtnClick);
    connect(OK2Btn, &QPushButton::clicked, this, &TBeallitasokForm::OK2BtnClick);
    connect(Cancel2Btn, &QPushButton::clicked, this, &TBeallitasokForm::Cancel2BtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    // loadRights returns at once unless the rights page is in front, so the company database is
    // first connected when that page is opened.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { guarded([this] { loadRights(); }); });
    connect(CegekCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading)
            return;
        // The order matters: fillYears reads m_cegnev and sets m_adatbazis, and loadRights
        // connects to m_adatbazis. fillYears mutes the year box meanwhile, so the rights are
        // loaded once, not twice.
        guarded([this] {
            m_cegnev = CegekCombo->currentText();
            fillYears();
            loadRights();
        });
    });
    connect(EvekCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading)
            return;
        m_adatbazis = EvekCombo->currentData().toString();
        guarded([this] { loadRights(); });
    });
    // activated is sent only for the user's choice. loadRights refills this box itself, and with
    // currentIndexChanged it would have to be muted like the two boxes above.
    connect(PenztarakCombo, &QComboBox::activated, this, [this] { guarded([this] { loadRights(); }); });
    connect(EngedelyTv, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { treeItemChanged(item); });
}

// Runs the work of a handler and shows an ECorvantis as an error box instead of letting it escape
// into Qt's event loop. The work stops at the throw, so handlers clear their edit flags only after
// the server call has succeeded. Other exception types pass through.
template <class Work> void TBeallitasokForm::guarded(Work work) {
    try {
        work();
    } catch (const cv::ECorvantis& e) {
        ErrorBox(e.messageText());
    }
}

// Must run before the first show. A null log is allowed: logEvent then records nothing.
void TBeallitasokForm::Setup(const BeallitasokContext& context, IEventLog* log) {
    m_ctx = context;
    m_log = log;
    m_admin.emplace(m_dm, m_ctx.installation);
}

void TBeallitasokForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events come again when a hidden dialog is shown, but the form is filled only on the
    // first one.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Fills the form on its first show: users, companies, the years of the chosen company, then the
// rights tree and the selected user. The account page is put in front first, so showUser at the
// end does not yet connect to a company database.
void TBeallitasokForm::FormShow() {
    guarded([this] {
        TranslateForm(this);
        PenztarakCombo->setVisible(m_dm.CashDeskMode());
        PageControl1->setCurrentWidget(TabSheet1);
        // Mutes the list and combo handlers while everything is filled; otherwise each clear and
        // selection would load users, years or rights halfway through.
        m_loading = true;
        reloadUsers(QUuid());
        CegekCombo->clear();
        CegekCombo->addItems(m_admin->Companies());
        // MatchFixedString ignores case. If the context's company is not in the list, the box
        // stays on the first entry, which it selected when it was filled.
        const int company = CegekCombo->findText(m_ctx.companyName, Qt::MatchFixedString);
        if (company >= 0)
            CegekCombo->setCurrentIndex(company);
        m_cegnev = CegekCombo->currentText();
        // Selects the last year; the lookup below replaces that only if the context's database
        // belongs to one of this company's years.
        fillYears();
        const int year = EvekCombo->findData(m_ctx.companyDatabase, Qt::UserRole, Qt::MatchFixedString);
        if (year >= 0)
            EvekCombo->setCurrentIndex(year);
        m_adatbazis = EvekCombo->currentData().toString();
        m_loading = false;
        m_accountEditing = false;
        m_rightsEditing = false;
        buildTree();
        showUser();
    });
    // A throw inside the guarded work skips the reset there. Without this line the handlers would
    // stay muted for the rest of the dialog's life.
    m_loading = false;
}

// Reads the users again and selects the given one. A null or unknown id gives the first row, an
// empty list gives no row. It replaces m_users, so a pointer obtained earlier from SelectedUser
// must not be used after it. The caller has to call showUser, as the row change is muted here.
void TBeallitasokForm::reloadUsers(const QUuid& select) {
    const bool wasLoading = m_loading;
    m_loading = true;
    m_users = m_admin->Users();
    FelhasznalokLb->clear();
    int row = m_users.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_users.size(); ++i) {
        FelhasznalokLb->addItem(m_users[i].lUsername());
        if (m_users[i].id == select)
            row = i;
    }
    FelhasznalokLb->setCurrentRow(row);
    // Puts back the earlier value rather than false, so a caller that is itself loading, such as
    // FormShow, stays muted.
    m_loading = wasLoading;
}

// List row i stands for m_users[i], so both must be filled in the same order. The pointer leads
// into m_users and is valid until the next reloadUsers; handlers that reload work on a copy of the
// row.
const FelhasznaloRow* TBeallitasokForm::SelectedUser() const {
    const int row = FelhasznalokLb->currentRow();
    return row >= 0 && row < m_users.size() ? &m_users[row] : nullptr;
}

// Changing the row triggers showUser through the list's signal. An id that is not in m_users
// leaves the selection alone.
void TBeallitasokForm::SelectUser(const QUuid& id) {
    for (int i = 0; i < m_users.size(); ++i)
        if (m_users[i].id == id)
            FelhasznalokLb->setCurrentRow(i);
}

// Compares the stored name, not the text in UsernameEdit, so typing in the field cannot change the
// answer. With no selection it is false.
bool TBeallitasokForm::selectedIsAdministrator() const {
    const FelhasznaloRow* row = SelectedUser();
    return row && row->username.compare(m_ctx.administratorName, Qt::CaseInsensitive) == 0;
}

// Fills the account page from the selected row, or blanks it when there is none, then sets the
// controls' state and loads the rights. The data comes from m_users, not from a new read of the
// server, which is why cancelling can use it to bring back the old values.
void TBeallitasokForm::showUser() {
    const bool wasLoading = m_loading;
    m_loading = true;
    const FelhasznaloRow* row = SelectedUser();
    UsernameEdit->setText(row ? row->username : QString());
    FullnameEdit->setText(row ? row->fullname : QString());
    SetExpiry(ExpiresEdit, row ? row->expires : QDate());
    CanloginCheck->setChecked(row && row->canlogin);
    CreatedateText->setText(row ? row->createdate : QString());
    LastlogindateText->setText(row ? row->lastlogindate : QString());
    LastloginhostText->setText(row ? row->lastloginhost : QString());
    m_loading = wasLoading;
    applyBrowseState();
    loadRights();
}

// Starts an edit at the first change and ignores later ones, so m_before keeps the values from
// before the edit. The field already shows the new value when this runs, so they are taken from
// m_users.
void TBeallitasokForm::startAccountEdit() {
    if (m_loading || m_accountEditing || !SelectedUser())
        return;
    m_accountEditing = true;
    m_before = *SelectedUser();
    applyBrowseState();
}

void TBeallitasokForm::setAccountBrowse() {
    m_accountEditing = false;
    applyBrowseState();
}

void TBeallitasokForm::setRightsEditing(bool editing) {
    m_rightsEditing = editing;
    applyBrowseState();
}

// Derives the state of the controls from the selection, the two edit flags and the company
// connection. It sets them all afresh each time, so it can be called at any moment, and must be
// called after any of these changes.
void TBeallitasokForm::applyBrowseState() {
    const bool adminRow = selectedIsAdministrator();
    const bool editing = m_accountEditing || m_rightsEditing;
    const bool hasUser = SelectedUser() != nullptr;
    OKBtn->setEnabled(m_accountEditing);
    CancelBtn->setEnabled(m_accountEditing);
    NoticeText->setVisible(m_accountEditing);
    ChgPwdBtn->setEnabled(!m_accountEditing && hasUser);
    OK2Btn->setEnabled(m_rightsEditing);
    Cancel2Btn->setEnabled(m_rightsEditing);
    Notice2Text->setVisible(m_rightsEditing);
    // Locking the list during an edit keeps SelectedUser on the row being edited until OK or
    // Cancel.
    FelhasznalokLb->setEnabled(!editing);
    UjBtn->setEnabled(!editing);
    TorolBtn->setEnabled(!editing && hasUser && !adminRow);
    // With the tabs locked, an account edit and a rights edit cannot be open together, and a page
    // change cannot reload the tree over unsaved ticks.
    PageControl1->tabBar()->setEnabled(!editing);
    // The administrator is recognised by his user name, so it cannot be changed here. His expiry
    // and login permission are locked too; his full name and password remain editable.
    UsernameEdit->setEnabled(hasUser && !adminRow);
    FullnameEdit->setEnabled(hasUser);
    ExpiresEdit->setEnabled(hasUser && !adminRow);
    CanloginCheck->setEnabled(hasUser && !adminRow);
    // Choosing another company, year or cash desk reloads the tree, which would drop unsaved
    // ticks.
    for (QComboBox* combo : {CegekCombo, EvekCombo, PenztarakCombo})
        combo->setEnabled(!adminRow && !m_rightsEditing);
    EngedelyTv->setVisible(!adminRow);
    EngedelyTv->setEnabled(!adminRow && m_dm.CegConnection.isOpen());
    Panel1->setVisible(adminRow);
}

void TBeallitasokForm::OKBtnClick() {
    const FelhasznaloRow* selected = SelectedUser();
    if (!m_accountEditing || !selected)
        return;
    guarded([&] {
        // A copy, because reloadUsers below replaces the list that selected points into. It also
        // carries over the fields that this page does not edit.
        FelhasznaloRow row = *selected;
        row.username = UsernameEdit->text().trimmed();
        row.fullname = FullnameEdit->text();
        row.expires = ExpiryOf(ExpiresEdit);
        row.canlogin = CanloginCheck->isChecked();
        UsernameEdit->setText(row.username);
        // Both warnings return with m_accountEditing still set, so the user can correct the name
        // and press OK again.
        if (row.username.isEmpty()) {
            WarningBox(KeyedMessage(QStringLiteral("rsGatekeeper_MSG_MEZO_FELHASZNALONEV")));
            return;
        }
        // The comparison is case-sensitive: changing "anna" to "Anna" counts as a new name and is
        // checked, while an untouched name skips the query.
        if (row.username != m_before.username && m_admin->NameTaken(row.username, row.id)) {
            WarningBox(KeyedMessage(QStringLiteral("rsGatekeeper_MSG_MAR_LETEZO_FELHASZNALO")));
            return;
        }
        const bool adminRow = selectedIsAdministrator();
        m_admin->UpdateUser(row, adminRow);
        const FelhasznaloRow before = m_before;
        // Cleared only after UpdateUser has returned. If the server refuses, the edit stays open
        // with the typed values.
        m_accountEditing = false;
        reloadUsers(row.id);
        // The event is logged from the row as read back after the update; the row that was sent
        // serves only if nothing is selected.
        const FelhasznaloRow* after = SelectedUser();
        logEvent(6003, AccountChangeRemark(before, after ? *after : row));
        showUser();
    });
}

void TBeallitasokForm::CancelBtnClick() {
    // Cleared before showUser, which sets the buttons from this flag.
    m_accountEditing = false;
    guarded([this] { showUser(); });
}

void TBeallitasokForm::UjBtnClick() {
    guarded([this] {
        TBeallitasokUjFelhasznaloForm form(*m_admin, this);
        if (cv::modalRunner().runModal(form) != cv::mrOk)
            return;
        FelhasznaloRow row;
        row.username = form.UsernameEdit->text().trimmed();
        row.fullname = form.FullnameEdit->text();
        row.expires = ExpiryOf(form.ExpiresEdit);
        row.canlogin = form.CanloginCheck->isChecked();
        const QUuid id = m_admin->AddUser(row, form.PasswordEdit->text(), m_ctx.administratorId);
        // The new user is read back and selected first, so the logged remark describes the row as
        // the list now holds it. If AddUser throws, nothing is logged.
        reloadUsers(id);
        showUser();
        if (const FelhasznaloRow* added = SelectedUser())
            logEvent(6001, UserDataRemark(*added));
    });
}

void TBeallitasokForm::TorolBtnClick() {
    const FelhasznaloRow* selected = SelectedUser();
    if (!selected || selectedIsAdministrator())
        return;
    // Copied because the row is needed after the question and the deletion, and reloadUsers
    // discards the original.
    const FelhasznaloRow row = *selected;
    if (QuestionBox(KeyedMessage(QStringLiteral("rsGatekeeper_MSG_FELHASZNALO_TORLES"), {row.username})) !=
        cv::mrYes)
        return;
    guarded([&] {
        const QString remark = UserDataRemark(row);
        m_admin->DeleteUser(row.id);
        // Logged straight after the deletion, so a failure while reloading the list cannot lose
        // the event.
        logEvent(6004, remark);
        reloadUsers(QUuid());
        showUser();
    });
}

void TBeallitasokForm::ChgPwdBtnClick() {
    const FelhasznaloRow* selected = SelectedUser();
    if (!selected)
        return;
    const FelhasznaloRow row = *selected;
    const bool adminRow = selectedIsAdministrator();
    guarded([&] {
        TBeallitasokJelszoForm form(adminRow, this);
        if (cv::modalRunner().runModal(form) != cv::mrOk)
            return;
        const QString password = form.NewPassword->text();
        m_admin->SetPassword(row.id, password, adminRow);
        // loadRights logs in to the company databases as the administrator role with this
        // password, so the context must follow the change or the next connection would use the old
        // one.
        if (adminRow)
            m_ctx.administratorPassword = password;
        logEvent(6002, UserDataRemark(row));
        InformationBox(KeyedMessage(QStringLiteral("rsGatekeeper_MSG_JELSZO_MEGVALTOZOTT")));
    });
}

// Fills the year box for m_cegnev, with the database name as each item's data, and selects the
// last entry. With three years the index is 2; with none it is -1 and m_adatbazis becomes empty.
// It does not load the rights: the caller does that.
void TBeallitasokForm::fillYears() {
    const bool wasLoading = m_loading;
    m_loading = true;
    EvekCombo->clear();
    for (const EvRow& y : m_admin->Years(m_cegnev))
        EvekCombo->addItem(QString::number(y.ev), y.adatbazis);
    EvekCombo->setCurrentIndex(EvekCombo->count() - 1);
    m_adatbazis = EvekCombo->currentData().toString();
    m_loading = wasLoading;
}

// Builds one node for each group with its rights below it. UserRole holds the right's name, which
// loading and saving use, and is set on rights only; UserRole + 1 holds the description that
// snapshot passes to the log.
void TBeallitasokForm::buildTree() {
    const bool wasLoading = m_loading;
    m_loading = true;
    EngedelyTv->clear();
    const LibraryState& st = LibraryState::instance();
    for (const RightGroup& group : m_admin->RightsTree(st.currentLanguage, st.defaultLanguage)) {
        auto* node = new QTreeWidgetItem(EngedelyTv, {group.caption});
        node->setData(0, Qt::UserRole + 1, group.description);
        // An item shows a check box only once it has a check state, so each one is given a state
        // here.
        node->setCheckState(0, Qt::Checked);
        for (const RightNode& right : group.rights) {
            auto* child = new QTreeWidgetItem(node, {right.caption});
            child->setData(0, Qt::UserRole, right.name);
            child->setData(0, Qt::UserRole + 1, right.description);
            child->setCheckState(0, Qt::Checked);
        }
    }
    EngedelyTv->expandAll();
    m_loading = wasLoading;
}

// Loading and saving both take the cash desk from here, so they address the same one. No value
// means that the program is not in cash desk mode or that no desk is chosen.
std::optional<int> TBeallitasokForm::cashDesk() const {
    if (!m_dm.CashDeskMode() || PenztarakCombo->currentIndex() < 0)
        return std::nullopt;
    return PenztarakCombo->currentData().toInt();
}

// Shows the selected user's rights in the chosen company and year. What is stored are denials, so
// the tree starts fully ticked and only denied rights are unticked. It connects to the company
// database on each call and ends by taking the snapshot that later changes are compared with.
void TBeallitasokForm::loadRights() {
    if (PageControl1->currentWidget() != TabSheet2)
        return;
    const bool wasLoading = m_loading;
    m_loading = true;
    // Clears the ticks left by the previous user before connecting, so they do not remain if the
    // connection fails.
    for (int g = 0; g < EngedelyTv->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = EngedelyTv->topLevelItem(g);
        group->setCheckState(0, Qt::Checked);
        for (int r = 0; r < group->childCount(); ++r)
            group->child(r)->setCheckState(0, Qt::Checked);
    }
    // Runs on every way out, the early return and exceptions included. applyBrowseState has to
    // come last because it enables the tree according to whether the company connection is open at
    // that point.
    struct Restore {
        TBeallitasokForm* form;
        bool loading;
        ~Restore() {
            form->m_loading = loading;
            form->applyBrowseState();
        }
    } restore{this, wasLoading};

    // Remembered before ConnectCompany changes the parameters, so that the failure branch can go
    // back to the earlier database. It is empty if no database was set yet.
    const QString previous =
        m_dm.CegConnection.params().database.isEmpty() ? QString() : m_dm.CegConnection.connectionString();
    try {
        const Installation& inst = m_ctx.installation;
        m_dm.ConnectCompany(
            {inst.server, m_adatbazis, AdminRole(inst.prefix), m_ctx.administratorPassword, inst.programId});
    } catch (const cv::ECorvantis&) {
        ErrorBox(KeyedBuiltinMessage(QStringLiteral("MSG_ADATBAZIS_HIBA")));
        m_dm.CegConnection.close();
        if (!previous.isEmpty()) {
            // Going back is a best effort: the user has already seen the error, so a second
            // failure is swallowed.
            try {
                m_dm.CegConnection.setConnectionString(previous);
                m_dm.CegConnection.open();
            } catch (const cv::ECorvantis&) {
            }
        }
        m_snapshot = snapshot(false);
        return;
    }
    if (m_dm.CashDeskMode()) {
        const QVariant chosen = PenztarakCombo->currentData();
        PenztarakCombo->clear();
        for (const PenztarRow& desk : m_admin->CashDesks())
            PenztarakCombo->addItem(desk.megnevezes, desk.kod);
        // Keeps the chosen desk by its code across the refill. If it is no longer listed, the
        // first desk is taken; with no desks the index is -1 and cashDesk returns no value.
        const int keep = chosen.isValid() ? PenztarakCombo->findData(chosen) : -1;
        PenztarakCombo->setCurrentIndex(keep >= 0 ? keep : (PenztarakCombo->count() > 0 ? 0 : -1));
    }
    const FelhasznaloRow* user = SelectedUser();
    if (user) {
        const QSet<QString> denied = m_admin->Denials(user->id, cashDesk());
        QSet<QString> done;
        for (int g = 0; g < EngedelyTv->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = EngedelyTv->topLevelItem(g);
            bool all = true;
            for (int r = 0; r < group->childCount(); ++r) {
                QTreeWidgetItem* item = group->child(r);
                const QString name = item->data(0, Qt::UserRole).toString();
                // A denied right that appears in several groups is unticked only at its first
                // place. Saving lists unticked items, so it is then sent once.
                if (denied.contains(name) && !done.contains(name)) {
                    item->setCheckState(0, Qt::Unchecked);
                    done.insert(name);
                }
                all = all && item->checkState(0) == Qt::Checked;
            }
            // A group is ticked only when all its rights are: with three rights and one denied it
            // is unticked. A group without rights stays ticked.
            group->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_snapshot = snapshot(false);
}

// Lists the tree in a fixed order, each group followed by its rights, so position i here matches
// position i in m_snapshot as long as the tree is not rebuilt. With afterSave, the earlier state
// comes from m_snapshot: a right ticked at loading and unticked now gets before = true. Otherwise
// both states are the current one.
QList<RightSnapshot> TBeallitasokForm::snapshot(bool afterSave) const {
    QList<RightSnapshot> list;
    int i = 0;
    auto add = [&](const QTreeWidgetItem* item, bool isGroup) {
        const bool checked = item->checkState(0) == Qt::Checked;
        RightSnapshot s{item->data(0, Qt::UserRole + 1).toString(), checked, checked, isGroup};
        if (afterSave && i < m_snapshot.size())
            s.before = m_snapshot[i].before;
        ++i;
        list << s;
    };
    for (int g = 0; g < EngedelyTv->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = EngedelyTv->topLevelItem(g);
        add(group, true);
        for (int r = 0; r < group->childCount(); ++r)
            add(group->child(r), false);
    }
    return list;
}

// Opens a rights edit and keeps groups and rights consistent: a group passes its state to its
// rights, and a right makes its group ticked only if all its siblings are ticked too.
void TBeallitasokForm::treeItemChanged(QTreeWidgetItem* item) {
    if (m_loading || m_inCheckHandler)
        return;
    // setCheckState sends itemChanged again. Without this flag, unticking one right would untick
    // its group, and the group would then untick all the other rights.
    m_inCheckHandler = true;
    setRightsEditing(true);
    if (!item->parent()) {
        for (int r = 0; r < item->childCount(); ++r)
            item->child(r)->setCheckState(0, item->checkState(0));
    } else {
        QTreeWidgetItem* group = item->parent();
        bool all = true;
        for (int r = 0; r < group->childCount(); ++r)
            all = all && group->child(r)->checkState(0) == Qt::Checked;
        group->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
    }
    m_inCheckHandler = false;
}

void TBeallitasokForm::OK2BtnClick() {
    const FelhasznaloRow* selected = SelectedUser();
    if (!selected || selectedIsAdministrator())
        return;
    const FelhasznaloRow row = *selected;
    guarded([&] {
        QStringList denied;
        for (int g = 0; g < EngedelyTv->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = EngedelyTv->topLevelItem(g);
            // Only rights are collected. A group's tick is derived from them and carries no name
            // to save.
            for (int r = 0; r < group->childCount(); ++r)
                if (group->child(r)->checkState(0) != Qt::Checked)
                    denied << group->child(r)->data(0, Qt::UserRole).toString();
        }
        m_admin->SaveDenials(row.id, denied, cashDesk());
        // Must come before m_snapshot is renewed below; in the other order the before and after
        // states would be equal and the log would show no change.
        logEvent(6005, RightsRemark(row, m_cegnev, m_adatbazis, snapshot(true)));
        m_snapshot = snapshot(false);
        // Reached only if saving and logging succeeded; after an error the edit stays open with
        // its ticks.
        setRightsEditing(false);
    });
}

void TBeallitasokForm::Cancel2BtnClick() {
    setRightsEditing(false);
    // Reads the denials again, which discards the unsaved ticks.
    guarded([this] { loadRights(); });
}

void TBeallitasokForm::logEvent(int code, const QString& remark) {
    if (m_log)
        m_log->EsemenyRogzit(this, code, QString(), remark, 0);
}

void TBeallitasokForm::QuickSearch(const QString& firstCharacter) {
    TGyorskeresesForm search(this);
    search.move(geometry().topLeft() + QPoint(10, 20));
    // The key that opened the search was taken from the list, so it is handed over as the first
    // character.
    search.KeresoEdit->setText(firstCharacter);
    if (cv::modalRunner().runModal(search) != cv::mrOk)
        return;
    const QString text = search.KeresoEdit->text();
    for (const FelhasznaloRow& row : m_users)
        if (row.username.startsWith(text, Qt::CaseInsensitive)) {
            SelectUser(row.id);
            return;
        }
}

bool TBeallitasokForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FelhasznalokLb && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (opensQuickSearch(key->text())) {
            QuickSearch(key->text());
            // Returning true consumes the key, so the list does not search for it as well. Arrows,
            // Enter and space go on to the list.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace gatekeeper
