// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/editor/TFRMugyfelkedvezmeny.h"

#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SettingsStore.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "customers/editor/CustomerDiscounts.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cv {

// Only the widgets and their connections are made here. FormShow loads them from the current row
// of DiscountList, and OKBtnClick writes them back to that same row, so the caller must set
// DiscountList and GroupMode before Run.
TFRMugyfelkedvezmeny::TFRMugyfelkedvezmeny(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FRMugyfelkedvezmeny"));
    setWindowTitle(QStringLiteral("Kedvezmény megadása"));
    DeclareTextKind(this, TextKind::Caption);
    CsoportosMemo = new MemDataSet(QStringLiteral("CsoportosMemo"), this);
    DefineDiscountListFields(*CsoportosMemo);
    // This column exists only in the dialog's own list; the lists of other callers have just the
    // columns of DefineDiscountListFields.
    CsoportosMemo->addField(QStringLiteral("TOROLT"), FieldType::Boolean).visible = false;

    auto* layout = new QVBoxLayout(this);
    auto* kind = new QHBoxLayout;
    rbTermekre = NewRadioButton(QStringLiteral("rbTermekre"), Msg::msgTermekre.text(), this);
    rbTermekcsoportra =
        NewRadioButton(QStringLiteral("rbTermekcsoportra"), Msg::msgTermekcsoportra.text(), this);
    for (QRadioButton* rb : {rbTermekre, rbTermekcsoportra}) {
        DeclareTextKind(rb, TextKind::None);
        SetHint(rb, QStringLiteral(
                        "Válassza ki, hogy termékre vagy termékcsoportra szeretne kedvezményt megadni!"));
        kind->addWidget(rb);
    }
    layout->addLayout(kind);

    gbTermek = NewGroupBox(QStringLiteral("gbTermek"), QStringLiteral("T&ermék"), this);
    auto* product = new QFormLayout(gbTermek);
    // The edit and the button are passed as references to pointers, so each call fills two members
    // of the class. The edit is read-only: its text changes through SetProduct alone, which keeps
    // the shown product and m_productId in step.
    auto browseRow = [&](const char* labelName, const char* caption, QLineEdit*& edit, QPushButton*& button,
                         const char* editName, const char* buttonName, int length, const char* hint) {
        edit = NewEdit(QString::fromLatin1(editName), length, gbTermek);
        edit->setReadOnly(true);
        SetHint(edit, QString::fromUtf8(hint));
        button = NewButton(QString::fromLatin1(buttonName), QStringLiteral("..."), gbTermek);
        DeclareTextKind(button, TextKind::None);
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(button);
        product->addRow(NewCaptionLabel(QString::fromLatin1(labelName), QString::fromUtf8(caption), gbTermek),
                        row);
    };
    browseRow("lblKod", "Kód:", edKod, btnKodTalloz, "edKod", "btnKodTalloz", 14,
              "Írja be a termékkódot, vagy válassza ki a listából!");
    browseRow("lblNev", "Név:", edNev, btnNevTalloz, "edNev", "btnNevTalloz", 50,
              "Írja be a termék nevének kezdetét, vagy válassza ki a listából!");
    layout->addWidget(gbTermek);

    gbCsoport = NewGroupBox(QStringLiteral("gbCsoport"), QStringLiteral("Cs&oport"), this);
    SetHint(gbCsoport, QStringLiteral("Válassza ki a termékcsoportot, melyre kedvezményt szeretne adni!"));
    auto* group = new QFormLayout(gbCsoport);
    cbKategoria = NewCombo(QStringLiteral("cbKategoria"), gbCsoport);
    cbCsoport = NewCombo(QStringLiteral("cbCsoport"), gbCsoport);
    group->addRow(NewCaptionLabel(QStringLiteral("lblKategoria"), QStringLiteral("Kategória:"), gbCsoport),
                  cbKategoria);
    group->addRow(NewCaptionLabel(QStringLiteral("lblCsoport"), QStringLiteral("Csoport:"), gbCsoport),
                  cbCsoport);
    layout->addWidget(gbCsoport);

    gbIdoszak = NewGroupBox(QStringLiteral("gbIdoszak"), QStringLiteral("I&dőszak"), this);
    SetHint(gbIdoszak, QStringLiteral("Válassza ki, mely időszakra szeretné a kedvezmény megadni!"));
    auto* period = new QHBoxLayout(gbIdoszak);
    dtTol = NewDateEdit(QStringLiteral("dtTol"), gbIdoszak, QDate(1980, 1, 1));
    dtIg = NewDateEdit(QStringLiteral("dtIg"), gbIdoszak, QDate(1980, 1, 1));
    period->addWidget(dtTol);
    period->addWidget(NewCaptionLabel(QStringLiteral("lblTol"), QStringLiteral("-tól"), gbIdoszak));
    period->addWidget(dtIg);
    period->addWidget(NewCaptionLabel(QStringLiteral("lblIg"), QStringLiteral("-ig"), gbIdoszak));
    layout->addWidget(gbIdoszak);

    gbKulcs = NewGroupBox(QStringLiteral("gbKulcs"), QStringLiteral("K&ulcs"), this);
    SetHint(gbKulcs, QStringLiteral("Adja meg a kedvezmény mértékét!"));
    auto* key = new QHBoxLayout(gbKulcs);
    edKulcs = NewEdit(QStringLiteral("edKulcs"), 10, gbKulcs);
    AcceptOnly(edKulcs, QStringLiteral("-,."));
    key->addWidget(edKulcs);
    key->addWidget(new QLabel(QStringLiteral("%"), gbKulcs));
    layout->addWidget(gbKulcs);

    layout->addWidget(NewOkCancelBox(this, OKBtn, CancelBtn));

    // The two radio buttons exclude each other, so every change of choice toggles rbTermekre and
    // one connection is enough.
    connect(rbTermekre, &QRadioButton::toggled, this, [this] { showKind(); });
    connect(btnKodTalloz, &QPushButton::clicked, this, [this] { ProductBrowse(false); });
    connect(btnNevTalloz, &QPushButton::clicked, this, [this] { ProductBrowse(true); });
    // The activated signal is sent for the user's choice only. Setting the index in code does not
    // load the groups, which is why FormShow calls loadGroups itself.
    connect(cbKategoria, &QComboBox::activated, this, [this] { KategoriaChange(); });
    connect(edKulcs, &QLineEdit::editingFinished, this, [this] { KulcsExit(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

int TFRMugyfelkedvezmeny::Run() {
    return modalRunner().runModal(*this);
}

void TFRMugyfelkedvezmeny::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// One box is shown at a time, decided by rbTermekre alone; the hidden box keeps its values, and
// OKBtnClick ignores them.
void TFRMugyfelkedvezmeny::showKind() {
    gbTermek->setVisible(rbTermekre->isChecked());
    gbCsoport->setVisible(!rbTermekre->isChecked());
}

// Replaces the offered groups by those of one level, with the group's kod as item data. It ends
// with nothing selected, so after a change of level the user has to choose again before OKBtnClick
// lets the row through.
void TFRMugyfelkedvezmeny::loadGroups(int level) {
    cbCsoport->clear();
    QSqlQuery q = TCegesDM::Instance().ADOConnection1.exec(
        QStringLiteral("SELECT kod, megnevezes FROM arucsop WHERE csoport = ? ORDER BY kod"), {level});
    while (q.next())
        cbCsoport->addItem(q.value(1).toString(), q.value(0).toInt());
    cbCsoport->setCurrentIndex(-1);
}

// A product id of 0 or less empties both fields, and OKBtnClick then reports the missing product.
void TFRMugyfelkedvezmeny::SetProduct(int productId) {
    m_productId = productId;
    edKod->setText(productId > 0 ? GetProductCode(productId) : QString());
    edNev->setText(productId > 0 ? GetProductName(productId) : QString());
}

void TFRMugyfelkedvezmeny::FormShow() {
    // The two radio captions are set after the general translation, so the message texts are the
    // ones that stay.
    TranslateComponent(this);
    rbTermekre->setText(Msg::msgTermekre.text());
    rbTermekcsoportra->setText(Msg::msgTermekcsoportra.text());
    setProperty("helpPage", GroupMode ? QStringLiteral("lapok_ugyfelekidoszakieng.htm")
                                      : QStringLiteral("lapok_egyedieng.htm"));
    cbKategoria->clear();
    // The items are added in level order, so the index is the level minus 1; the setCurrentIndex
    // calls below depend on this.
    for (int level = 1; level <= 3; ++level)
        cbKategoria->addItem(ProductGroupCaption(level), level);
    // Without a list there is no row to load, and the fields keep what they had.
    if (!DiscountList)
        return;
    DataSet& d = *DiscountList;
    // A product row stores level 0, which is raised to 1 so that the index below stays valid: 0
    // gives 1, 2 stays 2, and 5 would give 3.
    const int level = qBound(1, d.fieldByName(QStringLiteral("FOCSOPORT")).asInteger(), 3);
    const bool isGroup = d.fieldByName(QStringLiteral("CSOPORT")).asBoolean();
    (isGroup ? rbTermekcsoportra : rbTermekre)->setChecked(true);
    showKind();
    edKulcs->setText(NumberText(d.fieldByName(QStringLiteral("KEDVEZMENY")).asFloat(), 2));
    // The state of the dataset tells a stored row from a new one: an edited row brings its own
    // period and target, an inserted one gets the defaults of the other branch.
    if (d.state() == DataSetState::Edit) {
        SetDate(dtTol, d.fieldByName(QStringLiteral("IDOPONTTOL")).asDate());
        SetDate(dtIg, d.fieldByName(QStringLiteral("IDOPONTIG")).asDate());
        if (isGroup) {
            SetProduct(0);
            cbKategoria->setCurrentIndex(level - 1);
            // The groups must be loaded before the search, since findData looks only at the
            // present items. A group code that is no longer offered gives -1, which leaves the box
            // without a selection.
            loadGroups(level);
            cbCsoport->setCurrentIndex(
                cbCsoport->findData(d.fieldByName(QStringLiteral("CSOPORTKOD")).asInteger()));
        } else {
            SetProduct(d.fieldByName(QStringLiteral("ARUKOD")).asInteger());
            // The group side is filled for a product row too, so the user can switch to groups and
            // find level 1 ready.
            cbKategoria->setCurrentIndex(0);
            loadGroups(1);
        }
    } else {
        SetDate(dtTol, QDate::currentDate());
        // The end of a new period is left without a date on purpose of the check in OKBtnClick,
        // which refuses a row until one is given.
        SetDate(dtIg, QDate());
        SetProduct(0);
        cbKategoria->setCurrentIndex(level - 1);
        loadGroups(level);
    }
    (cbCsoport->isVisible() ? static_cast<QWidget*>(cbCsoport) : edKulcs)->setFocus();
}

// Both the product dataset and the browser window are shared, so they are set up for this call and
// put back afterwards, whether or not a product was chosen. SetProduct has to read KOD before the
// dataset is closed.
void TFRMugyfelkedvezmeny::ProductBrowse(bool byName) {
    SqlDataSet& products = TCegesDM::Instance().TallozAruSzolg;
    TTallozForm& browser = TallozForm();
    products.open();
    browser.wwDataSource1->setDataSet(&products);
    browser.BrowseKey = QStringLiteral("ÁruTallózSzolg");
    browser.PreferredColumn = byName ? 1 : 2;
    if (browser.Run() == 1 && !products.isEmpty())
        SetProduct(products.fieldValue(QStringLiteral("KOD")).toInt());
    products.close();
    browser.RestoreBrowseSql();
}

void TFRMugyfelkedvezmeny::KategoriaChange() {
    loadGroups(cbKategoria->currentData().toInt());
}

// Runs when the field is left and again from OKBtnClick. The result says whether the text was
// accepted; the parsed number itself is not kept, because OKBtnClick reads the field anew.
bool TFRMugyfelkedvezmeny::KulcsExit() {
    // A percentage that is no number, or beyond 100 %, is refused at the field.
    double percent = 0;
    return TakeTypedDiscount(edKulcs, percent);
}

void TFRMugyfelkedvezmeny::OKBtnClick() {
    double typed = 0;
    // The percentage is tested before anything else. Both limits are allowed: 100 and -100 pass,
    // 100.5 does not.
    if (!ParseTypedNumber(edKulcs->text(), typed) || typed > 100 || typed < -100) {
        if (RefusedAsItStands(edKulcs))
            edKulcs->setFocus();
        else
            KulcsExit();
        return;
    }
    // Moving the focus makes the field being edited finish its input and run its exit handler,
    // even when OK was triggered by Enter. Pending events are then processed, so the values read
    // below are the final ones.
    OKBtn->setFocus();
    QCoreApplication::processEvents();
    const QDate from = DateOf(dtTol), to = DateOf(dtIg);
    const bool isGroup = rbTermekcsoportra->isChecked();
    const double percent = NumberOf(edKulcs->text());
    struct Check {
        bool fails;
        const MessageConstant& message;
        QWidget* focus;
    };
    // All conditions are worked out here, but only the first failing one is reported, so the order
    // of the entries is the order of the messages. The period is closed, so one day (from equal to
    // to) is valid. The group entries and the product entry apply only to the chosen kind.
    const Check checks[] = {
        {!from.isValid(), Msg::msgHianyzoKezdoDatum, dtTol},
        {!to.isValid(), Msg::msgHianyzoZaroDatum, dtTol},
        {from.isValid() && to.isValid() && to < from, Msg::msgHibaKezdoNagyobbZaronal, dtTol},
        {percent == 0, Msg::msgHianyzoKedvezmeny, edKulcs},
        {isGroup && cbKategoria->currentIndex() < 0, Msg::msgHianyzoArucsop, cbKategoria},
        {isGroup && cbCsoport->currentIndex() < 0, Msg::msgHianyzoCsoport, cbCsoport},
        {!isGroup && m_productId <= 0, Msg::msgHianyzoTermek, edKod},
    };
    for (const Check& c : checks) {
        if (c.fails) {
            ShowWarning(c.message);
            c.focus->setFocus();
            return;
        }
    }
    // The columns of the other kind are set to 0, so a row that changes kind keeps no old target.
    // Group 15 of level 2 is written as ARUKOD 0, FOCSOPORT 2 and CSOPORTKOD 15; product 40 as 40,
    // 0 and 0.
    if (DiscountList) {
        DataSet& d = *DiscountList;
        d.fieldByName(QStringLiteral("CSOPORT")).setValue(isGroup);
        d.fieldByName(QStringLiteral("IDOPONTTOL")).setValue(from);
        d.fieldByName(QStringLiteral("IDOPONTIG")).setValue(to);
        d.fieldByName(QStringLiteral("KEDVEZMENY")).setValue(percent);
        d.fieldByName(QStringLiteral("ARUKOD")).setValue(isGroup ? 0 : m_productId);
        d.fieldByName(QStringLiteral("FOCSOPORT")).setValue(isGroup ? cbKategoria->currentData().toInt() : 0);
        d.fieldByName(QStringLiteral("CSOPORTKOD")).setValue(isGroup ? cbCsoport->currentData().toInt() : 0);
        // A refused post leaves the dialog open for correction. In group mode post is not tried at
        // all.
        if (!GroupMode && !d.post())
            return;
    }
    QDialog::done(QDialog::Accepted);
}

// Only the dialog's own list is handled here; a row of a caller's list is dropped in done, which
// reject leads to.
void TFRMugyfelkedvezmeny::CancelBtnClick() {
    if (GroupMode && CsoportosMemo->isEditing())
        CsoportosMemo->cancel();
    reject();
}

// Cancel, Esc and the window's close button all arrive here through reject, so the row is released
// on each of these ways out.
void TFRMugyfelkedvezmeny::done(int result) {
    // Any closing outside group mode drops an edit that is still open.
    if (!GroupMode && DiscountList && DiscountList->isEditing() && result != QDialog::Accepted)
        DiscountList->cancel();
    QDialog::done(result);
}

} // namespace cv
