// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/TCegekUjCegForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "core/companies/CompanyWindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Asks for a new company or a further year and, if wanted, for the source and kinds of master data
// to copy, and turns the input into a CompanyCreation. The caller sets the mode, company and open
// schema first; showing the window then fills the option list and both combos. Choosing a source
// connects its schema and probes it, so that document options appear only for kinds it has open.
// Ticks pass through rules that tie the documents to the products with stock. OK bounds the year,
// validates, and stores the result before the dialog closes and its combos are emptied.
constexpr int kMinYear = 1900;
constexpr int kMaxYear = 2300;
// Each row carries its CopyOption under this role, so that code finds rows by option and not by
// position or translated text, both of which change.
constexpr int OptionRole = Qt::UserRole;

// Inquiries are left out on purpose: these are only the kinds that need the products with their
// stock.
bool isDocumentOption(CopyOption option) {
    return option == CopyOption::OpenOffers || option == CopyOption::OpenConfirmations ||
           option == CopyOption::OpenSupplierOrders || option == CopyOption::OpenDeliveryNotes;
}

// The document options in the order the sources are probed, with their kinds.
const QList<QPair<CopyOption, OpenDocumentKind>>& probedOptions() {
    // Missing options are appended at the end of the list in this order, so the order here is
    // visible to the user.
    static const QList<QPair<CopyOption, OpenDocumentKind>> options{
        {CopyOption::OpenSupplierOrders, OpenDocumentKind::SupplierOrder},
        {CopyOption::OpenConfirmations, OpenDocumentKind::Confirmation},
        {CopyOption::OpenOffers, OpenDocumentKind::Offer},
        {CopyOption::OpenDeliveryNotes, OpenDocumentKind::DeliveryNote},
        {CopyOption::OpenInquiries, OpenDocumentKind::Inquiry}};
    return options;
}

} // namespace

