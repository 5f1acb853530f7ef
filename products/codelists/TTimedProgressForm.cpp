// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/codelists/TTimedProgressForm.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/Timer.h"
#include "products/ProductWidgets.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace cv::products {

TTimedProgressForm& TimedProgressForm() {
    static QPointer<TTimedProgressForm> form;
    if (!form) {
        form = new TTimedProgressForm();
        RegisterSharedWindow(form);
    }
    return *form;
}

TTimedProgressForm::TTimedProgressForm(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TimedProgressForm"));
    setFixedSize(285, 62);
    auto* layout = new QVBoxLayout(this);
    Label1 = NewLabel(this, QStringLiteral("Label1"), QStringLiteral("Kapcsolódás folyamatban..."));
    Label1->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    Timer1 = new Timer(QStringLiteral("Timer1"), 1000, this);
    connect(Timer1, &Timer::timeout, this, [this] { Timer1Timer(); });
}

void TTimedProgressForm::Start(int maximum) {
    TranslateComponent(this);
    ProgressBar1->setRange(0, std::max(1, maximum));
    ProgressBar1->setValue(0);
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    show();
    Timer1->start();
    QCoreApplication::processEvents();
}

void TTimedProgressForm::Timer1Timer() {
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    QCoreApplication::processEvents();
    if (ProgressBar1->value() >= ProgressBar1->maximum())
        Timer1->stop();
}

void TTimedProgressForm::Stop() {
    Timer1->stop();
    hide();
}

} // namespace cv::products
