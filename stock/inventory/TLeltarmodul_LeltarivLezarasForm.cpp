// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_LeltarivLezarasForm.h"

#include "stock/StockWindowHelpers.h"
#include "stock/inventory/CountSheet.h"
#include "stock/inventory/CountSheetClosing.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/NetworkFailure.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Asks for the closing date of one count sheet and closes the sheet with it. Prepare() has to run
// before the dialog is shown, because it stores the number and year that OKExecute() later passes
// to CountSheetClosing::Close; until then both are 0. The dialog ends with mrOk once Close has
// returned without an exception, and with mrCancel from btnMegse.
TLeltarmodul_LeltarivLezarasForm::TLeltarmodul_LeltarivLezarasForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Leltarmodul_LeltarivLezarasForm"));
    setWindowTitle(QStringLiteral("Lezárás"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(StockLabel(this, "lblKeltZaro", QStringLiteral("Lezárás dátuma:")));
    dtpKeltZaro = StockDateEdit(this, "dtpKeltZaro");
    row->addWidget(dtpKeltZaro);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    btnOK = StockButton(this, "btnOK", QStringLiteral("O&K"));
    btnMegse = StockButton(this, "btnMegse", QStringLiteral("Mégse"));
    btnOK->setDefault(true);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKExecute(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Number, year and today's date are set even when the answer is false, so the caller has to go by
// the result. A header whose sorszam is 0 counts as no sheet found.
bool TLeltarmodul_LeltarivLezarasForm::Prepare(int number, int year) {
    const CountSheetHeader h = CountSheet::LoadHeader(DataModule().CompanyConnection(), number, year);
    m_number = number;
    m_year = year;
    SetStockDate(dtpKeltZaro, QDate::currentDate());
    return h.sorszam != 0 && h.isOpen();
}

void TLeltarmodul_LeltarivLezarasForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    dtpKeltZaro->setFocus();
}

void TLeltarmodul_LeltarivLezarasForm::OKExecute() {
    // The window is disabled while the closing runs, so a second click on OK cannot start it
    // again. Both ways out of the try block enable it again before anything else.
    setEnabled(false);
    try {
        // Both objects live only inside the try block, so they are gone before the handler below
        // shows a message.
        WaitCursor wait;
        const DocumentSaveUnderWay saving;
        CountSheetClosing::Close(DataModule().CompanyConnection(), m_number, m_year,
                                 StockDateOf(dtpKeltZaro));
    } catch (const ECorvantis& e) {
        setEnabled(true);
        // A lost connection goes through the program's network-failure handling; the window stays
        // and closes the sheet once the connection is back.
        if (HandleLostConnection(e))
            return;
        ShowWarning(e.messageText());
        return;
    }
    setEnabled(true);
    done(mrOk);
}

} // namespace cv
