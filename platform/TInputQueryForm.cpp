// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/TInputQueryForm.h"

#include "platform/MessageService.h"
#include "platform/MsgDlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

// Builds a fixed-size dialog for one line of input, placing its widgets by hand in units scaled to
// the font. Both buttons end it through done() with their own result code, and Escape takes the
// Cancel button's path. The caller sets captions before showing it and reads value() afterwards.
TInputQueryForm::TInputQueryForm(const QString& caption, const QString& prompt, const QString& value,
                                 bool textMode, int maxLength, QWidget* parent)
    : QDialog(parent)
    , m_textMode(textMode) {
    setObjectName(QStringLiteral("TInputQueryForm"));
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Sizes in dialog units: a quarter of the average letter width, an eighth of the line height.
    const QFontMetrics fm = fontMetrics();
    const int average =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    // Multiplying before dividing keeps the fraction until the end: with an average width of 7,
    // hx(50) is 350 / 4 = 87.
    auto hx = [average](int units) { return units * average / 4; };
    auto vy = [&fm](int units) { return units * fm.height() / 8; };

    m_prompt = new QLabel(prompt, this);
    m_prompt->setObjectName(QStringLiteral("Prompt"));
    m_prompt->move(hx(8), vy(8));
    m_prompt->adjustSize();
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit"));
    // Set before the text, so a starting value that is too long is cut as well; zero or a negative
    // length means 255.
    m_edit->setMaxLength(maxLength > 0 ? maxLength : 255);
    m_edit->setText(value);
    m_edit->selectAll();
    m_edit->setGeometry(hx(8), vy(19), hx(164), std::max(vy(12), m_edit->sizeHint().height()));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_ok->setGeometry(hx(38), vy(41), hx(50), std::max(vy(14), m_ok->sizeHint().height()));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_cancel->setGeometry(hx(92), vy(41), hx(50), std::max(vy(14), m_cancel->sizeHint().height()));
    // A prompt wider than the dialog widens it, so that it is read whole.
    const int width = std::max(hx(180), m_prompt->width() + hx(16));
    // The OK button can be taller than its units if the style asks for it, so the height follows
    // its real lower edge.
    setFixedSize(width, std::max(vy(63), m_ok->geometry().bottom() + vy(8)));
    connect(m_ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Clicking Cancel makes Escape return mrCancel; the base class would reject the dialog with its
// own code.
void TInputQueryForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        m_cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TInputQueryForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterDialogOnScreen(this);
    m_edit->setFocus();
}

// Changes the texts alone; the sizes were fixed in the constructor.
void TInputQueryForm::setButtonCaptions(const QString& ok, const QString& cancel) {
    m_ok->setText(ok);
    m_cancel->setText(cancel);
}

// Does not look at how the dialog was closed, so the caller checks the result first. In number
// mode "007" comes back as typed, while "12.5", an empty text or a number beyond 64 bits gives
// "0".
QString TInputQueryForm::value() const {
    const QString text = m_edit->text();
    if (m_textMode)
        return text;
    bool ok = false;
    text.toLongLong(&ok);
    return ok ? text : QStringLiteral("0");
}

} // namespace cv
