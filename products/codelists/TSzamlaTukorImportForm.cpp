// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/codelists/TSzamlaTukorImportForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductWidgets.h"
#include "products/codelists/ColumnHeadingImport.h"
#include "products/codelists/TTimedProgressForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv::products {

TSzamlaTukorImportForm::TSzamlaTukorImportForm(QWidget* parent)
    : QDialog(parent)
    , FokonyviKapcsolatRendszer(std::make_unique<DbConnection>(QStringLiteral("FokonyviKapcsolatRendszer")))
    , FokonyviKapcsolatUser(std::make_unique<DbConnection>(QStringLiteral("FokonyviKapcsolatUser"))) {
    setObjectName(QStringLiteral("SzamlaTukorImportForm"));
    setWindowTitle(Msg::rs_IMPORTFORM_RIVUZAZAV_CAPTION.text());
    auto* layout = new QVBoxLayout(this);
    lblCim = new QLabel(this);
    lblCim->setObjectName(QStringLiteral("lblCim"));
    QFont bold = lblCim->font();
    bold.setBold(true);
    lblCim->setFont(bold);
    layout->addWidget(lblCim);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    lblMagyarazat = new QLabel(GroupBox1);
    lblMagyarazat->setObjectName(QStringLiteral("lblMagyarazat"));
    lblMagyarazat->setWordWrap(true);
    wwDBLookupCombo1 = NewCombo(GroupBox1, QStringLiteral("wwDBLookupCombo1"));
    wwDBLookupCombo2 = NewCombo(GroupBox1, QStringLiteral("wwDBLookupCombo2"));
    grid->addWidget(lblMagyarazat, 0, 0, 1, 2);
    grid->addWidget(NewLabel(GroupBox1, QStringLiteral("lblCegnev"), QStringLiteral("Cégnév:")), 1, 0);
    grid->addWidget(wwDBLookupCombo1, 1, 1);
    grid->addWidget(NewLabel(GroupBox1, QStringLiteral("lblEv"), QStringLiteral("Év:")), 2, 0);
    grid->addWidget(wwDBLookupCombo2, 2, 1);
    layout->addWidget(GroupBox1);
    auto* buttons = new QHBoxLayout;
    Button1 = NewButton(this, QStringLiteral("Button1"), QStringLiteral("Indítás"));
    Button2 = NewButton(this, QStringLiteral("Button2"), QStringLiteral("Mégse"));
    Button1->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { ImportColumnHeadings(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(wwDBLookupCombo1, &QComboBox::currentIndexChanged, this, [this] { CompanyChanged(); });
    InstallHelp(this, QStringLiteral("lapok_fokonyviszamok.htm"));
    TimedProgressForm();
}

TSzamlaTukorImportForm::~TSzamlaTukorImportForm() = default;

void TSzamlaTukorImportForm::SetupSourceKind() {
    TranslateComponent(this);
    setWindowTitle(Msg::rs_IMPORTFORM_RIVUZAZAV_CAPTION.text());
    lblCim->setText(Msg::rs_IMPORTFORM_RIVUZAZAV_CIM.text());
    GroupBox1->setTitle(Msg::rs_IMPORTFORM_RIVUZAZAV_GROUPTITLE.text());
    lblMagyarazat->setText(Msg::rs_IMPORTFORM_RIVUZAZAV_MAGYARAZAT.text());
}

bool TSzamlaTukorImportForm::ConnectLedgerDatabase(DbConnection& connection, const QString& schema) {
    SetupSourceKind();
    TTimedProgressForm& progress = TimedProgressForm();
    progress.Start(3 * connection.connectionTimeout());
    const bool connected = products::ConnectLedgerDatabase(connection, schema, ErrorText);
    progress.Stop();
    return connected;
}

int TSzamlaTukorImportForm::Run() {
    return modalRunner().runModal(*this);
}

void TSzamlaTukorImportForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TSzamlaTukorImportForm::FormShow() {
    for (QWidget* w : std::initializer_list<QWidget*>{wwDBLookupCombo1, wwDBLookupCombo2, Button1, Button2})
        w->setEnabled(true);
    wwDBLookupCombo1->blockSignals(true);
    wwDBLookupCombo1->clear();
    if (FokonyviKapcsolatRendszer->isOpen()) {
        QSqlQuery q = FokonyviKapcsolatRendszer->exec(
            QStringLiteral("SELECT cegnev FROM cegek WHERE lathato = 1 ORDER BY cegnev"));
        while (q.next())
            wwDBLookupCombo1->addItem(q.value(0).toString());
    }
    wwDBLookupCombo1->setCurrentIndex(wwDBLookupCombo1->count() > 0 ? 0 : -1);
    wwDBLookupCombo1->blockSignals(false);
    CompanyChanged();
}

void TSzamlaTukorImportForm::CompanyChanged() {
    wwDBLookupCombo2->clear();
    if (!FokonyviKapcsolatRendszer->isOpen() || wwDBLookupCombo1->currentIndex() < 0)
        return;
    QSqlQuery q = FokonyviKapcsolatRendszer->exec(
        QStringLiteral("SELECT ev, adatbazis FROM evek WHERE lathato = 1 AND cegnev = ? ORDER BY ev"),
        {wwDBLookupCombo1->currentText()});
    while (q.next())
        wwDBLookupCombo2->addItem(q.value(0).toString(), q.value(1).toString());
    wwDBLookupCombo2->setCurrentIndex(wwDBLookupCombo2->count() > 0 ? 0 : -1);
}

void TSzamlaTukorImportForm::ImportColumnHeadings() {
    if (AskQuestionWithCaption(Msg::MSG_RIVUZAZAV_ATVETEL_INDIT, Msg::MSG_KERDES) != mrYes)
        return;
    const QString schema = wwDBLookupCombo2->currentData().toString();
    setEnabled(false);
    const bool connected = !schema.isEmpty() && ConnectLedgerDatabase(*FokonyviKapcsolatUser, schema);
    setEnabled(true);
    raise();
    if (!connected) {
        ShowWarning(ErrorText.isEmpty() ? Msg::MSG_RIVUZAZAV_CONNECTHIBA.text() : ErrorText);
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{wwDBLookupCombo1, wwDBLookupCombo2, Button1, Button2})
        w->setEnabled(false);
    try {
        CopyColumnHeadings(*FokonyviKapcsolatUser);
        ShowInformation(Msg::MSG_FOKONYV_ATVETELVEGE);
    } catch (const std::exception&) {
        ShowWarning(Msg::MSG_RIVUZAZAV_ATVETELHIBA);
    }
    FokonyviKapcsolatUser->close();
    done(mrOk);
}

} // namespace cv::products
