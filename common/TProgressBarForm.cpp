// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TProgressBarForm.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Shows a progress bar with a cancel button and records the cancel request for the loop that
// drives it. The caller sets the maximum and moves the position; each show clears Cancelled and
// places the window again. Button and Escape both end in Button1Click, which sets the flag and,
// unless KeepOpen is set, runs the static StopInvoiceBatch handler and hides the window.
std::function<void()> TProgressBarForm::StopInvoiceBatch;

TProgressBarForm::TProgressBarForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ProgressBarForm"));
    // The customize hint is needed for the removal of the title-bar buttons to take effect.
    setWindowFlags(
        (windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
        ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    auto* layout = new QVBoxLayout(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setMinimumWidth(320);
    layout->addWidget(ProgressBar1);
    Button1 = new QPushButton(QStringLiteral("Mégse"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    DeclareTextKind(Button1, TextKind::Caption);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

int TProgressBarForm::GetMax() const {
    return ProgressBar1->maximum();
}

void TProgressBarForm::SetMax(int maximum) {
    ProgressBar1->setMaximum(maximum);
}

int TProgressBarForm::GetPosition() const {
    return ProgressBar1->value();
}

void TProgressBarForm::SetPosition(int position) {
    ProgressBar1->setValue(position);
}

void TProgressBarForm::StepIt() {
    // QProgressBar ignores values outside its range, so without the wrap the bar would stand still
    // at its end.
    const int next = ProgressBar1->value() + 1;
    // Like the original bar, a step past the end starts again from the beginning.
    ProgressBar1->setValue(next > ProgressBar1->maximum() ? ProgressBar1->minimum() : next);
}

void TProgressBarForm::FormShow() {
    TranslateComponent(this);
    Cancelled = false;
    // Centres over the parent when there is one, otherwise on the screen.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    else
        CenterOnScreen(this);
}

void TProgressBarForm::Button1Click() {
    // Set before the KeepOpen test, since a loop that keeps the window open learns of the cancel
    // from this flag.
    Cancelled = true;
    if (KeepOpen)
        return;
    if (StopInvoiceBatch)
        StopInvoiceBatch();
    hide();
}

void TProgressBarForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TProgressBarForm::reject() {
    Button1Click();
}

TProgressBarForm& ProgressBarForm() {
    return SharedWindow<TProgressBarForm>();
}

} // namespace cv
