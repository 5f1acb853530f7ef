// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/ledgerpost/TWizardFrm.h"

#include "common/Dialogs.h"
#include "common/ModuleHelp.h"
#include "common/WindowHelpers.h"
#include "modules/ledgerpost/LedgerPostHelpers.h"
#include "modules/ledgerpost/LedgerPostTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace ledgerpost {

namespace {

// InitPages reads the last folder under this pair and StartPosting writes it; both must use the
// same two texts or the folder is not found again.
const QString kSettingsKey = QStringLiteral("Beállítások");
const QString kLastFolder = QStringLiteral("Utolsó feladás útvonal");

QString T(const char* key) {
    return Text(QString::fromLatin1(key));
}

// Wrapping is on by default for the explanations. Captions standing beside a field pass false, so
// that a narrow column does not break them into several lines.
QLabel* label(const QString& text, QWidget* parent, bool bold = false, bool wrap = true) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(wrap);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The object name is the page's identity: goTo, CurrentPage and the Next and Back handlers compare
// it as text, so a renamed page has to be renamed there too.
QWidget* page(const QString& name, QStackedWidget* pages) {
    auto* w = new QWidget(pages);
    w->setObjectName(name);
    // Constructing the layout with w installs it. header() and the constructor cast the page's
    // layout back to QVBoxLayout and depend on this type.
    new QVBoxLayout(w);
    pages->addWidget(w);
    return w;
}

void header(QWidget* page, const QString& title, const QString& subtitle) {
    auto* l = static_cast<QVBoxLayout*>(page->layout());
    l->addWidget(label(title, page, true));
    l->addWidget(label(subtitle, page));
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    l->addWidget(line);
}

// A date left empty gives an empty text, so a range open at its start appears in the report as " -
// " followed by the end date.
QString dateText(const QDateEdit* d) {
    const auto v = DateOf(d);
    return v ? QLocale().toString(*v, QLocale::ShortFormat) : QString();
}

// A registration-number bound: empty, or a positive whole number.
struct Bound {
    // ok with no value means that no bound was given; ok false means that the text cannot be used.
    // The two must stay apart, because the first lets the wizard go on and the second stops it.
    bool ok = true;
    std::optional<int> value;
};
// " 12 " gives 12 and blank text gives no bound, while "0", "-3" and "12a" are refused. So is
// "9999999999": it fits the ten characters of the field but not an int, and toInt reports the
// failure.
Bound boundOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n <= 0)
        return {false, std::nullopt};
    return {true, n};
}

} // namespace