TCegekUjCegForm::TCegekUjCegForm(CompanyLifecycle& lifecycle, QWidget* parent)
    : QDialog(parent)
    , m_lifecycle(lifecycle) {
    setObjectName(QStringLiteral("CegekUjCegForm"));
    setWindowTitle(QStringLiteral("Új cég felvitele"));
    setMinimumSize(350, 450);
    setMaximumSize(800, 600);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    CegnevCaption = CompanyLabel(this, QStringLiteral("CegnevCaption"), QStringLiteral("Cég neve:"));
    CegnevEdit = new QLineEdit(this);
    CegnevEdit->setObjectName(QStringLiteral("CegnevEdit"));
    CegnevEdit->setMaxLength(50);
    EvszamCaption = CompanyLabel(this, QStringLiteral("EvszamCaption"), QStringLiteral("Nyitó évszám:"));
    NyitoEdit = new QLineEdit(this);
    NyitoEdit->setObjectName(QStringLiteral("NyitoEdit"));
    NyitoEdit->setMaxLength(4);
    // The filter handles the arrow keys, the digit check and the bounding of the year when the
    // field loses focus.
    NyitoEdit->installEventFilter(this);
    UpDownUp = new QToolButton(this);
    UpDownUp->setObjectName(QStringLiteral("UpDownUp"));
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown = new QToolButton(this);
    UpDownDown->setObjectName(QStringLiteral("UpDownDown"));
    UpDownDown->setArrowType(Qt::DownArrow);
    auto* year = new QHBoxLayout;
    year->addWidget(NyitoEdit);
    year->addWidget(UpDownUp);
    year->addWidget(UpDownDown);
    year->addStretch();
    top->addWidget(CegnevCaption, 0, 0);
    top->addWidget(CegnevEdit, 0, 1);
    top->addWidget(EvszamCaption, 1, 0);
    top->addLayout(year, 1, 1);
    layout->addLayout(top);

    TorzsadatokCb = new QCheckBox(QStringLiteral("&Törzsadatok átvétele egy másik cégből"), this);
    TorzsadatokCb->setObjectName(QStringLiteral("TorzsadatokCb"));
    DeclareTextKind(TorzsadatokCb, TextKind::Caption);
    layout->addWidget(TorzsadatokCb);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* group = new QGridLayout(GroupBox1);
    Label3 = CompanyLabel(GroupBox1, QStringLiteral("Label3"),
                          QStringLiteral("Válassza ki, mely cégből kívánja az adatokat átvenni:"));
    CegCaption = CompanyLabel(GroupBox1, QStringLiteral("CegCaption"), QStringLiteral("Cég:"));
    CegnevCombo = new QComboBox(GroupBox1);
    CegnevCombo->setObjectName(QStringLiteral("CegnevCombo"));
    EvCaption = CompanyLabel(GroupBox1, QStringLiteral("EvCaption"), QStringLiteral("Év:"));
    CegnevEvCombo = new QComboBox(GroupBox1);
    CegnevEvCombo->setObjectName(QStringLiteral("CegnevEvCombo"));
    Label5 = CompanyLabel(GroupBox1, QStringLiteral("Label5"),
                          QStringLiteral("Válassza ki, mely adatokat kívánja átvenni a kijelölt cégből:"));
    AtvetelList = new QListWidget(GroupBox1);
    AtvetelList->setObjectName(QStringLiteral("AtvetelList"));
    // The longer sentences of other languages wrap rather than run out of the window.
    Label3->setWordWrap(true);
    Label5->setWordWrap(true);
    CegCaption->setBuddy(CegnevCombo);
    EvCaption->setBuddy(CegnevEvCombo);
    group->addWidget(Label3, 0, 0, 1, 4);
    group->addWidget(CegCaption, 1, 0);
    group->addWidget(CegnevCombo, 1, 1);
    group->addWidget(EvCaption, 1, 2);
    group->addWidget(CegnevEvCombo, 1, 3);
    group->addWidget(Label5, 2, 0, 1, 4);
    group->addWidget(AtvetelList, 3, 0, 1, 4);
    group->setColumnStretch(1, 1);
    layout->addWidget(GroupBox1, 1);

    auto* buttons = new QHBoxLayout;
    OKBtn = CompanyButton(this, QStringLiteral("OKBtn"), QStringLiteral("O&K"));
    OKBtn->setDefault(true);
    CancelBtn = CompanyButton(this, QStringLiteral("CancelBtn"), QStringLiteral("Mégse"));
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // clicked and activated come only from the user, unlike toggled or currentIndexChanged. Code
    // that sets the box or a combo itself therefore has to call the handler too, as InitWizard
    // does.
    connect(TorzsadatokCb, &QCheckBox::clicked, this, [this] { TorzsadatokCbClick(); });
    connect(CegnevCombo, &QComboBox::activated, this, [this] { CegnevComboChange(); });
    connect(CegnevEvCombo, &QComboBox::activated, this, [this] { CegnevEvComboChange(); });
    // itemChanged fires for changes made by code as well. m_updating is above 0 during those, so
    // only the user's ticks reach the dependency rules.
    connect(AtvetelList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_updating == 0)
            ListBoxClickCheck(item);
    });
    connect(UpDownUp, &QToolButton::clicked, this, [this] { stepYear(1); });
    connect(UpDownDown, &QToolButton::clicked, this, [this] { stepYear(-1); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        ShowHelpPage(WizardMode == QLatin1Char('E') ? QStringLiteral("lapok_evek.htm")
                                                    : QStringLiteral("lapok_cegek.htm"));
    });
}

// --- the option list -------------------------------------------------------------------------

QListWidgetItem* TCegekUjCegForm::OptionItem(CopyOption option) const {
    for (int i = 0; i < AtvetelList->count(); ++i)
        if (AtvetelList->item(i)->data(OptionRole).toInt() == int(option))
            return AtvetelList->item(i);
    return nullptr;
}

QList<CopyOption> TCegekUjCegForm::Options() const {
    QList<CopyOption> options;
    for (int i = 0; i < AtvetelList->count(); ++i)
        options << CopyOption(AtvetelList->item(i)->data(OptionRole).toInt());
    return options;
}

// An option that is not in the list counts as not ticked.
bool TCegekUjCegForm::IsTicked(CopyOption option) const {
    const QListWidgetItem* item = OptionItem(option);
    return item && item->checkState() == Qt::Checked;
}

void TCegekUjCegForm::setTicked(QListWidgetItem* item, bool ticked) {
    if (!item)
        return;
    // A counter rather than a flag, because the guarded methods nest: FillCopyOptions raises it to
    // 1, appendOption to 2, and signals must stay ignored until the outermost one is finished.
    ++m_updating;
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    --m_updating;
}

