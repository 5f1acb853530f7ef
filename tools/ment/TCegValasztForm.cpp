// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/TCegValasztForm.h"

#include "platform/MessageService.h"
#include "tools/ment/MentTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv::ment {

// Sets up the widgets without their captions, which FormShow fills in at each showing. The company
// line is the exception: it is formatted here from the arguments.
TCegValasztForm::TCegValasztForm(const QString& company, int year, const QStringList& companies,
                                 QWidget* parent)
    : QDialog(parent)
    , m_companies(companies) {
    setObjectName(QStringLiteral("CegValasztForm"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    CegLabel = new QLabel(Format(QStringLiteral("rsCegValasztEv"), {company, year}), this);
    CegLabel->setObjectName(QStringLiteral("CegLabel"));
    // A name holding something like "<b>" is shown as typed and not taken for markup.
    CegLabel->setTextFormat(Qt::PlainText);
    QFont bold = CegLabel->font();
    bold.setBold(true);
    CegLabel->setFont(bold);
    CegCombo = new QComboBox(this);
    CegCombo->setObjectName(QStringLiteral("CegCombo"));
    // The rows keep the order of the list, so Chosen() is also an index into the caller's
    // companies.
    CegCombo->addItems(companies);
    KivalasztBtn = new QPushButton(this);
    KivalasztBtn->setObjectName(QStringLiteral("KivalasztBtn"));
    KivalasztBtn->setDefault(true);
    MegseBtn = new QPushButton(this);
    MegseBtn->setObjectName(QStringLiteral("MegseBtn"));
    layout->addWidget(Label1);
    layout->addWidget(CegLabel);
    layout->addWidget(CegCombo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(KivalasztBtn);
    buttons->addWidget(MegseBtn);
    layout->addLayout(buttons);
    connect(KivalasztBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(MegseBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TCegValasztForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TCegValasztForm::FormShow() {
    setWindowTitle(Text(QStringLiteral("rsCegValasztForm")));
    Label1->setText(Text(QStringLiteral("rsCegValasztValasszonCeget")));
    KivalasztBtn->setText(Text(QStringLiteral("rsCegValasztKivalaszt")));
    MegseBtn->setText(Text(QStringLiteral("rsCegValasztMegse")));
    // Compares with the whole line on CegLabel, name and year together, and resets an earlier
    // choice at each showing.
    CegCombo->setCurrentIndex(LongestCommonBeginning(CegLabel->text(), m_companies));
    // The texts of the language are in: the window takes the size they need.
    adjustSize();
}

// Gives -1 when the list of companies was empty.
int TCegValasztForm::Chosen() const {
    return CegCombo->currentIndex();
}

// Compares letter by letter, case included. With the text "Alfa Kft 2023" and the names "Beta",
// "Alfa Bt", "Alfa Kft" the lengths are 0, 5 and 8, so the result is 2. An empty list gives -1.
int TCegValasztForm::LongestCommonBeginning(const QString& text, const QStringList& companies) {
    int best = companies.isEmpty() ? -1 : 0;
    qsizetype bestLength = -1;
    for (int i = 0; i < companies.size(); ++i) {
        const QString& name = companies[i];
        qsizetype n = 0;
        while (n < name.size() && n < text.size() && name[n] == text[n])
            ++n;
        // Only a strictly longer match replaces the best one, which keeps the first of equals.
        if (n > bestLength) {
            bestLength = n;
            best = i;
        }
    }
    return best;
}

} // namespace cv::ment
