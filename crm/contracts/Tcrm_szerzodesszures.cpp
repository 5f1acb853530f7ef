// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/Tcrm_szerzodesszures.h"

#include "common/DataModule.h"
#include "common/DocumentEditorParts.h"
#include "common/ListWindowHelpers.h"
#include "common/Lookups.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/CrmGridParts.h"
#include "crm/shared/CrmWidgets.h"
#include "platform/MessageService.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

namespace cv {

namespace {

// Asks the user for the criteria of the contract list and keeps them in Criteria, which the list
// reads after Run returns. Each show fills the widgets from Criteria, and only OK writes them
// back, so cancelled edits vanish at the next opening. The chosen customer and product are held as
// codes beside their texts, and typing over a text drops its code. LoadChoices has to run before
// the first show, or the list of contract types is empty. LastFullList tells the owner whether the
// dialog was last left by the full list button or by OK.
const QString kLayoutKey = QStringLiteral("SzerződésSzűrés");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

Tcrm_szerzodesszures::Tcrm_szerzodesszures(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("crm_szerzodesszures"));
    setWindowTitle(QStringLiteral("Szerződések lekérdezése - szűrés"));
    KeltTolPicker = ListDateEdit(this, "KeltTolPicker");
    KeltIgPicker = ListDateEdit(this, "KeltIgPicker");
    LejaratTolPicker = ListDateEdit(this, "LejaratTolPicker");
    LejaratIgPicker = ListDateEdit(this, "LejaratIgPicker");
    KeltTolPicker->setToolTip(QStringLiteral("Adja meg a szerződés keltének kezdő időpontját!"));
    KeltIgPicker->setToolTip(QStringLiteral("Adja meg a szerződés keltének végső időpontját!"));
    LejaratTolPicker->setToolTip(QStringLiteral("Adja meg a szerződés lejártának kezdő időpontját!"));
    LejaratIgPicker->setToolTip(QStringLiteral("Adja meg a szerződés lejártának végső időpontját!"));
    TipusList = new QListWidget(this);
    TipusList->setObjectName(QStringLiteral("TipusList"));
    TipusList->setMaximumHeight(110);
    auto line = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(240);
        return e;
    };
    VevoEdit = line("VevoEdit");
    VevoEdit->setMaxLength(50);
    VevoEdit->setToolTip(QStringLiteral("Írja be a vevő nevének kezdetét, vagy válassza ki a listából"));
    TermekKodEdit = line("TermekKodEdit");
    TermekKodEdit->setMaxLength(14);
    TermekKodEdit->setToolTip(QStringLiteral("Írja be a termékkódot"));
    TermekNevEdit = line("TermekNevEdit");
    TermekNevEdit->setMaxLength(50);
    TermekNevEdit->setToolTip(
        QStringLiteral("Írja be a termék nevének kezdetét, vagy válassza ki a listából"));
    TipusList->setToolTip(QStringLiteral("Válassza ki a szűrésben szerepeltetni kívánt csoportokat"));
    OKBtn = ListButton(this, "OKBtn", QStringLiteral("O&K"));
    OKBtn->setDefault(true);
    TeljesListaBtn = ListButton(this, "TeljesListaBtn", QStringLiteral("&Teljes lista"));
    CancelBtn = ListButton(this, "CancelBtn", QStringLiteral("Mé&gse"));

    // Each range's period button fills both of its dates (Alt+1 the conclusion, Alt+2 the expiry),
    // the focus then going on to the next criterion.
    SpeedButton1 = CrmPeriodButton(this, "SpeedButton1", KeltTolPicker, KeltIgPicker, QStringLiteral("Alt+1"),
                                   LejaratTolPicker);
    SpeedButton3 = CrmPeriodButton(this, "SpeedButton3", LejaratTolPicker, LejaratIgPicker,
                                   QStringLiteral("Alt+2"), VevoEdit);

