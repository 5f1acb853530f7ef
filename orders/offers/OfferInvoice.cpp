// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OfferInvoice.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/sources/InvoiceFromOrders.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/offers/OfferEditorStart.h"
#include "orders/offers/OfferSourceChecks.h"
#include "orders/offers/TAjanlatLekerdForm.h"
#include "orders/offers/TAjanlatSzuresForm.h"

#include <QDate>
#include <QPointer>

namespace cv {

TSzamlaKeszitesForm* InvoiceFromOffer(TAjanlatLekerdForm& list) {
    if (!list.List->isActive() || list.List->isEmpty())
        return nullptr;
    const OfferRow row = list.CurrentRow();
    OfferSourceChecks checks(DataModule().CompanyConnection());
    if (!checks.CanMakeConfirmation(row, false, list.Szures->Criteria, QDate::currentDate()))
        return nullptr;
    // The identifier and currency are read before the refresh further down, because the list's
    // current row need not be the same offer afterwards.
    const QString identifier = list.List->fieldValue(QStringLiteral("AZONOSITO")).toString();
    const Field* currency = list.List->findField(QStringLiteral("VALUTAKOD"));
    int confirmation = 0;
    {
        // The editor lives only inside this block, so it is destroyed before the list refreshes
        // and the invoice window opens; only the saved KOD leaves the block.
        TAjanlatKeszitesForm editor(TCegesDM::Instance(), &list);
        OfferEditorStart::Prepare(editor, OfferEditorUse::ConfirmationFromOffer, list.DataSource1,
                                  currency ? currency->value().toInt() : 0);
        confirmation = editor.SaveDocument(true);
    }
    // Runs before the result is tested, so the list is refreshed even when nothing was saved.
    list.ActFrissitExecute();
    if (confirmation <= 0)
        return nullptr;
    // The callback can outlive the list window; the QPointer turns null when the window is
    // destroyed and the refresh is then skipped.
    QPointer<TAjanlatLekerdForm> offers(&list);
    return InvoiceFromOfferConfirmation(confirmation, row.kod, identifier, [offers] {
        if (offers)
            offers->ActFrissitExecute();
    });
}

} // namespace cv
