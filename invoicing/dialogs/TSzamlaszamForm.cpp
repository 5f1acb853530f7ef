// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/dialogs/TSzamlaszamForm.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Sets up fixed texts and an empty list. The numberings are filled in by ChooseInvoiceNumbering,
// which also reads the answer, so the dialog itself knows nothing of what the items mean.
TSzamlaszamForm::TSzamlaszamForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SzamlaszamForm"));
    setWindowTitle(QStringLiteral("Számlaszám"));
    DeclareTextKind(this, TextKind::Caption);
    SetDialogFrameWithoutButtons(this);
    Label1 = NewCaptionLabel(QStringLiteral("Label1"),
                             QStringLiteral("Tavalyi teljesítésű számla kiállítása esetén, lehetősége van "
                                            "előző évi sorszámozású számla kiállítására."),
                             this);
    Label1->setWordWrap(true);
    Label2 = NewCaptionLabel(
        QStringLiteral("Label2"),
        QStringLiteral("Válassza ki, hogy miként szeretné sorszámozni a jelenlegi számlát:"), this);
    Label2->setWordWrap(true);
    Label3 = NewCaptionLabel(QStringLiteral("Label3"), QStringLiteral("Számlaszám:"), this);
    cbSzamlaszam = new QComboBox(this);
    cbSzamlaszam->setObjectName(QStringLiteral("cbSzamlaszam"));
    // With no free text possible, the current index always points to one of the caller's items,
    // and the index is all that is returned.
    cbSzamlaszam->setEditable(false);
    cbSzamlaszam->setMinimumContentsLength(30);
    Label3->setBuddy(cbSzamlaszam);
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    OKBtn->setDefault(true);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    auto* choice = new QHBoxLayout;
    choice->addWidget(Label3);
    choice->addWidget(cbSzamlaszam, 1);
    layout->addLayout(choice);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Runs when the list is already filled and preselected, so nothing here may refill the box or
// change its index.
void TSzamlaszamForm::FormShow() {
    TranslateComponent(this);
    cbSzamlaszam->setFocus();
}

void TSzamlaszamForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Esc answers as Mégse does.
void TSzamlaszamForm::reject() {
    // Closing the window also arrives here, since QDialog passes its close event to reject(). The
    // base version would end with QDialog::Rejected rather than mrCancel.
    done(mrCancel);
}

int ChooseInvoiceNumbering(QWidget* parent, const QStringList& items, int preselected) {
    // Checked before the dialog is built: an empty list has no index that O&K could return.
    if (items.isEmpty())
        return -1;
    // Lives on the stack, so the chosen index must be read before the function returns; having a
    // parent does not prolong its life.
    TSzamlaszamForm form(parent);
    form.cbSzamlaszam->addItems(items);
    // A preselection outside the list falls back to the first item: with two items, 1 is kept,
    // while -1 and 2 both become 0. An item is thus selected from the start.
    form.cbSzamlaszam->setCurrentIndex(preselected >= 0 && preselected < items.size() ? preselected : 0);
    // Anything but mrOk counts as no choice, so -1 cannot be confused with an item's index, which
    // is 0 or more.
    if (modalRunner().runModal(form) != mrOk)
        return -1;
    return form.cbSzamlaszam->currentIndex();
}

} // namespace cv
