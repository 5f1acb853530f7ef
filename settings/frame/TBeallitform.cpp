// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/frame/TBeallitform.h"

#include "common/Dialogs.h"
#include "common/DocumentNumbering.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "platform/TextFormat.h"
#include "settings/codelists/TSTorzs.h"
#include "settings/codelists/TSValuta.h"
#include "settings/codelists/TsAfa.h"
#include "settings/company/NumberingLocks.h"
#include "settings/company/TSArajanlat.h"
#include "settings/company/TSEdi.h"
#include "settings/company/TSEgyeb.h"
#include "settings/company/TSHaziKapcsolat.h"
#include "settings/company/TSListak.h"
#include "settings/company/TSLogo.h"
#include "settings/company/TSSzallito.h"
#include "settings/company/TSSzallitoiM.h"
#include "settings/company/TSSzamla.h"
#include "settings/company/TSVevoiM.h"
#include "settings/currency/TSNyelvbeallit.h"
#include "settings/currency/TSValutaBeallit.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/frame/SettingsTree.h"
#include "settings/frame/TSPanelSzoveg.h"
#include "settings/ledger/tsINTM.h"
#include "settings/user/TSHatter.h"
#include "settings/user/TSKezeles.h"
#include "settings/user/TSMargok.h"
#include "settings/user/TSMegerositesek.h"
#include "settings/user/TSModulFelhFuggo.h"
#include "settings/user/TSNyomtatas.h"
#include "settings/workstation/TSPenztargep.h"
#include "settings/workstation/TSSemak.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace cv {

namespace {

// Each name is the right for one section of the tree. LoadForm asks for the three once and keeps
// the answers in m_context, so pages and the window consult the context rather than asking again.
const QString kRightCompany = QStringLiteral("BEALLITAS_CEGFUGGO");
const QString kRightWorkstation = QStringLiteral("BEALLITAS_GEPFUGGO");
const QString kRightUser = QStringLiteral("BEALLITAS_FELHASZNALOI");

// The tree's least and greatest widths, widened where a language's node texts need more.
constexpr int kTreeWidth = 340;
constexpr int kTreeMaxWidth = 400;

// The branches shown collapsed when the window opens.
const QStringList kCollapsed = {QStringLiteral("SZAMLAKHELY"), QStringLiteral("UCSOPHELY"),
                                QStringLiteral("ACSOPHELY"),   QStringLiteral("ALAPSZOVEGHELY"),
                                QStringLiteral("TORZSEKHELY"), QStringLiteral("MEGRENDELESHELY"),
                                QStringLiteral("INTRASTAT"),   QStringLiteral("VALUTAHELY")};

} // namespace

