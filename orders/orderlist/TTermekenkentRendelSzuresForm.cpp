// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/TTermekenkentRendelSzuresForm.h"

#include "products/ProductCommon.h"
#include "stock/StockWindowHelpers.h"

#include "common/DataModule.h"
#include "common/ListFilters.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace cv {

namespace {

// The parent owns the box, and the object name identifies it. DeclareTextKind marks the title as a
// caption, as is done for the dialog and its pages.
QGroupBox* group(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(box, TextKind::Caption);
    return box;
}

// Fills three list boxes and the matching three group levels from one table, in the order of kod.
// The table name goes into the SQL text because a bound parameter cannot stand for a table; the
// callers pass literals. An array parameter is a plain pointer in C++, so the caller has to supply
// three boxes.
void loadGroups(const char* table, TSzuresCsoportArray& lists, QListWidget* const boxes[3]) {
    DbQuery groups(QString::fromLatin1(table), &DataModule().CompanyConnection());
    groups.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY kod").arg(QString::fromLatin1(table)));
    groups.open();
    LoadGroupCheckLists(groups, lists, boxes[0], boxes[1], boxes[2]);
    groups.close();
}

} // namespace

// Builds the controls and wires them, without filling in criteria: ShowCriteria does that whenever
// the dialog is shown, and the OK button writes them back through StoreCriteria.
TTermekenkentRendelSzuresForm::TTermekenkentRendelSzuresForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TermekenkentRendelSzuresForm"));
    setWindowTitle(QStringLiteral("Termékenkénti visszaigazolások - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    QGroupBox* kinds = group(this, "TipusGroup", QStringLiteral("Ren&delés típusa"));
    auto* kl = new QHBoxLayout(kinds);
    VisszaigCB = StockCheckBox(kinds, "VisszaigCB", QStringLiteral("Visszaigazolás"));
    SzamlaCB = StockCheckBox(kinds, "SzamlaCB", QStringLiteral("Számla"));
    SzallitoiMCB = StockCheckBox(kinds, "SzallitoiMCB", QStringLiteral("Szállítói megrendelés"));
    SzallitoiMCB->setVisible(false);
    kl->addWidget(VisszaigCB);
    kl->addWidget(SzamlaCB);
    kl->addWidget(SzallitoiMCB);
    // The hidden supplier order box is left out of this group; otherwise it could count as the one
    // that remains ticked, with nothing visible chosen.
    KeepOneTicked({VisszaigCB, SzamlaCB});
    QGroupBox* state = group(this, "AllapotGroup", QStringLiteral("Álla&pot"));
    auto* stl = new QHBoxLayout(state);
    cbxNormal = StockCheckBox(state, "cbxNormal", QStringLiteral("Normál"));
    cbxRontott = StockCheckBox(state, "cbxRontott", QStringLiteral("Rontott"));
    stl->addWidget(cbxNormal);
    stl->addWidget(cbxRontott);
    QGroupBox* status = group(this, "StatuszGroup", QStringLiteral("Stát&usz"));
    auto* sul = new QHBoxLayout(status);
    cbxAktiv = StockCheckBox(status, "cbxAktiv", QStringLiteral("Nyitott"));
    cbxLezart = StockCheckBox(status, "cbxLezart", QStringLiteral("Lezárt"));
    sul->addWidget(cbxAktiv);
    sul->addWidget(cbxLezart);
    // State and status are separate groups, so at least one box stays ticked in each of them and
    // neither condition can end up with no value at all.
    KeepOneTicked({cbxNormal, cbxRontott});
    KeepOneTicked({cbxAktiv, cbxLezart});
    // A date group: its two dates and the button of its period pick list (Alt+1, Alt+2).
    const auto dateGroup = [this](const char* name, const QString& caption, const char* fromName,
                                  const char* toName, const char* buttonName, const char* shortcut,
                                  QDateEdit*& from, QDateEdit*& to, QToolButton*& button) {
        QGroupBox* box = group(this, name, caption);
        auto* l = new QHBoxLayout(box);
        from = StockDateEdit(box, fromName);
        to = StockDateEdit(box, toName);
        button = new QToolButton(box);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setToolTip(QStringLiteral("Időszak"));
        // The handlers below run long after dateGroup has returned, so they capture these copies
        // of the pointers and not the function's own parameters.
        QDateEdit* f = from;
        QDateEdit* t = to;
        QMenu* menu = PeriodMenu(button, [f, t](int kind) {
            SetPeriodDateEdits(f, t, kind);
            f->setFocus();
        });
        button->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        // The list opens on the month of the "from" date, today's month when it is empty.
        connect(menu, &QMenu::aboutToShow, this, [menu, f] {
            const QDate shown = StockDateOf(f);
            // The month number is used directly as the position in the menu: a "from" date in
            // March selects the action at index 3, the fourth one. The menu therefore has to keep
            // one entry before January. A position beyond its end would give a null action, which
            // selects nothing.
            const int month = (shown.isValid() ? shown : QDate::currentDate()).month();
            menu->setActiveAction(menu->actions().value(month));
        });
        l->addWidget(from);
        l->addWidget(to);
        l->addWidget(button);
        return box;
    };
    // dateGroup sets the two date members and the button member through its reference parameters,
    // so these are valid only after the call. The same holds for the edits made by textGroup.
    QGroupBox* issued =
        dateGroup("KeltGroup", QStringLiteral("Kiállításának &kelte"), "KeltetolPicker", "KelteigPicker",
                  "KeltIdoszakBtn", "Alt+1", KeltetolPicker, KelteigPicker, KeltIdoszakBtn);
    QGroupBox* deadline = dateGroup("SzallitasGroup", QStringLiteral("Szállítási &határidő"),
                                    "SzallitastolPicker", "SzallitasigPicker", "SzallitasIdoszakBtn", "Alt+2",
                                    SzallitastolPicker, SzallitasigPicker, SzallitasIdoszakBtn);
    // With a browse function the edit gets a button that calls it; without one, as for the tariff
    // number, it is a plain line edit. The length limit applies to both.
    const auto textGroup = [this](const char* name, const QString& caption, const char* editName,
                                  int maxLength, QLineEdit*& edit,
                                  const std::function<void()>& browse = nullptr) {
        QGroupBox* box = group(this, name, caption);
        auto* l = new QHBoxLayout(box);
        if (browse) {
            edit = StockButtonEdit(box, editName, browse);
        } else {
            edit = new QLineEdit(box);
            edit->setObjectName(QString::fromLatin1(editName));
        }
        edit->setMaxLength(maxLength);
        l->addWidget(edit);
        return box;
    };
    QGroupBox* code = textGroup("TermekKodGroup", QStringLiteral("Ter&mékkód"), "TermekKodCombo", 50,
                                TermekKodCombo, [this] { TermekComboButtonClick(false); });
    QGroupBox* name = textGroup("TermekNevGroup", QStringLiteral("Termék meg&nevezése"), "TermekNevCombo", 50,
                                TermekNevCombo, [this] { TermekComboButtonClick(true); });
    QGroupBox* tariff =
        textGroup("VamtarifaGroup", QStringLiteral("&Vámtarifaszám"), "VamtarifaEdit", 20, VamtarifaEdit);
    // A typed code or name filters by the text again; a typed name leaves no code behind.
    connect(TermekKodCombo, &QLineEdit::textEdited, this, [this] {
        m_productChosen = false;
        m_productKod = 0;
    });
    // textEdited comes from typing alone, not from setText or clear. ShowCriteria and the browser
    // can therefore fill the boxes without losing the chosen key, and the clear below does not
    // reach the handler of the code box, which is why the key is reset here as well.
    connect(TermekNevCombo, &QLineEdit::textEdited, this, [this] {
        TermekKodCombo->clear();
        m_productChosen = false;
        m_productKod = 0;
    });
    // Alt+Down opens the box's browser, as a combo's list would.
    TermekKodCombo->installEventFilter(this);
    TermekNevCombo->installEventFilter(this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("CsoportPages"));
    // The boxes parameter points to the first of three members, which this function creates. The
    // number in the object name is one higher than the index, so Ucsop[0] is named "Ucsop1Box".
    const auto groupPage = [pages](const char* pageName, const QString& caption, QListWidget** boxes,
                                   const char* boxPrefix) {
        auto* page = new QWidget(pages);
        page->setObjectName(QString::fromLatin1(pageName));
        DeclareTextKind(page, TextKind::Caption);
        auto* l = new QHBoxLayout(page);
        for (int g = 0; g < 3; ++g) {
            boxes[g] = new QListWidget(page);
            boxes[g]->setObjectName(QString::fromLatin1(boxPrefix) + QString::number(g + 1) +
                                    QStringLiteral("Box"));
            l->addWidget(boxes[g]);
        }
        pages->addTab(page, caption);
    };
    groupPage("UgyfelCsoportPage", QStringLiteral("Ügy&fél csoport"), Ucsop, "Ucsop");
    groupPage("TermekCsoportPage", QStringLiteral("Termék &csoport"), Acsop, "Acsop");
    OkBtn = StockButton(this, "OkBtn", QStringLiteral("O&K"));
    OkBtn->setDefault(true);
    CancelBtn = StockButton(this, "CancelBtn", QStringLiteral("Mégse"));
    TeljesListaBtn = StockButton(this, "TeljesListaBtn", QStringLiteral("&Teljes lista"));
    // The counter is raised in the last call of a row: kinds, state and status share row 0, the
    // dates row 1, the text boxes row 2, the group pages row 3, and the buttons end up in row 4. A
    // widget added to a row has to go before the call with r++.
    int r = 0;
    layout->addWidget(kinds, r, 0);
    layout->addWidget(state, r, 1);
    layout->addWidget(status, r++, 2);
    layout->addWidget(issued, r, 0, 1, 2);
    layout->addWidget(deadline, r++, 2);
    layout->addWidget(code, r, 0);
    layout->addWidget(name, r, 1);
    layout->addWidget(tariff, r++, 2);
    layout->addWidget(pages, r++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TeljesListaBtn);
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, r, 0, 1, 3);
    // The criteria are stored before the dialog ends, because the caller runs its query from them
    // as soon as it sees the result 1.
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        StoreCriteria();
        done(1);
    });
    // Neither of these two buttons writes to Criteria. After Cancel the earlier filter stays in
    // force; for the full list the caller resets the criteria when it gets kFullListResult.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] { done(kFullListResult); });
}

