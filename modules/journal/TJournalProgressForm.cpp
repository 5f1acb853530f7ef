// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/TJournalProgressForm.h"

#include "modules/journal/JournalTexts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace journal {

namespace {
// Shows a small dialog while work runs and keeps the list window disabled for as long as it is
// visible. The button only hides the dialog; enabling the list again hangs on the hide event, so
// it also happens when the dialog is hidden from code.
const QString kWindow = QStringLiteral("TJournalProgressForm");
}

TJournalProgressForm::TJournalProgressForm(QWidget* parent)
    : QDialog(parent)
    , lblUzenet(new QLabel(this))
    , btnMegse(new QPushButton(this)) {
    SetupCaption(this, kWindow, kWindow);
    lblUzenet->setObjectName(QStringLiteral("lblUzenet"));
    lblUzenet->setAlignment(Qt::AlignCenter);
    SetupCaption(btnMegse, kWindow, QStringLiteral("btnMegse"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblUzenet);
    layout->addWidget(btnMegse, 0, Qt::AlignHCenter);
    setMinimumWidth(320);
    connect(btnMegse, &QPushButton::clicked, this, &TJournalProgressForm::btnMegseClick);
}

void TJournalProgressForm::ShowProgress(const QString& text, QWidget* listWindow) {
    lblUzenet->setText(text);
    m_list = listWindow;
    show();
    raise();
    if (m_list)
        m_list->setEnabled(false);
    // Lets the dialog paint and a click on btnMegse arrive although the caller has not returned to
    // the event loop.
    QApplication::processEvents();
}

void TJournalProgressForm::btnMegseClick() {
    hide();
}

void TJournalProgressForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // The QPointer turns null if the list window has been destroyed meanwhile.
    if (m_list) {
        m_list->setEnabled(true);
        m_list->raise();
    }
}

} // namespace journal