void TCegekUjCegForm::appendOption(CopyOption option, bool ticked) {
    ++m_updating;
    auto* item = new QListWidgetItem(CopyOptionText(option).text());
    item->setData(TranslationKeyRole, CopyOptionText(option).key());
    item->setData(OptionRole, int(option));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    AtvetelList->addItem(item);
    // The row starts with the built-in text; a translation replaces it only when one is found.
    // Rows added after FormShow's translation pass get their language this way.
    const QString text = GetMessageText(CopyOptionText(option).key());
    if (!text.isEmpty())
        item->setText(text);
    --m_updating;
}

void TCegekUjCegForm::removeOption(CopyOption option) {
    ++m_updating;
    // Deleting an item takes it out of its list widget, and deleting null does nothing, so an
    // option that is not offered needs no test.
    delete OptionItem(option);
    --m_updating;
}

void TCegekUjCegForm::FillCopyOptions() {
    ++m_updating;
    AtvetelList->clear();
    for (CopyOption option : AllCopyOptions())
        appendOption(option, false);
    --m_updating;
}

// Stores the rows of the four stock-bound kinds, -1 for one not offered. Adding or removing a row
// shifts the others, so this must run again before the rows are used.
void TCegekUjCegForm::RememberDocumentItems() {
    auto position = [this](CopyOption option) {
        QListWidgetItem* item = OptionItem(option);
        return item ? AtvetelList->row(item) : -1;
    };
    m_offers = position(CopyOption::OpenOffers);
    m_orders = position(CopyOption::OpenSupplierOrders);
    m_confirmations = position(CopyOption::OpenConfirmations);
    m_notes = position(CopyOption::OpenDeliveryNotes);
}

void TCegekUjCegForm::SetDocumentItemsChecked(bool checked) {
    // The test skips kinds that are not offered and rows beyond the end of the list.
    for (int row : {m_offers, m_orders, m_confirmations, m_notes})
        if (row >= 0 && row < AtvetelList->count())
            setTicked(AtvetelList->item(row), checked);
}

// Clears the document ticks if the products with stock are offered but not ticked.
// ProbeSourceDocuments needs this because it may add a ticked document while the user has the
// stock switched off.
void TCegekUjCegForm::CheckStockDependency() {
    if (OptionItem(CopyOption::ProductsWithStock) && !IsTicked(CopyOption::ProductsWithStock))
        SetDocumentItemsChecked(false);
}

// Applies the rule in both directions after a user's tick. Unticking ProductsWithStock unticks the
// four document kinds; ticking OpenOffers without it ticks ProductsWithStock. setTicked keeps
// these follow-up changes from coming back here.
void TCegekUjCegForm::ApplyStockDependency(QListWidgetItem* current) {
    // The documents carry their goods: they need the products with their stock. Inquiries do not.
    if (AtvetelList->count() <= int(CopyOption::CashRegisterSettings) + 1 || !current)
        return;
    RememberDocumentItems();
    const CopyOption option = CopyOption(current->data(OptionRole).toInt());
    const bool withStock = IsTicked(CopyOption::ProductsWithStock);
    if (option == CopyOption::ProductsWithStock && !withStock) {
        SetDocumentItemsChecked(false);
        return;
    }
    if (isDocumentOption(option) && current->checkState() == Qt::Checked && !withStock)
        setTicked(OptionItem(CopyOption::ProductsWithStock), true);
}

void TCegekUjCegForm::ListBoxClickCheck(QListWidgetItem* item) {
    bool anyTicked = false;
    for (int i = 0; i < AtvetelList->count(); ++i)
        anyTicked = anyTicked || AtvetelList->item(i)->checkState() == Qt::Checked;
    // Removing the last tick means that nothing is to be copied, so the box is switched off as
    // well. setChecked does not emit clicked, hence the direct call.
    if (!anyTicked) {
        TorzsadatokCb->setChecked(false);
        TorzsadatokCbClick();
    }
    ApplyStockDependency(item);
}

// --- the source ------------------------------------------------------------------------------

void TCegekUjCegForm::fillCompanies() {
    CegnevCombo->clear();
    QSqlQuery q = m_lifecycle.system().exec(QStringLiteral("select Cegnev from Cegek order by Cegnev"));
    while (q.next())
        CegnevCombo->addItem(q.value(0).toString());
}

