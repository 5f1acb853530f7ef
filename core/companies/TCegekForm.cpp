// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/TCegekForm.h"

#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/RichTextFooters.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowFit.h"
#include "core/companies/CompanyWindowHelpers.h"
#include "core/companies/TCegekCegModositasForm.h"
#include "core/companies/TCegekEvekForm.h"
#include "core/companies/TCegekUjCegForm.h"
#include "core/companies/TCegekUjCegProgressForm.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/ExceptionLog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Runs the window that lists the companies and turns its buttons into calls on the
// CompanyLifecycle it owns. Showing the window translates it, builds the grid columns and loads
// the list; done() closes the query again. New companies and new years share one path:
// prepareWizard fills the wizard, then runCreation does the work behind the progress window and
// reports the outcome. Status texts come back from the lifecycle through a callback set in the
// constructor, and changes to the data are followed by a Requery. The pointer here lets other code
// find the window and turns null once it is destroyed.
QPointer<TCegekForm> g_existing;

} // namespace

TCegekForm::TCegekForm(TCegesDM& dm, const QString& prefix, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_lifecycle(std::make_unique<CompanyLifecycle>(dm.RendszerConnection, prefix)) {
    setObjectName(QStringLiteral("CegekForm"));
    setWindowTitle(QStringLiteral("Cégek"));
    DeclareTextKind(this, TextKind::Caption);
    g_existing = this;
    m_lifecycle->BuildThanksFooter = [] { return BuildThanksFooter(); };
    m_lifecycle->BuildThanksAndLatePaymentFooter = [] { return BuildThanksAndLatePaymentFooter(); };

    CegekQuery = new SqlDataSet(QStringLiteral("CegekQuery"), &dm.RendszerConnection, this);
    CegekQuery->sql = QStringList{QStringLiteral("SELECT Cegnev, Lathato, Evekszama FROM cegek"),
                                  QStringLiteral("ORDER BY Cegnev")};
    CegekQuery->addField(QStringLiteral("CEGNEV"), FieldType::String, 50).displayWidth = 30;
    Field& visible = CegekQuery->addField(QStringLiteral("LATHATO"), FieldType::Integer);
    visible.displayWidth = 8;
    // 1 shows as rsIgen and any other value as rsNem; a null counts as 0 and so shows as rsNem
    // too.
    visible.onGetText = [](const Field&, const QVariant& value) {
        return value.toInt() == 1 ? Msg::rsIgen.text() : Msg::rsNem.text();
    };
    CegekQuery->addField(QStringLiteral("EVEKSZAMA"), FieldType::Integer).displayWidth = 10;
    dsCegek = new DataSource(QStringLiteral("dsCegek"), this);
    dsCegek->setDataSet(CegekQuery);

    auto* layout = new QHBoxLayout(this);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(dsCegek);
    wwDBGrid1->setGridReadOnly(true);
    // The columns are set in FormShow, because their titles depend on the language and are looked
    // up at each showing.
    wwDBGrid1->setUseFields(false);
    PaintAlternateGridRow(wwDBGrid1, QColor(0xF6, 0xF6, 0xF6));
    layout->addWidget(wwDBGrid1, 1);
    auto* buttons = new QVBoxLayout;
    UjBtn = CompanyButton(this, QStringLiteral("UjBtn"), QStringLiteral("Ú&j..."));
    ModositBtn = CompanyButton(this, QStringLiteral("ModositBtn"), QStringLiteral("&Módosítás..."));
    TorolBtn = CompanyButton(this, QStringLiteral("TorolBtn"), QStringLiteral("&Töröl"));
    EvekBtn = CompanyButton(this, QStringLiteral("EvekBtn"), QStringLiteral("É&vek..."));
    EvekBtn->setDefault(true);
    BezarBtn = CompanyButton(this, QStringLiteral("BezarBtn"), QStringLiteral("Be&zár"));
    for (QPushButton* b : {UjBtn, ModositBtn, TorolBtn, EvekBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BezarBtn);
    layout->addLayout(buttons);

    // These windows are built once and reused, so values such as the company, the open schema and
    // the wizard's mode must be set again before each run.
    CegekUjCegForm = new TCegekUjCegForm(*m_lifecycle, this);
    CegekUjCegProgressForm = new TCegekUjCegProgressForm(this);
    CegekCegModositasForm = new TCegekCegModositasForm(this);
    CegekEvekForm = new TCegekEvekForm(*m_lifecycle, this);
    CegekEvekForm->CreateYear = [this] { CreateYear(); };
    // The argument is evaluated before Requery closes the query, so the cursor can return to the
    // company it was on.
    CegekEvekForm->YearsChanged = [this] { Requery(SelectedCompany()); };

    // SetCreationStatus drops the text while the progress window is hidden, so this hook can stay
    // set during a silent creation as well.
    m_lifecycle->Status = [this](const QString& text) { SetCreationStatus(text); };
    m_lifecycle->UpgradeDatabase = [this](const QString& schema) {
        CompanyLifecycle::UpgradeThroughDataModule(m_dm, schema);
    };

    connect(UjBtn, &QPushButton::clicked, this, [this] { UjBtnClick(); });
    connect(ModositBtn, &QPushButton::clicked, this, [this] { ModositBtnClick(); });
    connect(TorolBtn, &QPushButton::clicked, this, [this] { TorolBtnClick(); });
    connect(EvekBtn, &QPushButton::clicked, this, [this] { EvekBtnClick(); });
    connect(BezarBtn, &QPushButton::clicked, this, [this] { BezarBtnClick(); });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { EvekBtnClick(); });
    InstallHelpPage(this, QStringLiteral("lapok_cegek.htm"));
}

TCegekForm::~TCegekForm() = default;

TCegekForm* TCegekForm::Existing() {
    return g_existing;
}

// A closed or empty list gives an empty name, which the button handlers take as "nothing selected"
// and return.
QString TCegekForm::SelectedCompany() const {
    return CegekQuery->isActive() && !CegekQuery->isEmpty()
               ? CegekQuery->fieldValue(QStringLiteral("CEGNEV")).toString()
               : QString();
}

QString TCegekForm::OpenSchema() const {
    return m_dm.IsCompanyConnected() ? m_dm.ADOConnection1.schema() : QString();
}

QString TCegekForm::MakeDatabaseName(const QString& companyName, int year) {
    return m_lifecycle->MakeDatabaseName(companyName, year);
}

// Works only while the progress window is shown.
void TCegekForm::SetCreationStatus(const QString& text) {
    if (!CegekUjCegProgressForm->isVisible())
        return;
    CegekUjCegProgressForm->StatusLabel->setText(text);
    // The creation runs inside a button handler, so the event loop does not get to paint;
    // repaint() draws the new text at once.
    CegekUjCegProgressForm->StatusLabel->repaint();
}

QString TCegekForm::GetCreationStatus() const {
    return CegekUjCegProgressForm->isVisible() ? CegekUjCegProgressForm->StatusLabel->text() : QString();
}

// Closing and opening reads the table afresh. Without a company name no row is searched for, as
// after a deletion, when the old name is gone.
void TCegekForm::Requery(const QString& company) {
    CegekQuery->close();
    CegekQuery->open();
    if (!company.isEmpty())
        CegekQuery->locate(QStringLiteral("CEGNEV"), {company});
}

void TCegekForm::FormShow() {
    // The size the user left the window at, grown below to what its columns need.
    RestoreUserSize(this, objectName());
    TranslateComponent(this);
    const QString yearsTitle =
        CompanyFormText(this, QStringLiteral("msgDGLEvekSzama"), QStringLiteral("Évek száma"));
    const QString visibleTitle =
        CompanyFormText(this, QStringLiteral("msgDGLLathato"), QStringLiteral("Látható"));
    // Kept in a member because the Save callback in ModositBtnClick needs the translated text
    // later.
    m_lastVisibleWarning =
        CompanyFormText(this, QStringLiteral("msgNemTehetiLathatatlanna"),
                        QStringLiteral("Az utolsó látható céget nem teheti láthatatlanná"));
    // The lifecycle gets its remarks in the current language here, so FormShow has to run before a
    // creation that should use the translated texts.
    m_lifecycle->OpeningRemark =
        CompanyFormText(this, QStringLiteral("msgNyitoBevet"), QStringLiteral("Nyitó bevételezés"));
    m_lifecycle->CompensationRemark = CompanyFormText(this, QStringLiteral("msgSzallevAtvetTechBevet"),
                                                      QStringLiteral("Szállítólevél-átvét: Technikai bevét"));
    wwDBGrid1->setColumns({{QStringLiteral("CEGNEV"), 30, Msg::rsCegnev.text(), true},
                           {QStringLiteral("EVEKSZAMA"), 10, yearsTitle, true},
                           {QStringLiteral("LATHATO"), 8, visibleTitle, true}});
    // Needs the columns set just above: first each column grows to its title, then the window
    // grows to its columns.
    WidenColumnsToTitles(wwDBGrid1->horizontalHeader());
    WidenToShowColumns(this, wwDBGrid1, wwDBGrid1->horizontalHeader());
    // Puts the cursor on the company whose year the program has open.
    Requery(m_lifecycle->YearOfSchema(OpenSchema()).companyName);
}

// Reached through done(), whichever way the dialog is finished. The main window services may be
// null, for which the busy state is left alone.
void TCegekForm::FormClose() {
    CegekQuery->close();
    StoreUserSize(this, objectName());
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
}

// Mode 'C' asks for a new company, 'E' for a further year of the selected one. The wizard reads
// these fields while it is being shown, so they must be set before runModal.
void TCegekForm::prepareWizard(QChar mode) {
    CegekUjCegForm->WizardMode = mode;
    CegekUjCegForm->SelectedCompany = SelectedCompany();
    // 0 means that no years list is open; the wizard then preselects the last year it finds
    // itself.
    CegekUjCegForm->YearsWindowLastYear =
        CegekEvekForm->isVisible() && CegekEvekForm->ListOpen() ? CegekEvekForm->LastYear() : 0;
    CegekUjCegForm->OpenSchema = OpenSchema();
}

bool TCegekForm::CreateCompany() {
    CompanyCreation creation;
    // The silent path skips the wizard and with it Validate(): the name and year are taken from
    // the edits as they stand, and a year that is not a number becomes 0.
    if (SilentCreation) {
        creation.companyName = CegekUjCegForm->CegnevEdit->text();
        creation.year = CegekUjCegForm->NyitoEdit->text().toInt();
        creation.silent = true;
    } else {
        prepareWizard(QLatin1Char('C'));
        if (modalRunner().runModal(*CegekUjCegForm) != mrOk)
            return false;
        creation = CegekUjCegForm->Creation();
    }
    return runCreation(creation, true);
}

bool TCegekForm::CreateYear() {
    prepareWizard(QLatin1Char('E'));
    // The test for an empty name comes first, so the wizard is not opened without a company to add
    // a year to.
    if (CegekUjCegForm->SelectedCompany.isEmpty() || modalRunner().runModal(*CegekUjCegForm) != mrOk)
        return false;
    const bool made = runCreation(CegekUjCegForm->Creation(), false);
    // The years window may not be the caller, so its list is refreshed only if open, with the
    // cursor on the new year.
    if (made && CegekEvekForm->ListOpen())
        CegekEvekForm->Requery(CegekUjCegForm->Creation().year);
    return made;
}

// Takes the creation by value, so that the answer about carried documents can be written into it
// without touching the caller's object. Failures are reported here and come back as false; nothing
// derived from std::exception leaves the creation call.
bool TCegekForm::runCreation(CompanyCreation creation, bool newCompany) {
    // The carried documents get new numbers in the new year: the user agrees to that first.
    if (creation.copy && creation.copy->hasNumberedDocuments())
        creation.copy->carryDocuments = AskQuestionButtons(Msg::MSG_ATVEZETES, Msg::MSG_KERDES.text(),
                                                           MsgButton::Yes | MsgButton::No) == mrYes;
    // The window the user started from is disabled, so that a second creation cannot be clicked
    // while processEvents() runs. Each way out below the call must enable it again.
    QWidget* busy = newCompany ? static_cast<QWidget*>(this) : CegekEvekForm;
    busy->setEnabled(false);
    CegekUjCegProgressForm->setWindowTitle(newCompany ? Msg::rsUjCegProgessCaption.text()
                                                      : Msg::rsUjEvProgessCaption.text());
    CegekUjCegProgressForm->Label1->setText(newCompany ? Msg::rsUjCegCaption.text()
                                                       : Msg::rsUjEvCaption.text());
    CegekUjCegProgressForm->Label2->setText(Msg::rsAllapotCaption.text());
    CegekUjCegProgressForm->StatusLabel->clear();
    if (!creation.silent) {
        CegekUjCegProgressForm->show();
        // Lets the progress window appear before the long call blocks the event loop.
        QCoreApplication::processEvents();
    }

    bool made = false;
    {
        WaitCursor wait;
        try {
            const CompanyYear year =
                newCompany ? m_lifecycle->CreateCompany(creation) : m_lifecycle->CreateYear(creation);
            // Set only after the call returned, so a failed creation leaves the name of the
            // previous one in place.
            NewDatabaseName = year.schema;
            made = true;
        } catch (const ECompanyRefused& e) {
            // A refusal is an expected answer and is only shown, while other exceptions are also
            // logged. ECompanyRefused must be caught before std::exception to keep the two apart.
            CegekUjCegProgressForm->hide();
            ShowWarning(e.messageText());
        } catch (const std::exception& e) {
            CegekUjCegProgressForm->hide();
            WriteExceptionLogFile(e);
            ShowError(UserMessage(e));
        }
    }
    busy->setEnabled(true);
    CegekUjCegProgressForm->hide();
    if (made && !creation.silent)
        ShowInformation(newCompany ? Msg::MSG_CEGFELVITEL_SIKERES : Msg::MSG_EVFELVITEL_SIKERES);
    // The silent path passes the name untrimmed, so it is trimmed here before the row is searched
    // for.
    if (made && isVisible())
        Requery(creation.companyName.trimmed());
    return made;
}

void TCegekForm::UjBtnClick() {
    CreateCompany();
}

void TCegekForm::ModositBtnClick() {
    const QString name = SelectedCompany();
    if (name.isEmpty())
        return;
    const bool visible = CegekQuery->fieldValue(QStringLiteral("LATHATO")).toInt() == 1;
    CegekCegModositasForm->Edit(name, visible);
    // The old name is captured by value, since it identifies the company even after the user has
    // typed another one. The callback returns true only after the change went through and the list
    // was read again; after a refusal or failure it returns false.
    CegekCegModositasForm->Save = [this, name](const QString& newName, bool newVisible) {
        try {
            // A true result leads to the warning about the last visible company, yet the method
            // goes on: the list is read again and the save counts as done.
            if (m_lifecycle->ChangeCompany(name, newName, newVisible))
                ShowWarning(MessageText::keyedText(QStringLiteral("msgNemTehetiLathatatlanna"),
                                                   m_lastVisibleWarning));
            Requery(newName.trimmed());
            return true;
        } catch (const ECompanyRefused& e) {
            ShowWarning(e.messageText());
            CegekCegModositasForm->DBEdit1->setFocus();
        } catch (const std::exception& e) {
            WriteExceptionLogFile(e);
            ShowError(Msg::MSG_ROGZITES_HIBA);
        }
        return false;
    };
    modalRunner().runModal(*CegekCegModositasForm);
}

void TCegekForm::TorolBtnClick() {
    const QString name = SelectedCompany();
    if (name.isEmpty())
        return;
    try {
        // Checked before the question, so the user is not asked to confirm a deletion that would
        // be refused anyway.
        m_lifecycle->CheckCompanyDeletable(name, OpenSchema());
        if (AskQuestionDefaultNo(Msg::MSG_BIZTOSAN_TORLI_A_CEGET, Msg::MSG_CEGTORLES_CAPTION.format(name)) !=
            mrYes)
            return;
        m_lifecycle->DeleteCompany(name, OpenSchema());
    } catch (const ECompanyRefused& e) {
        ShowWarning(e.messageText());
        return;
    } catch (const std::exception& e) {
        WriteExceptionLogFile(e);
        ShowError(UserMessage(e));
    }
    // Also reached after an unexpected error, so the list shows what the table holds now. A
    // refusal or a "no" returns earlier and keeps the cursor where it was.
    Requery();
}

void TCegekForm::EvekBtnClick() {
    const QString name = SelectedCompany();
    if (name.isEmpty())
        return;
    CegekEvekForm->OpenSchema = OpenSchema();
    CegekEvekForm->ShowYears(name);
    // The number of years may have changed in the years window, so the row is read again and
    // selected.
    Requery(name);
}

// close() on a visible dialog leads through reject() to done(), and so to FormClose().
void TCegekForm::BezarBtnClick() {
    close();
}

void TCegekForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TCegekForm::done(int result) {
    // The query is closed and the size stored while the window still stands, before the base class
    // hides it.
    FormClose();
    QDialog::done(result);
}

} // namespace cv
