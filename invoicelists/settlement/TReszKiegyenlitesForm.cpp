// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/settlement/TReszKiegyenlitesForm.h"

#include "common/Amounts.h"
#include "common/LanguageFormats.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace cv {

// Asks for one amount and one date and keeps them as members for the caller to read after the
// modal run. The caller sets the decimals, the currency name and one of the two starting amounts
// first; showing the dialog then fills the fields from them. The OK button stores the rounded
// amount in Amount before closing, while cancelling leaves Amount as it was, so the caller must
// check for mrOk first.
TReszKiegyenlitesForm::TReszKiegyenlitesForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ReszKiegyenlitesForm"));
    setWindowTitle(QStringLiteral("Részkiegyenlítés"));
    DeclareTextKind(this, TextKind::Caption);
    Label1 = NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Összeg:"), this);
    OsszegEdit = new QLineEdit(this);
    OsszegEdit->setObjectName(QStringLiteral("OsszegEdit"));
    OsszegEdit->setMaxLength(9);
    OsszegEdit->setAlignment(Qt::AlignRight);
    // Digits, a sign, grouping spaces and one decimal mark; no exponent.
    OsszegEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9 \\x{00A0}]*([.,][0-9]*)?")), this));
    // Routes the edit's key presses through eventFilter before the edit sees them.
    OsszegEdit->installEventFilter(this);
    Label1->setBuddy(OsszegEdit);
    Label2 = NewCaptionLabel(QStringLiteral("Label2"), QStringLiteral("Dátum:"), this);
    ReszletDate = new QDateEdit(this);
    ReszletDate->setObjectName(QStringLiteral("ReszletDate"));
    ReszletDate->setCalendarPopup(true);
    SetDateEditFormat(ReszletDate);
    ReszletDate->setDateRange(QDate(1980, 1, 1), QDate(2079, 6, 6));
    Label2->setBuddy(ReszletDate);
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("&Kiegyenlít"), this);
    OKBtn->setDefault(true);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(OsszegEdit, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ReszletDate, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Must come before done, because the caller reads Amount as soon as the modal run ends.
        FormCloseQuery();
        done(mrOk);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

QDate TReszKiegyenlitesForm::Date() const {
    return ReszletDate->date();
}

double TReszKiegyenlitesForm::EnteredAmount() const {
    QString text = OsszegEdit->text();
    text.remove(QLatin1Char(' ')).remove(QChar::Nbsp);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

void TReszKiegyenlitesForm::FormShow() {
    TranslateComponent(this);
    AblakParamRoutines().ApplyLayout(QStringLiteral("Részkiegyenlítés"), this);
    // Each showing starts again from today's date and the caller's amount; nothing typed earlier
    // is kept.
    ReszletDate->setDate(QDate::currentDate());
    const double amount = UseGivenAmount ? GivenAmount : ProposedAmount;
    // The 'f' format never yields an exponent, which the validator would not accept: 1234.5 with 2
    // decimals gives "1234.50".
    OsszegEdit->setText(QString::number(amount, 'f', qMax(0, Decimals)));
    OsszegEdit->setToolTip(CurrencyName);
    OsszegEdit->selectAll();
    OsszegEdit->setFocus();
}

void TReszKiegyenlitesForm::FormCloseQuery() {
    Amount = RoundOnServer(Decimals, EnteredAmount());
}

void TReszKiegyenlitesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TReszKiegyenlitesForm::hideEvent(QHideEvent* event) {
    // Cleared on every hide, so GivenAmount counts for one showing only. A later caller that sets
    // just ProposedAmount gets that amount and not a stale one.
    UseGivenAmount = false;
    AblakParamRoutines().PutLayout(QStringLiteral("Részkiegyenlítés"), this);
    QDialog::hideEvent(event);
}

bool TReszKiegyenlitesForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == OsszegEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key, in either letter case; all other keys go on to the edit
        // and its validator.
        if (key == Qt::Key_E)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
