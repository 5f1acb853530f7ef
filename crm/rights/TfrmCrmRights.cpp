// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/rights/TfrmCrmRights.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace cv {

namespace {

// Drives the dialog that edits the CRM rights of one subject at a time, a position or a user.
// Showing the window fills the lists and picks a first subject; loadSubject copies its row from
// m_store into the widgets, edits by the user arrive in changed(), and Settings() reads the
// widgets back for saving. m_loading and m_syncing keep the handlers quiet while code sets the
// widgets. m_modified locks the subject lists and the closing until the edits are saved or
// cancelled, so that they cannot end up under another subject.
constexpr int kCodeRole = Qt::UserRole;

// Indexed by the part number of a failed save in btnSaveClick, in the order of checkList(): 0
// gives the contact text, 4 the channel text. A negative part means the main row and must not
// reach this array.
const char* const kPartKeys[] = {"msgContactData", "msgProjectData", "msgGroupData", "msgWayData",
                                 "msgChannelData"};

// "M" is what remains when neither button is checked, so the third button of the group need not be
// passed.
QString flagOf(const QRadioButton* none, const QRadioButton* own) {
    return none->isChecked()  ? QStringLiteral("N")
           : own->isChecked() ? QStringLiteral("S")
                              : QStringLiteral("M");
}

// The inverse of flagOf: "N" and "S" pick their own buttons and whatever else comes, an empty
// value included, picks the last one. Checking one button is enough, because the buttons of a box
// exclude each other.
void setFlag(const QString& value, QRadioButton* none, QRadioButton* own, QRadioButton* all) {
    (value == QLatin1String("N") ? none : value == QLatin1String("S") ? own : all)->setChecked(true);
}

} // namespace

