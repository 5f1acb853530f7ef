// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/dialogs/TGyorsszamlaForm.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Translation.h"
#include "common/TypedNumberSpinBox.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace cv {

namespace {

// Lets the user put together a main product, its modules, counts, a campaign and a discount, and
// leaves the choice in two in-memory datasets. Each show reloads the product and campaign lists
// from the company database and restarts both datasets. Choosing a product rebuilds the module
// list and resets the other entries, and choosing a campaign sets the discount. O&K copies the
// widgets into rxmFejlec and rxmModulok before the dialog ends, so the caller reads them after Run
// returns and before the next show. The module list and rxmModulok are matched by position and
// must be filled together.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Qt::UserRole already holds the product's kod, given as the item data in addItem, so the extra
// roles start one above it.
enum ProductRole { GroupRole = Qt::UserRole + 1, ArticleRole };

} // namespace

TGyorsszamlaForm::TGyorsszamlaForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("GyorsszamlaForm"));
    setWindowTitle(QStringLiteral("Gyorsszámla"));
    DeclareTextKind(this, TextKind::Caption);
    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, this);
    };
    lblTermek = label("lblTermek", QStringLiteral("Termék:"));
    cbTermek = new QComboBox(this);
    cbTermek->setObjectName(QStringLiteral("cbTermek"));
    lblGepekszama = label("lblGepekszama", QStringLiteral("Gépek száma:"));
    edtGepekszama = new TypedCountSpinBox(this);
    edtGepekszama->setObjectName(QStringLiteral("edtGepekszama"));
    // The minimum of 1 also makes the box start at 1, so a count of zero machines cannot be
    // entered.
    edtGepekszama->setRange(1, 9999);
    lblCegekszama = label("lblCegekszama", QStringLiteral("Cégek száma:"));
    edtCegekszama = new TypedCountSpinBox(this);
    edtCegekszama->setObjectName(QStringLiteral("edtCegekszama"));
    edtCegekszama->setRange(1, 9999);
    lblLetszam = label("lblLetszam", QStringLiteral("Létszám:"));
    edtLetszam = new TypedCountSpinBox(this);
    edtLetszam->setObjectName(QStringLiteral("edtLetszam"));
    edtLetszam->setRange(0, 99999);
    // Qt shows the special text while the value is at the minimum, here 0, so an unset head count
    // looks blank. It has to be a space, because an empty special text switches the feature off.
    // writeHeader stores the same 0 as null.
    edtLetszam->setSpecialValueText(QStringLiteral(" "));
    lblAkcio = label("lblAkcio", QStringLiteral("Kedvezmény (akció):"));
    cbAkcio = new QComboBox(this);
    cbAkcio->setObjectName(QStringLiteral("cbAkcio"));
    lblEngedmeny = label("lblEngedmeny", QStringLiteral("Engedmény (%):"));
    edtEngedmeny = new TypedNumberSpinBox(this);
    edtEngedmeny->setObjectName(QStringLiteral("edtEngedmeny"));
    // Negative percentages are accepted too. A campaign value outside the range is clamped when it
    // is set: 120 would become 100.
    edtEngedmeny->setRange(-100, 100);
    lblModulok = label("lblModulok", QStringLiteral("Modulok:"));
    lstModulok = new QListWidget(this);
    lstModulok->setObjectName(QStringLiteral("lstModulok"));
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    auto* grid = new QGridLayout(this);
    int row = 0;
    // The row advances in the second addWidget, so a label and its widget share one row. The seven
    // pairs take rows 0 to 6, and row is 7 when the buttons are placed below.
    for (auto [l, w] : std::initializer_list<std::pair<QLabel*, QWidget*>>{{lblTermek, cbTermek},
                                                                           {lblGepekszama, edtGepekszama},
                                                                           {lblCegekszama, edtCegekszama},
                                                                           {lblLetszam, edtLetszam},
                                                                           {lblAkcio, cbAkcio},
                                                                           {lblEngedmeny, edtEngedmeny},
                                                                           {lblModulok, lstModulok}}) {
        grid->addWidget(l, row, 0, Qt::AlignTop);
        grid->addWidget(w, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, row, 0, 1, 2);

    rxmFejlec = new MemDataSet(QStringLiteral("rxmFejlec"), this);
    for (const char* f : {"termekkod", "gepekszama", "cegekszama", "letszam"})
        rxmFejlec->addField(QLatin1String(f), FieldType::Integer);
    rxmFejlec->addField(QStringLiteral("kedvezmenykulcs"), FieldType::Float);
    rxmFejlec->addField(QStringLiteral("akciokod"), FieldType::String, 10);
    rxmModulok = new MemDataSet(QStringLiteral("rxmModulok"), this);
    rxmModulok->addField(QStringLiteral("Jelolt"), FieldType::Boolean);
    rxmModulok->addField(QStringLiteral("Megnevezes"), FieldType::String, 140);
    rxmModulok->addField(QStringLiteral("Kod"), FieldType::Integer);

    // activated is emitted for a choice by the user, not for setCurrentIndex. Code that changes a
    // combo box itself must therefore call the handler or set the dependent values, as FormShow
    // and cbTermekChange do.
    connect(cbTermek, &QComboBox::activated, this, [this] { cbTermekChange(); });
    connect(cbAkcio, &QComboBox::activated, this, [this] { cbAkcioChange(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

int TGyorsszamlaForm::Run() {
    return modalRunner().runModal(*this);
}

// Runs on every show, so the lists are cleared before they are filled and a reused dialog starts
// without the earlier choice.
void TGyorsszamlaForm::FormShow() {
    TranslateComponent(this);
    cbTermek->clear();
    QSqlQuery q = company().exec(QStringLiteral(
        "SELECT aru1.kod, aru1.arukod, aru3.megnevezes, aru3.cikkszam, aru2.netto1, aru2.acsop3 FROM "
        "aru1 JOIN aru3 ON aru1.kod = aru3.kod JOIN aru2 ON aru1.kod = aru2.kod WHERE aru2.acsop1 = 1 "
        "ORDER BY aru3.megnevezes"));
    while (q.next()) {
        // The visible text is the name, the arukod and the net price, while the item data is
        // aru1.kod, which ends up in termekkod. All three texts go into one arg call, so a name
        // that contains "%3" is not expanded again.
        cbTermek->addItem(QStringLiteral("%1  %2  %3")
                              .arg(q.value(2).toString(), q.value(1).toString(),
                                   FormatAmountPlain(0, q.value(4).toDouble())),
                          q.value(0));
        // The item just added is the last one, so count() - 1 addresses it. The group and article
        // number are kept here so that cbTermekChange needs no second query for the product.
        cbTermek->setItemData(cbTermek->count() - 1, q.value(5), GroupRole);
        cbTermek->setItemData(cbTermek->count() - 1, q.value(3), ArticleRole);
    }
    cbTermek->setMaxVisibleItems(qMax(1, cbTermek->count()));
    // Adding the first item to an empty combo box selects it, so the selection is removed again.
    // The user has to pick a product deliberately, or PresetProduct has to name one.
    cbTermek->setCurrentIndex(-1);
    cbAkcio->clear();
    // The blank entry with a null code stands for "no campaign". It must stay at index 0, because
    // cbAkcioChange tests for an index above 0 and cbTermekChange returns to index 0.
    cbAkcio->addItem(QString(), QVariant());
    QSqlQuery a = company().exec(
        QStringLiteral("SELECT kedvezmenykod, megjegyzes, hint, kedvezmenykulcs FROM "
                       "aktualiskedvezmenyek WHERE lathato = 1 ORDER BY idoponttol, megjegyzes"));
    while (a.next()) {
        cbAkcio->addItem(a.value(1).toString(), a.value(0));
        // With code A1, text Spring and hint "New customers", the tooltip reads "A1 - Spring:", an
        // empty line, then "New customers".
        cbAkcio->setItemData(cbAkcio->count() - 1,
                             a.value(0).toString() + QStringLiteral(" - ") + a.value(1).toString() +
                                 QStringLiteral(":\n\n") + a.value(2).toString(),
                             Qt::ToolTipRole);
        cbAkcio->setItemData(cbAkcio->count() - 1, a.value(3), Qt::UserRole + 1);
    }
    rxmModulok->close();
    rxmModulok->open();
    lstModulok->clear();
    lstModulok->setEnabled(false);
    rxmFejlec->close();
    rxmFejlec->open();
    // The header row is merely started here. writeHeader fills and posts it on O&K; Cancel ends
    // the dialog without doing so.
    rxmFejlec->append();
    // O&K stays off until cbTermekChange has run for a product, so writeHeader finds a chosen
    // product in the combo box.
    OKBtn->setEnabled(false);
    if (PresetProduct > 0) {
        // A preset that is not among the listed products is ignored, and the dialog opens with
        // nothing chosen and O&K off.
        const int index = cbTermek->findData(PresetProduct);
        if (index >= 0) {
            cbTermek->setCurrentIndex(index);
            cbTermekChange();
        }
    }
}

// Lists the modules that share the product's acsop3. For an article number starting with BER the
// module must also carry the same article number: group 5 with BER01 gives the modules of group 5
// whose cikkszam is BER01, while another article in group 5 gives all its modules.
void TGyorsszamlaForm::cbTermekChange() {
    const int index = cbTermek->currentIndex();
    if (index < 0)
        return;
    const QString article = cbTermek->itemData(index, ArticleRole).toString();
    QString sql =
        QStringLiteral("SELECT aru3.megnevezes, aru3.kod FROM aru3 JOIN aru2 ON aru3.kod = aru2.kod WHERE "
                       "aru2.acsop1 = 2 AND aru2.acsop3 = ?");
    QVariantList params{cbTermek->itemData(index, GroupRole)};
    if (article.startsWith(QLatin1String("BER"))) {
        // The placeholders are positional, so this condition and its parameter have to be added in
        // the same order, after the group.
        sql += QStringLiteral(" AND aru3.cikkszam = ?");
        params << article;
    }
    QSqlQuery q = company().exec(sql + QStringLiteral(" ORDER BY aru3.megnevezes"), params);
    // Both the dataset and the visible list are emptied and then filled in the same loop. That
    // keeps list row n on record n + 1, which writeHeader depends on.
    rxmModulok->emptyTable();
    lstModulok->clear();
    while (q.next()) {
        rxmModulok->append();
        rxmModulok->fieldByName(QStringLiteral("Jelolt")).setValue(false);
        rxmModulok->fieldByName(QStringLiteral("Megnevezes")).setValue(q.value(0));
        rxmModulok->fieldByName(QStringLiteral("Kod")).setValue(q.value(1));
        rxmModulok->post();
        auto* item = new QListWidgetItem(q.value(0).toString(), lstModulok);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box once the item has a check state, so the unchecked state is set
        // explicitly.
        item->setCheckState(Qt::Unchecked);
    }
    lstModulok->setEnabled(lstModulok->count() > 0);
    // A new product starts from fresh entries; counts and discount typed for the previous product
    // are not carried over.
    edtGepekszama->setValue(1);
    edtCegekszama->setValue(1);
    edtLetszam->setValue(0);
    cbAkcio->setCurrentIndex(0);
    // Set directly, because moving the campaign to index 0 in code does not run cbAkcioChange.
    edtEngedmeny->setValue(0);
    // The number of companies can be edited for the article KONYV alone. For other products the
    // box keeps the 1 set above, and that value is still written to the header.
    edtCegekszama->setEnabled(article == QLatin1String("KONYV"));
    OKBtn->setEnabled(true);
}

void TGyorsszamlaForm::cbAkcioChange() {
    const int index = cbAkcio->currentIndex();
    cbAkcio->setToolTip(cbAkcio->itemData(index, Qt::ToolTipRole).toString());
    // The campaign's discount is a starting value that the user can overtype. A campaign with 15
    // sets 15, and going back to the blank entry sets 0.
    edtEngedmeny->setValue(index > 0 ? cbAkcio->itemData(index, Qt::UserRole + 1).toDouble() : 0);
}

// Copies the widgets into the result datasets. The header is brought into an editable state from
// whichever state it is in: an empty dataset gets a row, a row being edited is used as it is, and
// a posted row is reopened. Repeated calls thus keep to one header row.
void TGyorsszamlaForm::writeHeader() {
    if (!rxmFejlec->isActive())
        return;
    if (rxmFejlec->isEmpty())
        rxmFejlec->append();
    else if (!rxmFejlec->isEditing())
        rxmFejlec->edit();
    rxmFejlec->fieldByName(QStringLiteral("termekkod")).setValue(cbTermek->currentData());
    rxmFejlec->fieldByName(QStringLiteral("gepekszama")).setValue(edtGepekszama->value());
    rxmFejlec->fieldByName(QStringLiteral("cegekszama")).setValue(edtCegekszama->value());
    // A head count of 0 means "not given" and is stored as null, so the caller can tell it from a
    // number.
    rxmFejlec->fieldByName(QStringLiteral("letszam"))
        .setValue(edtLetszam->value() == 0 ? QVariant() : QVariant(edtLetszam->value()));
    rxmFejlec->fieldByName(QStringLiteral("kedvezmenykulcs")).setValue(edtEngedmeny->value());
    rxmFejlec->fieldByName(QStringLiteral("akciokod")).setValue(cbAkcio->currentData());
    rxmFejlec->post();
    for (int row = 0; row < lstModulok->count(); ++row) {
        // Record numbers start at 1 and list rows at 0, so list row 0 belongs to record 1. A row
        // without a matching record is skipped.
        if (!rxmModulok->setRecNo(row + 1))
            continue;
        rxmModulok->edit();
        rxmModulok->fieldByName(QStringLiteral("Jelolt"))
            .setValue(lstModulok->item(row)->checkState() == Qt::Checked);
        rxmModulok->post();
    }
}

void TGyorsszamlaForm::OKBtnClick() {
    // The number box that has the focus must be left first, because writeHeader reads the boxes'
    // values. When that is refused, nothing is written and the dialog stays open.
    if (!LeaveFocusedNumberEntry(this))
        return;
    writeHeader();
    done(mrOk);
}

void TGyorsszamlaForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

} // namespace cv
