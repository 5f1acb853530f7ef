// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/dialogs/TNyitoSorszamForm.h"

#include "common/Dialogs.h"
#include "common/NumberEntry.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Informs the user that a new year restarts the invoice numbering, and takes the opening serial.
// Each show reads the prefix and the stored serial from the company settings and displays them
// around the edit as prefix, serial, year and suffix. Leaving the edit turns its text into a
// positive whole number, and O&K repeats this before it checks the right and stores the value.
// Suffix has to be set before the dialog is shown, because the year label is built at that moment.
TNyitoSorszamForm::TNyitoSorszamForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("NyitoSorszamForm"));
    setWindowTitle(QStringLiteral("Nyitó számlaszám"));
    DeclareTextKind(this, TextKind::Caption);
    SetDialogFrameWithoutButtons(this);
    auto text = [this](const char* name, const QString& caption) {
        QLabel* l = NewCaptionLabel(QLatin1String(name), caption, this);
        l->setWordWrap(true);
        return l;
    };
    Label1 = text("Label1", QStringLiteral("Évváltás történt"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = text("Label2", QStringLiteral("A számítógép rendszerdátuma szerint megváltozott a jelenlegi "
                                           "évszám. Évváltás után a programmal kiállított számlák "
                                           "sorszámozása a nyitó sorszámtól újraindul."));
    Label3 = text("Label3", QStringLiteral("Kérem, hogy az új év első számlájának kiállítása előtt "
                                           "ellenőrizze, hogy megfelelő-e a nyitó számlaszám!"));
    Label4 = text("Label4", QStringLiteral("Az új év első számlájának kiállítása előtt, kérem ellenőrizze, "
                                           "hogy a program megfelelő cégben / évben lett-e elindítva!"));
    Label5 = NewCaptionLabel(QStringLiteral("Label5"), QStringLiteral("Nyitó számlaszám:"), this);
    lbElotag = new QLabel(this);
    lbElotag->setObjectName(QStringLiteral("lbElotag"));
    edSzamlaszam = new QLineEdit(this);
    edSzamlaszam->setObjectName(QStringLiteral("edSzamlaszam"));
    edSzamlaszam->setMaximumWidth(90);
    Label5->setBuddy(edSzamlaszam);
    lbEvszam = new QLabel(this);
    lbEvszam->setObjectName(QStringLiteral("lbEvszam"));
    btnOK = NewCaptionButton(QStringLiteral("btnOK"), QStringLiteral("O&K"), this);
    btnOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {Label1, Label2, Label3, Label4})
        layout->addWidget(l);
    auto* number = new QHBoxLayout;
    number->addWidget(Label5);
    number->addWidget(lbElotag);
    number->addWidget(edSzamlaszam);
    number->addWidget(lbEvszam);
    number->addStretch();
    layout->addLayout(number);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    setMinimumWidth(440);
    connect(edSzamlaszam, &QLineEdit::editingFinished, this, [this] { edSzamlaszamExit(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TNyitoSorszamForm::FormShow() {
    TranslateComponent(this);
    // The year comes from the computer's clock. With the year 2031 and the suffix "/A" the label
    // shows "/2031/A". It is for display; the stored setting holds the serial alone.
    lbEvszam->setText(QLatin1Char('/') + QString::number(QDate::currentDate().year()) + Suffix);
    lbElotag->setText(ReadCompanySetting(QStringLiteral("Szamlaszam elotag"), QString()));
    // A company without a stored serial is offered 1.
    edSzamlaszam->setText(ReadCompanySetting(QStringLiteral("Nyito szamlaszam"), QStringLiteral("1")));
    edSzamlaszam->setFocus();
}

void TNyitoSorszamForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Replaces the typed text by the number it was read as, and anything below 1 by 1: 0 becomes "1",
// 12 stays "12". setText does not emit editingFinished, so this does not call itself again.
void TNyitoSorszamForm::edSzamlaszamExit() {
    int serial = TypedWholeNumber(edSzamlaszam->text(), 1);
    if (serial <= 0)
        serial = 1;
    edSzamlaszam->setText(QString::number(serial));
}

void TNyitoSorszamForm::btnOKClick() {
    // Normalised here as well, so the text to be stored does not depend on the edit having lost
    // the focus first.
    edSzamlaszamExit();
    // HasRight is a callable that may be unset. It is tested before the call, and an unset one
    // counts as having no right. The return skips both the write and done, so the user still sees
    // the typed serial.
    if (!Session().HasRight || !Session().HasRight(QStringLiteral("BEALLITAS_CEGFUGGO"))) {
        ShowNoRightMessage();
        return;
    }
    WriteCompanySetting(QStringLiteral("Nyito szamlaszam"), edSzamlaszam->text());
    done(mrOk);
}

// The dialog's result is not passed on; a caller that needs the serial reads the "Nyito
// szamlaszam" setting afterwards. It holds the new value after O&K and the previous one after any
// other way of closing.
void AskOpeningInvoiceSerial(const QString& suffix) {
    TNyitoSorszamForm form;
    form.Suffix = suffix;
    modalRunner().runModal(form);
}

} // namespace cv
