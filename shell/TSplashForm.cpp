// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TSplashForm.h"

#include "common/Messages.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "shell/TMainFormStartup.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>

namespace cv {

namespace {
// Heights that layoutPanels stacks under the picture: the progress panel, the bottom line, and the
// extra part for the step text and bar.
constexpr int kProgressHeight = 53;
constexpr int kBottomHeight = 24;
constexpr int kAnimationWidth = 42;
constexpr int kStepsHeight = 56;
} // namespace

// Draws the picture anew on each call: a diagonal gradient, faint slanted lines, then the product
// name. It needs a running GUI application, as QPixmap does.
QPixmap TSplashForm::ProgramPicture() {
    QPixmap picture(420, 180);
    QPainter p(&picture);
    QLinearGradient g(0, 0, 420, 180);
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(1, QColor(0x2e, 0x86, 0xc1));
    p.fillRect(picture.rect(), g);
    p.setPen(QColor(255, 255, 255, 60));
    // Each line runs 180 to the right as it rises, so starting at -180 fills the upper left corner
    // too; the one for x = 0 goes from (0, 180) to (180, 0).
    for (int x = -180; x < 420; x += 24)
        p.drawLine(x, 180, x + 180, 0);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(42);
    f.setBold(true);
    // The name stays whole in whatever font the machine puts in the place of the chosen one.
    const QRect nameRect(24, 40, 380, 60);
    // Shrinks from 42 pixels in steps of 2 until the name fits the 380 pixel rectangle, and stops
    // at 12 even if it is still too wide.
    while (f.pixelSize() > 12 && QFontMetrics(f).horizontalAdvance(build::ProductName()) > nameRect.width())
        f.setPixelSize(f.pixelSize() - 2);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, build::ProductName());
    return picture;
}

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashForm"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(font().pointSizeF());
    setFont(f);
    setStyleSheet(QStringLiteral("#SplashForm { border: 1px solid #404040; }"));

    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setAutoFillBackground(true);
    QPalette white = pnlTop->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlTop->setPalette(white);
    imgPicture = new QLabel(pnlTop);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setPixmap(ProgramPicture());
    imgPicture->adjustSize();
    lblTitle = new QLabel(Msg::rsFoablakCim.format(), pnlTop);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont title = lblTitle->font();
    title.setPointSize(16);
    title.setBold(true);
    lblTitle->setFont(title);
    // White, because the label lies over the blue picture; it is created after imgPicture in the
    // same parent and so is drawn on top of it.
    lblTitle->setStyleSheet(QStringLiteral("color: white"));
    // Just under the product name, whose rectangle in ProgramPicture ends at y = 100.
    lblTitle->move(26, 104);
    lblTitle->adjustSize();
    lblVerzio = new QLabel(pnlTop);
    lblVerzio->setObjectName(QStringLiteral("lblVerzio"));
    lblVerzio->setStyleSheet(QStringLiteral("color: white"));

    pnlProgress = new QWidget(this);
    pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
    lblProgress = new QLabel(pnlProgress);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setWordWrap(true);
    aniProgress = new QLabel(pnlProgress);
    aniProgress->setObjectName(QStringLiteral("aniProgress"));
    aniProgress->setFixedSize(kAnimationWidth, 41);
    lblLepes = new QLabel(pnlProgress);
    lblLepes->setObjectName(QStringLiteral("lblLepes"));
    lblLepes->setWordWrap(true);
    lblLepes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    barLepes = new QProgressBar(pnlProgress);
    barLepes->setObjectName(QStringLiteral("barLepes"));
    barLepes->setTextVisible(false);
    // The step text and bar stay hidden until the first SetStepProgress call.
    lblLepes->hide();
    barLepes->hide();
    pnlProgress->hide();

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    lblBottom = new QLabel(QStringLiteral("Kérem, várjon..."), pnlBottom);
    lblBottom->setObjectName(QStringLiteral("lblBottom"));
    DeclareTextKind(lblBottom, TextKind::Caption);
    lblBottom->setAlignment(Qt::AlignCenter);

    // The animation plays only where the program brings one; Qt reads GIF animations, so the
    // program's progress animation is taken in that form.
    const QString animation = AppPaths::programFolder() + QStringLiteral("/progress.gif");
    if (QFileInfo::exists(animation)) {
        m_movie = new QMovie(animation, QByteArray(), this);
        aniProgress->setMovie(m_movie);
    }
    layoutPanels();
}

