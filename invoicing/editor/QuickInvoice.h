// SPDX-License-Identifier: LicenseRef-Corvantis
// The quick invoice of the invoice window ("Gyorsszámla", F3): the dialog's main product and each
// ticked module become service lines, each with the remark "1 cég" unless the campaign is an
// unlimited one and with the dialog's campaign and discount; with more companies than one an extension line
// follows, the product named after the main product's code, priced at (companies - 1) x 10 % of the
// lines' unit prices and remarked "Bővítés <n> cégre".
#pragma once

#include <QList>
#include <QString>

namespace cv {

class TSzamlaKeszitesForm;

class QuickInvoice {
public:
    // The extension product's code: a code holding "ÉRT" becomes "BB" when it holds "BÉR", else the
    // code without "ÉRT" followed by "B"; "EGY" becomes "EGYB"; any other code has no extension.
    static QString ExtensionProductCode(const QString& mainCode);
    static double ExtensionUnitPrice(int companies, double unitPriceTotal);
    // A campaign whose remark holds "KORLÁTLAN".
    static bool IsUnlimitedDiscount(const QString& campaignCode);

    // btnGyorsClick: runs the dialog and writes its lines.
    static void Run(TSzamlaKeszitesForm& form);
    // One service line per product of the ids in the warehouse: the products of group 1 (ACSOP1) first,
    // then those of group 2, each part by name; others are left out. The CRM inquiry hands its marked
    // products over this way. Gives the number of lines written.
    static int AddProductsByIds(TSzamlaKeszitesForm& form, const QList<int>& ids, int warehouse);

private:
    // A new line of the service product with quantity 1 and the product's price; false when the
    // product is not found.
    static bool fillServiceLine(TSzamlaKeszitesForm& form, int productId);
    // The dialog's campaign and discount on the current line: a chosen campaign goes into the
    // window's current-promotion box (whose hint then names it), then a discount that differs from
    // the line's becomes the line's.
    struct Campaign {
        QString code;
        double discount = 0;
    };
    static void applyRemarkAndDiscount(TSzamlaKeszitesForm& form, const QString& remark,
                                       const Campaign& campaign);
};

} // namespace cv
