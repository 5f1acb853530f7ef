// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TProgressForm.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/AppPaths.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>

namespace cv {

namespace {
// Width of the window and of both panels; kPanelHeight is the height of Panel1 and the least
// height of Panel2 and of the window.
constexpr int kPanelWidth = 343;
constexpr int kPanelHeight = 42;
} // namespace

// Builds both panels, of which SetText and ShowBulk show one at a time. Panel2 starts hidden, so
// the first layout gives a window of 343 by 42 with the single text line.
TProgressForm::TProgressForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ProgressForm"));
    setModal(false);
    // The selector matches the object name set above, so the border stays off the child widgets;
    // renaming the object drops the style.
    setStyleSheet(QStringLiteral("#ProgressForm { border: 1px solid #404040; background: white; }"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    lblText = new QLabel(Panel1);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setAlignment(Qt::AlignCenter);
    lblText->setGeometry(4, 4, kPanelWidth - 8, kPanelHeight - 8);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    lblStatus = new QLabel(Panel2);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    Label1 = new QLabel(QStringLiteral("Cég:"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    DeclareTextKind(Label1, TextKind::Caption);
    lblCeg = new QLabel(Panel2);
    lblCeg->setObjectName(QStringLiteral("lblCeg"));
    Label2 = new QLabel(QStringLiteral("Év:"), Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    DeclareTextKind(Label2, TextKind::Caption);
    lblEv = new QLabel(Panel2);
    lblEv->setObjectName(QStringLiteral("lblEv"));
    lblSzamlalo = new QLabel(Panel2);
    lblSzamlalo->setObjectName(QStringLiteral("lblSzamlalo"));
    lblSzamlalo->setAlignment(Qt::AlignRight);
    aniProgress = new QLabel(Panel2);
    aniProgress->setObjectName(QStringLiteral("aniProgress"));
    aniProgress->setGeometry(6, 5, 32, 32);
    Panel2->hide();

    const QString animation = AppPaths::programFolder() + QStringLiteral("/progress.gif");
    // Without the file m_movie stays null and aniProgress stays empty, so ShowBulk tests the
    // pointer before starting it.
    if (QFileInfo::exists(animation)) {
        m_movie = new QMovie(animation, QByteArray(), this);
        aniProgress->setMovie(m_movie);
    }
    layoutPanels();
}

int TProgressForm::layoutBulkPanel() {
    // Three lines of the font's height; the captions "Cég:" and "Év:" as wide as the longer of
    // them in the current language, the company and year after them.
    const int line = fontMetrics().height();
    // Leaves room for the animation, which starts at 6 and is 32 wide, so it ends at 38.
    const int left = 44;
    const int captions = std::max(Label1->minimumSizeHint().width(), Label2->minimumSizeHint().width());
    const int values = left + captions + 4;
    lblStatus->setGeometry(left, 2, kPanelWidth - left - 4, line);
    Label1->setGeometry(left, 2 + line, captions, line);
    lblCeg->setGeometry(values, 2 + line, kPanelWidth - values - 4, line);
    Label2->setGeometry(left, 2 + 2 * line, captions, line);
    lblEv->setGeometry(values, 2 + 2 * line, 80, line);
    lblSzamlalo->setGeometry(kPanelWidth - 84, 2 + 2 * line, 80, line);
    // At a font height of 16 the panel is 3 * 16 + 6 = 54 high; at 12 or less it stays at 42.
    return std::max(kPanelHeight, 3 * line + 6);
}

void TProgressForm::layoutPanels() {
    int y = 0;
    for (QWidget* panel : {Panel1, Panel2}) {
        // isHidden() reads the panel's own state, so the layout is right even before the window is
        // shown, when isVisible() would be false for both panels.
        if (panel->isHidden())
            continue;
        const int height = panel == Panel2 ? layoutBulkPanel() : kPanelHeight;
        panel->setGeometry(0, y, kPanelWidth, height);
        y += height;
    }
    setFixedSize(kPanelWidth, std::max(y, kPanelHeight));
}

void TProgressForm::SetText(const QString& text) {
    Panel2->hide();
    Panel1->show();
    lblText->setText(text);
    layoutPanels();
    // repaint() paints during the call, so the text appears even if the caller does not return to
    // the event loop; before the window is shown there is nothing to paint.
    if (isVisible())
        repaint();
}

QString TProgressForm::Text() const {
    return lblText->text();
}

void TProgressForm::ShowBulk(const QString& status, const QString& company, const QString& year,
                             const QString& counter) {
    Panel1->hide();
    Panel2->show();
    lblStatus->setText(status);
    lblCeg->setText(company);
    lblEv->setText(year);
    lblSzamlalo->setText(counter);
    if (m_movie)
        m_movie->start();
    layoutPanels();
    if (isVisible())
        repaint();
}

bool TProgressForm::IsBulkVisible() const {
    return !Panel2->isHidden();
}

// Control returns to the caller while the window stays open. processEvents() also delivers waiting
// input, so a pending Escape can reach keyPressEvent here.
void TProgressForm::ShowNow() {
    show();
    raise();
    repaint();
    QApplication::processEvents();
}

void TProgressForm::showEvent(QShowEvent* event) {
    // An Escape from an earlier showing must not cancel the next run.
    Cancelled = false;
    try {
        TranslateComponent(this);
    } catch (const ECorvantis&) {
    }
    // Runs after the translation, which can change the caption widths, and before the centring,
    // which needs the final size.
    layoutPanels();
    QDialog::showEvent(event);
    CenterOnScreen(this);
}

void TProgressForm::keyPressEvent(QKeyEvent* event) {
    // QDialog would close the window on Escape; here the key is consumed and only sets the flag,
    // so the window stays until the caller hides it.
    if (event->key() == Qt::Key_Escape) {
        Cancelled = true;
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
