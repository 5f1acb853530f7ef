// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TCegekElsoCegForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"
#include "shell/TSplashForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

// Builds the whole dialog in code. The Hungarian texts set here are what FormShow hands to
// TranslateComponent when the dialog is shown.
TCegekElsoCegForm::TCegekElsoCegForm(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("CegekElsoCegForm"));
    setWindowTitle(QStringLiteral("Első cég felvitele"));
    SetDialogFrameWithoutButtons(this);
    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    // The whole picture, name and all, made smaller.
    imgPicture->setPixmap(TSplashForm::ProgramPicture().scaledToHeight(64, Qt::SmoothTransformation));
    Label2 = new QLabel(QStringLiteral("Mielőtt megkezdi a program használatát, fel kell vinnie egy céget a "
                                       "rendszerbe."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    DeclareTextKind(Label2, TextKind::Caption);
    Label1 = new QLabel(QStringLiteral("Kérem adja meg a cége nevét:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    DeclareTextKind(Label1, TextKind::Caption);
    CegnevEdit = new QLineEdit(this);
    CegnevEdit->setObjectName(QStringLiteral("CegnevEdit"));
    // The limit counts the characters as typed: spaces at the ends use up some of the 50 before
    // CompanyName trims them.
    CegnevEdit->setMaxLength(50);
    Label1->setBuddy(CegnevEdit);
    OKBtn = new QPushButton(QStringLiteral("O&K"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    DeclareTextKind(OKBtn, TextKind::Caption);
    // Enter in the name field presses OK, so the check in OKBtnClick runs for the keyboard too.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Mégse"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    DeclareTextKind(CancelBtn, TextKind::Caption);
    // Laid out: the texts of every language wrap within the text column and the window is as tall
    // as they need.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setHorizontalSpacing(10);
    // The picture spans rows 0 to 2 beside the two labels and the field; row 3 is an empty gap and
    // row 4 holds the buttons across both columns.
    layout->addWidget(imgPicture, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(Label2, 0, 1);
    layout->addWidget(Label1, 1, 1);
    layout->addWidget(CegnevEdit, 2, 1);
    layout->setColumnMinimumWidth(1, 250);
    layout->setRowMinimumHeight(3, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, 4, 0, 1, 2);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// OKBtnClick tests this same trimmed text, so the name is not empty after OK: "  Alfa " gives
// "Alfa", and blanks alone count as no name.
QString TCegekElsoCegForm::CompanyName() const {
    return CegnevEdit->text().trimmed();
}

void TCegekElsoCegForm::FormShow() {
    TranslateComponent(this);
    // The window is as big as its translated texts need, and stays so.
    setMinimumSize(0, 0);
    // setFixedSize of an earlier showing set both limits; unless they are opened first, adjustSize
    // could not fit the window to texts of another length.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(size());
    CegnevEdit->setFocus();
}

void TCegekElsoCegForm::OKBtnClick() {
    if (!CompanyName().isEmpty()) {
        done(mrOk);
        return;
    }
    // The focus is moved before the warning, so the user is back in the field when it closes; the
    // dialog stays open.
    if (CegnevEdit->isEnabled() && CegnevEdit->isVisible())
        CegnevEdit->setFocus();
    ShowWarning(Msg::MSG_HIANYZO_MEZO.arg(Msg::rsCegnev.text().toLower()));
}

// FormShow translates the texts and fixes the size first; only then can CenterOnScreen place the
// window by its final size.
void TCegekElsoCegForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    CenterOnScreen(this);
}

} // namespace cv