// Replaces the group lists inside Criteria and the contents of the six boxes together, so that a
// box row and its criteria item keep referring to the same group.
void TTermekenkentRendelSzuresForm::LoadGroups() {
    loadGroups("ucsop", Criteria.CustomerGroups, Ucsop);
    loadGroups("arucsop", Criteria.ProductGroups, Acsop);
}

// Returns to the defaults of ProductOrderCriteria but saves the two group arrays across the
// assignment, which would otherwise empty them while the boxes still list the groups. The widgets
// are not touched; they follow at the next show.
void TTermekenkentRendelSzuresForm::ResetCriteria() {
    const TSzuresCsoportArray customers = Criteria.CustomerGroups;
    const TSzuresCsoportArray products = Criteria.ProductGroups;
    Criteria = ProductOrderCriteria{};
    Criteria.CustomerGroups = customers;
    Criteria.ProductGroups = products;
    // The copies bring their old ticks along, so Kijelolt is cleared on each item of both arrays.
    for (TSzuresCsoportArray* groups : {&Criteria.CustomerGroups, &Criteria.ProductGroups})
        for (TSzuresCsoportList& level : *groups)
            for (TSzuresCsoport& item : level)
                item.Kijelolt = false;
}

// Picks a product in the shared browser. The data set belongs to the TCegesDM instance and not to
// this dialog, so it is set up before use and put back afterwards.
void TTermekenkentRendelSzuresForm::TermekComboButtonClick(bool byName) {
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& browse = dm.TallozAruSzolg;
    dm.SetProductServiceBrowseSql(true);
    // Finished products are never ordered: the browser leaves them out when there are any.
    if (TallozForm().HasFinishedProducts())
        products::NarrowBrowse(browse, QStringLiteral("coalesce(a2.kesztermek, 0) = 0"));
    if (products::BrowseFor(browse, QStringLiteral("ÁruTallózSzolg"), byName ? 1 : 2,
                            QStringLiteral("lapok_termmegrvisszlista.htm"))) {
        // Both boxes are filled from the chosen row whichever button was used; when nothing is
        // chosen, they and the key stay as they were.
        TermekKodCombo->setText(browse.fieldValue(QStringLiteral("arukod")).toString());
        TermekNevCombo->setText(browse.fieldValue(QStringLiteral("megnevezes")).toString());
        // A choice by code pins one product: kod 512 gives the key 512 with the chosen flag set. A
        // choice by name leaves 0 and false, so the texts in the boxes are what the criteria
        // carry.
        m_productKod = byName ? 0 : browse.fieldValue(QStringLiteral("kod")).toInt();
        m_productChosen = !byName;
    }
    // Runs after a choice and after none alike, and only once the values have been read from the
    // row. Setting the browse SQL again then drops the narrowing to unfinished products, so that
    // the next user of the data set does not inherit it.
    browse.close();
    dm.SetProductServiceBrowseSql(true);
    TallozForm().RestoreBrowseSql();
    (byName ? TermekNevCombo : TermekKodCombo)->setFocus();
}

