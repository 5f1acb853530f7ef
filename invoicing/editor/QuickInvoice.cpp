// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/QuickInvoice.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Lookups.h"
#include "common/SharedListReading.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/save/SaveParams.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>

namespace cv {

namespace {

// Turns the quick invoice dialog's answers, or a list of product ids, into lines of the invoice
// window. Both ways go through fillServiceLine, which finds the product, opens a line and lets the
// window's own handlers calculate it, and both end by summing the lines again. Lines are written
// straight into the form's Tetelek dataset, so that dataset must be active. The extension line has
// to come last in Run, because its price is worked out from the unit prices added up while the
// earlier lines were written.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

// The tests run on an upper-case copy, while the result keeps the typed case: "ért5" gives "5B"
// and "egy" gives "egyB". An empty result means that there is no extension, and Run then writes no
// extension line.
QString QuickInvoice::ExtensionProductCode(const QString& mainCode) {
    QString code = mainCode.trimmed();
    if (code.toUpper().contains(QStringLiteral("ÉRT")))
        code = code.toUpper().contains(QStringLiteral("BÉR"))
                   ? QStringLiteral("BB")
                   : QString(code).remove(QStringLiteral("ÉRT"), Qt::CaseInsensitive) + QLatin1Char('B');
    else if (code.toUpper() == QLatin1String("EGY"))
        code += QLatin1Char('B');
    else
        return {};
    return code;
}

// The double takes part in the first product, so nothing is cut by integer division. With 3
// companies and unit prices of 40000 in all it is 2 * 40000 * 10 / 100 = 8000; with one company it
// is 0.
double QuickInvoice::ExtensionUnitPrice(int companies, double unitPriceTotal) {
    return (companies - 1) * unitPriceTotal * 10 / 100;
}

bool QuickInvoice::IsUnlimitedDiscount(const QString& campaignCode) {
    if (campaignCode.trimmed().isEmpty())
        return false;
    // A campaign without a remark reads as an empty text, and the upper-casing makes the search
    // indifferent to case.
    return company()
        .scalar(QStringLiteral(
                    "SELECT coalesce(megjegyzes, '') FROM aktualiskedvezmenyek WHERE kedvezmenykod = ?"),
                {campaignCode})
        .toString()
        .toUpper()
        .contains(QStringLiteral("KORLÁTLAN"));
}

// The product is looked up before the lines are touched, so false for an unknown product leaves no
// empty line behind. The locate also puts the list on the product's row, from which
// takeChosenProduct then reads.
bool QuickInvoice::fillServiceLine(TSzamlaKeszitesForm& form, int productId) {
    SqlDataSet& list = form.m_dm.TallozSzolg;
    bool found = LocateInSharedList(list, QStringLiteral("kod"), {productId});
    SqlDataSet* source = &list;
    if (!found) {
        // A product that is not a service: the products' and services' list.
        form.m_dm.SetProductServiceBrowseSql(true);
        source = &form.m_dm.TallozAruSzolg;
        found = LocateInSharedList(*source, QStringLiteral("kod"), {productId});
    }
    if (!found)
        return false;
    DataSet& items = *form.Tetelek;
    // An empty line already being edited is used as it is; a filled one is posted first, and a
    // refused post ends the call before a new line is appended.
    if (!items.isEditing() || !form.IsCurrentItemLineEmpty()) {
        if (items.isEditing() && !items.post())
            return false;
        items.append();
    }
    form.takeChosenProduct(*source);
    // The quantity handler is called here without the field having been entered, so the value on
    // entry is set by hand; 0 differs from the quantity 1 written next.
    form.ValueOnEntry = 0;
    items.fieldByName(QStringLiteral("Mennyiseg")).setValue(1.0);
    form.MennyisegEditExit();
    return true;
}

void QuickInvoice::applyRemarkAndDiscount(TSzamlaKeszitesForm& form, const QString& remark,
                                          const Campaign& campaign) {
    DataSet& items = *form.Tetelek;
    if (!remark.isEmpty()) {
        items.fieldByName(QStringLiteral("Megjegyzes")).setValue(remark);
        items.fieldByName(QStringLiteral("HosszuMegjegyzes")).setValue(remark);
    }
    SqlDataSet& promotions = form.m_dm.AktualisKedvezmenyek;
    if (!campaign.code.isEmpty()) {
        if (!promotions.isActive())
            promotions.open();
        // The promotion is taken only when the box offers the code and the dataset can be put on
        // it. Setting the index from code does not emit activated, so the change handler is called
        // directly.
        const int index = form.wwAktualisKedvezmenyCombo->findData(campaign.code);
        if (index >= 0 && promotions.locate(QStringLiteral("kedvezmenykod"), {campaign.code})) {
            form.wwAktualisKedvezmenyCombo->setCurrentIndex(index);
            form.wwAktualisKedvezmenyComboChange();
        }
    }
    // Compared after the campaign's handler has run, so a discount which that handler already set
    // is not written a second time.
    if (campaign.discount != items.fieldByName(QStringLiteral("EngedmenySzazalek")).asFloat()) {
        items.fieldByName(QStringLiteral("EngedmenySzazalek")).setValue(campaign.discount);
        form.SorengedmenyEditExit();
    }
}

void QuickInvoice::Run(TSzamlaKeszitesForm& form) {
    DataSet& items = *form.Tetelek;
    if (!items.isActive())
        return;
    // The line being written is finished first (an untouched one is dropped).
    if (items.isEditing()) {
        if (form.IsCurrentItemLineEmpty())
            items.cancel();
        else if (!items.post())
            return;
    }
    TGyorsszamlaForm& dialog = *form.GyorsszamlaForm;
    dialog.PresetProduct = 0;
    if (dialog.Run() != mrOk)
        return;
    DataSet& head = *dialog.rxmFejlec;
    const int main = head.fieldByName(QStringLiteral("termekkod")).asInteger();
    const int companies = head.fieldByName(QStringLiteral("cegekszama")).asInteger();
    const Campaign campaign{head.fieldByName(QStringLiteral("akciokod")).asString().trimmed(),
                            head.fieldByName(QStringLiteral("kedvezmenykulcs")).asFloat()};
    const QString remark = IsUnlimitedDiscount(campaign.code) ? QString() : QStringLiteral("1 cég");
    double total = 0;
    // Writes one line and adds its unit price to the total. The price is read from the line after
    // remark, campaign and discount are on it, and an unknown product adds nothing.
    auto line = [&](int product, const QString& lineRemark) {
        if (!fillServiceLine(form, product))
            return false;
        applyRemarkAndDiscount(form, lineRemark, campaign);
        total += items.fieldByName(QStringLiteral("EgysegAr")).asFloat();
        return items.post();
    };
    line(main, remark);
    DataSet& modules = *dialog.rxmModulok;
    const Field& ticked = modules.fieldByName(QStringLiteral("Jelolt"));
    const Field& module = modules.fieldByName(QStringLiteral("Kod"));
    // The ticks are read by row index, which leaves the dialog's dataset on its current row.
    for (int row = 0; row < modules.recordCount(); ++row)
        if (modules.valueAt(row, ticked).toBool())
            line(modules.valueAt(row, module).toInt(), remark);
    if (companies != 1) {
        const QString mainCode =
            company().scalar(QStringLiteral("SELECT arukod FROM aru1 WHERE kod = ?"), {main}).toString();
        const QString code = ExtensionProductCode(mainCode);
        const int extension = code.isEmpty() ? 0 : GetProductIdByCode(code);
        if (extension > 0 && fillServiceLine(form, extension)) {
            items.fieldByName(QStringLiteral("ARFOLYAM")).setValue(form.DocumentRate);
            items.fieldByName(QStringLiteral("AFAARFOLYAM")).setValue(form.VatRate);
            // The price that came with the product is kept as the value on entry before the
            // computed one replaces it, so that the price handler finds the old and the new price.
            form.ValueOnEntry = items.fieldByName(QStringLiteral("EgysegAr")).asFloat();
            items.fieldByName(QStringLiteral("EgysegAr")).setValue(ExtensionUnitPrice(companies, total));
            form.EgysegarEditExit();
            applyRemarkAndDiscount(form, QStringLiteral("Bővítés %1 cégre").arg(companies), campaign);
            total += items.fieldByName(QStringLiteral("EgysegAr")).asFloat();
            items.post();
        }
    }
    form.SumItemTotals(true);
    form.RecalculateTotals();
    form.EnsureItemEditing();
}

int QuickInvoice::AddProductsByIds(TSzamlaKeszitesForm& form, const QList<int>& ids, int warehouse) {
    if (ids.isEmpty() || !form.Tetelek->isActive())
        return 0;
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT a3.kod FROM aru3 a3 JOIN aru2 a2 ON a2.kod = a3.kod WHERE a3.kod = "
            "ANY(CAST(? AS integer[])) AND a2.acsop1 IN (1, 2) ORDER BY a2.acsop1, upper(a3.megnevezes)"),
        {invoicesave::intArray(ids)});
    // The ids are collected before the first line is written, so no query result is being read
    // while the form's handlers work. An id given twice still matches its row once, since ANY only
    // tests membership.
    QList<int> products;
    while (q.next())
        products << q.value(0).toInt();
    DataSet& items = *form.Tetelek;
    int written = 0;
    for (int product : products) {
        if (!fillServiceLine(form, product))
            continue;
        items.fieldByName(QStringLiteral("ARFOLYAM")).setValue(form.DocumentRate);
        items.fieldByName(QStringLiteral("AFAARFOLYAM")).setValue(form.VatRate);
        items.fieldByName(QStringLiteral("Raktar")).setValue(warehouse);
        // The quantity handler runs again because rates and warehouse were set after
        // fillServiceLine had called it.
        form.ValueOnEntry = 0;
        form.MennyisegEditExit();
        if (items.post())
            ++written;
    }
    form.SumItemTotals(true);
    form.RecalculateTotals();
    return written;
}

} // namespace cv