// Builds and wires the widgets but reads no rights: the lists stay empty and the radio buttons
// without captions until FormShow runs. The texts given to m_texts are looked up later by their
// keys, so a key must be spelled the same here and in the handlers.
TfrmCrmRights::TfrmCrmRights(QWidget* parent)
    : QDialog(parent)
    , m_store(TCegesDM::Instance().ADOConnection1)
    , m_texts(this, {{"msgMainData", "Fő-adatok"},
                     {"msgContactData", "Kapcsolattartó-adatok"},
                     {"msgProjectData", "Projekt-adatok"},
                     {"msgGroupData", "Csoport-adatok"},
                     {"msgWayData", "Irány-adatok"},
                     {"msgChannelData", "Közeg-adatok"},
                     {"msgSaveError", "Hiba történt a(z) %s mentése közben.\r\nEredeti hibaüzenet: %s"},
                     {"msgSetFieldsErr", "Hiba történt a mezők kitöltése közben.\r\nEredeti hibaüzenet: %s"},
                     {"msgURightCapt", "\"%s\" felhasználó jogai"},
                     {"msgCRightCapt", "\"%s\" beosztás jogai"},
                     {"msgBeosztNemSorolt", "Beosztásba nem sorolt"},
                     {"msgJogEgyiketSem", "Egyiket sem"},
                     {"msgJogSajatot", "Sajátot"},
                     {"msgJogMindegyiket", "Mindegyiket"}}) {
    setObjectName(QStringLiteral("frmCrmRights"));
    setWindowTitle(QStringLiteral("CRM jogosultság beállítása"));
    DeclareTextKind(this, TextKind::Caption);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(640, 480);
    // Taken once, at construction; btnSaveClick hands it to the store with each save.
    UserName = DataModule().LoginUserName();

    auto* classPanel = new QWidget(this);
    auto* classLayout = new QVBoxLayout(classPanel);
    classLayout->setContentsMargins(0, 0, 0, 0);
    lblClass = NewCaptionLabel(QStringLiteral("lblClass"), QStringLiteral("Beosztások"), classPanel);
    lbxClass = new QListWidget(classPanel);
    lbxClass->setObjectName(QStringLiteral("lbxClass"));
    classLayout->addWidget(lblClass);
    classLayout->addWidget(lbxClass, 1);
    auto* userPanel = new QWidget(this);
    auto* userLayout = new QVBoxLayout(userPanel);
    userLayout->setContentsMargins(0, 0, 0, 0);
    lblUsers = NewCaptionLabel(QStringLiteral("lblUsers"), QStringLiteral("Felhasználók"), userPanel);
    lbxUsers = new QListWidget(userPanel);
    lbxUsers->setObjectName(QStringLiteral("lbxUsers"));
    userLayout->addWidget(lblUsers);
    userLayout->addWidget(lbxUsers, 1);
    m_subjects = new QSplitter(Qt::Vertical, this);
    m_subjects->setObjectName(QStringLiteral("splSubjects"));
    m_subjects->addWidget(classPanel);
    m_subjects->addWidget(userPanel);

    panTitleCaption = NewCaptionLabel(QStringLiteral("panTitleCaption"), QString(), this);
    DeclareTextKind(panTitleCaption, TextKind::None);
    QFont bold = panTitleCaption->font();
    bold.setBold(true);
    panTitleCaption->setFont(bold);
    gbxRights = NewGroupBox(QStringLiteral("gbxRights"), QStringLiteral("Jogok"), this);
    chkCreateActivity =
        NewCheckBox(QStringLiteral("chkCreateActivity"), QStringLiteral("Megkeresés rögzítés"), gbxRights);
    gbxModify = NewGroupBox(QStringLiteral("gbxModify"), QStringLiteral("Módosítás"), gbxRights);
    gbxDelete = NewGroupBox(QStringLiteral("gbxDelete"), QStringLiteral("Törlés"), gbxRights);
    // The pointers are passed by reference so that the lambda can fill the members. The three
    // buttons get the box as parent, and Qt makes radio buttons exclusive among siblings, so the
    // modify choice and the delete choice stay independent of each other.
    auto radios = [](QGroupBox* box, const QString& stem, QRadioButton*& none, QRadioButton*& own,
                     QRadioButton*& all) {
        auto* l = new QVBoxLayout(box);
        none = new QRadioButton(box);
        own = new QRadioButton(box);
        all = new QRadioButton(box);
        none->setObjectName(stem + QStringLiteral("0"));
        own->setObjectName(stem + QStringLiteral("1"));
        all->setObjectName(stem + QStringLiteral("2"));
        for (QRadioButton* r : {none, own, all})
            l->addWidget(r);
    };
    radios(gbxModify, QStringLiteral("gbxModifyItem"), rbModifyNone, rbModifyOwn, rbModifyAll);
    radios(gbxDelete, QStringLiteral("gbxDeleteItem"), rbDeleteNone, rbDeleteOwn, rbDeleteAll);
    auto* rightsLayout = new QHBoxLayout(gbxRights);
    rightsLayout->addWidget(chkCreateActivity, 0, Qt::AlignTop);
    rightsLayout->addWidget(gbxModify);
    rightsLayout->addWidget(gbxDelete);
    rightsLayout->addStretch(1);
    lblInfo = NewCaptionLabel(QStringLiteral("lblInfo"),
                              QStringLiteral("A módosítás befejezéséhez nyomja meg az OK vagy Mégse gombot!"),
                              this);
    // Shown and hidden by setModified only.
    lblInfo->setVisible(false);

    auto* lists = new QHBoxLayout;
    // One row per check list, with the addresses of the members that the loop fills. The rows must
    // keep the order of checkList() and checkAll(), because the loop's index is what the "all" box
    // later passes to chkCheckAllClick. The captions are read as UTF-8 for their accented letters;
    // the object names are plain ASCII.
    const struct {
        QListWidget** list;
        QLabel** label;
        QCheckBox** all;
        const char* listName;
        const char* labelName;
        const char* caption;
        const char* allName;
    } panels[] = {
        {&lbxContacts, &lblContacts, &chkCheckAllContact, "lbxContacts", "lblContacts", "Kapcsolattartók",
         "chkCheckAllContact"},
        {&lbxProjects, &lblProjects, &chkCheckAllProject, "lbxProjects", "lblProjects", "Projektek",
         "chkCheckAllProject"},
        {&lbxGroups, &lblGroups, &chkCheckAllGroup, "lbxGroups", "lblGroups", "Csoport", "chkCheckAllGroup"},
        {&lbxWays, &lblWays, &chkCheckAllWay, "lbxWays", "lblWays", "Irány", "chkCheckAllWay"},
        {&lbxChannels, &lblChannels, &chkCheckAllChannel, "lbxChannels", "lblChannels", "Közeg",
         "chkCheckAllChannel"}};
    int index = 0;
    for (const auto& p : panels) {
        auto* column = new QVBoxLayout;
        *p.label = NewCaptionLabel(QString::fromLatin1(p.labelName), QString::fromUtf8(p.caption), this);
        *p.list = new QListWidget(this);
        (*p.list)->setObjectName(QString::fromLatin1(p.listName));
        (*p.list)->setMouseTracking(true);
        *p.all = NewCheckBox(QString::fromLatin1(p.allName), QStringLiteral("Összes"), this);
        column->addWidget(*p.label);
        column->addWidget(*p.list, 1);
        column->addWidget(*p.all);
        lists->addLayout(column, 1);
        QListWidget* list = *p.list;
        // itemChanged also comes when code sets a check state, so lbxClickCheck and changed() rely
        // on the two flags to tell that from a click of the user.
        connect(list, &QListWidget::itemChanged, this, [this, list] { lbxClickCheck(list); });
        // A click into one check list takes the highlight from the other four.
        connect(list, &QListWidget::itemPressed, this, [this, list] {
            for (int i = 0; i < CrmRightListCount; ++i)
                if (checkList(i) != list)
                    checkList(i)->clearSelection();
        });
        // clicked, unlike toggled, is not sent by setChecked, so syncCheckAll can set the box
        // without ticking or unticking the whole list. The index is captured by value because the
        // loop goes on counting.
        connect(*p.all, &QCheckBox::clicked, this, [this, index] { chkCheckAllClick(index); });
        ++index;
    }

    btnResetControl = NewButton(QStringLiteral("btnResetControl"), QStringLiteral("&Alaphelyzet"), this);
    btnSave = NewButton(QStringLiteral("btnSave"), QStringLiteral("&OK"), this);
    btnCancel = NewButton(QStringLiteral("btnCancel"), QStringLiteral("&Mégse"), this);
    btnClose = NewButton(QStringLiteral("btnClose"), QStringLiteral("&Bezár"), this);
    auto* rightPanel = new QVBoxLayout;
    rightPanel->addWidget(panTitleCaption);
    rightPanel->addWidget(gbxRights);
    rightPanel->addLayout(lists, 1);
    rightPanel->addWidget(lblInfo);
    rightPanel->addLayout(ButtonRow({btnResetControl}, {btnSave, btnCancel, btnClose}));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_subjects, 0);
    layout->addLayout(rightPanel, 1);
    m_subjects->setMinimumWidth(180);

    // This signal also comes for row changes made by code, and with no current item when the row
    // becomes -1; lbxClick sorts out both cases.
    connect(lbxClass, &QListWidget::currentRowChanged, this, [this] { lbxClick(lbxClass); });
    connect(lbxUsers, &QListWidget::currentRowChanged, this, [this] { lbxClick(lbxUsers); });
    connect(chkCreateActivity, &QCheckBox::toggled, this, [this] { changed(); });
    // A change of choice toggles two buttons, one off and one on. Only the one going on is
    // reported, so one choice gives one call of changed().
    for (QRadioButton* r : {rbModifyNone, rbModifyOwn, rbModifyAll, rbDeleteNone, rbDeleteOwn, rbDeleteAll})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                changed();
        });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnResetControl, &QPushButton::clicked, this, [this] { btnResetControlClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    InstallHelp(this, QStringLiteral("lapok_adatbiztonsagibeall.htm"));
    m_texts.Load();
    // Puts the buttons into their starting state: OK and cancel disabled, close enabled, the hint
    // hidden.
    setModified(false);
}