// Gives back the value passed to done: 1 for OK, 2 for Cancel, kFullListResult for the full list.
// Esc goes through QDialog's own reject and gives 0.
int TTermekenkentRendelSzuresForm::Run() {
    return modalRunner().runModal(*this);
}

void TTermekenkentRendelSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    setWindowTitle(GetComponentFormTextOr(QStringLiteral("msgCapTermekenkentVisszaigSzures"), this,
                                          QStringLiteral("Termékenkénti visszaigazolások - szűrés")));
    // Filling the controls from Criteria at each show discards what was ticked or typed before a
    // Cancel.
    ShowCriteria();
}

// The counterpart of StoreCriteria: a criterion added to the dialog has to be handled in both, or
// OK would overwrite it with whatever its control happens to hold.
void TTermekenkentRendelSzuresForm::ShowCriteria() {
    const ProductOrderCriteria& c = Criteria;
    VisszaigCB->setChecked(c.IncludeConfirmations);
    SzamlaCB->setChecked(c.IncludeInvoices);
    SzallitoiMCB->setChecked(false);
    cbxNormal->setChecked(c.IncludeNormal);
    cbxRontott->setChecked(c.IncludeVoided);
    cbxAktiv->setChecked(c.IncludeOpen);
    cbxLezart->setChecked(c.IncludeClosed);
    SetStockDate(KeltetolPicker, c.IssueDateFrom);
    SetStockDate(KelteigPicker, c.IssueDateTo);
    SetStockDate(SzallitastolPicker, c.DeadlineFrom);
    SetStockDate(SzallitasigPicker, c.DeadlineTo);
    TermekKodCombo->setText(c.ProductCodeText);
    TermekNevCombo->setText(c.ProductNameText);
    // The key and its flag have no control of their own, so they are carried in members beside the
    // text of the boxes. Without this, pressing OK on an unchanged dialog would turn a chosen
    // product into a text filter.
    m_productKod = c.ProductKod;
    m_productChosen = c.ProductChosen;
    VamtarifaEdit->setText(c.TariffNumberText);
    WriteGroupCheckStates(c.CustomerGroups, Ucsop[0], Ucsop[1], Ucsop[2]);
    WriteGroupCheckStates(c.ProductGroups, Acsop[0], Acsop[1], Acsop[2]);
}

