// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/TProgressForm.h"

#include "platform/MessageService.h"
#include "tools/ment/MentRoutines.h"
#include "tools/ment/MentTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv::ment {

TProgressForm::TProgressForm(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("ProgressForm"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setMinimumWidth(420);
    StatusLabel->setWordWrap(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    MegseBtn = new QPushButton(this);
    MegseBtn->setObjectName(QStringLiteral("MegseBtn"));
    layout->addWidget(StatusLabel);
    layout->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MegseBtn);
    layout->addLayout(buttons);
    connect(MegseBtn, &QPushButton::clicked, this, &TProgressForm::MegseBtnClick);
}

void TProgressForm::Start(const QString& caption) {
    setWindowTitle(caption);
    MegseBtn->setText(Text(QStringLiteral("rsProgressMegse")));
    StatusLabel->clear();
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    m_cancelRequested = false;
    adjustSize();
    show();
    QApplication::processEvents();
}

void TProgressForm::SetStatus(const QString& text) {
    StatusLabel->setText(text);
    QApplication::processEvents();
}

void TProgressForm::SetProgress(int position, int maximum) {
    ProgressBar1->setRange(0, std::max(1, maximum));
    ProgressBar1->setValue(std::clamp(position, 0, std::max(1, maximum)));
    QApplication::processEvents();
}

void TProgressForm::MegseBtnClick() {
    if (m_cancelRequested)
        return;
    if (AskQuestionButtons(Message(QStringLiteral("MSG_BEZARJA_A_TOMORITEST")), {},
                           MsgButton::Yes | MsgButton::No) == mrYes)
        m_cancelRequested = true;
}

void TProgressForm::closeEvent(QCloseEvent* event) {
    // The run closes the window when it is done; the user's close is the cancel.
    if (isVisible() && !m_cancelRequested && event->spontaneous()) {
        event->ignore();
        MegseBtnClick();
        return;
    }
    QDialog::closeEvent(event);
}

void TProgressForm::reject() {
    MegseBtnClick();
}

} // namespace cv::ment
