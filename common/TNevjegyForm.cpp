// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TNevjegyForm.h"

#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/ProcessRunner.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>

namespace cv {

namespace {

// Shows a fixed-size dialog with program labels and support addresses, and opens those addresses
// on request. The constructor builds the widgets with Hungarian captions; each show then runs
// FormShow, which translates them and refreshes the e-mail address before the box is sized and
// centred. QLabel has no click signal, so the clickable labels pass their events through
// eventFilter, which calls the click methods. Both addresses go to openOrRaise, which turns a
// refusal into an ECorvantis exception.
void openOrRaise(const QUrl& url) {
    // An errno of 0 would give the text for success, so ENOENT takes its place. strerror answers
    // in the local 8-bit encoding, hence the conversion.
    if (!processRunner().openUrl(url))
        throw ECorvantis(MessageText(QString::fromLocal8Bit(std::strerror(errno ? errno : ENOENT))));
}

} // namespace

// Static, so it can be called without a form. FormShow reads this address again at each show,
// while the web address is read once, in the constructor.
QString TNevjegyForm::SupportEmail() {
    return ReadRegistryString(QString(), QStringLiteral("Támogatás e-mail"),
                              QStringLiteral("support@corvantis.example"), Hive::LocalMachine);
}

QString TNevjegyForm::SupportWeb() {
    return ReadRegistryString(QString(), QStringLiteral("Támogatás honlap"),
                              QStringLiteral("https://corvantis.example"), Hive::LocalMachine);
}

TNevjegyForm::TNevjegyForm(QWidget* owner, const QPixmap& picture)
    : QDialog(owner) {
    setObjectName(QStringLiteral("NevjegyForm"));
    setWindowTitle(QStringLiteral("Névjegy"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Laid out, not placed: the captions of every language fit and the box is as big as they need.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(2);
    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    // Scaling keeps the proportions: 600 x 200 becomes 300 x 100. A null pixmap, the default
    // argument, leaves the label hidden so that it takes no room.
    if (!picture.isNull())
        imgPicture->setPixmap(picture.scaledToWidth(300, Qt::SmoothTransformation));
    imgPicture->setVisible(!picture.isNull());
    layout->addWidget(imgPicture);
    layout->addSpacing(6);

    lblProgram = new QLabel(this);
    lblProgram->setObjectName(QStringLiteral("lblProgram"));
    QFont bold = lblProgram->font();
    bold.setBold(true);
    lblProgram->setFont(bold);
    layout->addWidget(lblProgram);
    lblVerzio = new QLabel(this);
    lblVerzio->setObjectName(QStringLiteral("lblVerzio"));
    lblVerzio->setCursor(Qt::PointingHandCursor);
    lblVerzio->installEventFilter(this);
    layout->addWidget(lblVerzio);
    layout->addSpacing(6);

    gbTermektamogatas = new QGroupBox(QStringLiteral("Terméktámogatás"), this);
    gbTermektamogatas->setObjectName(QStringLiteral("gbTermektamogatas"));
    DeclareTextKind(gbTermektamogatas, TextKind::Caption);
    auto* support = new QGridLayout(gbTermektamogatas);
    support->setHorizontalSpacing(10);
    Label1 = NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("e-mail címe:"), gbTermektamogatas);
    // Stays empty until FormShow writes the address; the mail link is built from this label's
    // text.
    lblEmail = new QLabel(gbTermektamogatas);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    Label2 =
        NewCaptionLabel(QStringLiteral("Label2"), QStringLiteral("További információ:"), gbTermektamogatas);
    lblWeb = new QLabel(SupportWeb(), gbTermektamogatas);
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    lblTelefon = NewCaptionLabel(QStringLiteral("lblTelefon"), QString(), gbTermektamogatas);
    // A hidden widget takes no space in the grid, so row 2 stays collapsed until the label is
    // shown.
    lblTelefon->hide();
    support->addWidget(Label1, 0, 0);
    support->addWidget(lblEmail, 0, 1);
    support->addWidget(Label2, 1, 0);
    support->addWidget(lblWeb, 1, 1);
    support->addWidget(lblTelefon, 2, 0, 1, 2);
    support->setColumnStretch(1, 1);
    for (QLabel* link : {lblEmail, lblWeb}) {
        link->setStyleSheet(QStringLiteral("color: #1f4e79; text-decoration: underline"));
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    layout->addWidget(gbTermektamogatas);
    layout->addSpacing(8);

    btnOK = new QPushButton(QStringLiteral("O&K"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    DeclareTextKind(btnOK, TextKind::Caption);
    btnOK->setDefault(true);
    btnOK->setMinimumWidth(75);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    actModulVer = new QAction(this);
    actModulVer->setObjectName(QStringLiteral("actModulVer"));
    actModulVer->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // A shortcut works only when its action belongs to a widget. No menu or bar holds this one, so
    // the dialog does.
    addAction(actModulVer);
    connect(actModulVer, &QAction::triggered, this, [this] { actModulVerExecute(); });
}

void TNevjegyForm::FormShow() {
    TranslateComponent(this);
    lblEmail->setText(SupportEmail());
}

void TNevjegyForm::lblEmailClick() {
    openOrRaise(QUrl(QStringLiteral("mailto:") + lblEmail->text()));
}

void TNevjegyForm::lblWebClick() {
    // The slash is added for opening only; the label keeps the address as it was read.
    openOrRaise(QUrl(lblWeb->text() + QLatin1Char('/')));
}

void TNevjegyForm::actModulVerExecute() {
    // Calling an empty std::function would throw, so without an installed handler the shortcut and
    // the version label do nothing.
    if (ShowModuleWindow)
        ShowModuleWindow(this);
}

void TNevjegyForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    // The translated captions set the box's size; it is centred at that size.
    adjustSize();
    CenterOnScreen(this);
}

void TNevjegyForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(QStringLiteral("Lapok_Bevezeto.htm"));
        return;
    }
    // Other keys must reach QDialog, which handles Enter and Escape.
    QDialog::keyPressEvent(event);
}

bool TNevjegyForm::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, because only mouse events are QMouseEvent objects. The
    // event is passed on afterwards, so the label still receives it.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblEmail)
            lblEmailClick();
        else if (watched == lblWeb)
            lblWebClick();
        else if (watched == lblVerzio)
            actModulVerExecute();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
