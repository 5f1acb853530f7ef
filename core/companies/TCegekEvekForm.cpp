// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/TCegekEvekForm.h"

#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/Messages.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "core/companies/CompanyLifecycle.h"
#include "core/companies/CompanyWindowHelpers.h"
#include "core/companies/TCegekEvModositasForm.h"
#include "platform/ExceptionLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Lists the business years of one company and lets the user add, change or delete them. ShowYears
// sets the company and runs the window modally; showing it calls FormShow, which loads the list
// and selects the open year if it belongs to this company. Adding is left to the CreateYear
// callback, while visibility changes and deletions go through the shared CompanyLifecycle, after
// which the list is read again. Closing passes through done, which closes the query and stores the
// window size.
TCegekEvekForm::TCegekEvekForm(CompanyLifecycle& lifecycle, QWidget* parent)
    : QDialog(parent)
    , m_lifecycle(lifecycle) {
    setObjectName(QStringLiteral("CegekEvekForm"));
    setWindowTitle(QStringLiteral("Évek"));
    EvekQuery = new SqlDataSet(QStringLiteral("EvekQuery"), &lifecycle.system(), this);
    // The ascending order is more than display: LastYear takes the value of the final row as the
    // latest year.
    EvekQuery->sql =
        QStringList{QStringLiteral("select * from evek where cegnev=:Cegnev"), QStringLiteral("order by ev")};
    EvekQuery->addField(QStringLiteral("CEGNEV"), FieldType::String, 50).visible = false;
    EvekQuery->addField(QStringLiteral("EV"), FieldType::Integer).displayWidth = 8;
    Field& visible = EvekQuery->addField(QStringLiteral("LATHATO"), FieldType::Integer);
    visible.displayWidth = 8;
    // Only the stored value 1 is shown as yes; 0, null or another number reads as no, matching the
    // == 1 tests in ModositBtnClick.
    visible.onGetText = [](const Field&, const QVariant& value) {
        return value.toInt() == 1 ? Msg::rsIgen.text() : Msg::rsNem.text();
    };
    EvekQuery->addField(QStringLiteral("ADATBAZIS"), FieldType::String, 250).visible = false;
    dsEvek = new DataSource(QStringLiteral("dsEvek"), this);
    dsEvek->setDataSet(EvekQuery);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    Label1 = CompanyLabel(this, QStringLiteral("Label1"), QStringLiteral("Rögzített évek:"));
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(dsEvek);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setUseFields(false);
    PaintAlternateGridRow(wwDBGrid1, QColor(0xF6, 0xF6, 0xF6));
    left->addWidget(Label1);
    left->addWidget(wwDBGrid1);
    layout->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    UjBtn = CompanyButton(this, QStringLiteral("UjBtn"), QStringLiteral("Ú&j..."));
    ModositBtn = CompanyButton(this, QStringLiteral("ModositBtn"), QStringLiteral("&Módosítás..."));
    TorolBtn = CompanyButton(this, QStringLiteral("TorolBtn"), QStringLiteral("&Töröl"));
    BezarBtn = CompanyButton(this, QStringLiteral("BezarBtn"), QStringLiteral("Be&zár"));
    for (QPushButton* b : {UjBtn, ModositBtn, TorolBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BezarBtn);
    layout->addLayout(buttons);
    EvModositasForm = new TCegekEvModositasForm(this);

    connect(UjBtn, &QPushButton::clicked, this, [this] { UjBtnClick(); });
    connect(ModositBtn, &QPushButton::clicked, this, [this] { ModositBtnClick(); });
    connect(TorolBtn, &QPushButton::clicked, this, [this] { TorolBtnClick(); });
    connect(BezarBtn, &QPushButton::clicked, this, &QDialog::accept);
    InstallHelpPage(this, QStringLiteral("lapok_evek.htm"));
}

int TCegekEvekForm::ShowYears(const QString& companyName) {
    // The name must be set before the window runs, since FormShow uses it for the title and as the
    // query parameter.
    CompanyName = companyName;
    return modalRunner().runModal(*this);
}

bool TCegekEvekForm::ListOpen() const {
    return EvekQuery->isActive();
}

int TCegekEvekForm::LastYear() const {
    // Each row overwrites the result, so with years 2021, 2022 and 2024 the answer is 2024. An
    // empty or closed list gives 0, which is also the case once FormClose has run.
    int last = 0;
    const Field& year = EvekQuery->fieldByName(QStringLiteral("EV"));
    for (int row = 0; EvekQuery->isActive() && row < EvekQuery->recordCount(); ++row)
        last = EvekQuery->valueAt(row, year).toInt();
    return last;
}

int TCegekEvekForm::CurrentYear() const {
    return EvekQuery->isActive() && !EvekQuery->isEmpty()
               ? EvekQuery->fieldValue(QStringLiteral("EV")).toInt()
               : 0;
}

void TCegekEvekForm::Requery(int year) {
    // The query is closed first so that reopening it runs with the current company name and
    // fetches fresh rows. A year of 0 means there is no particular row to return to.
    EvekQuery->close();
    EvekQuery->setParam(QStringLiteral("Cegnev"), CompanyName);
    EvekQuery->open();
    if (year != 0)
        EvekQuery->locate(QStringLiteral("EV"), {year});
}

void TCegekEvekForm::FormShow() {
    // The size the user left the window at, grown below to what its columns need.
    RestoreUserSize(this, objectName());
    TranslateComponent(this);
    const QString yearTitle = CompanyFormText(this, QStringLiteral("msgDGLEv"), QStringLiteral("Év"));
    const QString visibleTitle =
        CompanyFormText(this, QStringLiteral("msgDGLLathato"), QStringLiteral("Látható"));
    // Kept in a member because the Save callback set in ModositBtnClick shows it later.
    m_lastVisibleWarning =
        CompanyFormText(this, QStringLiteral("msgNemTehetiLathatatlanna"),
                        QStringLiteral("Az utolsó látható cég utolsó látható évét nem teheti "
                                       "láthatatlanná!"));
    wwDBGrid1->setColumns(
        {{QStringLiteral("EV"), 8, yearTitle, true}, {QStringLiteral("LATHATO"), 8, visibleTitle, true}});
    // The titles have to be in place before this, as the column widths are fitted to them, and the
    // window is then widened to the resulting columns.
    WidenColumnsToTitles(wwDBGrid1->horizontalHeader());
    WidenToShowColumns(this, wwDBGrid1, wwDBGrid1->horizontalHeader());
    setWindowTitle(CompanyName);
    const CompanyYear open = m_lifecycle.YearOfSchema(OpenSchema);
    // If the open schema belongs to another company, 0 is passed and no row is searched for.
    Requery(open.companyName == CompanyName ? open.year : 0);
    wwDBGrid1->setFocus();
}

void TCegekEvekForm::FormClose() {
    EvekQuery->close();
    StoreUserSize(this, objectName());
}

void TCegekEvekForm::UjBtnClick() {
    if (CreateYear)
        CreateYear();
}

void TCegekEvekForm::ModositBtnClick() {
    if (!EvekQuery->isActive() || EvekQuery->isEmpty())
        return;
    const int year = CurrentYear();
    const bool visible = EvekQuery->fieldValue(QStringLiteral("LATHATO")).toInt() == 1;
    int visibleYears = 0;
    const Field& shown = EvekQuery->fieldByName(QStringLiteral("LATHATO"));
    // Counts over the loaded rows, not just the current one. With 2022 hidden and 2023 visible the
    // count is 1, so the dialog is told "only visible year" for either row; it locks the box only
    // for 2023, because it also checks the year's own state.
    for (int row = 0; row < EvekQuery->recordCount(); ++row)
        visibleYears += EvekQuery->valueAt(row, shown).toInt() == 1 ? 1 : 0;
    EvModositasForm->Edit(year, visible, visibleYears <= 1);
    // The year is captured by value and the callback is replaced on each click, so it always saves
    // the row the dialog was opened for.
    EvModositasForm->Save = [this, year](bool newVisible) {
        try {
            // A true result means the last-visible-year warning is due. Refusals bring their own
            // text, while other exceptions are logged and shown as a general saving error.
            if (m_lifecycle.SetYearVisible(CompanyName, year, newVisible))
                ShowWarning(MessageText::keyedText(QStringLiteral("msgNemTehetiLathatatlanna"),
                                                   m_lastVisibleWarning));
        } catch (const ECompanyRefused& e) {
            ShowWarning(e.messageText());
        } catch (const std::exception& e) {
            WriteExceptionLogFile(e);
            ShowError(Msg::MSG_ROGZITES_HIBA);
        }
    };
    modalRunner().runModal(*EvModositasForm);
    // Runs after Cancel and failed saves too, so the list shows what is stored and the cursor
    // returns to the same year.
    Requery(year);
}

void TCegekEvekForm::TorolBtnClick() {
    if (!EvekQuery->isActive() || EvekQuery->isEmpty())
        return;
    const int year = CurrentYear();
    try {
        // Checked before the question, so the user is not asked to confirm a deletion that would
        // be refused. DeleteYear stands in the same try block, so a refusal at that point is shown
        // the same way.
        m_lifecycle.CheckYearDeletable(CompanyName, year, OpenSchema);
        if (AskQuestionDefaultNo(Msg::MSG_BIZTOSAN_TORLI_AZ_EVET, Msg::MSG_EVTORLES_CAPTION.format(year)) !=
            mrYes)
            return;
        m_lifecycle.DeleteYear(CompanyName, year, OpenSchema);
    } catch (const ECompanyRefused& e) {
        ShowWarning(e.messageText());
        return;
    }
    // Reached only after a completed deletion; a refusal or any answer but yes has already
    // returned, so YearsChanged is not called for those.
    Requery();
    if (YearsChanged)
        YearsChanged();
}

void TCegekEvekForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TCegekEvekForm::done(int result) {
    // QDialog's accept, reject and window close all end in done, so the cleanup sits here rather
    // than in each button. It runs before the base call, while the window still has its size on
    // screen.
    FormClose();
    QDialog::done(result);
}

} // namespace cv