// Builds the six pages once, with the texts as they are at this moment, so the texts must be
// loaded earlier. Starting values and the payment modes from the database wait for InitPages at
// the first showing.
TWizardFrm::TWizardFrm(TdmCegadat& dm, PostingSender sender,
                       std::function<void(int, const QString&)> logEvent, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_sender(std::move(sender))
    , m_logEvent(std::move(logEvent)) {
    setObjectName(QStringLiteral("WizardFrm"));
    setWindowTitle(T("MSG_LP_W_CAPTION"));
    // The wizard's size, grown where a page's content needs more (the filter page with its
    // conditions, a longer language): no text is cut.
    resize(490, 341);
    // F1 shows how the posting works, from the host's help.
    cv::InstallModuleHelpTopic(
        this, [this] { return helpFolder; }, QStringLiteral("Lapok\\Kapcsolat\\Cvzfeladas_mukodese.htm"));
    auto* root = new QVBoxLayout(this);
    // Keeps the window's minimum size at what the layout needs, so the user cannot shrink it below
    // its contents.
    root->setSizeConstraint(QLayout::SetMinimumSize);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    // The stretch gives spare height to the pages, and the button row stays at the bottom.
    root->addWidget(Pages, 1);

    QWidget* welcome = page(QStringLiteral("Welcome"), Pages);
    welcome->layout()->addWidget(label(T("MSG_LP_W_UDVOZLES"), welcome, true));
    welcome->layout()->addWidget(label(T("MSG_LP_W_UDVOZLES_SZOVEG"), welcome));
    welcome->layout()->addWidget(label(T("MSG_LP_W_TOVABB"), welcome));
    static_cast<QVBoxLayout*>(welcome->layout())->addStretch();

    QWidget* kinds = page(QStringLiteral("BizonylatSelect"), Pages);
    header(kinds, T("MSG_LP_W_BIZ_CIM"), T("MSG_LP_W_BIZ_ALCIM"));
    kinds->layout()->addWidget(label(T("MSG_LP_W_BIZ_SZOVEG"), kinds));
    cbGepi = new QCheckBox(T("MSG_LP_W_CB_GEPI"), kinds);
    cbGepi->setObjectName(QStringLiteral("cbGepi"));
    cbKezi = new QCheckBox(T("MSG_LP_W_CB_KEZI"), kinds);
    cbKezi->setObjectName(QStringLiteral("cbKezi"));
    cbBejovo = new QCheckBox(T("MSG_LP_W_CB_BEJOVO"), kinds);
    cbBejovo->setObjectName(QStringLiteral("cbBejovo"));
    for (QCheckBox* c : {cbGepi, cbKezi, cbBejovo})
        kinds->layout()->addWidget(c);
    static_cast<QVBoxLayout*>(kinds->layout())->addStretch();

    QWidget* filter = page(QStringLiteral("SzuroSelect"), Pages);
    header(filter, T("MSG_LP_W_SZURO_CIM"), T("MSG_LP_W_SZURO_ALCIM"));
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(label(T("MSG_LP_KIVALASZTOTT"), filter, false, false));
    // Stays empty until CheckKinds writes the chosen kinds into it on leaving the page before.
    BizLabel = label(QString(), filter, true);
    BizLabel->setObjectName(QStringLiteral("BizLabel"));
    chosen->addWidget(BizLabel, 1);
    static_cast<QVBoxLayout*>(filter->layout())->addLayout(chosen);
    filter->layout()->addWidget(label(T("MSG_LP_W_SZURO_MAGYARAZAT"), filter));
    cbSzuro = new QCheckBox(T("MSG_LP_W_CB_SZURO"), filter);
    cbSzuro->setObjectName(QStringLiteral("cbSzuro"));
    filter->layout()->addWidget(cbSzuro);
    SzuroPanel = new QTabWidget(filter);
    SzuroPanel->setObjectName(QStringLiteral("SzuroPanel"));
    auto* general = new QWidget(SzuroPanel);
    auto* g = new QGridLayout(general);
    dtKeltNyito = OptionalDateEdit(QStringLiteral("dtKeltNyito"), general);
    dtKeltZaro = OptionalDateEdit(QStringLiteral("dtKeltZaro"), general);
    dtTeljNyito = OptionalDateEdit(QStringLiteral("dtTeljNyito"), general);
    dtTeljZaro = OptionalDateEdit(QStringLiteral("dtTeljZaro"), general);
    g->addWidget(label(T("MSG_LP_W_KELT"), general, false, false), 0, 0);
    // True for each language but number 1: it tells the grid helper whether the range words stand
    // in front of their dates or after them.
    const bool wordsBefore = TextsLanguageNumber() != 1;
    cv::AddRangeToGrid(g, 0, 1, dtKeltNyito, label(T("MSG_LP_W_TOL"), general, false, false), dtKeltZaro,
                       label(T("MSG_LP_W_IG"), general, false, false), wordsBefore);
    g->addWidget(label(T("MSG_LP_W_TELJ"), general, false, false), 1, 0);
    cv::AddRangeToGrid(g, 1, 1, dtTeljNyito, label(T("MSG_LP_W_TOL"), general, false, false), dtTeljZaro,
                       label(T("MSG_LP_W_IG"), general, false, false), wordsBefore);
    cbCsakUj = new QCheckBox(T("MSG_LP_W_CSAKUJ"), general);
    cbCsakUj->setObjectName(QStringLiteral("cbCsakUj"));
    cbGepiSkip = new QCheckBox(T("MSG_LP_W_GEPISKIP"), general);
    cbGepiSkip->setObjectName(QStringLiteral("cbGepiSkip"));
    // Five columns are the whole row: the caption in column 0, then two dates and two range words
    // from column 1.
    g->addWidget(cbCsakUj, 2, 0, 1, 5);
    g->addWidget(cbGepiSkip, 3, 0, 1, 5);
    g->addWidget(label(T("MSG_LP_W_FIZMOD"), general, false, false), 4, 0);
    clbFizmod = new QListWidget(general);
    clbFizmod->setObjectName(QStringLiteral("clbFizmod"));
    // Room for four payment modes before the list scrolls.
    clbFizmod->setMinimumHeight(4 * clbFizmod->fontMetrics().height() + 10);
    g->addWidget(clbFizmod, 4, 1, 1, 4);
    SzuroPanel->addTab(general, T("MSG_LP_W_TAB_ALTALANOS"));
    tsBejovo = new QWidget(SzuroPanel);
    tsBejovo->setObjectName(QStringLiteral("tsBejovo"));
    auto* b = new QGridLayout(tsBejovo);
    edNyitoIktato = new QLineEdit(tsBejovo);
    edNyitoIktato->setObjectName(QStringLiteral("edNyitoIktato"));
    // Ten characters are just enough for the largest int, 2147483647; boundOf refuses ten-digit
    // numbers above it.
    edNyitoIktato->setMaxLength(10);
    edZaroIktato = new QLineEdit(tsBejovo);
    edZaroIktato->setObjectName(QStringLiteral("edZaroIktato"));
    edZaroIktato->setMaxLength(10);
    b->addWidget(label(T("MSG_LP_W_NYITO"), tsBejovo, false, false), 0, 0);
    b->addWidget(edNyitoIktato, 0, 1);
    b->addWidget(label(T("MSG_LP_W_ZARO"), tsBejovo, false, false), 1, 0);
    b->addWidget(edZaroIktato, 1, 1);
    b->setRowStretch(2, 1);
    // This has to stay the second tab: the handler of cbBejovo and InitPages show and hide it by
    // index 1.
    SzuroPanel->addTab(tsBejovo, T("MSG_LP_W_CB_BEJOVO"));
    filter->layout()->addWidget(SzuroPanel);

    QWidget* path = page(QStringLiteral("UtvonalSelect"), Pages);
    header(path, T("MSG_LP_W_UT_CIM"), T("MSG_LP_W_UT_ALCIM"));
    path->layout()->addWidget(label(T("MSG_LP_W_UT_SZOVEG"), path));
    auto* folderRow = new QHBoxLayout;
    UtvonalEdit = new QLineEdit(path);
    UtvonalEdit->setObjectName(QStringLiteral("UtvonalEdit"));
    // The text changes through the stored setting or the folder dialog, not by typing.
    UtvonalEdit->setReadOnly(true);
    UtvonalButton = new QPushButton(T("MSG_LP_W_TALLOZ"), path);
    UtvonalButton->setObjectName(QStringLiteral("UtvonalButton"));
    folderRow->addWidget(UtvonalEdit, 1);
    folderRow->addWidget(UtvonalButton);
    static_cast<QVBoxLayout*>(path->layout())->addLayout(folderRow);
    path->layout()->addWidget(label(T("MSG_LP_W_UT_MEGJ"), path));
    edMegjegyzes = new QLineEdit(path);
    edMegjegyzes->setObjectName(QStringLiteral("edMegjegyzes"));
    edMegjegyzes->setMaxLength(255);
    path->layout()->addWidget(edMegjegyzes);
    static_cast<QVBoxLayout*>(path->layout())->addStretch();

    QWidget* finish = page(QStringLiteral("Finish"), Pages);
    finish->layout()->addWidget(label(T("MSG_LP_W_FIN_CIM"), finish, true));
    finish->layout()->addWidget(label(T("MSG_LP_W_FIN_SZOVEG"), finish));
    FinishMemo = new QPlainTextEdit(finish);
    FinishMemo->setObjectName(QStringLiteral("FinishMemo"));
    FinishMemo->setReadOnly(true);
    finish->layout()->addWidget(FinishMemo);
    finish->layout()->addWidget(label(T("MSG_LP_W_FIN_INDIT"), finish));

    QWidget* finished = page(QStringLiteral("Finished"), Pages);
    header(finished, T("MSG_LP_W_FELADAS"), T("MSG_LP_W_FELADAS_ALCIM"));
    auto* status = new QHBoxLayout;
    status->addWidget(label(T("MSG_LP_W_ALLAPOT"), finished, false, false));
    lbStatus = label(QString(), finished, false, false);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    status->addWidget(lbStatus, 1);
    static_cast<QVBoxLayout*>(finished->layout())->addLayout(status);
    ProgressBar1 = new QProgressBar(finished);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    finished->layout()->addWidget(ProgressBar1);
    resultLabel = label(QString(), finished, true);
    resultLabel->setObjectName(QStringLiteral("resultLabel"));
    finished->layout()->addWidget(resultLabel);
    static_cast<QVBoxLayout*>(finished->layout())->addStretch();

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    root->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    PriorBtn = new QPushButton(T("MSG_LP_W_ELOZO"), this);
    PriorBtn->setObjectName(QStringLiteral("PriorBtn"));
    NextBtn = new QPushButton(T("MSG_LP_W_KOVETKEZO"), this);
    NextBtn->setObjectName(QStringLiteral("NextBtn"));
    // Enter therefore presses Next on the pages, as long as no other button takes the key.
    NextBtn->setDefault(true);
    CancelBtn = new QPushButton(T("MSG_LP_W_MEGSE"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    for (QPushButton* p : {PriorBtn, NextBtn, CancelBtn})
        buttons->addWidget(p);
    root->addLayout(buttons);

    connect(NextBtn, &QPushButton::clicked, this, &TWizardFrm::NextBtnClick);
    connect(PriorBtn, &QPushButton::clicked, this, &TWizardFrm::PriorBtnClick);
    // Goes through close() and so through closeEvent, which gives this button the same question as
    // the window's own close button.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { close(); });
    // Connected ahead of the growing below on purpose: Qt calls the slots in the order of
    // connection, so the panel is already visible when the needed height is measured.
    connect(cbSzuro, &QCheckBox::toggled, SzuroPanel, &QWidget::setVisible);
    // The wizard grows to the shown conditions at once, not after the next layout pass.
    connect(cbSzuro, &QCheckBox::toggled, this, [this] { growToPage(); });
    // Registration numbers concern incoming invoices, so their tab follows that check box. Texts
    // typed there survive while it is hidden.
    connect(cbBejovo, &QCheckBox::toggled, this, [this](bool on) { SzuroPanel->setTabVisible(1, on); });
    // Hiding the box does not change its check mark, and choice() still passes the mark on.
    connect(cbGepi, &QCheckBox::toggled, cbGepiSkip, &QWidget::setVisible);
    connect(UtvonalButton, &QPushButton::clicked, this, &TWizardFrm::chooseFolder);
}

QString TWizardFrm::CurrentPage() const {
    return Pages->currentWidget()->objectName();
}

// A name that matches no page leaves the current one in place. Button states, captions and focus
// are up to the caller.
void TWizardFrm::goTo(const QString& name) {
    for (int i = 0; i < Pages->count(); ++i)
        if (Pages->widget(i)->objectName() == name)
            Pages->setCurrentIndex(i);
    growToPage();
}

// The wrapped texts of a page take more lines at the wizard's width than its minimum size counts:
// the wizard grows to the height its width needs.
void TWizardFrm::growToPage() {
    QLayout* root = layout();
    if (!root)
        return;
    // Without this the height would be computed from the layout as it was before the page or the
    // panel changed.
    root->activate();
    const int needed = root->hasHeightForWidth() ? root->totalHeightForWidth(width()) : 0;
    // Grows and does not shrink: at 341 pixels a page needing 420 takes the window to 420, and a
    // later page needing 300 leaves it there, so the buttons do not jump back and forth.
    if (needed > height())
        resize(width(), needed);
}

void TWizardFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event also comes when a minimised window is restored. Without the flag the user's
    // choices would be reset and the wizard thrown back to its first page.
    if (!m_shown) {
        m_shown = true;
        InitPages();
    }
}

// Puts the wizard into its starting state. The dependent widgets are set directly as well, because
// toggled is not emitted when a check box already has the value it is given.
void TWizardFrm::InitPages() {
    goTo(QStringLiteral("Welcome"));
    for (QCheckBox* c : {cbGepi, cbKezi, cbBejovo})
        c->setChecked(true);
    cbSzuro->setChecked(false);
    // cbSzuro starts unchecked, so the line above emits no signal at the first showing; the panel
    // has to be hidden here.
    SzuroPanel->setVisible(false);
    SzuroPanel->setTabVisible(1, true);
    cbGepiSkip->setVisible(true);
    cbGepiSkip->setChecked(true);
    cbCsakUj->setChecked(true);
    edNyitoIktato->clear();
    edZaroIktato->clear();
    const QDate today = QDate::currentDate();
    // Both ranges run from the first of the current month to today: on 17 May from 1 to 17 May,
    // and on 1 May both ends are the same day.
    const QDate first(today.year(), today.month(), 1);
    dtKeltNyito->setDate(first);
    dtKeltZaro->setDate(today);
    dtTeljNyito->setDate(first);
    dtTeljZaro->setDate(today);
    NextBtn->setFocus();
    PriorBtn->setEnabled(false);
    NextBtn->setText(T("MSG_LP_W_KOVETKEZO"));
    clbFizmod->clear();
    // Row i of the list belongs to m_modes[i], which choice() uses to find the code. That is why
    // the list is cleared just before and filled in the same order, without sorting.
    m_modes = m_dm.LoadPaymentModes(TextsLanguageNumber());
    for (const PaymentMode& m : m_modes) {
        auto* item = new QListWidgetItem(m.text, clbFizmod);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // With each mode checked at the start, the user narrows the selection by removing marks.
        item->setCheckState(Qt::Checked);
    }
    // The documents folder's "Feladás", made when missing; the last folder used when there was one.
    QString fallback = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                           .filePath(QStringLiteral("Feladás"));
    // mkpath also succeeds when the folder exists already; the root folder stands in if it cannot
    // be made.
    if (!QDir().mkpath(fallback))
        fallback = QDir::rootPath();
    // Shown with the platform's separators; choice() turns them back into Qt's form.
    UtvonalEdit->setText(QDir::toNativeSeparators(ReadModuleSetting(kSettingsKey, kLastFolder, fallback)));
}

// At least one kind must be ticked to leave the page. On success the names go to the filter page's
// heading in the fixed order machine-made, manual, incoming.
bool TWizardFrm::CheckKinds() {
    QStringList names;
    if (cbGepi->isChecked())
        names << T("MSG_LP_GEPI");
    if (cbKezi->isChecked())
        names << T("MSG_LP_KEZI");
    if (cbBejovo->isChecked())
        names << T("MSG_LP_BEJOVO");
    if (names.isEmpty()) {
        cv::ShowWarningWithCaption(Message(QStringLiteral("MSG_LP_NINCS_TIPUS")), T("MSG_LP_FIGYELMEZTETES"));
        return false;
    }
    BizLabel->setText(names.join(QStringLiteral(", ")));
    return true;
}

// Reads the widgets afresh on each call, except the registration-number bounds, which come from
// the members SelectInvoices has checked. It must therefore be called after those are set.
PostingChoice TWizardFrm::choice() const {
    PostingChoice c;
    if (cbGepi->isChecked())
        c.kinds << InvoiceKind::Kim;
    if (cbKezi->isChecked())
        c.kinds << InvoiceKind::Kezi;
    if (cbBejovo->isChecked())
        c.kinds << InvoiceKind::Bej;
    PostingFilter& f = c.filter;
    // The other conditions are filled in even when the filter is off, so whoever reads them has to
    // look at this flag first.
    f.on = cbSzuro->isChecked();
    f.keltFrom = DateOf(dtKeltNyito);
    f.keltTo = DateOf(dtKeltZaro);
    f.teljFrom = DateOf(dtTeljNyito);
    f.teljTo = DateOf(dtTeljZaro);
    f.onlyNotPosted = cbCsakUj->isChecked();
    f.skipUnprinted = cbGepiSkip->isChecked();
    // The second limit keeps the index inside m_modes. The codes are collected, not the translated
    // names shown in the list.
    for (int i = 0; i < clbFizmod->count() && i < m_modes.size(); ++i)
        if (clbFizmod->item(i)->checkState() == Qt::Checked)
            f.paymentModes << m_modes[i].code;
    f.iktatoFrom = m_iktatoFrom;
    f.iktatoTo = m_iktatoTo;
    c.folder = QDir::fromNativeSeparators(UtvonalEdit->text());
    c.remark = edMegjegyzes->text();
    return c;
}

// Returns false when a bound cannot be used, after a warning; finding no invoice at all is left
// for RunSelection to judge.
bool TWizardFrm::SelectInvoices() {
    // Cleared first, so that bounds from an earlier pass do not stay in force once the filter or
    // the incoming kind has been switched off.
    m_iktatoFrom.reset();
    m_iktatoTo.reset();
    // The two fields count just when their tab can be reached. An unusable text left in a hidden
    // tab must not block the user, who could not see what to correct.
    if (cbSzuro->isChecked() && cbBejovo->isChecked()) {
        const Bound from = boundOf(edNyitoIktato->text());
        if (!from.ok) {
            cv::ShowWarningWithCaption(Message(QStringLiteral("MSG_LP_NYITO_IKTATO")),
                                       T("MSG_LP_FIGYELMEZTETES"));
            return false;
        }
        const Bound to = boundOf(edZaroIktato->text());
        if (!to.ok) {
            cv::ShowWarningWithCaption(Message(QStringLiteral("MSG_LP_ZARO_IKTATO")),
                                       T("MSG_LP_FIGYELMEZTETES"));
            return false;
        }
        m_iktatoFrom = from.value;
        m_iktatoTo = to.value;
    }
    // This object is needed for the selection alone. The counts stay in m_selected, and
    // StartPosting passes them to a run of its own over the same m_dm.
    PostingRun run(m_dm, m_sender);
    m_selected = run.Select(choice());
    return true;
}

// Locks the wizard for the time of the selection and returns true when there is something to post.
// On false the user stays on the filter page.
bool TWizardFrm::RunSelection() {
    for (QWidget* w : {static_cast<QWidget*>(PriorBtn), static_cast<QWidget*>(NextBtn),
                       static_cast<QWidget*>(CancelBtn), static_cast<QWidget*>(Pages)})
        w->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor undoes the lock on each way out, including an exception from the selection;
    // otherwise the wait cursor and the dead buttons would remain. Enabling Back without a
    // condition is right, because this runs from the filter page, where Back is in use.
    struct Restore {
        TWizardFrm* w;
        ~Restore() {
            QApplication::restoreOverrideCursor();
            for (QWidget* x : {static_cast<QWidget*>(w->PriorBtn), static_cast<QWidget*>(w->NextBtn),
                               static_cast<QWidget*>(w->CancelBtn), static_cast<QWidget*>(w->Pages)})
                x->setEnabled(true);
        }
    } restore{this};
    if (!SelectInvoices())
        return false;
    // The warning's wording depends on whether the conditions were on, since in that case they may
    // be what excluded everything.
    if (m_selected.total() == 0) {
        cv::ShowWarningWithCaption(Message(cbSzuro->isChecked()
                                               ? QStringLiteral("MSG_LP_NINCS_KIVALASZTVA_SZURO")
                                               : QStringLiteral("MSG_LP_NINCS_KIVALASZTVA")),
                                   T("MSG_LP_FIGYELMEZTETES"));
        return false;
    }
    return true;
}

// Rebuilt each time the last page before the start is entered, so it shows the latest selection,
// folder and remark.
void TWizardFrm::ShowSummary() {
    QStringList lines = {T("MSG_LP_KIVALASZTOTT")};
    // The positions in selected are fixed: 0 machine-made, 1 manual, 2 incoming. A ticked kind
    // with no invoices still gets its line with 0; one not ticked gets none.
    if (cbGepi->isChecked())
        lines << Message(QStringLiteral("MSG_LP_GEPI_DB"), {m_selected.selected[0]}).text();
    if (cbKezi->isChecked())
        lines << Message(QStringLiteral("MSG_LP_KEZI_DB"), {m_selected.selected[1]}).text();
    if (cbBejovo->isChecked())
        lines << Message(QStringLiteral("MSG_LP_BEJOVO_DB"), {m_selected.selected[2]}).text();
    lines << QString()
          << T("MSG_LP_SZURO_BE") + YesNoText(cbSzuro->isChecked(), T("MSG_LP_IGEN"), T("MSG_LP_NEM"));
    lines << QString() << T("MSG_LP_FELADAS_HELYE") + UtvonalEdit->text();
    if (!edMegjegyzes->text().isEmpty())
        lines << QString() << T("MSG_LP_MEGJEGYZES") + edMegjegyzes->text();
    FinishMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

// One click moves at most one page: Welcome, BizonylatSelect, SzuroSelect, UtvonalSelect, Finish,
// then the posting itself. A check that fails leaves the page as it is. On Finished no branch
// matches.
void TWizardFrm::NextBtnClick() {
    const QString page = CurrentPage();
    if (page == QLatin1String("Welcome")) {
        PriorBtn->setEnabled(true);
        goTo(QStringLiteral("BizonylatSelect"));
    } else if (page == QLatin1String("BizonylatSelect")) {
        if (CheckKinds()) {
            goTo(QStringLiteral("SzuroSelect"));
            cbSzuro->setFocus();
        }
    } else if (page == QLatin1String("SzuroSelect")) {
        // The selection is made on leaving this page. Kinds and conditions are set here or
        // earlier, so after going back to change them the user has to pass this point again, and
        // the counts follow.
        if (RunSelection()) {
            goTo(QStringLiteral("UtvonalSelect"));
            UtvonalEdit->setFocus();
        }
    } else if (page == QLatin1String("UtvonalSelect")) {
        if (UtvonalEdit->text().trimmed().isEmpty()) {
            cv::ShowWarningWithCaption(Message(QStringLiteral("MSG_LP_NINCS_UTVONAL")),
                                       T("MSG_LP_FIGYELMEZTETES"));
            return;
        }
        ShowSummary();
        goTo(QStringLiteral("Finish"));
        // The caption announces that the next click starts the posting; PriorBtnClick puts the
        // ordinary one back.
        NextBtn->setText(T("MSG_LP_W_INDITAS"));
        NextBtn->setFocus();
    } else if (page == QLatin1String("Finish")) {
        StartPosting();
    }
}

// Going back checks nothing and discards nothing: entries on the later pages are still there when
// the user returns.
void TWizardFrm::PriorBtnClick() {
    const QString page = CurrentPage();
    if (page == QLatin1String("BizonylatSelect")) {
        goTo(QStringLiteral("Welcome"));
        // Focus leaves the Back button before it is disabled, so the keyboard user lands on Next
        // and not on whichever widget Qt would pick.
        NextBtn->setFocus();
        PriorBtn->setEnabled(false);
    } else if (page == QLatin1String("SzuroSelect")) {
        goTo(QStringLiteral("BizonylatSelect"));
    } else if (page == QLatin1String("UtvonalSelect")) {
        goTo(QStringLiteral("SzuroSelect"));
    } else if (page == QLatin1String("Finish")) {
        goTo(QStringLiteral("UtvonalSelect"));
        NextBtn->setText(T("MSG_LP_W_KOVETKEZO"));
    }
}

// The text put before the result in the event log. With the filter off it is a single line,
// otherwise the conditions follow it.
QString TWizardFrm::filterReport() const {
    const QString yes = T("MSG_LP_IGEN"), no = T("MSG_LP_NEM");
    const QString crlf = QStringLiteral("\r\n");
    QString r = T("MSG_LP_RESZLETES_SZURO") + YesNoText(cbSzuro->isChecked(), yes, no) + crlf;
    if (cbSzuro->isChecked()) {
        QStringList modes;
        for (int i = 0; i < clbFizmod->count(); ++i)
            if (clbFizmod->item(i)->checkState() == Qt::Checked)
                modes << clbFizmod->item(i)->text();
        r += crlf + T("MSG_LP_SZUROFELTETELEK") + crlf + crlf;
        r += T("MSG_LP_R_KELT") + dateText(dtKeltNyito) + QStringLiteral(" - ") + dateText(dtKeltZaro) + crlf;
        r += T("MSG_LP_R_TELJ") + dateText(dtTeljNyito) + QStringLiteral(" - ") + dateText(dtTeljZaro) + crlf;
        r += T("MSG_LP_R_CSAKUJ") + YesNoText(cbCsakUj->isChecked(), yes, no) + crlf;
        r += T("MSG_LP_R_GEPISKIP") + YesNoText(cbGepiSkip->isChecked(), yes, no) + crlf;
        r += T("MSG_LP_R_FIZMOD") + modes.join(QStringLiteral(", ")) + crlf;
        r += T("MSG_LP_R_NYITO") + edNyitoIktato->text() + crlf;
        r += T("MSG_LP_R_ZARO") + edZaroIktato->text() + crlf;
    }
    // The extra line end leaves a blank line between this report and the result StartPosting
    // appends.
    return r + crlf;
}

// count is the number of selected invoices that did not get into the package. success picks the
// wording for a package that was made without them, as against no package at all.
QString TWizardFrm::leaveOutText(int count, bool success) const {
    return QStringList{success ? T("MSG_LP_KIHAGYVA_ELSO_SIKER") : T("MSG_LP_KIHAGYVA_ELSO"),
                       QString(),
                       T("MSG_LP_KIHAGYVA_1"),
                       T("MSG_LP_KIHAGYVA_2"),
                       success ? T("MSG_LP_KIHAGYVA_3_SIKER") : T("MSG_LP_KIHAGYVA_3"),
                       QString(),
                       T("MSG_LP_KIHAGYVA_ZARO"),
                       QString(),
                       Message(QStringLiteral("MSG_LP_KIHAGYVA_SZAM"), {count}).text()}
        .join(QStringLiteral("\r\n"));
}

// Runs the posting on the window's own thread and reports the end in three ways: no package, a
// package, or an error. In each case the user is left with one button, which closes the window.
void TWizardFrm::StartPosting() {
    const QString report = filterReport();
    // Hiding and disabling Cancel also locks the window: FormCloseQuery refuses to close while it
    // is in this state, so neither Escape nor the title bar can end the wizard during the run.
    for (QPushButton* b : {PriorBtn, NextBtn, CancelBtn}) {
        b->setEnabled(false);
        b->setVisible(false);
    }
    goTo(QStringLiteral("Finished"));
    const PostingChoice c = choice();
    // Kept even when the posting fails.
    WriteModuleSetting(kSettingsKey, kLastFolder, QDir::toNativeSeparators(c.folder));
    // The number selected on the filter page, against which the invoices in the package are
    // compared below.
    const int n = m_selected.total();
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    PostingRun run(m_dm, m_sender);
    run.clock = clock;
    run.scratchParent = scratchParent;
    // The callback captures this wizard and is called during Run, while the wizard is still alive.
    run.progress = [this](const QString& status, int percent) {
        // An empty status means that just the percentage moved; the last text stays.
        if (!status.isEmpty())
            lbStatus->setText(status);
        ProgressBar1->setValue(percent);
        // Lets the label and the bar repaint, which they could not do while Run holds the thread.
        // Input is left out, so nothing can be started in the middle of the posting.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        const PostingOutcome outcome = run.Run(c, m_selected);
        lbStatus->setText(T("MSG_LP_KESZ"));
        ProgressBar1->setValue(100);
        // A normal end and not an error: the run finished without making a package. If invoices
        // had been selected, all n count as left out and the reasons are added.
        if (outcome.packagePath.isEmpty()) {
            QString text = T("MSG_LP_NINCS_FELADAS");
            if (n > 0)
                text += QStringLiteral("\r\n\r\n") + leaveOutText(n, false);
            // The callback may be empty, so it is tested first. This outcome is logged as type 1,
            // a finished package as type 0.
            if (m_logEvent)
                m_logEvent(1, report + text);
            cv::ShowWarningWithCaption(
                cv::MessageText::keyedText(QStringLiteral("MSG_LP_NINCS_FELADAS"), text),
                T("MSG_LP_FIGYELMEZTETES"));
        } else {
            const QString path = QDir::toNativeSeparators(outcome.packagePath);
            const int h = outcome.headers;
            // With 12 selected and 10 in the package the last line reports 2 left out, and the
            // same 2 go into the warning below. With 12 of 12 a plain success message appears.
            const QStringList lines = {
                Message(QStringLiteral("MSG_LP_E_HELY"), {path}).text(),
                QString(),
                Message(QStringLiteral("MSG_LP_E_GEPI"), {outcome.selected[0]}).text(),
                Message(QStringLiteral("MSG_LP_E_KEZI"), {outcome.selected[1]}).text(),
                Message(QStringLiteral("MSG_LP_E_BEJOVO"), {outcome.selected[2]}).text(),
                Message(QStringLiteral("MSG_LP_E_OSSZES"), {n}).text(),
                QString(),
                Message(QStringLiteral("MSG_LP_E_FELADOTT"), {h}).text(),
                Message(QStringLiteral("MSG_LP_E_KIHAGYVA"), {n - h}).text()};
            if (m_logEvent)
                m_logEvent(0, report + lines.join(QStringLiteral("\r\n")));
            // The path is shortened in the middle to 265 pixels, which keeps its beginning and the
            // file name readable; the log text above has it in full.
            resultLabel->setText(T("MSG_LP_ELKESZULT") + QStringLiteral("\r\n\r\n") +
                                 T("MSG_LP_FELADAS_HELYE") +
                                 resultLabel->fontMetrics().elidedText(path, Qt::ElideMiddle, 265));
            if (h < n)
                cv::ShowWarningWithCaption(cv::MessageText::keyedText(QStringLiteral("MSG_LP_SIKERES"),
                                                                      T("MSG_LP_SIKERES") +
                                                                          QStringLiteral(" \r\n\r\n") +
                                                                          leaveOutText(n - h, true)),
                                           T("MSG_LP_FIGYELMEZTETES"));
            else
                cv::ShowInformationWithCaption(Message(QStringLiteral("MSG_LP_SIKERES")),
                                               T("MSG_LP_INFORMACIO"));
        }
    } catch (const std::exception& e) {
        // The status would otherwise still name the step at which the run stopped.
        lbStatus->setText(QString());
        cv::ShowErrorWithCaption(cv::UserMessage(e), T("MSG_LP_FIGYELMEZTETES"));
    }
    // Reached after success and after an error alike. Back and Next stay hidden, so the same
    // selection cannot be posted a second time from this window.
    CancelBtn->setEnabled(true);
    CancelBtn->setVisible(true);
    // More than a caption: FormCloseQuery recognises by this text that the posting is over and
    // closes without asking.
    CancelBtn->setText(T("MSG_LP_W_BEZAR"));
    CancelBtn->setFocus();
}

void TWizardFrm::chooseFolder() {
    const QString dir = QFileDialog::getExistingDirectory(this, T("MSG_LP_W_MAPPA_DIALOG"),
                                                          QDir::fromNativeSeparators(UtvonalEdit->text()));
    // A cancelled dialog returns an empty text, and the earlier folder then stays.
    if (!dir.isEmpty())
        UtvonalEdit->setText(QDir::toNativeSeparators(dir));
    // Brings the wizard to the front again in case another window came forward when the dialog
    // closed.
    raise();
    activateWindow();
}

// Decides for both ways of closing: refused during the posting, asked about before it, and allowed
// without a question after it.
bool TWizardFrm::FormCloseQuery() {
    if (!CancelBtn->isVisible() || !CancelBtn->isEnabled())
        return false;
    // The button's caption serves as the state, so the texts for cancelling and for closing must
    // differ in each language; with equal texts the question would also come after a finished
    // posting.
    if (CancelBtn->text() == T("MSG_LP_W_MEGSE"))
        return cv::AskQuestionDefaultNo(Message(QStringLiteral("MSG_LP_BEZARJA")), T("MSG_LP_KERDES")) ==
               cv::mrYes;
    return true;
}

// The base class is not called, because QDialog's own handler would go on to reject() and the
// question would be put twice.
void TWizardFrm::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        event->accept();
        // Ends the modal run with a result; done() is called directly because reject() would ask
        // again.
        QDialog::done(QDialog::Rejected);
    } else {
        event->ignore();
    }
}

// Escape comes here without a close event, so the same check is needed; otherwise the key could
// close the wizard during a posting.
void TWizardFrm::reject() {
    if (FormCloseQuery())
        QDialog::done(QDialog::Rejected);
}

} // namespace ledgerpost