int TfrmCrmRights::Run() {
    return modalRunner().runModal(*this);
}

// Subjects and items are read on showing, not in the constructor, so the lists hold what the store
// gives at that time.
void TfrmCrmRights::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Each resize shares the height evenly again, so a splitter position dragged by the user lasts
// only until the next one.
void TfrmCrmRights::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    btnResetControlClick();
}

// The array order is the numbering of the lists used throughout the dialog; FormShow casts the
// same index to CrmRightList and loadSubject uses it for s.excluded, so all of them have to agree.
// The index is not checked and must be at least 0 and below CrmRightListCount.
QListWidget* TfrmCrmRights::checkList(int list) const {
    QListWidget* const lists[] = {lbxContacts, lbxProjects, lbxGroups, lbxWays, lbxChannels};
    return lists[list];
}

// Same order as checkList(), so that one index gives a list and its own "all" box.
QCheckBox* TfrmCrmRights::checkAll(int list) const {
    QCheckBox* const boxes[] = {chkCheckAllContact, chkCheckAllProject, chkCheckAllGroup, chkCheckAllWay,
                                chkCheckAllChannel};
    return boxes[list];
}

// The list owns its items: clear() deletes the old ones and the constructor adds each new one. The
// code kept under kCodeRole is what later identifies an item, not its row or text. Setting data on
// an item already in the list sends itemChanged, which is why FormShow blocks the signals around
// this call.
void TfrmCrmRights::fillList(QListWidget* list, const QList<CrmCodeItem>& items) {
    list->clear();
    for (const CrmCodeItem& i : items) {
        auto* item = new QListWidgetItem(i.text, list);
        item->setData(kCodeRole, i.code);
        item->setToolTip(i.text);
    }
}

