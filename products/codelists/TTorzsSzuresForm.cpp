// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/codelists/TTorzsSzuresForm.h"

#include "common/DataSet.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "platform/MessageService.h"
#include "products/ProductWidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    OKBtn = NewButton(this, QStringLiteral("OKBtn"), QStringLiteral("O&K"));
    CancelBtn = NewButton(this, QStringLiteral("CancelBtn"), QStringLiteral("Mégse"));
    TeljesBtn = NewButton(this, QStringLiteral("TeljesBtn"), QStringLiteral("Teljes lista"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(TeljesBtn, &QPushButton::clicked, this, [this] { done(mrRetry); });
    InstallHelp(this, QStringLiteral("lapok_fokonyviszamok.htm"));
    resize(460, 120);
}

void TTorzsSzuresForm::BuildFilterControls(DataSet& ds) {
    qDeleteAll(m_rows);
    m_rows.clear();
    int top = 10;
    const int right = width() - 8;
    for (Field* f : ds.fields()) {
        if (f->isCalculated() || (!f->visible && f->tag != 1))
            continue;
        auto* label = new QLabel(f->displayLabel + QLatin1Char(':'), this);
        label->setGeometry(10, top + 3, 72, 18);
        auto* mode = new QComboBox(this);
        mode->setObjectName(f->fieldName().toUpper() + QLatin1Char('2'));
        mode->addItems({Msg::msgKezdodik.text(), Msg::msgPontosan.text()});
        mode->setGeometry(85, top, 90, 22);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(f->fieldName().toUpper() + QLatin1Char('0'));
        if (f->size() > 0)
            edit->setMaxLength(f->size());
        edit->setGeometry(185, top, right - 185, 22);
        m_rows << label << mode << edit;
        for (QWidget* w :
             {static_cast<QWidget*>(label), static_cast<QWidget*>(mode), static_cast<QWidget*>(edit)})
            w->show();
        top += 26;
    }
    const int buttons = top + 5;
    TeljesBtn->setGeometry(10, buttons, 100, OKBtn->sizeHint().height());
    OKBtn->setGeometry(right - 200, buttons, 95, OKBtn->sizeHint().height());
    CancelBtn->setGeometry(right - 100, buttons, 95, OKBtn->sizeHint().height());
    setFixedHeight(buttons + OKBtn->sizeHint().height() + 15);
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