// Builds the whole window and registers every page, but loads no settings; that waits for the
// first showEvent. Until then the opener can still set Tag or replace HasRight and the two event
// logs. m_context is initialised from m_model, so m_model has to stay declared before it in the
// class.
TBeallitform::TBeallitform(TCegesDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_model(dm.ADOConnection1)
    , m_context{*this, dm, m_model} {
    setObjectName(kSettingsWindowName);
    setWindowTitle(QStringLiteral("Beállítások"));
    setWindowFlags((windowFlags() | Qt::Dialog) & ~Qt::WindowContextHelpButtonHint);
    // The services are looked up on each call, not captured here. With no main window services the
    // answer is false, which leaves the pages of all three sections without their right.
    HasRight = [](const QString& right) {
        return MainWindowServices() && MainWindowServices()->HasRight(right);
    };
    // Without main window services the event is dropped silently. SaveForm hands this function to
    // the model on every save, so a replacement set before OK is the one used.
    LogEvent = [](int eventId, const QString& remark) {
        if (IMainWindowServices* services = MainWindowServices())
            services->LogEvent(0, eventId, QString(), remark, 0);
    };
    LogDocumentEvent = [](int eventId, const QString& document, const QString& remark) {
        if (IMainWindowServices* services = MainWindowServices())
            services->LogEvent(0, eventId, document, remark, 0);
    };

    auto* layout = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout;
    fcTreeView1 = new QTreeWidget(this);
    fcTreeView1->setObjectName(QStringLiteral("fcTreeView1"));
    fcTreeView1->setHeaderHidden(true);
    fcTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fcTreeView1->setMinimumWidth(kTreeWidth);
    fcTreeView1->setMaximumWidth(kTreeMaxWidth);
    // A long node text makes the tree scroll instead of being cut.
    fcTreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fcTreeView1->header()->setStretchLastSection(false);
    BuildSettingsTree(fcTreeView1);
    middle->addWidget(fcTreeView1);
    auto* right = new QVBoxLayout;
    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::StyledPanel);
    auto* band = new QHBoxLayout(Panel);
    Image1 = new QLabel(Panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(28, 28));
    fuggofelirat = new QLabel(Panel);
    fuggofelirat->setObjectName(QStringLiteral("fuggofelirat"));
    QFont title = fuggofelirat->font();
    title.setPixelSize(24);
    fuggofelirat->setFont(title);
    QPalette green = fuggofelirat->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    fuggofelirat->setPalette(green);
    band->addWidget(Image1);
    band->addWidget(fuggofelirat, 1);
    right->addWidget(Panel);
    PageScroll = new QScrollArea(this);
    PageScroll->setObjectName(QStringLiteral("PageScroll"));
    PageScroll->setWidgetResizable(true);
    PageScroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because PageScroll takes ownership in setWidget; the pages in turn
    // become children of this stack through RegisterPage.
    PageControl1 = new QStackedWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageScroll->setWidget(PageControl1);
    right->addWidget(PageScroll, 1);
    middle->addLayout(right, 1);
    layout->addLayout(middle, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    Button1 = new QPushButton(QStringLiteral("O&K"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Mégse"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2}) {
        DeclareTextKind(b, TextKind::Caption);
        b->setMinimumWidth(90);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    actCtrlTab = new QAction(this);
    actCtrlTab->setObjectName(QStringLiteral("actCtrlTab"));
    actCtrlTab->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    actShftCtrlTab = new QAction(this);
    actShftCtrlTab->setObjectName(QStringLiteral("actShftCtrlTab"));
    actShftCtrlTab->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    addAction(actCtrlTab);
    addAction(actShftCtrlTab);
    connect(actCtrlTab, &QAction::triggered, this, [this] { actCtrlTabExecute(); });
    connect(actShftCtrlTab, &QAction::triggered, this, [this] { actShftCtrlTabExecute(); });

    // The pages; a page key that none names shows the description page.
    pgPanelSzoveg = new TSPanelSzoveg;
    // No key is listed because PageOfKey falls back to this page. As the first widget added it is
    // also the one the stack shows until a node is selected.
    RegisterPage(pgPanelSzoveg, {});
    RegisterPage(pgListak = new TSListak, {QStringLiteral("LISTABEALL")});
    RegisterPage(pgSzallito = new TSSzallito, {QStringLiteral("SZALLEVHELY")});
    RegisterPage(pgSzamla = new TSSzamla, {QStringLiteral("SZAMLAKHELY")});
    RegisterPage(pgLogo = new TSLogo, {QStringLiteral("LOGOHELY"), QStringLiteral("LOGOHELY_EGYEB")});
    RegisterPage(pgEdi = new TSEdi, {QStringLiteral("EDIHELY")});
    RegisterPage(pgEgyeb = new TSEgyeb, {QStringLiteral("EGYEBHELY")});
    RegisterPage(pgValutaBeallit = new TSValutaBeallit, {QStringLiteral("VALUTABEALLHELY")});
    RegisterPage(pgNyelvbeallit = new TSNyelvbeallit, {QStringLiteral("NYELVBEALLHELY")});
    RegisterPage(pgArajanlat = new TSArajanlat, {QStringLiteral("ARAJANLATHELY")});
    RegisterPage(pgVevoiM = new TSVevoiM, {QStringLiteral("VEVOIMHELY")});
    RegisterPage(pgSzallitoiM = new TSSzallitoiM, {QStringLiteral("SZALLITOIMHELY")});
    RegisterPage(pgINTM = new tsINTM, {QStringLiteral("CEGINTMHELY")});
    RegisterPage(pgHaziKapcsolat = new TSHaziKapcsolat, {QStringLiteral("HAZIKAPCSOLATHELY")});
    RegisterPage(pgSemak = new TSSemak, {QStringLiteral("SEMAHELY")});
    RegisterPage(pgPenztargep = new TSPenztargep, {QStringLiteral("PENZTARGEPHELY")});
    RegisterPage(pgHatter = new TSHatter, {QStringLiteral("HATTERHELY")});
    RegisterPage(pgKezeles = new TSKezeles, {QStringLiteral("KEZELESHELY")});
    RegisterPage(pgMegerositesek = new TSMegerositesek, {QStringLiteral("MEGEROSITESHELY")});
    RegisterPage(pgNyomtatas = new TSNyomtatas, {QStringLiteral("NYOMTATASHELY")});
    RegisterPage(pgModulFelhFuggo = new TSModulFelhFuggo, {QStringLiteral("MODULFELHFUGGOHELY")});
    // The margins have no node: the window only carries them over.
    RegisterPage(pgMargok = new TSMargok, {});
    // The code lists write at once; Cancel does not undo them.
    QStringList codeLists;
    // An ungrouped list has one node and one key. A grouped one has three, its page key followed
    // by 1, 2 and 3: a list with key X registers X1, X2 and X3. All of them lead to the single
    // pgTorzs page, which learns from the key passed to ShowPage which list is meant.
    for (const CodeListDef& list : CodeListDefs()) {
        if (!list.grouped)
            codeLists << list.pageKey;
        else
            for (int group = 1; group <= 3; ++group)
                codeLists << list.pageKey + QString::number(group);
    }
    RegisterPage(pgTorzs = new TSTorzs, codeLists);
    RegisterPage(pgValuta = new TSValuta, {QStringLiteral("VALUTAKARBHELY"), QStringLiteral("ARFOLYAMHELY"),
                                           QStringLiteral("SZAMLASZOTARHELY")});
    RegisterPage(pgAfa = new TsAfa, {QStringLiteral("AFAKULCSOKHELY")});

    // Connected only after the tree is built and all pages are registered, so no node change can
    // reach followTree while a page pointer is still unset.
    connect(fcTreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem*, QTreeWidgetItem* previous) { followTree(previous); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(pgPanelSzoveg, &TSPanelSzoveg::groupNameChanged, this, [this] { SetCsoportNevek(); });
    // OK stays disabled until LoadForm has run to its end. If loading throws, the user cannot
    // store pages that were never filled.
    Button1->setEnabled(false);
    resize(1160, 760);
    // The data module reaches the open window through this pointer and the ISettingsWindowLink
    // calls; the destructor takes it back.
    m_dm.SettingsWindow = this;
}

TBeallitform::~TBeallitform() {
    // Cleared only while it still points here, so that destroying this window does not unhook
    // another one registered after it.
    if (m_dm.SettingsWindow == this)
        m_dm.SettingsWindow = nullptr;
}

// Adding the page to the stack makes the stack its owner. The order of registration is the order
// in which pages are translated, asked for acceptance, saved and closed. Registering a key a
// second time moves it to the newer page.
void TBeallitform::RegisterPage(TSettingsPage* page, const QStringList& pageKeys) {
    PageControl1->addWidget(page);
    m_pages.append(page);
    for (const QString& key : pageKeys)
        m_pageOfKey.insert(key, page);
}

TSettingsPage* TBeallitform::PageOfKey(const QString& pageKey) const {
    return m_pageOfKey.value(pageKey, pgPanelSzoveg);
}

int TBeallitform::Run() {
    return modalRunner().runModal(*this);
}

void TBeallitform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The flag is set before FormShow runs, so a further show event, during it or after the window
    // was hidden, does not load the settings again over the user's edits.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Returns nullptr when no node has the key, and the last node when several have it. The index fits
// the list because FindTreeNode walks the tree in the same order.
QTreeWidgetItem* TBeallitform::NodeOf(const QString& pageKey) const {
    const QList<QTreeWidgetItem*> items = TreeItemsInOrder(fcTreeView1);
    const int index = FindTreeNode(pageKey);
    return index < 0 ? nullptr : items.at(index);
}

int TBeallitform::FindTreeNode(const QString& pageKey) const {
    const QList<QTreeWidgetItem*> items = TreeItemsInOrder(fcTreeView1);
    int found = -1;
    // There is no break on purpose: running to the end is what makes the last match win.
    for (int i = 0; i < items.size(); ++i)
        if (PageKeyOf(items.at(i)) == pageKey)
            found = i;
    return found;
}

// A section begins at its own head node. If the workstation head were at index 40 and the user
// head at 55, index 39 would be company, 40 to 54 workstation, and 55 and above user. The heads
// are searched for on each call, so the result stays right after applyPageLayout has removed
// nodes.
SettingsSection TBeallitform::SectionOfNode(int index) const {
    if (index < FindTreeNode(kWorkstationNode))
        return SettingsSection::Company;
    if (index < FindTreeNode(kUserNode))
        return SettingsSection::Workstation;
    return SettingsSection::User;
}

QString TBeallitform::CurrentPageKey() const {
    return PageKeyOf(fcTreeView1->currentItem());
}

QString TBeallitform::CurrentNodeText() const {
    const QTreeWidgetItem* item = fcTreeView1->currentItem();
    return item ? item->text(0) : QString();
}

// The order matters. Texts are translated first, because SetCsoportNevek then replaces the group
// nodes' texts with the user's names and fitTreeWidth has to measure the final texts. The rights
// and values must be in place before TreeViewValtozas shows the first page.
void TBeallitform::FormShow() {
    WaitCursor wait;
    // 1.-3. The window, its nodes and the texts its pages set in code, in the current language.
    TranslateComponent(this);
    TranslateTreeNodes(fcTreeView1, this);
    for (TSettingsPage* page : std::as_const(m_pages))
        page->TranslatePage();
    // 4.-5.
    const QString start = Tag == -1 ? QStringLiteral("HATTERHELY") : QStringLiteral("CEGFUGGOBEALL");
    // 7.
    fcTreeView1->expandAll();
    for (const QString& key : kCollapsed)
        if (QTreeWidgetItem* item = NodeOf(key)) {
            // Every node was expanded just before, so the branch is collapsed node by node,
            // children first. Collapsing only the top node would show its whole subtree open as
            // soon as the user opens it.
            std::function<void(QTreeWidgetItem*)> collapse = [&](QTreeWidgetItem* i) {
                for (int c = 0; c < i->childCount(); ++c)
                    collapse(i->child(c));
                i->setExpanded(false);
            };
            collapse(item);
        }
    // 9. The layout, the settings and the group names.
    applyPageLayout();
    // SetCsoportNevek reads the group-name edits, so it has to follow the loading of the page that
    // holds them.
    LoadForm();
    SetCsoportNevek();
    fitTreeWidth();
    // 8. and 10.
    Tag = 0;
    // selectNode keeps the tree's signals silent, so the page is shown by the explicit call that
    // follows and not by followTree.
    selectNode(NodeOf(start));
    TreeViewValtozas();
    fcTreeView1->scrollToItem(fcTreeView1->currentItem(), QAbstractItemView::PositionAtTop);
    fcTreeView1->setFocus();
}

// The tree is as wide as its longest node in the current language, collapsed branches included, so
// that no node text is cut; beyond two fifths of the window it scrolls sideways instead.
void TBeallitform::fitTreeWidth() {
    // For example, a node at depth 3 with an indentation of 20, no icon and a text of 180 pixels
    // needs 3 * 20 + 0 + 180 + 12 = 252. The scroll bar's width and both frame edges are added to
    // the widest such value.
    const QFontMetrics metrics = fcTreeView1->fontMetrics();
    int widest = 0;
    for (QTreeWidgetItemIterator it(fcTreeView1); *it; ++it) {
        // Counting starts at 1 because a top-level node is already indented by one step.
        int depth = 1;
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        const int icon = (*it)->icon(0).isNull() ? 0 : fcTreeView1->iconSize().width() + 4;
        widest = std::max(widest, depth * fcTreeView1->indentation() + icon +
                                      metrics.horizontalAdvance((*it)->text(0)) + 12);
    }
    // The pages keep three fifths of the window.
    const int width = std::min(widest + fcTreeView1->verticalScrollBar()->sizeHint().width() +
                                   2 * fcTreeView1->frameWidth(),
                               this->width() * 2 / 5);
    // The constants act as lower bounds. In a window 1160 wide the limit is 464: a need of 270
    // gives a range of 340 to 400, a need of 448 fixes the tree at 448, and a need of 600 fixes it
    // at 464. The width is computed once, when the window is first shown.
    fcTreeView1->setMinimumWidth(std::max(kTreeWidth, width));
    fcTreeView1->setMaximumWidth(std::max(kTreeMaxWidth, width));
}

void TBeallitform::applyPageLayout() {
    // The programs' page and the second logo node are not part of the tree.
    for (const QString& key : {QStringLiteral("PROGRAMOKHELY"), QStringLiteral("LOGOHELY_EGYEB")})
        while (QTreeWidgetItem* item = NodeOf(key))
            delete item;
    pgModulFelhFuggo->ShowModuleSettings();
}

// Fills the model, then the rights, then the pages, and settles the numbering locks last. An
// exception at any step leaves OK disabled.
void TBeallitform::LoadForm() {
    m_model.Load();
    // An empty HasRight counts as a missing right. The rights are set before any LoadPage, because
    // the pages receive them with m_context.
    m_context.companyRight = HasRight && HasRight(kRightCompany);
    m_context.workstationRight = HasRight && HasRight(kRightWorkstation);
    m_context.userRight = HasRight && HasRight(kRightUser);
    // A page of a section without its right keeps every control disabled.
    auto disable = [this] {
        for (TSettingsPage* page : std::as_const(m_pages))
            if (page != pgPanelSzoveg && page != pgSemak && !m_context.HasSectionRight(page->Section()))
                page->DisablePageControls();
    };
    disable();
    // The currency page first: the invoice lock reads its default currency.
    pgValutaBeallit->LoadPage(m_context);
    for (TSettingsPage* page : std::as_const(m_pages))
        if (page != pgValutaBeallit)
            page->LoadPage(m_context);
    // Repeated after loading, so that a control enabled by a LoadPage ends up disabled when the
    // section's right is missing.
    disable();
    // The locks come after the general disabling because they set single controls from both the
    // right and the state of the database.
    SzamlaSorszamAtirasCheck();
    pgSzallito->SzallitoSorszamAtirasCheck(m_context);
    Button1->setEnabled(true);
}

// Moves the selection without triggering followTree. Without the blocking, going back to the
// previous node after a failure would try to show a page once more from inside the error handling.
// A null item leaves the selection as it is.
void TBeallitform::selectNode(QTreeWidgetItem* item) {
    if (!item)
        return;
    fcTreeView1->blockSignals(true);
    fcTreeView1->setCurrentItem(item);
    fcTreeView1->blockSignals(false);
}

void TBeallitform::followTree(QTreeWidgetItem* previous) {
    try {
        TreeViewValtozas();
    } catch (...) {
        // The page could not be shown (a lost connection the user did not restore): the tree goes
        // back to the node of the page still shown, so that the two never part.
        selectNode(previous);
        // Thrown on, so that the caller still learns of the failure after the tree is back in step
        // with the page.
        throw;
    }
}

// Shows the page of the current node together with its section title. A node without a page key
// changes nothing, and the page shown before stays.
void TBeallitform::TreeViewValtozas() {
    const QString key = CurrentPageKey();
    if (key.isEmpty())
        return;
    TSettingsPage* page = PageOfKey(key);
    const SettingsSection section = SectionOfNode(FindTreeNode(key));
    // Runs before anything visible changes. When it throws, the stack still shows the previous
    // page, which followTree relies on when it restores the node.
    page->ShowPage(m_context, key);
    if (page == pgPanelSzoveg) {
        pgPanelSzoveg->lblNodeCaption->setText(CurrentNodeText());
        // The description page follows the right of the selected node's section.
        pgPanelSzoveg->setEnabled(m_context.HasSectionRight(section));
    }
    // The page area takes the size of the page shown, not of the widest page.
    for (TSettingsPage* p : std::as_const(m_pages))
        p->setSizePolicy(p == page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                         p == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    PageControl1->setCurrentWidget(page);
    PageControl1->adjustSize();
    const char* title = section == SettingsSection::Company       ? "msgCegFuggo"
                        : section == SettingsSection::Workstation ? "msgGepFuggo"
                                                                  : "msgFelhFuggo";
    fuggofelirat->setText(SettingsText(QString::fromLatin1(title)));
    // A push button on a page can become the dialog's default when it gets the focus; this gives
    // Enter back to OK on each page change.
    Button1->setDefault(true);
}

// Returns false, with nothing changed, when no node has the key. The parents are expanded first so
// that the selected node is not hidden in a collapsed branch.
bool TBeallitform::SelectPage(const QString& pageKey) {
    QTreeWidgetItem* item = NodeOf(pageKey);
    if (!item)
        return false;
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    // Setting the item that is already current emits no signal, so the page is refreshed by a
    // direct call.
    if (fcTreeView1->currentItem() == item)
        TreeViewValtozas();
    else
        fcTreeView1->setCurrentItem(item);
    return true;
}

void TBeallitform::Refocus(const QString& pageKey, QWidget* control) {
    SelectPage(pageKey);
    // Checked only after the page has been selected: a control on a page that is not the current
    // one of the stack does not count as visible to the window.
    if (control && control->isEnabled() && control->isVisibleTo(this))
        control->setFocus();
}

void TBeallitform::RefocusLater(const QString& pageKey, QWidget* control) {
    // The guard turns null if the control is deleted before the timer fires, and Refocus then only
    // selects the page. The key is captured by value because the caller's string may be gone by
    // then, and the timer is dropped if the window itself is destroyed.
    QPointer<QWidget> guard(control);
    QTimer::singleShot(0, this, [this, pageKey, guard] { Refocus(pageKey, guard); });
}

// Decides which numbering fields can be edited, from the company right and the locks found for the
// current year, the company year and the default currency. It needs the currency page loaded,
// because DefaultCurrencyCode asks that page first.
void TBeallitform::SzamlaSorszamAtirasCheck() {
    TSSzamla* invoice = pgSzamla;
    // Locked before the query, so that the opening number does not stay editable when the lookup
    // throws.
    invoice->EditNyitoSzamla->setEnabled(false);
    const InvoiceNumberingLocks locks = FindInvoiceNumberingLocks(
        m_dm.ADOConnection1, CurrentYear(), Session().CompanyYear, DefaultCurrencyCode());
    const bool r = m_context.companyRight;
    // The right and the lock are combined for each field: with the right held, openingSerial
    // locked and suffix free, the opening number gets false and the suffix true. Without the right
    // all three conditions are false.
    invoice->EnableIf(invoice->EditNyitoSzamla, r && !locks.openingSerial);
    invoice->EnableIf(invoice->SzlaUtotag, r && !locks.suffix);
    pgEgyeb->EnableIf(pgEgyeb->SzamitCombo, r && !locks.valuation);
    // The prefix and chkIlletoseg have no lock of their own; they follow the state the opening
    // number has just received.
    invoice->SzlaElotag->setEnabled(invoice->EditNyitoSzamla->isEnabled());
    invoice->chkIlletoseg->setEnabled(invoice->EditNyitoSzamla->isEnabled());
}

// Only a positive choice counts, so a choice of 3 returns 3, while 0 or less falls back to the
// company setting held by the model. The model therefore has to be loaded first.
int TBeallitform::DefaultCurrencyCode() const {
    const int chosen = pgValutaBeallit->ChosenDefaultCurrency();
    return chosen > 0
               ? chosen
               : m_model.Company(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).toInt();
}

void TBeallitform::SetCsoportNevek() {
    // The order must match GroupEdits, since both are read with the same index: index 0 is
    // UCSOPHELY1 and index 3 is ACSOPHELY1. A key without a node is skipped.
    const QStringList keys = {QStringLiteral("UCSOPHELY1"), QStringLiteral("UCSOPHELY2"),
                              QStringLiteral("UCSOPHELY3"), QStringLiteral("ACSOPHELY1"),
                              QStringLiteral("ACSOPHELY2"), QStringLiteral("ACSOPHELY3")};
    for (int i = 0; i < keys.size(); ++i)
        if (QTreeWidgetItem* item = NodeOf(keys[i]))
            item->setText(0, pgPanelSzoveg->GroupEdits[size_t(i)]->text());
    pgINTM->SetGroupTitles({pgPanelSzoveg->AcsopNev1->text(), pgPanelSzoveg->AcsopNev2->text(),
                            pgPanelSzoveg->AcsopNev3->text()});
}

// Works in two passes. Every page is asked before any page saves, so a refusal by the last page
// leaves nothing half written.
bool TBeallitform::SaveForm() {
    for (TSettingsPage* page : std::as_const(m_pages))
        if (!page->AcceptOk(m_context))
            return false;
    // OK can be pressed again after a failed save, so each attempt starts with a fresh set of
    // writes before the pages add theirs.
    m_model.ResetWrites();
    m_model.ChangeLogHeader = SettingsBaseText(QStringLiteral("msgListaAMegvaltBeallitasokrol"));
    m_model.ChangeLogCaptions = {
        {QStringLiteral("BEVETKIVETAJANL"), SettingsBaseText(QStringLiteral("msgBevetKivetFelajanlasa"))}};
    m_model.LogEvent = LogEvent;
    for (TSettingsPage* page : std::as_const(m_pages))
        page->SavePage(m_context);
    // The notices are shown after the commit has returned. They do not turn the save into a
    // failure, and the window still closes.
    const QList<MessageText> notices = m_model.Commit();
    for (const MessageText& notice : notices)
        ShowWarning(notice);
    return true;
}

void TBeallitform::Button1Click() {
    // Takes the focus out of the field being edited, so that whatever the field does on losing
    // focus happens before the pages are read.
    Button1->setFocus();
    bool saved = false;
    try {
        // Lives inside the try block, so the normal cursor is back before an error message is
        // shown.
        WaitCursor wait;
        saved = SaveForm();
    } catch (const std::exception& e) {
        m_dm.WriteExceptionLog(e);
        // The message depends on how far the commit got. Before the company part is stored it says
        // that saving failed; afterwards only the error itself is reported, since part of the
        // settings is already written. Either way the window stays open.
        if (!m_model.CompanyCommitted())
            ShowError(MessageText::keyedText(
                QStringLiteral("msgMentesHiba"),
                FormatText(SettingsText(QStringLiteral("msgMentesHiba")), {ExceptionMessage(e)})));
        else
            ShowError(Msg::MSG_HIBA_X.arg(ExceptionMessage(e)));
        return;
    }
    if (!saved)
        return;
    // Published only after a completed save and before the window closes, so receivers run while
    // the pages still exist.
    Notifications().publish(note::SettingsSaved{});
    done(mrOk);
}

void TBeallitform::Button2Click() {
    done(mrCancel);
}

// Escape and the title bar's close button arrive here, so they end the window exactly as Cancel
// does, with mrCancel as the result.
void TBeallitform::reject() {
    Button2Click();
}

void TBeallitform::FormHelp() {
    ShowHelpPage(HelpTopicOf(CurrentPageKey()));
}

// Both done and outside callers can reach this, and the flag lets each page be closed only once.
// It is set before the loop, so a call made while a page is closing returns at once.
void TBeallitform::FormClose() {
    if (m_closed)
        return;
    m_closed = true;
    for (TSettingsPage* page : std::as_const(m_pages))
        page->ClosePage(m_context);
}

// OK and Cancel both end here, so the pages are closed before the dialog hides, whichever way the
// user leaves.
void TBeallitform::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TBeallitform::keyPressEvent(QKeyEvent* event) {
    // Only F1 without modifiers opens the help; every other key goes to QDialog, which handles
    // Enter and Escape.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        FormHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TBeallitform::actCtrlTabExecute() {
    // itemBelow steps through the rows as displayed, so the children of a collapsed node are
    // passed over. At the last row it returns null and the selection stays, without wrapping
    // round. The page follows through followTree.
    if (QTreeWidgetItem* next = fcTreeView1->itemBelow(fcTreeView1->currentItem()))
        fcTreeView1->setCurrentItem(next);
}

void TBeallitform::actShftCtrlTabExecute() {
    if (QTreeWidgetItem* previous = fcTreeView1->itemAbove(fcTreeView1->currentItem()))
        fcTreeView1->setCurrentItem(previous);
}

// The data module holds the window from construction on, so this tells a caller whether it is
// actually on screen.
bool TBeallitform::isShown() const {
    return isVisible();
}

QString TBeallitform::languageNameText(int number) const {
    return pgNyelvbeallit->LanguageName(number);
}

// Code lists are stored at once, so the currency page is told of a saved currency without waiting
// for OK.
void TBeallitform::currencySaved() {
    pgValutaBeallit->CurrencySaved(m_context);
}

void TBeallitform::setDefaultProfile(int sorszam) {
    pgLogo->SetDefaultProfile(sorszam);
}

} // namespace cv
