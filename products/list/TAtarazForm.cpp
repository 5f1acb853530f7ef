// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/TAtarazForm.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv::products {

// Collects price changes for eight price groups and hands them to RepriceProducts in one request.
// Groups 0 to 3 are the normal sales prices and 4 to 7 the currency ones; the same index selects a
// group's frame, percentage, amount and check box in the parallel arrays. The caller sets
// ProductListSelect and, if it has an open list, ProductList before Run. Showing the window
// refreshes titles and decimals through FormShow, and Button1Click asks for confirmation, runs the
// change and leaves its outcome in Repriced and ChangeDescription.
TAtarazForm::TAtarazForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AtarazForm"));
    setWindowTitle(QStringLiteral("Automatikus átárazás"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    lblUtmutato =
        NewLabel(this, QStringLiteral("lblUtmutato"),
                 QStringLiteral("Adja meg az árváltozást százalékban vagy fix összegben (a mínusz előjel "
                                "csökkenti az árat), és jelölje meg az átárazandó árakat."));
    lblUtmutato->setWordWrap(true);
    lblFigyelmeztetes =
        NewLabel(this, QStringLiteral("lblFigyelmeztetes"),
                 QStringLiteral("Figyelem! Az átárazás nem vonható vissza, és az aktuális lista minden "
                                "termékét megváltoztatja."));
    lblFigyelmeztetes->setWordWrap(true);
    layout->addWidget(lblUtmutato);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget* pages[2];
    const char* pageNames[] = {"tsNormal", "tsValutas"};
    const char* pageCaptions[] = {"Normál eladási árak", "Valutás eladási árak"};
    for (int p = 0; p < 2; ++p) {
        pages[p] = new QWidget(PageControl1);
        pages[p]->setObjectName(QString::fromLatin1(pageNames[p]));
        DeclareTextKind(pages[p], TextKind::Caption);
        PageControl1->addTab(pages[p], QString::fromUtf8(pageCaptions[p]));
        auto* grid = new QGridLayout(pages[p]);
        for (int k = 0; k < 4; ++k) {
            // Maps page and row to the shared index: page 1, row 2 gives 6, whose widgets are
            // named with 7, as in GroupBox7 and ceSZ7.
            const int i = p * 4 + k;
            GroupBox[size_t(i)] = NewGroupBox(pages[p], QStringLiteral("GroupBox%1").arg(i + 1), QString());
            auto* g = new QHBoxLayout(GroupBox[size_t(i)]);
            ceSZ[size_t(i)] = new AmountEdit(QStringLiteral("ceSZ%1").arg(i + 1), GroupBox[size_t(i)]);
            // Percentages have a fixed format and are set up once; the amount boxes get theirs in
            // FormShow, since it depends on the session.
            ceSZ[size_t(i)]->setDecimals(2, QStringLiteral("%"));
            ceERTEK[size_t(i)] = new AmountEdit(QStringLiteral("ceERTEK%1").arg(i + 1), GroupBox[size_t(i)]);
            CheckBox[size_t(i)] = NewCheckBox(GroupBox[size_t(i)], QStringLiteral("CheckBox%1").arg(i + 1),
                                              QStringLiteral("Megjelölés az átárazásra"));
            g->addWidget(ceSZ[size_t(i)]);
            g->addWidget(ceERTEK[size_t(i)]);
            g->addWidget(CheckBox[size_t(i)]);
            grid->addWidget(GroupBox[size_t(i)], k, 0);
            // Each tick or untick re-evaluates whether the repricing button may be pressed.
            connect(CheckBox[size_t(i)], &QCheckBox::toggled, this, [this] { AtarazasEngedely(); });
            // The index is captured by value because the handler runs long after the loop variable
            // is gone.
            connect(ceSZ[size_t(i)], &AmountEdit::left, this, [this, i] { ValueNullaz(i, true); });
            connect(ceERTEK[size_t(i)], &AmountEdit::left, this, [this, i] { ValueNullaz(i, false); });
        }
    }
    layout->addWidget(PageControl1);
    layout->addWidget(lblFigyelmeztetes);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    Button1 = NewButton(this, QStringLiteral("Button1"), QStringLiteral("Á&tárazás"));
    Button2 = NewButton(this, QStringLiteral("Button2"), QStringLiteral("&Mégse"));
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

int TAtarazForm::Run() {
    return modalRunner().runModal(*this);
}

void TAtarazForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TAtarazForm::FormShow() {
    TranslateComponent(this);
    // Must follow TranslateComponent, so that this message text is the caption that remains on the
    // tab.
    PageControl1->setTabText(1, Msg::msgValutasEladasiArak.text());
    // The results of an earlier run are dropped at each showing, so after a cancel the caller
    // finds Repriced false and an empty description.
    ChangeDescription.clear();
    Repriced = false;
    const SessionState& s = Session();
    // Amounts use the session's unit price decimals. The first four groups also show the base
    // currency name, while the currency groups get no suffix here.
    for (int i = 0; i < 8; ++i)
        ceERTEK[size_t(i)]->setDecimals(s.UnitPriceDecimals, i < 4 ? s.BaseCurrencyName : QString());
    PageControl1->setCurrentIndex(0);
    ProgressBar1->hide();
    const std::array<PriceLevel, 4> levels = PriceLevels();
    // One pass titles both pages. CurrencyPriceTitle counts from 1, so i = 0 titles GroupBox[4]
    // with CurrencyPriceTitle(1). Request later sends these titles along as captions.
    for (int i = 0; i < 4; ++i) {
        GroupBox[size_t(i)]->setTitle(levels[size_t(i)].name);
        GroupBox[size_t(i + 4)]->setTitle(CurrencyPriceTitle(i + 1));
    }
    // Brings the button in line with the ticks present at opening, as toggled fires only on a
    // change.
    AtarazasEngedely();
}

// One ticked group on either page is enough to enable the button, including a group on the tab
// that is not in view.
void TAtarazForm::AtarazasEngedely() {
    bool any = false;
    for (QCheckBox* c : CheckBox)
        any = any || c->isChecked();
    Button1->setEnabled(any);
}

// Runs when the user leaves an entry box; percent tells which box of the group's pair was left.
void TAtarazForm::ValueNullaz(int group, bool percent) {
    AmountEdit* left = percent ? ceSZ[size_t(group)] : ceERTEK[size_t(group)];
    AmountEdit* other = percent ? ceERTEK[size_t(group)] : ceSZ[size_t(group)];
    // Limits of the entries: a percentage up to 99999, amounts up to eight digits.
    const double limit = percent ? 99999 : (group == 0 ? 99999999 : group == 1 ? 8888888 : 88888888);
    // The size is checked without the sign, and the sign is then kept: a percentage of 120000
    // becomes 99999 and -120000 becomes -99999.
    if (std::abs(left->number()) > limit)
        left->setValue(left->number() > 0 ? limit : -limit);
    if (left->number() > 0)
        other->setValue(0.0);
}

// Takes a snapshot of all eight groups, including unticked ones, which carry a false flag.
// Positions in the request match the widget indexes, so the order must stay the same in both.
RepriceRequest TAtarazForm::Request() const {
    RepriceRequest r;
    for (int i = 0; i < 8; ++i) {
        r.groups[size_t(i)] = {CheckBox[size_t(i)]->isChecked(), ceSZ[size_t(i)]->number(),
                               ceERTEK[size_t(i)]->number()};
        r.captions[size_t(i)] = GroupBox[size_t(i)]->title();
    }
    return r;
}

void TAtarazForm::Button1Click() {
    // Any answer other than yes returns before anything is touched, and the window stays open with
    // its entries.
    if (AskQuestionWithCaption(Msg::MSG_ATARTAZ_KERDES, Msg::MSG_FIGYELMEZTETES) != mrYes)
        return;
    // Zero stands for no position to restore, used when there is no list or it is not open.
    const Bookmark position = ProductList && ProductList->isActive() ? ProductList->bookmark() : 0;
    // Bound views stop following the list during the work; enableControls below is the matching
    // call.
    if (ProductList)
        ProductList->disableControls();
    // The bar is not passed to RepriceProducts, so it does not advance per record; it is set to
    // its end once the call returns.
    ProgressBar1->setMaximum(ProductList && ProductList->isActive() ? ProductList->recordCount() : 0);
    ProgressBar1->show();
    const RepriceResult result = RepriceProducts(ProductListSelect, Request());
    ProgressBar1->setValue(ProgressBar1->maximum());
    Repriced = result.repriced;
    ChangeDescription = result.description;
    ProgressBar1->hide();
    if (ProductList) {
        ProductList->enableControls();
        // The row the user stood on is selected again, after the controls have been switched back
        // on.
        if (position)
            ProductList->gotoBookmark(position);
    }
    // The window closes with mrOk whatever the outcome, so a caller has to read Repriced to learn
    // whether prices changed.
    done(mrOk);
}

} // namespace cv::products
