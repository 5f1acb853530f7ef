// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/links/TfrmHiperlinkInput.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "customers/CustomerWidgets.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Builds a small modal dialog in code and hands back the two halves of a web link. Ask() presets
// the scheme list and the edit field, runs the dialog and reports only whether it was accepted;
// the caller then reads Scheme() and LinkText() from the same object, whose widgets still hold
// what the user left in them.
TfrmHiperlinkInput::TfrmHiperlinkInput(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmHiperlinkInput"));
    setWindowTitle(QStringLiteral("Hivatkozás"));
    DeclareTextKind(this, TextKind::Caption);
    lblCaption =
        NewCaptionLabel(QStringLiteral("lblCaption"), QStringLiteral("Adja meg a hivatkozást:"), this);
    cbScheme = NewCombo(QStringLiteral("cbScheme"), this);
    cbScheme->addItems({QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("ftp://")});
    edLink = NewEdit(QStringLiteral("edLink"), 490, this);
    edLink->setMinimumWidth(320);
    btnOK = NewButton(QStringLiteral("btnOK"), QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnCancel = NewButton(QStringLiteral("btnCancel"), QStringLiteral("Mégse"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(cbScheme);
    row->addWidget(edLink, 1);
    QHBoxLayout* buttons = ButtonRow({}, {btnOK, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmHiperlinkInput::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    edLink->setFocus();
}

bool TfrmHiperlinkInput::Ask(const QString& scheme, const QString& text) {
    const int i = cbScheme->findText(scheme);
    cbScheme->setCurrentIndex(i >= 0 ? i : 0);
    edLink->setText(text);
    return modalRunner().runModal(*this) == QDialog::Accepted;
}

QString TfrmHiperlinkInput::Scheme() const {
    return cbScheme->currentText();
}

QString TfrmHiperlinkInput::LinkText() const {
    // Returned exactly as typed: not trimmed, and not checked for a scheme typed in front.
    return edLink->text();
}

} // namespace cv
