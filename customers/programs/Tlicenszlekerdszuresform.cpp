// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/programs/Tlicenszlekerdszuresform.h"

#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "platform/MessageService.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv {

// Builds a modal dialog over a LicenseFilter that belongs to the caller and is held by reference,
// so the filter must outlive the dialog. Initform loads the choices from the database into the
// filter and the check lists, and has to run before the dialog is shown. Showing it copies the
// filter into the controls through RestoreSnapShot, and OK copies them back through SaveSnapShot.
// The code given to done() tells the three buttons apart.
Tlicenszlekerdszuresform::Tlicenszlekerdszuresform(LicenseFilter& filter, QWidget* parent)
    : QDialog(parent)
    , m_filter(filter) {
    setObjectName(QStringLiteral("licenszlekerdszuresform"));
    setWindowTitle(QStringLiteral("Licenszszűrés"));
    DeclareTextKind(this, TextKind::Caption);
    // The six group boxes go in by address because this call sets them. The pointers have no value
    // before it, and Initform and both snapshot methods use them.
    PageControl1 = NewGroupTabs(this, {&UCsoport1Box, &UCsoport2Box, &UCsoport3Box},
                                {&ACsoport1Box, &ACsoport2Box, &ACsoport3Box});
    auto* lists = new QGridLayout;
    ProgramBox = new QListWidget(this);
    ProgramBox->setObjectName(QStringLiteral("ProgramBox"));
    VerzioBox = new QListWidget(this);
    VerzioBox->setObjectName(QStringLiteral("VerzioBox"));
    lists->addWidget(
        NewCaptionLabel(QStringLiteral("lblProgramok"), QStringLiteral("A következő termékekkel:"), this), 0,
        0);
    lists->addWidget(NewCaptionLabel(QStringLiteral("lblVerziok"),
                                     QStringLiteral("A következő verziókat ne tartalmazza"), this),
                     0, 1);
    lists->addWidget(ProgramBox, 1, 0);
    lists->addWidget(VerzioBox, 1, 1);
    edNevMinta = NewEdit(QStringLiteral("edNevMinta"), 20, this);
    lists->addWidget(NewCaptionLabel(QStringLiteral("lblNevMinta"), QStringLiteral("Termék neve:"), this), 2,
                     0);
    lists->addWidget(edNevMinta, 2, 1);
    dtLejaratTol = NewDateEdit(QStringLiteral("dtLejaratTol"), this);
    dtLejaratIg = NewDateEdit(QStringLiteral("dtLejaratIg"), this);
    auto* expiry = new QHBoxLayout;
    expiry->addWidget(dtLejaratTol);
    expiry->addWidget(dtLejaratIg);
    lists->addWidget(NewCaptionLabel(QStringLiteral("lblLejarat"), QStringLiteral("Lejárat"), this), 3, 0);
    lists->addLayout(expiry, 3, 1);
    OKBtn = NewButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    TeljesListaBtn = NewButton(QStringLiteral("TeljesListaBtn"), QStringLiteral("Teljes lista"), this);
    CancelBtn = NewButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    QHBoxLayout* buttons = ButtonRow({}, {OKBtn, TeljesListaBtn, CancelBtn});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    // The controls are read before the dialog closes. This is the one button that writes to the
    // filter, so after the other two it still holds what it held at opening.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        SaveSnapShot();
        QDialog::done(mrOk);
    });
    // The filter keeps its old conditions here, so a caller that wants the whole list has to act
    // on mrRetry and not on the filter's content.
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] { QDialog::done(mrRetry); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { QDialog::done(mrCancel); });
}

int Tlicenszlekerdszuresform::Run() {
    return modalRunner().runModal(*this);
}

// Programs and Versions are replaced by fresh lists, which drops ticks stored earlier, while the
// name pattern and the expiry dates stay as they were. The two lists must be read before
// ShowCheckList, which fills the boxes from them.
void Tlicenszlekerdszuresform::Initform() {
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    FillGroupCheckLists(db, QStringLiteral("ucsop"), m_filter.CustomerGroups,
                        {UCsoport1Box, UCsoport2Box, UCsoport3Box});
    FillGroupCheckLists(db, QStringLiteral("arucsop"), m_filter.ProductGroups,
                        {ACsoport1Box, ACsoport2Box, ACsoport3Box});
    m_filter.Programs = ValidProgramNames(db);
    m_filter.Versions = ValidProgramVersions(db);
    ShowCheckList(m_filter.Programs, ProgramBox);
    ShowCheckList(m_filter.Versions, VerzioBox);
}

void Tlicenszlekerdszuresform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    SetDate(dtLejaratTol, QDate());
    SetDate(dtLejaratIg, QDate());
    RestoreSnapShot();
    // Set after RestoreSnapShot, so the start date on showing is today whatever the filter holds,
    // while the end date stays as restored. With 1 March to 30 June stored and the dialog opened
    // on 10 May, the controls show 10 May to 30 June.
    SetDate(dtLejaratTol, QDate::currentDate());
    // Comes after TranslateComponent, so the customer group titles are written last.
    ShowGroupTitles(this, QStringLiteral("gbU%1"), CustomerGroupCaption);
}

// Mirror of SaveSnapShot: a condition added to one needs its line in the other, or it is lost
// between two openings. The ticks go onto rows that Initform has put into the boxes.
void Tlicenszlekerdszuresform::RestoreSnapShot() {
    edNevMinta->setText(m_filter.NamePattern);
    WriteGroupCheckStates(m_filter.ProductGroups, ACsoport1Box, ACsoport2Box, ACsoport3Box);
    WriteGroupCheckStates(m_filter.CustomerGroups, UCsoport1Box, UCsoport2Box, UCsoport3Box);
    SetDate(dtLejaratTol, m_filter.ExpiryFrom);
    SetDate(dtLejaratIg, m_filter.ExpiryTo);
    WriteCheckListStates(m_filter.Programs, ProgramBox);
    WriteCheckListStates(m_filter.Versions, VerzioBox);
}

// Writes straight into the caller's filter with no copy to fall back on, so calling it before the
// user has confirmed would change the filter even if Cancel followed.
void Tlicenszlekerdszuresform::SaveSnapShot() {
    m_filter.NamePattern = edNevMinta->text();
    ReadGroupCheckStates(m_filter.ProductGroups, ACsoport1Box, ACsoport2Box, ACsoport3Box);
    ReadGroupCheckStates(m_filter.CustomerGroups, UCsoport1Box, UCsoport2Box, UCsoport3Box);
    m_filter.ExpiryFrom = DateOf(dtLejaratTol);
    m_filter.ExpiryTo = DateOf(dtLejaratIg);
    ReadCheckListStates(m_filter.Programs, ProgramBox);
    ReadCheckListStates(m_filter.Versions, VerzioBox);
}

} // namespace cv