void TCegekUjCegForm::fillYears(const QString& company) {
    CegnevEvCombo->clear();
    QSqlQuery q = m_lifecycle.system().exec(
        QStringLiteral("select ev, adatbazis from evek where cegnev=? order by ev"), {company});
    // The text is the year and the item data the schema in lower case. Sorted by year, the last
    // entry is the latest, on which the "count() - 1" selections rely; for an empty list that
    // gives -1, no selection.
    while (q.next())
        CegnevEvCombo->addItem(q.value(0).toString(), q.value(1).toString().toLower());
}

// Also runs when the box is switched off: company and year are preselected either way, and only
// the enabling and the ticks follow the box.
void TCegekUjCegForm::TorzsadatokCbClick() {
    const bool copy = TorzsadatokCb->isChecked();
    CegnevCombo->setEnabled(copy);
    CegnevEvCombo->setEnabled(copy);
    const int company = CegnevCombo->findText(SelectedCompany);
    if (company >= 0) {
        CegnevCombo->setCurrentIndex(company);
        fillYears(SelectedCompany);
        // With the years 2022, 2023 and 2024 and a YearsWindowLastYear of 2023, index 1 is chosen.
        // With 0, or a year that is not in the list, it is the last entry, 2024.
        const int year = YearsWindowLastYear != 0
                             ? CegnevEvCombo->findText(QString::number(YearsWindowLastYear))
                             : CegnevEvCombo->count() - 1;
        CegnevEvCombo->setCurrentIndex(year >= 0 ? year : CegnevEvCombo->count() - 1);
        ConnectSource();
    }
    GroupBox1->setEnabled(copy);
    AtvetelList->setEnabled(copy);
    // Comes after ConnectSource(), which may add or remove rows, so that each row now offered gets
    // the same state: all ticked when switched on, all cleared when switched off.
    for (int i = 0; i < AtvetelList->count(); ++i)
        setTicked(AtvetelList->item(i), copy);
}

void TCegekUjCegForm::CegnevComboChange() {
    if (!isVisible())
        return;
    fillYears(CegnevCombo->currentText());
    // fillYears() emptied the combo, so the latest year of the new company is chosen before its
    // schema is read.
    CegnevEvCombo->setCurrentIndex(CegnevEvCombo->count() - 1);
    ConnectSource();
}

void TCegekUjCegForm::CegnevEvComboChange() {
    ConnectSource();
}

void TCegekUjCegForm::ConnectSource() {
    // Without a selected year the data is invalid and the schema becomes empty; Validate() then
    // refuses a copy.
    m_sourceSchema = CegnevEvCombo->currentData().toString();
    ProbeSourceDocuments();
}

void TCegekUjCegForm::ProbeSourceDocuments() {
    // Only a valid schema name is used for counting. Otherwise the options stay as they are and
    // just the rows and the stock rule are brought up to date.
    if (!m_sourceSchema.isEmpty() && DbConnection::IsValidSchemaName(m_sourceSchema)) {
        // A valid Now in the lifecycle takes the place of the clock.
        const QDateTime now = m_lifecycle.Now.isValid() ? m_lifecycle.Now : QDateTime::currentDateTime();
        for (const auto& [option, kind] : probedOptions()) {
            int count = 0;
            try {
                count =
                    OpeningStockCarry::CountOpenDocuments(m_lifecycle.system(), m_sourceSchema, kind, now);
            } catch (const EDbError&) {
                count = 0; // a source without the table has none of them
            }
            // A row already there keeps its tick. If the source has 3 open offers and there is no
            // row for them, one is added, ticked if copying is on; with 0 offers an existing row
            // is removed.
            if (count > 0 && !OptionItem(option))
                appendOption(option, TorzsadatokCb->isChecked());
            else if (count == 0 && OptionItem(option))
                removeOption(option);
        }
    }
    // Rows may have shifted in the loop, so the positions are taken again before the stock rule
    // uses them.
    RememberDocumentItems();
    CheckStockDependency();
}

// --- showing and the checks ------------------------------------------------------------------

