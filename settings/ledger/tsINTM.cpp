// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/ledger/tsINTM.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "platform/RunInTransaction.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/frame/TBeallitform.h"
#include "settings/ledger/LedgerAccountCombos.h"
#include "settings/ledger/TBeallitINTMFokszamFeltoltForm.h"
#include "settings/ledger/TBeallitINTMTermekAlapertelmezesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

const QString kPostsToSingleEntry = QStringLiteral("Feladas pandornek");

} // namespace

const QStringList& tsINTM::AccountKeys() {
    static const QStringList keys = {
        QStringLiteral("Belfoldi vevo fokonyvi szam"),
        QStringLiteral("Kulfoldi vevo fokonyvi szam"),
        QStringLiteral("Belfoldi szallito fokonyvi szam"),
        QStringLiteral("Kulfoldi szallito fokonyvi szam"),
        QStringLiteral("Belfoldi aru fokonyvi szam"),
        QStringLiteral("Kulfoldi aru fokonyvi szam"),
        QStringLiteral("Aru beszerzes fokonyvi szam"),
        QStringLiteral("Belfoldi szolgaltatas fokonyvi szam"),
        QStringLiteral("Kulfoldi szolgaltatas fokonyvi szam"),
        QStringLiteral("Szolgaltatas beszerzes fokonyvi szam"),
    };
    return keys;
}

