// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/TInputQueryForm.h"

#include "platform/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

TInputQueryForm::TInputQueryForm(const QString& caption, const QString& prompt, const QString& value,
                                 bool textMode, int maxLength, QWidget* parent)
    : QDialog(parent)
    , m_textMode(textMode) {
    setObjectName(QStringLiteral("TInputQueryForm"));
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    m_prompt = new QLabel(prompt, this);
    m_prompt->setObjectName(QStringLiteral("Prompt"));
    m_prompt->setWordWrap(true);
    layout->addWidget(m_prompt);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit"));
    if (maxLength > 0)
        m_edit->setMaxLength(maxLength);
    m_edit->setText(value);
    m_edit->selectAll();
    m_edit->setMinimumWidth(280);
    layout->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TInputQueryForm::setButtonCaptions(const QString& ok, const QString& cancel) {
    m_ok->setText(ok);
    m_cancel->setText(cancel);
}

QString TInputQueryForm::value() const {
    const QString text = m_edit->text();
    if (m_textMode)
        return text;
    bool ok = false;
    text.toLongLong(&ok);
    return ok ? text : QStringLiteral("0");
}

} // namespace cv