void TfrmCrmRights::FormShow() {
    TranslateComponent(this);
    m_texts.Load();
    // The buttons were created without text, so their captions are set here, after m_texts has
    // loaded.
    rbModifyNone->setText(m_texts.text("msgJogEgyiketSem"));
    rbModifyOwn->setText(m_texts.text("msgJogSajatot"));
    rbModifyAll->setText(m_texts.text("msgJogMindegyiket"));
    rbDeleteNone->setText(m_texts.text("msgJogEgyiketSem"));
    rbDeleteOwn->setText(m_texts.text("msgJogSajatot"));
    rbDeleteAll->setText(m_texts.text("msgJogMindegyiket"));
    // While the lists are being filled a selection must not load a subject; the flag stops
    // lbxClick and the blockers stop the signals themselves.
    m_loading = true;
    {
        const QSignalBlocker a(lbxClass), b(lbxUsers);
        fillList(lbxUsers, m_store.Users());
        fillList(lbxClass, m_store.Positions(m_texts.text("msgBeosztNemSorolt")));
        for (int i = 0; i < CrmRightListCount; ++i) {
            const QSignalBlocker c(checkList(i));
            fillList(checkList(i), m_store.Items(CrmRightList(i)));
            // Only the ability to be ticked is set here; the check states come with the first
            // loadSubject.
            for (int r = 0; r < checkList(i)->count(); ++r)
                checkList(i)->item(r)->setFlags(checkList(i)->item(r)->flags() | Qt::ItemIsUserCheckable);
            // With no items there is nothing to tick; syncCheckAll likewise leaves the box of an
            // empty list unticked.
            checkAll(i)->setEnabled(checkList(i)->count() > 0);
        }
    }
    m_loading = false;
    // Must come after m_loading is cleared, or lbxClick would ignore the selection. A position is
    // preferred, and a user is selected only when there are no positions.
    if (lbxClass->count() > 0)
        lbxClass->setCurrentRow(0);
    else if (lbxUsers->count() > 0)
        lbxUsers->setCurrentRow(0);
    // setCurrentRow reports only a change of row, so the subject is also loaded by this direct
    // call. With both lists empty there is no current item and lbxClick returns without loading.
    lbxClick(lbxClass->count() > 0 ? lbxClass : lbxUsers);
    CenterOnScreen(this);
}

void TfrmCrmRights::lbxClick(QListWidget* subjects) {
    // Unsaved edits belong to m_subject, so another subject must not be loaded over them.
    // setModified disables both lists as well; this check also covers selections made by code.
    if (m_loading || m_modified)
        return;
    QListWidgetItem* item = subjects->currentItem();
    if (!item)
        return;
    // One subject at a time: the other list loses its selection.
    QListWidget* other = subjects == lbxClass ? lbxUsers : lbxClass;
    {
        // Blocked so that clearing the other list does not come back as another lbxClick.
        const QSignalBlocker block(other);
        other->setCurrentRow(-1);
        other->clearSelection();
    }
    loadSubject({subjects == lbxUsers, item->data(kCodeRole).toInt()}, item->text());
}