// Stacks the visible parts from the top and fixes the window size to them. It must run again
// whenever a panel appears or goes, since the positions below and the total height depend on it.
void TSplashForm::layoutPanels() {
    const QPixmap picture = imgPicture->pixmap();
    const int width = picture.width();
    lblVerzio->setText(TMainFormStartup::ReleaseLabel());
    lblVerzio->adjustSize();
    // Placed from the title's actual bottom edge, so it follows the height of the title font.
    lblVerzio->move(26, lblTitle->geometry().bottom() + 4);
    int y = 0;
    if (!pnlTop->isHidden()) {
        pnlTop->setGeometry(0, 0, width, picture.height());
        y = picture.height();
    }
    // Tests the wanted flag and not isVisible(), which is false for the panel until the window
    // itself is shown.
    if (m_progressWanted) {
        // 53 without the step part, 109 with it. With the 180 high picture, the bottom line of 24
        // and the margin of 10, the window is 214 high without progress, 267 with it and 323 with
        // steps.
        const int height = kProgressHeight + (m_stepsWanted ? kStepsHeight : 0);
        pnlProgress->setGeometry(0, y, width, height);
        aniProgress->move(8, 6);
        lblProgress->setGeometry(kAnimationWidth + 16, 6, width - kAnimationWidth - 40, kProgressHeight - 12);
        lblLepes->setGeometry(16, kProgressHeight - 4, width - 32, 36);
        barLepes->setGeometry(16, kProgressHeight + 34, width - 32, 14);
        y += height;
    }
    pnlBottom->setGeometry(0, y, width, kBottomHeight);
    lblBottom->setGeometry(0, 0, width, kBottomHeight);
    y += kBottomHeight;
    setFixedSize(width, y + 10);
}

void TSplashForm::ShowProgressPanel(bool visible) {
    // Set before layoutPanels() runs, which reads it to decide whether the panel takes up space.
    m_progressWanted = visible;
    pnlProgress->setVisible(visible);
    if (m_movie) {
        if (visible)
            m_movie->start();
        else
            m_movie->stop();
    }
    layoutPanels();
}

bool TSplashForm::IsProgressPanelVisible() const {
    // Tells what was asked for, so it is already true when the panel was requested before the
    // window is shown; hiding the window resets it.
    return m_progressWanted;
}

void TSplashForm::SetProgressText(const QString& text) {
    lblProgress->setText(text);
    if (isVisible())
        lblProgress->repaint();
}

void TSplashForm::SetStepProgress(const QString& text, int step, int steps) {
    // Only the first call enlarges the panel; the flag then stays set for the life of the window.
    // This does not open the progress panel: without ShowProgressPanel(true) the text and bar are
    // set but not seen.
    if (!m_stepsWanted) {
        m_stepsWanted = true;
        lblLepes->show();
        barLepes->show();
        layoutPanels();
    }
    lblLepes->setText(text);
    // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1.
    // The value is kept in range: step 7 of 5 shows as 5, step 0 of 0 as 0 of 1.
    barLepes->setRange(0, qMax(steps, 1));
    barLepes->setValue(qBound(0, step, qMax(steps, 1)));
    // Painted now: the call comes between the statements of the upgrade and while one of them runs.
    if (isVisible())
        repaint();
}

QString TSplashForm::ProgressText() const {
    return lblProgress->text();
}

void TSplashForm::ShowAndPaint() {
    show();
    raise();
    repaint();
    QApplication::processEvents();
}

void TSplashForm::showEvent(QShowEvent* event) {
    // Once the system schema is reachable the window speaks the user's language.
    try {
        TranslateComponent(this);
    } catch (const ECorvantis&) {
    }
    // Takes in a panel change made by hideEvent, and settles the size before the window is
    // centred.
    layoutPanels();
    QWidget::showEvent(event);
    CenterOnScreen(this);
}

void TSplashForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The next showing starts without the progress panel unless it is asked for again. The layout
    // is left to showEvent; the texts and m_stepsWanted are kept.
    m_progressWanted = false;
    pnlProgress->hide();
    if (m_movie)
        m_movie->stop();
}

} // namespace cv