    auto* grid = new QGridLayout(this);
    // Each criterion is reached by its caption's letter.
    const auto caption = [this](const char* name, const QString& text, QWidget* buddy) {
        QLabel* label = ListLabel(this, name, text);
        label->setBuddy(buddy);
        return label;
    };
    grid->addWidget(caption("lblKelt", QStringLiteral("Sz&erződés kelte:"), KeltTolPicker), 0, 0);
    grid->addWidget(KeltTolPicker, 0, 1);
    grid->addWidget(ListLabel(this, "lblKeltKotojel", QStringLiteral("-")), 0, 2);
    grid->addWidget(KeltIgPicker, 0, 3);
    grid->addWidget(SpeedButton1, 0, 4);
    grid->addWidget(caption("lblLejarat", QStringLiteral("S&zerződés lejárta:"), LejaratTolPicker), 1, 0);
    grid->addWidget(LejaratTolPicker, 1, 1);
    grid->addWidget(ListLabel(this, "lblLejaratKotojel", QStringLiteral("-")), 1, 2);
    grid->addWidget(LejaratIgPicker, 1, 3);
    grid->addWidget(SpeedButton3, 1, 4);
    grid->addWidget(ListLabel(this, "lblTipus", QStringLiteral("Csoport:")), 2, 0, Qt::AlignTop);
    grid->addWidget(TipusList, 2, 1, 1, 4);
    grid->addWidget(ListLabel(this, "lblVevo", QStringLiteral("Ügyfél:")), 3, 0);
    grid->addLayout(EditWithBrowseButton(this, VevoEdit, "VevoButton", [this] { ChooseCustomer(); }), 3, 1, 1,
                    4);
    grid->addWidget(caption("lblTermekKod", QStringLiteral("Te&rmékkód:"), TermekKodEdit), 4, 0);
    grid->addLayout(
        EditWithBrowseButton(this, TermekKodEdit, "TermekButton", [this] { ChooseProduct(false); }), 4, 1, 1,
        4);
    grid->addWidget(caption("lblTermekNev", QStringLiteral("Ter&mék:"), TermekNevEdit), 5, 0);
    grid->addLayout(
        EditWithBrowseButton(this, TermekNevEdit, "TermekNevButton", [this] { ChooseProduct(true); }), 5, 1,
        1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TeljesListaBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 6, 0, 1, 5);

    // Typing turns a chosen customer or product back into a typed criterion; a typed code empties
    // the product's name, and leaving the code shows the name of the product chosen for it (none).
    connect(VevoEdit, &QLineEdit::textEdited, this, [this] { m_chosenCustomer = 0; });
    // textEdited comes only from typing, not from setText(). That is why LoadCriteria,
    // ChooseCustomer and ChooseProduct can fill the fields without losing the codes they have just
    // set.
    connect(TermekKodEdit, &QLineEdit::textEdited, this, [this] {
        m_chosenProduct = 0;
        TermekNevEdit->clear();
    });
    // An empty code leaves the name alone, so a product name typed on its own survives passing
    // through this field. A typed code shows no name, because it is looked up only in
    // SaveCriteria.
    connect(TermekKodEdit, &QLineEdit::editingFinished, this, [this] {
        if (!TermekKodEdit->text().trimmed().isEmpty())
            TermekNevEdit->setText(m_chosenProduct != 0 ? GetProductName(m_chosenProduct) : QString());
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // The criteria are stored before accept(), since the caller runs its query from them as
        // soon as Run returns.
        SaveCriteria();
        LastFullList = false;
        accept();
    });
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] {
        // Nothing is stored here; the caller clears the criteria when it sees kFullListResult.
        // That value must differ from QDialog's Accepted and Rejected, or the caller could not
        // tell the three ways out apart.
        LastFullList = true;
        done(kFullListResult);
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    KeepDialogBounds(this, [] { return kLayoutKey; });
}

// Returns Accepted, kFullListResult or Rejected, depending on how the dialog was left.
int Tcrm_szerzodesszures::Run() {
    return modalRunner().runModal(*this);
}

void Tcrm_szerzodesszures::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // Refilling at each show also throws away what was typed before a Cancel and picks up a
    // ResetFilter made by the list.
    LoadCriteria();
    KeltTolPicker->setFocus();
}

// Rebuilds the types with none marked, so marks made earlier are lost.
void Tcrm_szerzodesszures::LoadChoices() {
    Criteria.tipusok.clear();
    // The name is taken from the current language's column. Where that is NULL or empty, nullif
    // and coalesce fall back to megnevezes, so a type without a translation still has a name in
    // the list. The column name goes in through arg(), as SQL cannot bind an identifier.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")).toLower();
    for (QSqlQuery q = company().exec(
             QStringLiteral(
                 "SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM crm_szerzodestipus ORDER BY kod")
                 .arg(name));
         q.next();)
        Criteria.tipusok.append({q.value(0).toInt(), q.value(1).toString(), false});
}

