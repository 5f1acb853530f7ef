// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TCegekElsoCegForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"
#include "shell/TSplashForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

TCegekElsoCegForm::TCegekElsoCegForm(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("CegekElsoCegForm"));
    setWindowTitle(QStringLiteral("Első cég felvitele"));
    SetDialogFrameWithoutButtons(this);
    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setPixmap(TSplashForm::ProgramPicture().copy(0, 0, 180, 180).scaled(64, 64));
    imgPicture->setGeometry(10, 10, 64, 64);
    Label2 = new QLabel(QStringLiteral("Mielőtt megkezdi a program használatát, fel kell vinnie egy céget a "
                                       "rendszerbe."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    DeclareTextKind(Label2, TextKind::Caption);
    Label2->setGeometry(84, 10, 250, 36);
    Label1 = new QLabel(QStringLiteral("Kérem adja meg a cége nevét:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DeclareTextKind(Label1, TextKind::Caption);
    Label1->setGeometry(84, 52, 250, 18);
    CegnevEdit = new QLineEdit(this);
    CegnevEdit->setObjectName(QStringLiteral("CegnevEdit"));
    CegnevEdit->setMaxLength(50);
    CegnevEdit->setGeometry(84, 72, 250, 22);
    Label1->setBuddy(CegnevEdit);
    OKBtn = new QPushButton(QStringLiteral("O&K"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    DeclareTextKind(OKBtn, TextKind::Caption);
    OKBtn->setDefault(true);
    OKBtn->setGeometry(178, 106, 75, 25);
    CancelBtn = new QPushButton(QStringLiteral("Mégse"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    DeclareTextKind(CancelBtn, TextKind::Caption);
    CancelBtn->setGeometry(259, 106, 75, 25);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    setFixedSize(344, 141);
}

QString TCegekElsoCegForm::CompanyName() const {
    return CegnevEdit->text().trimmed();
}

void TCegekElsoCegForm::FormShow() {
    TranslateComponent(this);
    CegnevEdit->setFocus();
}

void TCegekElsoCegForm::OKBtnClick() {
    if (!CompanyName().isEmpty()) {
        done(mrOk);
        return;
    }
    if (CegnevEdit->isEnabled() && CegnevEdit->isVisible())
        CegnevEdit->setFocus();
    ShowWarning(Msg::MSG_HIANYZO_MEZO.arg(Msg::rsCegnev.text().toLower()));
}

void TCegekElsoCegForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(this);
    FormShow();
}

} // namespace cv