// Shows the stored rights of a subject without marking them as edits. m_loading is set before the
// first widget is touched, because every tick and radio button set below would otherwise reach
// setModified(true).
void TfrmCrmRights::loadSubject(const CrmRightSubject& subject, const QString& title) {
    m_loading = true;
    m_subject = subject;
    // Cleared first, so that a load that throws does not leave the row code of the former subject
    // for the next save.
    m_rowCode = 0;
    try {
        const CrmRightSettings s = m_store.Load(subject);
        m_rowCode = s.rowCode;
        chkCreateActivity->setChecked(s.create);
        setFlag(s.modify, rbModifyNone, rbModifyOwn, rbModifyAll);
        setFlag(s.remove, rbDeleteNone, rbDeleteOwn, rbDeleteAll);
        for (int i = 0; i < CrmRightListCount; ++i) {
            QListWidget* list = checkList(i);
            // The store keeps what is forbidden and the list shows what is allowed, so the sense
            // is turned round. With items 1, 3 and 7 and an excluded set of {3}, item 3 is
            // unticked and the others are ticked. An item the set does not mention therefore shows
            // as allowed.
            for (int r = 0; r < list->count(); ++r)
                list->item(r)->setCheckState(
                    s.excluded[size_t(i)].contains(list->item(r)->data(kCodeRole).toInt()) ? Qt::Unchecked
                                                                                           : Qt::Checked);
            // Items that keep their check state send no signal, so the "all" box is worked out
            // here once for the finished list.
            syncCheckAll(i);
        }
        showTitle(m_texts.format(subject.user ? "msgURightCapt" : "msgCRightCapt", {title}));
        // For a position the users who hold it are shown in bold; for a user the set is emptied,
        // which removes earlier marks.
        m_boldUsers = subject.user ? QSet<int>() : m_store.UsersOfPosition(subject.code);
        markBoldUsers();
    } catch (const std::exception& e) {
        ShowError(m_texts.message("msgSetFieldsErr", {QString::fromUtf8(e.what())}));
    }
    // Stands after the catch, so that a failed load does not leave the handlers switched off.
    m_loading = false;
}

// Each font starts from the list's own font and not from the item's, so bold left by an earlier
// position is taken off again.
void TfrmCrmRights::markBoldUsers() {
    for (int r = 0; r < lbxUsers->count(); ++r) {
        QListWidgetItem* item = lbxUsers->item(r);
        QFont f = lbxUsers->font();
        f.setBold(m_boldUsers.contains(item->data(kCodeRole).toInt()));
        item->setFont(f);
    }
}

void TfrmCrmRights::showTitle(const QString& text) {
    // A title too long for the panel loses four characters at a time and ends with "...".
    const QFontMetrics metrics(panTitleCaption->font());
    // The floor of 40 pixels keeps a label that is still very narrow from giving a tiny or
    // negative width.
    const int room = qMax(40, panTitleCaption->width() - 2);
    QString shown = text;
    // From the second round on, 7 is the three dots plus four characters of text. A title of 12
    // characters shrinks to 8 and the dots, then 4 and the dots, then the dots alone; at that size
    // the length test ends the loop even if the text is still too wide.
    while (metrics.horizontalAdvance(shown) > room && shown.size() > 4) {
        shown.chop(shown.endsWith(QLatin1String("...")) ? 7 : 4);
        shown += QStringLiteral("...");
    }
    panTitleCaption->setText(shown);
    // The tooltip keeps the whole title, however much was cut from the label.
    panTitleCaption->setToolTip(text);
}

// The box is ticked only if the list has items and all of them are ticked; the loop stops at the
// first unticked one. The function leaves m_syncing false, so it must not be called from within a
// block that needs the flag to stay set.
void TfrmCrmRights::syncCheckAll(int list) {
    QListWidget* l = checkList(list);
    bool all = l->count() > 0;
    for (int r = 0; r < l->count() && all; ++r)
        all = l->item(r)->checkState() == Qt::Checked;
    m_syncing = true;
    checkAll(list)->setChecked(all);
    m_syncing = false;
}

