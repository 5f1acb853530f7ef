// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/schemes/TPrinterSemaDialogForm.h"

#include "common/SessionState.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/BuildConstants.h"
#include "platform/MessageService.h"
#include "printing/schemes/TPrinterSemaCV.h"

#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace cv {

// Hosts one TPrinterSemaCV in a modal dialog and leaves all work on the schemes to it. The
// constructor fixes what stays the same, while texts, rows and the user's right are read on each
// show, because the window is kept between uses.
TPrinterSemaDialogForm::TPrinterSemaDialogForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PrinterSemaDialogForm"));
    setWindowTitle(QStringLiteral("Nyomtatási sémák"));
    DeclareTextKind(this, TextKind::Caption);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    PrinterSema1 = new TPrinterSemaCV(this);
    PrinterSema1->setObjectName(QStringLiteral("PrinterSema1"));
    PrinterSema1->SetProgramStilus(TPrinterSchemeProgramStyle::psSzamlazo);
    // The panel hands these paper types to its editor, so only these two are offered here.
    PrinterSema1->EngedelyezettLaptipusok = {TLapmeretOption::lmA4, TLapmeretOption::lmLeporello};
    PrinterSema1->SetProgramAzonosit(build::ProgramIdentifier());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 9, 6);
    layout->addWidget(PrinterSema1);
    resize(418, 255);
}

TPrinterSemaDialogForm::~TPrinterSemaDialogForm() = default;

void TPrinterSemaDialogForm::FormShow() {
    TranslateComponent(this);
    PrinterSema1->RefreshSchemes();
    const SessionState& session = Session();
    // HasRight is tested as a callable before it is called; while none is set, the list stays
    // read-only.
    PrinterSema1->SetEnabledSemaLista(session.HasRight &&
                                      session.HasRight(QStringLiteral("BEALLITAS_GEPFUGGO")));
}

void TPrinterSemaDialogForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TPrinterSemaDialogForm::AblakBezarExecute() {
    done(mrCancel);
}

// Calls done through AblakBezarExecute and not QDialog::reject, so Esc and the button give the
// same mrCancel result.
void TPrinterSemaDialogForm::reject() {
    AblakBezarExecute();
}

int TPrinterSemaDialogForm::Run() {
    return modalRunner().runModal(*this);
}

int ShowPrinterSchemeDialog() {
    return SharedWindow<TPrinterSemaDialogForm>().Run();
}

} // namespace cv
