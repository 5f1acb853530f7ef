// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/codelists/TTorzsSzuresForm.h"

#include "common/DataSet.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "platform/MessageService.h"
#include "products/ProductWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv::products {

void TTorzsSzuresFormSzuroAdatok::SaveControls(const QWidget* window) {
    Lines.clear();
    for (const QLineEdit* e : window->findChildren<QLineEdit*>())
        if (e->objectName().endsWith(QLatin1Char('0')) && !e->text().isEmpty())
            Lines << e->objectName() + QLatin1Char('=') + e->text();
    for (const QComboBox* c : window->findChildren<QComboBox*>())
        if (c->objectName().endsWith(QLatin1Char('2')))
            Lines << c->objectName() + QLatin1Char('=') + QString::number(c->currentIndex());
    Lines.sort();
}

void TTorzsSzuresFormSzuroAdatok::RestoreControls(QWidget* window) const {
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        e->setText(Value(e->objectName()));
    for (QComboBox* c : window->findChildren<QComboBox*>())
        c->setCurrentIndex(std::max(0, Value(c->objectName()).toInt()));
}

QString TTorzsSzuresFormSzuroAdatok::Value(const QString& name) const {
    for (const QString& line : Lines)
        if (line.section(QLatin1Char('='), 0, 0) == name)
            return line.section(QLatin1Char('='), 1);
    return {};
}

TTorzsSzuresForm::TTorzsSzuresForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TorzsSzuresForm"));
    setWindowTitle(QStringLiteral("Főkönyvi számok lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    NewOkCancel(this, OKBtn, CancelBtn);
    TeljesBtn = NewButton(this, QStringLiteral("TeljesBtn"), QStringLiteral("Teljes lista"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(TeljesBtn, &QPushButton::clicked, this, [this] { done(mrRetry); });
    InstallHelp(this, QStringLiteral("lapok_fokonyviszamok.htm"));
    // Rows of label, match mode and text 26 pixels apart, the buttons below; the text entries take
    // the width that the labels and boxes leave.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 8, 8);
    m_rowsLayout = new QGridLayout;
    m_rowsLayout->setHorizontalSpacing(8);
    m_rowsLayout->setVerticalSpacing(4);
    m_rowsLayout->setColumnStretch(2, 1);
    layout->addLayout(m_rowsLayout);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TeljesBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(460, 120);
}

void TTorzsSzuresForm::BuildFilterControls(DataSet& ds) {
    qDeleteAll(m_rows);
    m_rows.clear();
    int row = 0;
    for (Field* f : ds.fields()) {
        if (f->isCalculated() || (!f->visible && f->tag != 1))
            continue;
        auto* label = new QLabel(f->displayLabel + QLatin1Char(':'), this);
        auto* mode = new QComboBox(this);
        mode->setObjectName(f->fieldName().toUpper() + QLatin1Char('2'));
        mode->addItems({Msg::msgKezdodik.text(), Msg::msgPontosan.text()});
        mode->setMinimumWidth(90);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(f->fieldName().toUpper() + QLatin1Char('0'));
        if (f->size() > 0)
            edit->setMaxLength(f->size());
        label->setBuddy(edit);
        m_rowsLayout->addWidget(label, row, 0);
        m_rowsLayout->addWidget(mode, row, 1);
        m_rowsLayout->addWidget(edit, row, 2);
        m_rows << label << mode << edit;
        ++row;
    }
    setFixedHeight(layout()->sizeHint().height());
}

int TTorzsSzuresForm::Run() {
    return modalRunner().runModal(*this);
}

void TTorzsSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    SzuroAdatok.RestoreControls(this);
    if (QLineEdit* first = findChild<QLineEdit*>())
        first->setFocus();
}

void TTorzsSzuresForm::done(int result) {
    const int r = result == QDialog::Rejected ? int(mrCancel) : result;
    if (r == mrOk)
        SzuroAdatok.SaveControls(this);
    else if (r == mrRetry)
        SzuroAdatok.Clear();
    QDialog::done(r);
}

} // namespace cv::products