void Tcrm_szerzodesszures::LoadCriteria() {
    const ContractFilter& c = Criteria;
    SetListDate(KeltTolPicker, c.keltTol);
    SetListDate(KeltIgPicker, c.keltIg);
    SetListDate(LejaratTolPicker, c.lejaratTol);
    SetListDate(LejaratIgPicker, c.lejaratIg);
    TipusList->clear();
    // The items are added in the order of tipusok; SaveCriteria relies on this when it reads the
    // marks back by index.
    for (const TSzuresCsoport& t : c.tipusok) {
        auto* item = new QListWidgetItem(t.Megnevezes, TipusList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(t.Kijelolt ? Qt::Checked : Qt::Unchecked);
    }
    // A code counts only if the customer was picked from the list; for a typed name it is 0 and
    // the name alone is the criterion.
    m_chosenCustomer = c.vevoValasztott ? c.vevoKod : 0;
    VevoEdit->setText(c.vevoNev);
    m_chosenProduct = c.termekSorszam;
    TermekKodEdit->setText(c.termekKod);
    TermekNevEdit->setText(c.termekNev);
}

void Tcrm_szerzodesszures::SaveCriteria() {
    ContractFilter& c = Criteria;
    c.keltTol = ListDateOf(KeltTolPicker);
    c.keltIg = ListDateOf(KeltIgPicker);
    c.lejaratTol = ListDateOf(LejaratTolPicker);
    c.lejaratIg = ListDateOf(LejaratIgPicker);
    // Item i belongs to tipusok[i]. The double bound keeps the loop inside both lists if their
    // lengths differ.
    for (int i = 0; i < c.tipusok.size() && i < TipusList->count(); ++i)
        c.tipusok[i].Kijelolt = TipusList->item(i)->checkState() == Qt::Checked;
    c.vevoNev = VevoEdit->text().trimmed();
    // A picked customer holds only while its name is still in the field. Customer 12 with its name
    // present gives vevoKod 12; a typed name gives vevoKod 0 with vevoNev filled; an empty field
    // gives 0 and no name.
    c.vevoValasztott = m_chosenCustomer != 0 && !c.vevoNev.isEmpty();
    c.vevoKod = c.vevoValasztott ? m_chosenCustomer : 0;
    c.termekKod = TermekKodEdit->text().trimmed();
    // A typed code is looked up: a product of exactly that code is the chosen one.
    if (m_chosenProduct == 0 && !c.termekKod.isEmpty())
        m_chosenProduct =
            company().scalar(QStringLiteral("SELECT kod FROM aru1 WHERE arukod = ?"), {c.termekKod}).toInt();
    // An emptied code field drops the product even if m_chosenProduct still holds one. If code
    // A100 is found as product 57, 57 is stored; if the lookup leaves 0, termekKod still carries
    // the typed text.
    c.termekSorszam = c.termekKod.isEmpty() ? 0 : m_chosenProduct;
    // This stays true for a code that matched no product, so the criterion is not silently lost.
    c.termekKodSzerint = !c.termekKod.isEmpty();
    c.termekNev = TermekNevEdit->text().trimmed();
}

void Tcrm_szerzodesszures::ChooseCustomer() {
    QString name;
    // A result of 0 means nobody was picked, and the earlier customer and text stay as they were.
    if (const int chosen = BrowseFilterCustomer(name)) {
        m_chosenCustomer = chosen;
        VevoEdit->setText(name);
    }
}

void Tcrm_szerzodesszures::ChooseProduct(bool fromName) {
    TCegesDM& dm = TCegesDM::Instance();
    // The data set belongs to TCegesDM, not to this dialog, so its SQL is set before each use, and
    // the closing and opening make it read with that SQL.
    dm.SetProductServiceBrowseSql(false);
    SqlDataSet& list = dm.TallozAruSzolg;
    list.close();
    list.open();
    // The column is set before browsing starts and depends on which button was pressed: 1 from the
    // name field, 2 from the code field.
    TallozForm().PreferredColumn = fromName ? 1 : 2;
    if (RunBrowse(list, QStringLiteral("ÁruTallózSzolg"), false)) {
        // All three values come from the same row, so the code, the number and the name agree. If
        // nothing is picked, the fields keep what they had.
        m_chosenProduct = list.fieldValue(QStringLiteral("KOD")).toInt();
        TermekKodEdit->setText(list.fieldValue(QStringLiteral("arukod")).toString());
        TermekNevEdit->setText(list.fieldValue(QStringLiteral("megnevezes")).toString());
    }
    // Closed whether or not a product was picked, and only after the row has been read, since its
    // values are gone once the data set closes.
    list.close();
}

} // namespace cv
