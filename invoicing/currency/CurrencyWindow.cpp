// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/currency/CurrencyWindow.h"

#include "common/DataModule.h"
#include "common/MainWindowServices.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/currency/TValutaValasztForm.h"
#include "platform/DbConnection.h"

#include <QPointer>

namespace cv {

// Provides the one currency window shared by the document windows, and the row count test that
// decides whether it is needed.
TValutaValasztForm& SharedCurrencyWindow() {
    static QPointer<TValutaValasztForm> window;
    // The QPointer becomes null when the main window deletes its child, so the next call builds a
    // new window.
    if (!window) {
        IMainWindowServices* main = MainWindowServices();
        window =
            new TValutaValasztForm(TCegesDM::Instance().ADOConnection1, main ? main->MainWindow() : nullptr);
    }
    return *window;
}

bool SeveralCurrenciesInUse() {
    return DataModule().CompanyConnection().scalar(QStringLiteral("SELECT count(*) FROM valuta")).toInt() > 1;
}

} // namespace cv
