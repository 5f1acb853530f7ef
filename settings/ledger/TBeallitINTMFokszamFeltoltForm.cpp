// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/ledger/TBeallitINTMFokszamFeltoltForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"
#include "settings/ledger/LedgerFill.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Lets the user choose what to fill and then runs LedgerFill directly from the click on btnIndit,
// in the GUI thread. The fill's callback moves the progress bar and processes pending events,
// which is how a click on btnAbort gets through. That click sets m_abort, and the callback returns
// it as the order to stop. While m_running is set, Escape and closing the window ask for a stop as
// well. The caller sets SaveDefaults and HasRight before Run; without HasRight neither target can
// be chosen.
TBeallitINTMFokszamFeltoltForm::TBeallitINTMFokszamFeltoltForm(DbConnection& company, QWidget* parent)
    : QDialog(parent)
    , m_company(company) {
    setObjectName(QStringLiteral("BeallitINTMFokszamFeltoltForm"));
    setWindowTitle(QStringLiteral("Főkönyvi számlaszámok feltöltése"));
    SetDialogFrameWithoutButtons(this);
    auto* layout = new QVBoxLayout(this);
    lblCim = NewCaptionLabel(QStringLiteral("lblCim"),
                             QStringLiteral("Főkönyvi számok automatikus feltöltése"), this);
    QFont bold = lblCim->font();
    bold.setBold(true);
    lblCim->setFont(bold);
    lblMagyarazat1 = NewCaptionLabel(
        QStringLiteral("lblMagyarazat1"),
        QStringLiteral(
            "Válassza ki, hogy az alábbiak közül, mely törzsadatokban szeretné feltölteni a főkönyvi "
            "számlaszámokat a korábban beállított alapértelmezett értékekkel:"),
        this);
    lblMagyarazat2 = NewCaptionLabel(
        QStringLiteral("lblMagyarazat2"),
        QStringLiteral(
            "Alapesetben, a program csak üres (még meg nem adott) főkönyvi számlaszám esetén írja be az "
            "alapértelmezett számlaszámot. Amennyiben szeretné, hogy minden egyes ügyfélnél / terméknél "
            "megtörténjen a csere, akkor jelölje meg az alábbi négyzetet."),
        this);
    for (QLabel* l : {lblMagyarazat1, lblMagyarazat2}) {
        l->setWordWrap(true);
        l->setMinimumWidth(420);
    }
    cbFelulir = new QCheckBox(QStringLiteral("Az összes jelenlegi főkönyvi szám felülírása"), this);
    cbFelulir->setObjectName(QStringLiteral("cbFelulir"));
    gbFeltoltes = new QGroupBox(QStringLiteral("Feltöltésre kiválasztva"), this);
    gbFeltoltes->setObjectName(QStringLiteral("gbFeltoltes"));
    auto* chosen = new QVBoxLayout(gbFeltoltes);
    cbUgyfelek = new QCheckBox(QStringLiteral("Ügyfelek"), gbFeltoltes);
    cbUgyfelek->setObjectName(QStringLiteral("cbUgyfelek"));
    cbTermekek = new QCheckBox(QStringLiteral("Termékek"), gbFeltoltes);
    cbTermekek->setObjectName(QStringLiteral("cbTermekek"));
    chosen->addWidget(cbUgyfelek);
    chosen->addWidget(cbTermekek);
    // The element type is spelled out because the pointers are of different classes, from which no
    // common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{cbFelulir, gbFeltoltes, cbUgyfelek, cbTermekek})
        DeclareTextKind(w, TextKind::Caption);
    layout->addWidget(lblCim);
    layout->addWidget(lblMagyarazat1);
    layout->addWidget(gbFeltoltes);
    layout->addWidget(lblMagyarazat2);
    layout->addWidget(cbFelulir);
    pnlProgress = new QWidget(this);
    pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
    auto* progress = new QHBoxLayout(pnlProgress);
    progress->setContentsMargins(0, 0, 0, 0);
    ProgressBar1 = new QProgressBar(pnlProgress);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    btnAbort = new QPushButton(QStringLiteral("Mégse"), pnlProgress);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));
    progress->addWidget(ProgressBar1, 1);
    progress->addWidget(btnAbort);
    layout->addWidget(pnlProgress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnIndit = new QPushButton(QStringLiteral("Indítás"), this);
    btnIndit->setObjectName(QStringLiteral("btnIndit"));
    btnIndit->setDefault(true);
    btnMegse = new QPushButton(QStringLiteral("Mégse"), this);
    btnMegse->setObjectName(QStringLiteral("btnMegse"));
    buttons->addWidget(btnIndit);
    buttons->addWidget(btnMegse);
    layout->addLayout(buttons);
    for (QPushButton* b : {btnIndit, btnMegse, btnAbort})
        DeclareTextKind(b, TextKind::Caption);
    connect(btnIndit, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnAbort, &QPushButton::clicked, this, [this] { btnAbortClick(); });
}

int TBeallitINTMFokszamFeltoltForm::Run() {
    return modalRunner().runModal(*this);
}