void TCegekUjCegForm::InitWizard() {
    // setChecked alone would not run the handler; calling it clears the ticks, disables the group
    // and preselects the source.
    TorzsadatokCb->setChecked(false);
    TorzsadatokCbClick();
    const bool newCompany = WizardMode != QLatin1Char('E');
    CegnevEdit->setEnabled(newCompany);
    if (newCompany) {
        CegnevEdit->clear();
        EvszamCaption->setText(Msg::rsNyitoEvszamCaption.text());
        NyitoEdit->setText(QString::number(QDate::currentDate().year()));
        setWindowTitle(Msg::rsUjCeg.text());
    } else {
        CegnevEdit->setText(SelectedCompany);
        EvszamCaption->setText(Msg::rsEvszamCaption.text());
        // If the latest year is 2024, 2025 is proposed. A result of 0 means there is none, and the
        // current year is used.
        const int latest = m_lifecycle.LatestYear(SelectedCompany);
        NyitoEdit->setText(QString::number(latest != 0 ? latest + 1 : QDate::currentDate().year()));
        setWindowTitle(Msg::rsUjEv.text());
    }
    if (CegnevEdit->isEnabled())
        CegnevEdit->setFocus();
    else
        NyitoEdit->setFocus();

    // Only the kinds of document the open year has open are offered at first.
    const QDateTime now = m_lifecycle.Now.isValid() ? m_lifecycle.Now : QDateTime::currentDateTime();
    for (const auto& [option, kind] :
         {std::pair{CopyOption::OpenInquiries, OpenDocumentKind::Inquiry},
          std::pair{CopyOption::OpenDeliveryNotes, OpenDocumentKind::DeliveryNote},
          std::pair{CopyOption::OpenSupplierOrders, OpenDocumentKind::SupplierOrder},
          std::pair{CopyOption::OpenConfirmations, OpenDocumentKind::Confirmation},
          std::pair{CopyOption::OpenOffers, OpenDocumentKind::Offer}}) {
        int count = 0;
        // For a name that is not valid the count stays 0, so the kind is removed from the list.
        if (DbConnection::IsValidSchemaName(OpenSchema.toLower())) {
            try {
                count = OpeningStockCarry::CountOpenDocuments(m_lifecycle.system(), OpenSchema, kind, now);
            } catch (const EDbError&) {
                count = 0;
            }
        }
        if (count == 0)
            removeOption(option);
    }
}

// The order matters. The options and companies must be in place before InitWizard preselects and
// removes among them, and InitWizard sets the captions of its mode after the general translation.
// The last probe adds back the kinds that the source has but the open year lacks.
void TCegekUjCegForm::FormShow() {
    FillCopyOptions();
    TranslateComponent(this);
    TranslateCheckListItems(AtvetelList);
    fillCompanies();
    InitWizard();
    ProbeSourceDocuments();
    // Wide enough for the translated captions.
    GrowToContent(this);
}

void TCegekUjCegForm::FormClose() {
    CegnevCombo->clear();
    CegnevEvCombo->clear();
}

// A text that is not a whole number gives 0 and sets ok to false; surrounding blanks are ignored.
int TCegekUjCegForm::yearValue(bool* ok) const {
    return NyitoEdit->text().trimmed().toInt(ok);
}

// Stops at the limits: one up from 2300 stays 2300, one down from 1900 stays 1900. If the field
// holds no number, the step sets the current year.
void TCegekUjCegForm::stepYear(int delta) {
    bool ok = false;
    const int year = yearValue(&ok);
    NyitoEdit->setText(
        QString::number(qBound(kMinYear, ok ? year + delta : QDate::currentDate().year(), kMaxYear)));
}

// Pulls a number into the range, so 24 becomes 1900 and 2500 becomes 2300. Other text is left as
// it is, for Validate() to report with the user's own input.
void TCegekUjCegForm::NyitoEditExit() {
    bool ok = false;
    const int year = yearValue(&ok);
    if (ok)
        NyitoEdit->setText(QString::number(qBound(kMinYear, year, kMaxYear)));
}

bool TCegekUjCegForm::CompanyNameExists() {
    return m_lifecycle.CompanyNameExists(CegnevEdit->text());
}

bool TCegekUjCegForm::YearExists() {
    return m_lifecycle.YearExists(SelectedCompany, yearValue());
}

