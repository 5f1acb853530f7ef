// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TNevjegyForm.h"

#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/ProcessRunner.h"
#include "shell/TSplashForm.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include <cerrno>
#include <cstring>

namespace cv {

namespace {

// Shows the about dialog with the program picture, the version and the support contacts, and opens
// the mail program or the browser from them. The constructor stacks the controls below the scaled
// picture, and showing the window centres it, translates it and fills in the e-mail address. The
// labels have no click signal of their own, so eventFilter turns a left-button release on them
// into the matching method. The version label and a keyboard shortcut both lead to
// actModulVerExecute.
void openOrRaise(const QUrl& url) {
    // When errno is 0 the text for ENOENT is used, so the raised error does not carry a success
    // message.
    if (!processRunner().openUrl(url))
        throw ECorvantis(MessageText(QString::fromLocal8Bit(std::strerror(errno ? errno : ENOENT))));
}

} // namespace

QString TNevjegyForm::SupportEmail() {
    // Read from the machine-wide hive, so the value applies to all users of the computer; the last
    // text is the default.
    return ReadRegistryString(QString(), QStringLiteral("Támogatás e-mail"),
                              QStringLiteral("support@corvantis.example"), Hive::LocalMachine);
}

QString TNevjegyForm::SupportWeb() {
    return ReadRegistryString(QString(), QStringLiteral("Támogatás honlap"),
                              QStringLiteral("https://corvantis.example"), Hive::LocalMachine);
}

TNevjegyForm::TNevjegyForm(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("NevjegyForm"));
    setWindowTitle(QStringLiteral("Névjegy"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setPixmap(TSplashForm::ProgramPicture().scaledToWidth(300, Qt::SmoothTransformation));
    imgPicture->setGeometry(10, 10, 300, imgPicture->pixmap().height());
    // The picture's height after scaling to 300 pixels sets everything below it. With a height of
    // 150 its bottom() is 10 + 150 - 1 = 159, so below is 167, the version label starts at 187 and
    // the support box at 213.
    const int below = imgPicture->geometry().bottom() + 8;

    lblProgram = new QLabel(this);
    lblProgram->setObjectName(QStringLiteral("lblProgram"));
    QFont bold = lblProgram->font();
    bold.setBold(true);
    lblProgram->setFont(bold);
    lblProgram->setGeometry(10, below, 300, 18);
    lblVerzio = new QLabel(this);
    lblVerzio->setObjectName(QStringLiteral("lblVerzio"));
    lblVerzio->setGeometry(10, below + 20, 300, 18);
    lblVerzio->setCursor(Qt::PointingHandCursor);
    lblVerzio->installEventFilter(this);

    gbTermektamogatas = new QGroupBox(QStringLiteral("Terméktámogatás"), this);
    gbTermektamogatas->setObjectName(QStringLiteral("gbTermektamogatas"));
    DeclareTextKind(gbTermektamogatas, TextKind::Caption);
    gbTermektamogatas->setGeometry(10, below + 46, 300, 92);
    Label1 = NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("e-mail címe:"), gbTermektamogatas);
    Label1->setGeometry(10, 22, 110, 18);
    lblEmail = new QLabel(gbTermektamogatas);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    lblEmail->setGeometry(120, 22, 170, 18);
    Label2 =
        NewCaptionLabel(QStringLiteral("Label2"), QStringLiteral("További információ:"), gbTermektamogatas);
    Label2->setGeometry(10, 44, 110, 18);
    // The web address is read once here, while the e-mail address is read again at each show.
    lblWeb = new QLabel(SupportWeb(), gbTermektamogatas);
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    lblWeb->setGeometry(120, 44, 170, 18);
    lblTelefon = NewCaptionLabel(QStringLiteral("lblTelefon"), QString(), gbTermektamogatas);
    lblTelefon->setGeometry(10, 66, 280, 18);
    lblTelefon->hide();
    // The filter is what makes these labels work as links; the style and the cursor only make them
    // look like it.
    for (QLabel* link : {lblEmail, lblWeb}) {
        link->setStyleSheet(QStringLiteral("color: #1f4e79; text-decoration: underline"));
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }

    btnOK = new QPushButton(QStringLiteral("O&K"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    DeclareTextKind(btnOK, TextKind::Caption);
    btnOK->setDefault(true);
    btnOK->setGeometry(235, gbTermektamogatas->geometry().bottom() + 10, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });

    actModulVer = new QAction(this);
    actModulVer->setObjectName(QStringLiteral("actModulVer"));
    actModulVer->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // No menu or button holds the action, so it must be added to the dialog for its shortcut to
    // work.
    addAction(actModulVer);
    connect(actModulVer, &QAction::triggered, this, [this] { actModulVerExecute(); });

    // The height follows the button, which follows the support box, so a taller picture lengthens
    // the window. The width is 10 + 300 + 10 = 320.
    setFixedSize(320, btnOK->geometry().bottom() + 10);
}

void TNevjegyForm::FormShow() {
    TranslateComponent(this);
    // Set after the translation, so the address is what remains in the label. lblEmailClick takes
    // its target from this text.
    lblEmail->setText(SupportEmail());
}

void TNevjegyForm::lblEmailClick() {
    openOrRaise(QUrl(QStringLiteral("mailto:") + lblEmail->text()));
}

void TNevjegyForm::lblWebClick() {
    // A slash is added here, so the setting is expected without one at its end.
    openOrRaise(QUrl(lblWeb->text() + QLatin1Char('/')));
}

void TNevjegyForm::actModulVerExecute() {
    // The callback is optional; while it is unset, the shortcut and a click on the version do
    // nothing.
    if (ShowModuleWindow)
        ShowModuleWindow(this);
}

void TNevjegyForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(this);
    FormShow();
}

void TNevjegyForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // F1 ends here. Other keys go on to QDialog, which keeps Escape and Enter working.
        ShowHelpPage(QStringLiteral("Lapok_Bevezeto.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TNevjegyForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblEmail)
            lblEmailClick();
        else if (watched == lblWeb)
            lblWebClick();
        else if (watched == lblVerzio)
            actModulVerExecute();
    }
    // The release is passed on even after a click was handled, so the label still gets its normal
    // processing.
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
