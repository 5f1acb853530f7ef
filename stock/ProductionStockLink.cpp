// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/ProductionStockLink.h"

#include "stock/StockWindowHelpers.h"
#include "stock/documents/Tkeszletkonyvelesform.h"
#include "stock/serials/TfrmProdCode.h"
#include "stock/voiding/TBizonylatRont.h"

#include "common/Dialogs.h"
#include "common/SerialNumbers.h"
#include "platform/MessageService.h"
#include "products/production/ProductionStockServices.h"

namespace cv {

// Fills the function slots through which production, the product list and the invoice window reach
// the stock windows. The stored functions create their dialog, editor or voiding object when
// called, so installing them opens nothing. They capture no state and work from their arguments
// alone.
void InstallProductionStockServices() {
    products::ProductionStockServices& services = products::StockServices();
    // Inside the spoiling's transaction: all the documents or none, the refusal shown to the user.
    services.voidStockDocuments = [](const QString& numbers) {
        TBizonylatRont voiding(VoidCaller::Production);
        return voiding.BizonylatrontasMuvelet(numbers);
    };
    services.serialNumbers = [](QWidget* parent,
                                const products::SerialRequest& r) -> std::optional<QStringList> {
        TfrmProdCode dialog(parent);
        dialog.NegativeQuantity = r.negative;
        const QString product = QString::number(r.product);
        const QString warehouse = QString::number(r.warehouse);
        // The entry kind decides what the dialog is given: the two FromStock kinds pass the
        // warehouse, and Free and FromStockInto also pass the current numbers.
        switch (r.entry) {
        case products::SerialEntry::Free:
            dialog.EnterSerialNumbersFree(product, r.quantity, r.current);
            break;
        case products::SerialEntry::FreeEmpty:
            dialog.EnterSerialNumbers(product, r.quantity);
            break;
        case products::SerialEntry::FromStock:
            dialog.SelectSerialNumbers(product, warehouse, r.quantity);
            break;
        case products::SerialEntry::FromStockInto:
            dialog.SelectSerialNumbersInto(product, warehouse, r.current, r.quantity);
            break;
        }
        // An empty optional means the dialog was not confirmed, which the caller can tell apart
        // from a confirmed list that is empty.
        if (dialog.Run() != mrOk)
            return std::nullopt;
        QStringList numbers;
        dialog.CollectSerialNumbers(numbers);
        return numbers;
    };
    // The product list's stock movement: the editor of the kind on the list's product, after the
    // kind's right as the main window's actions check it.
    services.stockDocument = [](QWidget* parent, int kind, int product) {
        static const char* const rights[] = {"KONYVELES_BEVET", "KONYVELES_KIVET", "KONYVELES_ATADAS"};
        // Checked before the array is indexed with kind - 1: kind 2 reads entry 1,
        // KONYVELES_KIVET, while 0 or 4 would read outside the array.
        if (kind < 1 || kind > 3)
            return;
        if (!StockHasRight(QString::fromLatin1(rights[kind - 1]))) {
            ShowNoRightMessage();
            return;
        }
        // Created on the heap because WA_DeleteOnClose makes Qt delete the editor when it closes;
        // a local object would be destroyed twice. The pointer must not be used after the modal
        // run.
        auto* editor = new Tkeszletkonyvelesform(parent ? parent->window() : nullptr);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        // The kind and the product are set before the modal run, since that call returns only when
        // the editor is done.
        editor->Tag = kind;
        editor->OpenedFromProductList = true;
        editor->ProductListProduct = product;
        modalRunner().runModal(*editor);
    };
    // The invoice window enters free numbers for the units of a line.
    SetSerialNumberDialog(
        [](QWidget* owner, int product, int count, bool negative) -> std::optional<QStringList> {
            TfrmProdCode dialog(owner);
            dialog.NegativeQuantity = negative;
            dialog.EnterSerialNumbers(QString::number(product), count);
            if (dialog.Run() != mrOk)
                return std::nullopt;
            QStringList numbers;
            dialog.CollectSerialNumbers(numbers);
            return numbers;
        });
}

} // namespace cv