// The first failed check decides the message and the field to focus; later checks are skipped. The
// name and year tests come before those of the source, and only one warning is shown.
bool TCegekUjCegForm::Validate() {
    std::optional<MessageText> message;
    QWidget* focus = nullptr;
    bool ok = false;
    const int year = yearValue(&ok);
    if (WizardMode != QLatin1Char('E')) {
        if (CegnevEdit->text().trimmed().isEmpty()) {
            message = Msg::MSG_HIANYZO_MEZO.arg(QStringLiteral(" ") + Msg::rsCegnev.text());
            focus = CegnevEdit;
        } else if (!ok || year == 0) {
            message = Msg::MSG_ERVENYTELEN_MEZOERTEK_LEBEGO.arg(NyitoEdit->text());
            focus = NyitoEdit;
        } else if (CompanyNameExists()) {
            message = Msg::MSG_MAR_LETEZO_CEG;
            focus = CegnevEdit;
        }
    } else {
        if (!ok || year == 0)
            message = Msg::MSG_ERVENYTELEN_MEZOERTEK_LEBEGO.arg(NyitoEdit->text());
        else if (YearExists())
            message = Msg::MSG_MAR_LETEZO_EV;
        // Set for the whole branch, but used only if there is a message.
        focus = NyitoEdit;
    }
    // The copy assumes the source has the open year's form.
    if (!message && TorzsadatokCb->isChecked()) {
        if (m_sourceSchema.isEmpty()) {
            // The label's colon is dropped for the message, so that "Év:" appears as "Év".
            message = Msg::MSG_HIANYZO_MEZO.arg(QStringLiteral(" ") +
                                                QString(EvCaption->text()).remove(QLatin1Char(':')));
            focus = CegnevEvCombo;
        } else if (!m_lifecycle.SameBuild(m_sourceSchema, OpenSchema)) {
            message = Msg::MSG_REGI_FORRAS_ADATBAZIS;
            focus = CegnevEvCombo;
        }
    }
    if (!message)
        return true;
    ShowWarning(*message);
    // The field may be disabled, as the company name is for a further year, and would not take the
    // focus.
    if (focus && focus->isEnabled())
        focus->setFocus();
    return false;
}

void TCegekUjCegForm::OKBtnClick() {
    OKBtn->setFocus();
    // Bounds the year even if the focus did not leave the field, so that Validate() and the result
    // see the same number.
    NyitoEditExit();
    if (!Validate())
        return;
    // Must come before accept(): that leads to done(), and FormClose() there clears the combos
    // from which creationOfInput() reads the source.
    m_accepted = creationOfInput();
    accept();
}

CompanyCreation TCegekUjCegForm::creationOfInput() const {
    CompanyCreation creation;
    // For a further year the name comes from the selection and not from the disabled edit, so it
    // stays exactly as the list gave it.
    creation.companyName = WizardMode == QLatin1Char('E') ? SelectedCompany : CegnevEdit->text().trimmed();
    creation.year = yearValue();
    if (TorzsadatokCb->isChecked()) {
        MasterDataChoice choice;
        choice.sourceCompany = CegnevCombo->currentText();
        choice.sourceYear = CegnevEvCombo->currentText().toInt();
        // The options are collected in the order of AllCopyOptions(), not in that of the rows,
        // which depends on what was probed and appended. With the box off, copy stays unset.
        for (CopyOption option : AllCopyOptions())
            if (IsTicked(option))
                choice.options << option;
        creation.copy = choice;
    }
    return creation;
}

void TCegekUjCegForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TCegekUjCegForm::done(int result) {
    // Runs for OK and Cancel alike; the accepted input is already held in m_accepted by then.
    FormClose();
    QDialog::done(result);
}

bool TCegekUjCegForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NyitoEdit) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                stepYear(key->key() == Qt::Key_Up ? 1 : -1);
                // Consumes the key, so the edit does not act on it as well.
                return true;
            }
            // NyitoEditKeyPress: digits and backspace only.
            const QString text = key->text();
            // Keys without text, such as Left and Right, pass. Text can still arrive without a key
            // press, for example by pasting from the context menu, so yearValue() has to cope with
            // other characters.
            if (!text.isEmpty() && key->key() != Qt::Key_Backspace &&
                !(text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // The event is not consumed: after bounding the year it goes on, so the edit still
            // handles its loss of focus.
            NyitoEditExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
