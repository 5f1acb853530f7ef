// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TKotegelesProgress.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"

#include <QLabel>
#include <QProgressBar>

namespace cv {

// Shows the progress of a long operation as a status text over a bar, in a window of fixed size
// without buttons. The callers drive it through the IProgressWindow overrides, which pass on to
// the methods here. The bar starts with the range 0 to 100, so a caller counting other steps sets
// the maximum first.
TKotegelesProgress::TKotegelesProgress(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("KotegelesProgress"));
    setWindowTitle(QStringLiteral("Bizonylat készítése folyamatban..."));
    SetDialogFrameWithoutButtons(this);
    Label1 = new QLabel(QStringLiteral("Állapot:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DeclareTextKind(Label1, TextKind::Caption);
    Label1->setGeometry(10, 12, 60, 16);
    lblAllapot = new QLabel(this);
    lblAllapot->setObjectName(QStringLiteral("lblAllapot"));
    lblAllapot->setGeometry(72, 12, 290, 16);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(10, 36, 352, 18);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    setFixedSize(372, 64);
    TranslateComponent(this);
}

void TKotegelesProgress::SetStatus(const QString& text) {
    lblAllapot->setText(text);
    // Painted at once, because a caller working in a loop may not return to the event loop that
    // would otherwise paint the text.
    if (isVisible())
        lblAllapot->repaint();
}

QString TKotegelesProgress::Status() const {
    return lblAllapot->text();
}

void TKotegelesProgress::SetMax(int maximum) {
    ProgressBar1->setMaximum(maximum);
}

// QProgressBar ignores a value outside its range, so a step beyond the maximum leaves the bar
// full.
void TKotegelesProgress::SetPosition(int position) {
    ProgressBar1->setValue(position);
}

int TKotegelesProgress::Position() const {
    return ProgressBar1->value();
}

} // namespace cv
