// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/labels/TDymoAruEtikettForm.h"

#include "printing/PrintHelpers.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"

namespace cv {

// Supplies the shared label window with product labels: Open checks for a printer, sets the
// product or the document number and runs the window modally, and Labels turns what was set into
// labels.
TDymoAruEtikettForm::TDymoAruEtikettForm(QWidget* parent)
    : DymoLabelWindow(parent, DymoLabelKind::Product, QStringLiteral("DymoAruEtikettForm")) {}

QList<DymoLabel> TDymoAruEtikettForm::Labels(const DymoLabelSettings& settings) {
    DbConnection& c = DataModule().CompanyConnection();
    // A document number takes precedence; the product key counts only when it is empty.
    if (!DocumentNumber.isEmpty())
        return StockDocumentDymoLabels(c, DocumentNumber, settings.copies);
    return ProductDymoLabels(c, ProductKey, settings.copies);
}

int TDymoAruEtikettForm::Open(QWidget* parent, int productKey, const QString& documentNumber) {
    // Checked before the window is built, so without a printer the caller just gets mrCancel.
    if (!HasRealPrinter(ReportPrinterNames())) {
        ShowWarning(Msg::MSG_NINCS_NYOMTATO);
        return mrCancel;
    }
    TDymoAruEtikettForm form(parent);
    form.ProductKey = productKey;
    form.DocumentNumber = documentNumber;
    return modalRunner().runModal(form);
}

} // namespace cv