tsINTM::tsINTM(QWidget* parent)
    : TSettingsPage(QStringLiteral("tsINTM"), SettingsSection::Company, parent) {
    QFormLayout* partners = AddGroup(QStringLiteral("GroupBox8"), QStringLiteral("Ügyfelek"), &GroupBox8);
    cbINTMVevoBelfold =
        AddCombo(partners, QStringLiteral("cbINTMVevoBelfold"), QStringLiteral("Belföldi vevő:"));
    cbINTMVevoKulfold =
        AddCombo(partners, QStringLiteral("cbINTMVevoKulfold"), QStringLiteral("Külföldi vevő:"));
    cbINTMSzallitoBelfold =
        AddCombo(partners, QStringLiteral("cbINTMSzallitoBelfold"), QStringLiteral("Belföldi szállító:"));
    cbINTMSzallitoKulfold =
        AddCombo(partners, QStringLiteral("cbINTMSzallitoKulfold"), QStringLiteral("Külföldi szállító:"));
    QFormLayout* products = AddGroup(QStringLiteral("GroupBox9"), QStringLiteral("Termékek"), &GroupBox9);
    products->addRow(NewCaptionLabel(QStringLiteral("lblINTMAruk"), QStringLiteral("Áruk"), this));
    cbINTMAruBelfold =
        AddCombo(products, QStringLiteral("cbINTMAruBelfold"), QStringLiteral("Belföldi értékesítés:"));
    cbINTMAruKulfold =
        AddCombo(products, QStringLiteral("cbINTMAruKulfold"), QStringLiteral("Külföldi értékesítés:"));
    cbINTMAruBeszerzes =
        AddCombo(products, QStringLiteral("cbINTMAruBeszerzes"), QStringLiteral("Beszerzés:"));
    products->addRow(
        NewCaptionLabel(QStringLiteral("lblINTMSzolgaltatasok"), QStringLiteral("Szolgáltatások"), this));
    cbINTMSzolgBelfold =
        AddCombo(products, QStringLiteral("cbINTMSzolgBelfold"), QStringLiteral("Belföldi értékesítés:"));
    cbINTMSzolgKulfold =
        AddCombo(products, QStringLiteral("cbINTMSzolgKulfold"), QStringLiteral("Külföldi értékesítés:"));
    cbINTMSzolgBeszerzes =
        AddCombo(products, QStringLiteral("cbINTMSzolgBeszerzes"), QStringLiteral("Beszerzés:"));
    btnINTMFeltolt = NewButton(QStringLiteral("btnINTMFeltolt"), QStringLiteral("&Feltölt"));
    auto* fillRow = new QHBoxLayout;
    fillRow->addStretch();
    fillRow->addWidget(btnINTMFeltolt);
    products->addRow(fillRow);
    QFormLayout* flagForm = AddForm();
    cbINTMFeladasPandornek = AddCheck(flagForm, QStringLiteral("cbINTMFeladasPandornek"),
                                      QStringLiteral("Feladás az egyszeres könyvvitelt vezető programnak"));
    cbINTMFeladasPandornek->hide();

    QFormLayout* rules =
        AddGroup(QStringLiteral("gbINTMFelt"), QStringLiteral("Feltételhez kötött alapértelmezések"));
    addARUFOKSZAM = new SqlDataSet(QStringLiteral("addARUFOKSZAM"), nullptr, this);
    addARUFOKSZAM->setSql(
        QStringLiteral("select * from ARUFOKSZAM where ARUCSOP1 IS NOT NULL or ARUCSOP2 IS NOT NULL "
                       "or ARUCSOP3 IS NOT NULL or KNKOD IS NOT NULL or SZOLGALTATAS IS NOT NULL\n"
                       "order by PONTSZAM desc, ID"));
    addARUFOKSZAM->setUpdateTable(QStringLiteral("ARUFOKSZAM"), QStringLiteral("ID"));
    for (int g = 1; g <= 3; ++g)
        addARUFOKSZAM->addCalcField(QStringLiteral("LARUCSOP%1").arg(g), FieldType::String, 30).displayLabel =
            QStringLiteral("Árucsoport %1.").arg(g);
    addARUFOKSZAM->addField(QStringLiteral("KNKOD"), FieldType::String, 15).displayLabel =
        QStringLiteral("KN kód");
    Field& service = addARUFOKSZAM->addField(QStringLiteral("SZOLGALTATAS"), FieldType::Integer);
    service.displayLabel = QStringLiteral("Besorolás");
    service.displayWidth = 12;
    service.onGetText = [](const Field&, const QVariant& v) {
        return v.isNull() ? QString()
                          : SettingsText(v.toInt() != 0 ? QStringLiteral("msgBesorolasSzolgaltatas")
                                                        : QStringLiteral("msgBesorolasAru"));
    };
    addARUFOKSZAM->addField(QStringLiteral("FOKSZAMKIBELFOLD"), FieldType::String, 10).displayLabel =
        QStringLiteral("Belföldi értékesítés");
    addARUFOKSZAM->addField(QStringLiteral("FOKSZAMKIKULFOLD"), FieldType::String, 10).displayLabel =
        QStringLiteral("Külföldi értékesítés");
    addARUFOKSZAM->addField(QStringLiteral("FOKSZAMBE"), FieldType::String, 10).displayLabel =
        QStringLiteral("Beszerzés");
    for (const char* hidden : {"ID", "PONTSZAM", "ARUCSOP1", "ARUCSOP2", "ARUCSOP3"})
        addARUFOKSZAM->addField(QString::fromLatin1(hidden), FieldType::Integer).visible = false;
    for (Field* f : addARUFOKSZAM->fields())
        DeclareTextKind(f, TextKind::DisplayLabel);
    addARUFOKSZAM->onCalcFields = [this](DataSet& ds) { calcGroupNames(ds); };
    dsARUFOKSZAM = new DataSource(QStringLiteral("dsARUFOKSZAM"), this);
    dsARUFOKSZAM->setDataSet(addARUFOKSZAM);
    dbgINTMFelt = new DataGrid(QStringLiteral("dbgINTMFelt"), this);
    dbgINTMFelt->setDataSource(dsARUFOKSZAM);
    dbgINTMFelt->setUseFields(true);
    dbgINTMFelt->setGridReadOnly(true);
    dbgINTMFelt->setMinimumHeight(140);
    rules->addRow(dbgINTMFelt);
    auto* buttons = new QHBoxLayout;
    btnINTMUjFelt = NewButton(QStringLiteral("btnINTMUjFelt"), QStringLiteral("Ú&j"));
    btnINTMModFelt = NewButton(QStringLiteral("btnINTMModFelt"), QStringLiteral("&Módosít"));
    btnINTMDelFelt = NewButton(QStringLiteral("btnINTMDelFelt"), QStringLiteral("&Töröl"));
    for (QPushButton* b : {btnINTMUjFelt, btnINTMModFelt, btnINTMDelFelt})
        buttons->addWidget(b);
    buttons->addStretch();
    rules->addRow(buttons);
    m_body->addStretch();

    TermekAlapertelmezes = new TBeallitINTMTermekAlapertelmezesForm(*addARUFOKSZAM, this);
    connect(btnINTMUjFelt, &QPushButton::clicked, this, [this] { btnINTMUjFeltClick(true); });
    connect(btnINTMModFelt, &QPushButton::clicked, this, [this] { btnINTMUjFeltClick(false); });
    connect(dbgINTMFelt, &QAbstractItemView::doubleClicked, this, [this] { btnINTMUjFeltClick(false); });
    connect(btnINTMDelFelt, &QPushButton::clicked, this, [this] { btnINTMDelFeltClick(); });
    connect(btnINTMFeltolt, &QPushButton::clicked, this, [this] { btnINTMFeltoltClick(); });
    connect(cbINTMFeladasPandornek, &QCheckBox::toggled, this, [this] { EnableLedgerAccountGroups(); });
}

tsINTM::~tsINTM() = default;

QList<QComboBox*> tsINTM::AccountCombos() const {
    return {cbINTMVevoBelfold,  cbINTMVevoKulfold,   cbINTMSzallitoBelfold, cbINTMSzallitoKulfold,
            cbINTMAruBelfold,   cbINTMAruKulfold,    cbINTMAruBeszerzes,    cbINTMSzolgBelfold,
            cbINTMSzolgKulfold, cbINTMSzolgBeszerzes};
}

