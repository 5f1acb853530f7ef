// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/TKillWait.h"

#include "platform/MessageService.h"
#include "platform/Timer.h"
#include "tools/ment/MentTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv::ment {

// Creates the buttons from one table that ties each to its modal result. The texts wait for
// FormShow, so the labels and buttons are still empty after construction.
TKillWait::TKillWait(const QString& display, const QString& session, QWidget* parent)
    : QDialog(parent)
    , m_display(display)
    , m_session(session) {
    setObjectName(QStringLiteral("KillWait"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(440);
    AdatbazisLabel = new QLabel(this);
    AdatbazisLabel->setObjectName(QStringLiteral("AdatbazisLabel"));
    FolyamatLabel = new QLabel(this);
    FolyamatLabel->setObjectName(QStringLiteral("FolyamatLabel"));
    // The session's host and login come from outside the program, so they are shown literally and
    // not read as markup.
    FolyamatLabel->setTextFormat(Qt::PlainText);
    AdatbazisLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(Label1);
    layout->addWidget(AdatbazisLabel);
    layout->addWidget(FolyamatLabel);
    auto* buttons = new QHBoxLayout;
    // The pointers to the members let the loop below both create each button and store it in its
    // field.
    const struct {
        QPushButton** button;
        const char* name;
        int result;
    } kinds[] = {{&Button1, "Button1", mrIgnore},
                 {&Button2, "Button2", mrAbort},
                 {&Button3, "Button3", mrRetry},
                 {&Button4, "Button4", mrCancel},
                 {&Button5, "Button5", mrNo}};
    for (const auto& k : kinds) {
        *k.button = new QPushButton(this);
        (*k.button)->setObjectName(QString::fromLatin1(k.name));
        (*k.button)->setAutoDefault(false);
        buttons->addWidget(*k.button);
        // Button1 is left out because it must not close the window at once: its own handler starts
        // the timer, and the timeout gives mrIgnore.
        if (k.result != mrIgnore)
            connect(*k.button, &QPushButton::clicked, this, [this, result = k.result] { done(result); });
    }
    // With the automatic default switched off on all five, Enter presses this button, which has
    // the sessions checked again without ending or skipping anything.
    Button3->setDefault(true);
    layout->addLayout(buttons);
    Timer1 = new Timer(QStringLiteral("Timer1"), 60000, this);
    Timer1->setSingleShot(true);
    // Fires 60000 ms after Button1Click. TMainForm::AskBlockingSession answers mrIgnore and
    // mrRetry alike, with a new check.
    connect(Timer1, &Timer::timeout, this, [this] { done(mrIgnore); });
    connect(Button1, &QPushButton::clicked, this, &TKillWait::Button1Click);
}

void TKillWait::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TKillWait::FormShow() {
    setWindowTitle(Text(QStringLiteral("rsKillWaitForm")));
    Label1->setText(Text(QStringLiteral("rsKillWaitMagyarazat")));
    AdatbazisLabel->setText(Format(QStringLiteral("rsKillWaitAdatbazis"), {m_display}));
    FolyamatLabel->setText(Format(QStringLiteral("rsKillWaitFolyamat"), {m_session}));
    // The keys and the buttons below are paired by index, so both arrays must keep the same order.
    const char* keys[] = {"rsKillWaitButton1", "rsKillWaitButton2", "rsKillWaitButton3", "rsKillWaitButton4",
                          "rsKillWaitButton5"};
    QPushButton* buttons[] = {Button1, Button2, Button3, Button4, Button5};
    for (int i = 0; i < 5; ++i)
        buttons[i]->setText(Text(QString::fromLatin1(keys[i])));
    // The texts of the language are in: the window takes the size they need.
    adjustSize();
}

// Disabling the buttons keeps a second answer from being clicked during the wait. Escape is not a
// button and can still dismiss the window.
void TKillWait::Button1Click() {
    // A minute's wait, then the window closes and the sessions are checked again.
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5})
        b->setEnabled(false);
    Timer1->start();
}

} // namespace cv::ment
