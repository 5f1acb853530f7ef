// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/list/TKotegeltNyomtatasForm.h"

#include "invoicelists/list/TSzamlalekerdform.h"

#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Keeps a reference to the list form and calls back into it for keys, positioning and printing, so
// that form has to outlive this window. The stop button is wired here; Run does the rest.
TKotegeltNyomtatasForm::TKotegeltNyomtatasForm(TSzamlalekerdform& list, QWidget* parent)
    : QDialog(parent)
    , m_list(list) {
    setObjectName(QStringLiteral("KotegeltNyomtatasForm"));
    setWindowTitle(QStringLiteral("Kötegelt nyomtatás"));
    DeclareTextKind(this, TextKind::Caption);
    SetDialogFrameWithoutButtons(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Button3 = new QPushButton(QStringLiteral("&Leállít"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    DeclareTextKind(Button3, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(360);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

// Takes the starting invoice and the full key list before anything prints. The run walks this
// snapshot, so moving the list's current row while printing cannot change which invoices are
// visited.
void TKotegeltNyomtatasForm::FormShow() {
    TranslateComponent(this);
    Button3->setEnabled(true);
    KezdoSor = m_list.CurrentKey();
    m_keys = m_list.ListedKeys();
    ProgressBar1->setRange(0, int(m_keys.size()));
    ProgressBar1->setValue(0);
    Leallitas = false;
    Folyamatban = false;
}

void TKotegeltNyomtatasForm::Run() {
    FormShow();
    show();
    m_list.setEnabled(false);
    raise();
    QCoreApplication::processEvents();
    Leallitas = false;
    Folyamatban = true;
    // The destructor runs when the loop ends, on the stop button's break and when printing throws,
    // so the list window is enabled again and returns to its starting invoice in each case.
    struct Finish {
        TKotegeltNyomtatasForm* form;
        ~Finish() {
            form->Folyamatban = false;
            form->FormClose();
            form->hide();
        }
    } finish{this};
    for (const QString& key : std::as_const(m_keys)) {
        if (Leallitas)
            break;
        // Manual invoices are not printed from the list.
        if (!key.startsWith(QLatin1String("F_")) && m_list.LocateInvoice(key)) {
            const QString kind = m_list.List().fieldValue(QStringLiteral("tipus")).toString().trimmed();
            if (kind != QLatin1String("2") && kind != QLatin1String("3")) {
                m_list.ActNyomt2Execute(true);
            }
        }
        // Skipped keys count too, because the range is the number of keys: with 5 keys and one
        // manual invoice, 4 at most are printed and the bar still reaches 5.
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        // Lets the stop button's click arrive between two invoices. Without it Leallitas could not
        // be seen to change before the loop was over.
        QCoreApplication::processEvents();
    }
}

void TKotegeltNyomtatasForm::Button3Click() {
    Button3->setEnabled(false);
    Leallitas = true;
}

void TKotegeltNyomtatasForm::FormClose() {
    m_list.setEnabled(true);
    if (!KezdoSor.isEmpty())
        m_list.LocateInvoice(KezdoSor);
}

// Closing is refused while the run prints; only "&Leállít" stops it.
void TKotegeltNyomtatasForm::closeEvent(QCloseEvent* event) {
    if (Folyamatban) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Esc reaches a dialog through reject, not closeEvent, so the same refusal is needed here.
void TKotegeltNyomtatasForm::reject() {
    if (!Folyamatban)
        QDialog::reject();
}

} // namespace cv