void tsINTM::LoadPage(SettingsContext& c) {
    m_context = &c;
    const QList<QComboBox*> combos = AccountCombos();
    for (int i = 0; i < combos.size(); ++i) {
        FillAccountCombo(combos[i], c.dm);
        SelectAccount(combos[i], c.model.Company(AccountKeys().at(i), QString()));
    }
    cbINTMFeladasPandornek->setChecked(
        FlagTextToBool(c.model.Company(kPostsToSingleEntry, QStringLiteral("0"))));
    m_groupNames.clear();
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    QSqlQuery groups =
        c.dm.ADOConnection1.exec(QStringLiteral("SELECT csoport, kod, %1 FROM arucsop").arg(name));
    while (groups.next())
        m_groupNames.insert(groups.value(0).toString() + QLatin1Char(':') + groups.value(1).toString(),
                            groups.value(2).toString());
    addARUFOKSZAM->setConnection(&c.dm.ADOConnection1);
    addARUFOKSZAM->close();
    addARUFOKSZAM->open();
    EnableLedgerAccountGroups();
}

void tsINTM::calcGroupNames(DataSet& ds) {
    for (int g = 1; g <= 3; ++g) {
        const Field& code = ds.fieldByName(QStringLiteral("ARUCSOP%1").arg(g));
        ds.fieldByName(QStringLiteral("LARUCSOP%1").arg(g))
            .setValue(code.isNull()
                          ? QString()
                          : m_groupNames.value(QStringLiteral("%1:%2").arg(g).arg(code.asInteger())));
    }
}

void tsINTM::SetGroupTitles(const QStringList& names) {
    for (int g = 1; g <= 3 && g <= names.size(); ++g)
        addARUFOKSZAM->fieldByName(QStringLiteral("LARUCSOP%1").arg(g)).displayLabel = names.at(g - 1);
    if (addARUFOKSZAM->isActive())
        addARUFOKSZAM->refresh();
}

void tsINTM::EnableLedgerAccountGroups() {
    const bool editable = !cbINTMFeladasPandornek->isChecked() && m_context &&
                          m_context->form.HasRight(QStringLiteral("BEALLITAS_CEGFUGGO"));
    for (QGroupBox* group : {GroupBox8, GroupBox9}) {
        EnableIf(group, editable);
        for (QWidget* w : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EnableIf(w, editable);
    }
    EnableIf(btnINTMFeltolt, GroupBox9->isEnabled());
}

void tsINTM::SaveLedgerAccountSettings(SettingsModel* model) {
    QList<QPair<QString, QString>> values{
        {kPostsToSingleEntry, BoolToFlagText(cbINTMFeladasPandornek->isChecked())}};
    const QList<QComboBox*> combos = AccountCombos();
    for (int i = 0; i < combos.size(); ++i)
        values.append({AccountKeys().at(i), ChosenAccount(combos[i])});
    auto refreshActions = [] {
        if (IMainWindowServices* services = MainWindowServices())
            services->RefreshLedgerColumnActions();
    };
    if (model) {
        for (const auto& [key, value] : values)
            model->SetCompany(key, value);
        model->AddAfterCommit(refreshActions);
        return;
    }
    DbConnection& db = m_context->dm.ADOConnection1;
    RunInTransaction(db, [&] {
        for (const auto& [key, value] : values)
            WriteCompanySetting(key, value);
    });
    refreshActions();
}

void tsINTM::SavePage(SettingsContext& c) {
    if (c.companyRight)
        SaveLedgerAccountSettings(&c.model);
}

void tsINTM::btnINTMUjFeltClick(bool newRule) {
    if (!Editable() || !m_context || !m_context->companyRight)
        return;
    if (newRule)
        addARUFOKSZAM->append();
    else if (addARUFOKSZAM->isEmpty() || !addARUFOKSZAM->edit())
        return;
    if (addARUFOKSZAM->isEditing())
        TermekAlapertelmezes->Run(m_context->dm);
}

void tsINTM::btnINTMDelFeltClick() {
    if (!Editable() || addARUFOKSZAM->isEmpty())
        return;
    if (AskQuestion(Msg::MSG_TORLES_KERDES) == mrYes)
        addARUFOKSZAM->deleteRecord();
}

void tsINTM::btnINTMFeltoltClick() {
    if (!m_context)
        return;
    if (!FokszamFeltolt)
        FokszamFeltolt = new TBeallitINTMFokszamFeltoltForm(m_context->dm.ADOConnection1, this);
    FokszamFeltolt->SaveDefaults = [this] { SaveLedgerAccountSettings(nullptr); };
    FokszamFeltolt->HasRight = [this](const QString& right) { return m_context->form.HasRight(right); };
    FokszamFeltolt->Run();
}

void tsINTM::ClosePage(SettingsContext&) {
    addARUFOKSZAM->close();
}

} // namespace cv