// Copies the controls into Criteria in place, so the window's reference to the same object sees
// the new values at its next query.
void TTermekenkentRendelSzuresForm::StoreCriteria() {
    ProductOrderCriteria& c = Criteria;
    c.IncludeConfirmations = VisszaigCB->isChecked();
    c.IncludeInvoices = SzamlaCB->isChecked();
    // The supplier orders' box is hidden: after OK they are not included.
    c.IncludeSupplierOrders = SzallitoiMCB->isChecked();
    c.IncludeNormal = cbxNormal->isChecked();
    c.IncludeVoided = cbxRontott->isChecked();
    c.IncludeOpen = cbxAktiv->isChecked();
    c.IncludeClosed = cbxLezart->isChecked();
    // An empty date box gives an invalid QDate, which stands for an open end of the period; the
    // from and to dates are stored as entered, without being compared.
    c.IssueDateFrom = StockDateOf(KeltetolPicker);
    c.IssueDateTo = StockDateOf(KelteigPicker);
    c.DeadlineFrom = StockDateOf(SzallitastolPicker);
    c.DeadlineTo = StockDateOf(SzallitasigPicker);
    c.ProductCodeText = TermekKodCombo->text().trimmed();
    c.ProductNameText = TermekNevCombo->text().trimmed();
    // These two belong together: typing in either product box after a choice has already set them
    // to 0 and false, so a stale key cannot be stored beside a changed text.
    c.ProductKod = m_productKod;
    c.ProductChosen = m_productChosen;
    c.TariffNumberText = VamtarifaEdit->text().trimmed();
    // Only the ticks are taken from the boxes; the groups themselves stay those that LoadGroups
    // put into the criteria.
    ReadGroupCheckStates(c.CustomerGroups, Ucsop[0], Ucsop[1], Ucsop[2]);
    ReadGroupCheckStates(c.ProductGroups, Acsop[0], Acsop[1], Acsop[2]);
}

bool TTermekenkentRendelSzuresForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == TermekKodCombo || watched == TermekNevCombo) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers have to be exactly Alt, so Down alone or with Ctrl+Alt goes on to the line
        // edit. The box that got the key decides whether the browser searches by name or by code.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
            TermekComboButtonClick(watched == TermekNevCombo);
            // Reports the key as handled, so the line edit does not get it after the browser has
            // closed.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
