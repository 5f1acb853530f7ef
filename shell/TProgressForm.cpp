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
constexpr int kPanelWidth = 343;
constexpr int kPanelHeight = 42;
} // namespace

TProgressForm::TProgressForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ProgressForm"));
    setModal(false);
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
    lblStatus->setGeometry(44, 2, kPanelWidth - 48, 14);
    Label1 = new QLabel(QStringLiteral("Cég:"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    DeclareTextKind(Label1, TextKind::Caption);
    Label1->setGeometry(44, 16, 30, 12);
    lblCeg = new QLabel(Panel2);
    lblCeg->setObjectName(QStringLiteral("lblCeg"));
    lblCeg->setGeometry(76, 16, 200, 12);
    Label2 = new QLabel(QStringLiteral("Év:"), Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    DeclareTextKind(Label2, TextKind::Caption);
    Label2->setGeometry(44, 28, 30, 12);
    lblEv = new QLabel(Panel2);
    lblEv->setObjectName(QStringLiteral("lblEv"));
    lblEv->setGeometry(76, 28, 80, 12);
    lblSzamlalo = new QLabel(Panel2);
    lblSzamlalo->setObjectName(QStringLiteral("lblSzamlalo"));
    lblSzamlalo->setAlignment(Qt::AlignRight);
    lblSzamlalo->setGeometry(kPanelWidth - 84, 28, 80, 12);
    aniProgress = new QLabel(Panel2);
    aniProgress->setObjectName(QStringLiteral("aniProgress"));
    aniProgress->setGeometry(6, 5, 32, 32);
    Panel2->hide();

    const QString animation = AppPaths::programFolder() + QStringLiteral("/progress.gif");
    if (QFileInfo::exists(animation)) {
        m_movie = new QMovie(animation, QByteArray(), this);
        aniProgress->setMovie(m_movie);
    }
    layoutPanels();
}

void TProgressForm::layoutPanels() {
    int y = 0;
    for (QWidget* panel : {Panel1, Panel2}) {
        if (panel->isHidden())
            continue;
        panel->setGeometry(0, y, kPanelWidth, kPanelHeight);
        y += kPanelHeight;
    }
    setFixedSize(kPanelWidth, std::max(y, kPanelHeight));
}

void TProgressForm::SetText(const QString& text) {
    Panel2->hide();
    Panel1->show();
    lblText->setText(text);
    layoutPanels();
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

void TProgressForm::ShowNow() {
    show();
    raise();
    repaint();
    QApplication::processEvents();
}

void TProgressForm::showEvent(QShowEvent* event) {
    Cancelled = false;
    try {
        TranslateComponent(this);
    } catch (const ECorvantis&) {
    }
    QDialog::showEvent(event);
    CenterOnScreen(this);
}

void TProgressForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Cancelled = true;
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