// The sync is skipped while chkCheckAllClick runs. Otherwise, with three unticked items, ticking
// the first would find two still open, untick the box again and clear m_syncing in the middle of
// the loop.
void TfrmCrmRights::lbxClickCheck(QListWidget* list) {
    for (int i = 0; i < CrmRightListCount; ++i)
        if (checkList(i) == list && !m_syncing)
            syncCheckAll(i);
    changed();
}

void TfrmCrmRights::chkCheckAllClick(int list) {
    if (m_syncing)
        return;
    // When clicked arrives the box already has its new state, so the list simply follows it.
    const Qt::CheckState state = checkAll(list)->isChecked() ? Qt::Checked : Qt::Unchecked;
    QListWidget* l = checkList(list);
    m_syncing = true;
    for (int r = 0; r < l->count(); ++r)
        l->item(r)->setCheckState(state);
    // Cleared before changed(), which would ignore the click while the flag is set. The whole list
    // thus counts as one edit.
    m_syncing = false;
    changed();
}

// The one gate through which widget signals mark the dialog as modified; changes made by
// loadSubject or by the syncing end here.
void TfrmCrmRights::changed() {
    if (!m_loading && !m_syncing)
        setModified(true);
}

// Either the edits can be saved or cancelled, or the window can be closed and another subject
// chosen, not both. Change m_modified only through this function, so that the widgets keep
// matching it.
void TfrmCrmRights::setModified(bool modified) {
    m_modified = modified;
    btnSave->setEnabled(modified);
    btnCancel->setEnabled(modified);
    btnClose->setEnabled(!modified);
    lbxClass->setEnabled(!modified);
    lbxUsers->setEnabled(!modified);
    lblInfo->setVisible(modified);
}

// The mirror of loadSubject: unticked items go back into the excluded sets by their codes, so a
// list with every item ticked gives an empty set. The row code is carried along from the last load
// or save.
CrmRightSettings TfrmCrmRights::Settings() const {
    CrmRightSettings s;
    s.rowCode = m_rowCode;
    s.create = chkCreateActivity->isChecked();
    s.modify = flagOf(rbModifyNone, rbModifyOwn);
    s.remove = flagOf(rbDeleteNone, rbDeleteOwn);
    for (int i = 0; i < CrmRightListCount; ++i) {
        QListWidget* l = checkList(i);
        for (int r = 0; r < l->count(); ++r)
            if (l->item(r)->checkState() != Qt::Checked)
                s.excluded[size_t(i)].insert(l->item(r)->data(kCodeRole).toInt());
    }
    return s;
}

void TfrmCrmRights::btnSaveClick() {
    if (!m_modified)
        return;
    WaitCursor wait;
    CrmRightSettings s = Settings();
    try {
        m_store.Save(m_subject, s, UserName);
        // Taken back from s, so that a code the store has put there is used by the next save of
        // the same subject.
        m_rowCode = s.rowCode;
        // Reached only when Save has returned. After an error the dialog stays modified, with the
        // edits still in the widgets, and the user can try again or cancel.
        setModified(false);
    } catch (const ECrmRightsSaveError& e) {
        const QString part = m_texts.text(e.part < 0 ? "msgMainData" : kPartKeys[e.part]);
        ShowError(m_texts.message("msgSaveError", {part, e.reason}));
    }
}

// No copy of the old values is kept: the edits are dropped by loading the same subject from the
// store again. m_subject.user tells which of the two lists holds the current item and so the
// title.
void TfrmCrmRights::btnCancelClick() {
    setModified(false);
    QListWidget* subjects = m_subject.user ? lbxUsers : lbxClass;
    if (QListWidgetItem* item = subjects->currentItem())
        loadSubject(m_subject, item->text());
}

void TfrmCrmRights::btnResetControlClick() {
    // Two pixels are taken off each half, and neither is asked to be below 60: a height of 400
    // gives 198 each, a height of 100 would give 48 and so gives 60.
    const int half = qMax(60, m_subjects->height() / 2 - 2);
    m_subjects->setSizes({half, half});
}

void TfrmCrmRights::btnCloseClick() {
    if (!m_modified)
        accept();
}

// QDialog sends accept() and reject() through done(), so this one check also holds back the Escape
// key and the window's close button, not just btnClose.
void TfrmCrmRights::done(int result) {
    // While the changes are neither saved nor dropped the window stays.
    if (m_modified)
        return;
    QDialog::done(result);
}

} // namespace cv