// Runs at each showing, so a reused dialog starts with cleared flags and boxes and without the
// progress panel.
void TBeallitINTMFokszamFeltoltForm::FormShow() {
    TranslateComponent(this);
    m_abort = false;
    m_running = false;
    SetRunning(false);
    for (QCheckBox* b : {cbFelulir, cbUgyfelek, cbTermekek})
        b->setChecked(false);
    // A missing HasRight counts as no right. The box is then both unchecked and disabled.
    cbUgyfelek->setEnabled(HasRight && HasRight(QStringLiteral("UGYFEL_MODOSITAS")));
    cbTermekek->setEnabled(HasRight && HasRight(QStringLiteral("ARU_MODOSITAS")));
    // A disabled widget cannot take the focus, so it goes to the first target the user may choose,
    // or else to the cancel button.
    if (cbUgyfelek->isEnabled())
        cbUgyfelek->setFocus();
    else if (cbTermekek->isEnabled())
        cbTermekek->setFocus();
    else
        btnMegse->setFocus();
}

// Swaps the two halves of the dialog: during the fill btnAbort is the only button enabled.
// Disabling gbFeltoltes also blocks the boxes inside it but keeps their own enabled state, so a
// box disabled for lack of a right stays disabled when the group is enabled again.
void TBeallitINTMFokszamFeltoltForm::SetRunning(bool running) {
    pnlProgress->setVisible(running);
    pnlProgress->setEnabled(running);
    for (QWidget* w : std::initializer_list<QWidget*>{cbFelulir, gbFeltoltes, btnIndit, btnMegse})
        w->setEnabled(!running);
}

void TBeallitINTMFokszamFeltoltForm::StepProgress(int done) {
    // QProgressBar ignores a value outside its range. If rows were added after the count, say 53
    // done of a maximum of 50, the bar shows 50 and does not stick at an earlier value.
    ProgressBar1->setValue(std::min(done, ProgressBar1->maximum()));
    // Without this the window would not repaint and no click on btnAbort would be handled until
    // the fill ended.
    QCoreApplication::processEvents();
}

void TBeallitINTMFokszamFeltoltForm::btnOKClick() {
    LedgerFillOptions options;
    // The options have to be read before SetRunning(true): it disables the group, after which
    // isEnabled() would be false for both boxes.
    options.customers = cbUgyfelek->isEnabled() && cbUgyfelek->isChecked();
    options.products = cbTermekek->isEnabled() && cbTermekek->isChecked();
    options.overwrite = cbFelulir->isChecked();
    if (!options.customers && !options.products) {
        ShowWarning(Msg::MSG_BEALL_INTM_FOKFELTOLT_NINCSJELOLT);
        return;
    }
    if (AskQuestion(Msg::MSG_BEALL_INTM_FOKFELTOLT_KEZD) != mrYes)
        return;
    // Runs before the fill begins its transaction, so the fill works from the defaults just
    // stored.
    if (SaveDefaults)
        SaveDefaults();
    LedgerFill fill(m_company);
    m_abort = false;
    m_running = true;
    // At least 1, since a range of 0 to 0 would turn QProgressBar into a busy indicator when there
    // are no rows.
    ProgressBar1->setRange(0, std::max(1, fill.CountRows(options)));
    ProgressBar1->setValue(0);
    SetRunning(true);
    btnAbort->setFocus();
    bool completed = false;
    try {
        // StepProgress comes first because it processes the events: an abort clicked since the
        // last call is then seen in this same call.
        completed = fill.Run(options, [this](int done) {
            StepProgress(done);
            return !m_abort;
        });
    } catch (...) {
        // Without the reset closeEvent would go on refusing to close the window after a failure.
        m_running = false;
        SetRunning(false);
        throw;
    }
    m_running = false;
    SetRunning(false);
    if (completed)
        ShowInformation(Msg::MSG_BEALL_INTM_FOKFELTOLT_VEGE);
    else
        ShowWarning(Msg::MSG_BEALL_INTM_FOKFELTOLT_ABORT);
    // The dialog closes after an abort too; the caller tells the two apart by the result.
    done(completed ? mrOk : mrCancel);
}

void TBeallitINTMFokszamFeltoltForm::btnAbortClick() {
    // Only sets the flag. The fill reads it at its next callback, so up to ten more rows may be
    // updated before everything is rolled back.
    m_abort = true;
}

void TBeallitINTMFokszamFeltoltForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TBeallitINTMFokszamFeltoltForm::closeEvent(QCloseEvent* event) {
    // The fill cannot be left half done: closing asks it to stop.
    if (m_running) {
        m_abort = true;
        // The window has to stay until btnOKClick returns, as the running fill still calls back
        // into it.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TBeallitINTMFokszamFeltoltForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(QStringLiteral("lapok_integracios.htm"));
        return;
    }
    // Passed on to QDialog, Escape would close the dialog in the middle of the fill. When nothing
    // runs it takes that normal way.
    if (event->key() == Qt::Key_Escape && m_running) {
        m_abort = true;
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
