// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceLineEntry.h"

#include "common/ActionRegistry.h"
#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorActions.h"
#include "common/DocumentEditorParts.h"
#include "common/DocumentLinePanel.h"
#include "common/Language.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/Prices.h"
#include "common/ProductFee.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/TTallozSzallitoForm.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "invoicing/advances/AdvanceDeduction.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/InvoiceEditorSettings.h"
#include "invoicing/editor/InvoiceEntryAids.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoicePrices.h"
#include "invoicing/editor/InvoicePrintItems.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/QuickInvoice.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/serials/SerialSplit.h"
#include "invoicing/sources/BatchInvoiceRun.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "platform/BuildConstants.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QToolButton>

namespace cv {

// Takes what is typed into the invoice window's line fields, has it worked out by InvoiceLineMath
// and puts the results into the current row of Tetelek and the totals on screen. An Enter handler
// stores the field's value in the form's ValueOnEntry, the matching Exit handler compares against
// it, and recalculate runs the change through one path of read, step, line calculation, write and
// totals. The choice of price level, the spreading of other cost over the lines and the VAT
// exemption remarks work on the same row. State is kept in the form, and the methods call each
// other through it.
LineEntryContext InvoiceLineEntry::lineContext() const {
    LineEntryContext ctx;
    ctx.incoming = m_form.IsIncomingInvoice();
    ctx.advance = m_form.IsAdvanceInvoice();
    ctx.withoutVat = m_form.IsWithoutVat();
    ctx.vatAmountEditShown = m_form.AfaErtekEdit->isVisibleTo(&m_form);
    ctx.vatRateComboShown = m_form.AFACombo->isVisibleTo(&m_form);
    ctx.grossEditShown = m_form.BruttoEdit->isVisibleTo(&m_form);
    ctx.documentRate = m_form.DocumentRate;
    ctx.productFeePerLine = m_form.m_productFees;
    return ctx;
}

// The fields are asked with isVisibleTo the form, not isVisible, so the answer is the same while
// the window itself is still hidden, as when lines are calculated before it is shown.
TotalsContext InvoiceLineEntry::totalsContext() const {
    TotalsContext ctx;
    ctx.incoming = m_form.IsIncomingInvoice();
    ctx.advance = m_form.IsAdvanceInvoice();
    ctx.corrective = m_form.Kind.Corrective;
    ctx.vatRateFieldShown = m_form.AFACombo->isVisibleTo(&m_form);
    ctx.baseCurrency = m_form.m_baseCurrency;
    ctx.documentRate = m_form.DocumentRate;
    return ctx;
}

// Called before a field of the row is set. A row already in edit mode is left alone, so values set
// but not yet posted stay, and a closed table is ignored.
void InvoiceLineEntry::EnsureItemEditing() {
    if (m_form.Tetelek->isActive() && !m_form.Tetelek->isEditing())
        m_form.Tetelek->edit();
}

// The common path of the Exit handlers. The step changes a copy of the line for the one field that
// was left, then the general calculation brings the other amounts in line, and only then is the
// copy written back. If either throws, the row keeps the values it had before the call. The edit
// is the field that gets the focus back after a failure and may be null.
void InvoiceLineEntry::recalculate(QWidget* edit, const std::function<void(InvoiceLine&)>& step) {
    if (!m_form.Tetelek->isActive())
        return;
    m_form.EnsureItemEditing();
    InvoiceLine line = ReadInvoiceLine(*m_form.Tetelek);
    try {
        step(line);
        InvoiceLineMath::RecalculateItemLine(line, m_form.lineContext(), m_form.m_lookups);
        WriteInvoiceLine(*m_form.Tetelek, line);
        // Must follow the write, because it reads the line from the row again and not from the
        // copy.
        m_form.afterRecalculation();
    } catch (const EAmountLimit& e) {
        ShowWarning(e.messageText());
        if (edit)
            edit->setFocus();
        // Comes after setFocus, which can run an Enter handler that stores the refused value.
        // Adding 1 makes the stored value differ from the field again, so leaving it once more
        // still counts as a change: a refused 500 is remembered as 501.
        m_form.ValueOnEntry += 1;
    } catch (const std::exception&) {
        ShowWarning(Msg::MSG_TUL_NAGY_SZAM);
        if (edit)
            edit->setFocus();
        m_form.ValueOnEntry += 1;
    }
    // Runs after success and failure alike, so the controls follow the row in both cases.
    m_form.refreshItemControls();
}

void InvoiceLineEntry::afterRecalculation() {
    const InvoiceLine line = ReadInvoiceLine(*m_form.Tetelek);
    m_form.ShowTotals(line.EgyebKoltseg, line.KedvezmenyesAfaErtek, line.KedvezmenyesBrutto,
                      line.KedvezmenyesNetto);
    ShowDiscountedLine();
}

// Leaves the label empty when there is no row, no discount, an advance number on the line, or a
// net of 0 both before and after the discount.
void InvoiceLineEntry::ShowDiscountedLine() {
    if (!m_form.KedvezmenyesSorLabel)
        return;
    DataSet& items = *m_form.Tetelek;
    if (!items.isActive() || items.isEmpty()) {
        m_form.KedvezmenyesSorLabel->clear();
        return;
    }
    const InvoiceLine l = ReadInvoiceLine(items);
    if (l.EngedmenySzazalek == 0 || l.Elolegszam != 0 || (l.Netto == 0 && l.KedvezmenyesNetto == 0)) {
        m_form.KedvezmenyesSorLabel->clear();
        return;
    }
    const SessionState& s = Session();
    // Without an open header row the currency name kept by the form is used.
    const QString currency = m_form.Fejlec->isActive() && !m_form.Fejlec->isEmpty()
                                 ? m_form.Fejlec->fieldByName(QStringLiteral("VALUTANEM")).asString()
                                 : m_form.m_currencyName;
    // Each amount is formatted with its own number of decimals, since net, VAT and gross have
    // separate settings in the session.
    const auto amount = [&currency](int decimals, double value) {
        return FormatAmountPlain(decimals, value) + QLatin1Char(' ') + currency;
    };
    m_form.KedvezmenyesSorLabel->setText(
        m_form
            .windowText(QStringLiteral("msgKedvezmenyesSor"),
                        QStringLiteral("Engedménnyel: nettó %1, áfa %2, bruttó %3"))
            .arg(amount(s.NetDecimals, l.KedvezmenyesNetto), amount(s.VatDecimals, l.KedvezmenyesAfaErtek),
                 amount(s.GrossDecimals, l.KedvezmenyesBrutto)));
}

// The bare calculation, without a step and without refreshing the totals. Unlike recalculate it
// catches nothing, so an amount that is too large reaches the caller as an exception and the row
// is not written.
void InvoiceLineEntry::RecalculateItemLine() {
    if (!m_form.Tetelek->isActive())
        return;
    m_form.EnsureItemEditing();
    InvoiceLine line = ReadInvoiceLine(*m_form.Tetelek);
    InvoiceLineMath::RecalculateItemLine(line, m_form.lineContext(), m_form.m_lookups);
    WriteInvoiceLine(*m_form.Tetelek, line);
}

// ValueOnEntry is one slot shared by the quantity, net, gross, unit price and VAT amount fields,
// so it is only meaningful between the Enter and the Exit of the same field.
void InvoiceLineEntry::MennyisegEditEnter() {
    m_form.ValueOnEntry = m_form.Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat();
}

void InvoiceLineEntry::NettoEditEnter() {
    m_form.ValueOnEntry = m_form.Tetelek->fieldByName(QStringLiteral("Netto")).asFloat();
}

void InvoiceLineEntry::BruttoEditEnter() {
    m_form.ValueOnEntry = m_form.Tetelek->fieldByName(QStringLiteral("Brutto")).asFloat();
}

void InvoiceLineEntry::EgysegarEditEnter() {
    m_form.ValueOnEntry = m_form.Tetelek->fieldByName(QStringLiteral("EgysegAr")).asFloat();
}

void InvoiceLineEntry::AfaErtekEditEnter() {
    m_form.ValueOnEntry = m_form.Tetelek->fieldByName(QStringLiteral("Afaertek")).asFloat();
}

// A changed quantity recalculates the line, while the serial number, stock and price controls are
// brought up to date even when it did not change.
void InvoiceLineEntry::MennyisegEditExit() {
    if (!m_form.Tetelek->isActive())
        return;
    const double quantity = m_form.Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    if (quantity != m_form.ValueOnEntry) {
        // Weight and fee are written to the row first, because recalculate takes its copy of the
        // line from the row and would otherwise work with the fee of the old quantity.
        if (!m_form.Loading)
            m_form.UpdateWeightFields();
        if (m_form.m_productFees)
            m_form.ComputeLineFee();
        m_form.recalculate(m_form.MennyisegEdit, [this](InvoiceLine& l) {
            InvoiceLineMath::QuantityLeft(l, m_form.lineContext());
        });
    }
    // The quantity is read from the row again, as the recalculation may have written it.
    const bool serial =
        IsSerialItemQuantityValid(m_form.Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat());
    m_form.GyariszamEdit->setEnabled(serial);
    // The stock figure shows what stays after the quantity typed.
    m_form.ShowItemStock();
    // A serial number cannot stay on a line whose quantity does not allow one. The row is put into
    // edit mode only if there is something to clear.
    if (!serial && !m_form.Tetelek->fieldByName(QStringLiteral("Gyariszam")).asString().isEmpty()) {
        m_form.EnsureItemEditing();
        m_form.Tetelek->fieldByName(QStringLiteral("Gyariszam")).setValue(QString());
    }
    // On a corrective invoice the discount and price fields keep the state they already have.
    // Elsewhere a product with a price fixed for the user locks them, except on incoming invoices,
    // where the check is skipped.
    if (!m_form.Kind.Corrective) {
        m_form.lblGyariszam->setEnabled(m_form.GyariszamEdit->isEnabled());
        const bool discount =
            m_form.IsIncomingInvoice() ||
            !IsPriceFixedForUser(m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger());
        m_form.SorengedmenyEdit->setEnabled(discount);
        for (QWidget* w : QList<QWidget*>{m_form.EgysegarEdit, m_form.NettoEdit, m_form.BruttoEdit})
            w->setEnabled(discount);
    }
    m_form.refreshItemControls();
}

void InvoiceLineEntry::NettoEditExit() {
    if (!m_form.Tetelek->isActive())
        return;
    const bool changed =
        m_form.Tetelek->fieldByName(QStringLiteral("Netto")).asFloat() != m_form.ValueOnEntry;
    // The step runs even when the net is unchanged, and the flag tells NetLeft which case it is.
    // After a change the net it arrived at becomes the stored value, so leaving again without
    // typing is not taken for another change.
    m_form.recalculate(m_form.NettoEdit, [this, changed](InvoiceLine& l) {
        InvoiceLineMath::NetLeft(l, m_form.lineContext(), changed);
        if (changed)
            m_form.ValueOnEntry = l.Netto;
    });
}

void InvoiceLineEntry::BruttoEditExit() {
    if (!m_form.Tetelek->isActive())
        return;
    const bool changed =
        m_form.Tetelek->fieldByName(QStringLiteral("Brutto")).asFloat() != m_form.ValueOnEntry;
    // Set inside the step and read after recalculate has returned, so the message appears once the
    // row and the totals are up to date. It stays false if the step throws.
    bool irreproducible = false;
    m_form.recalculate(m_form.BruttoEdit, [this, changed, &irreproducible](InvoiceLine& l) {
        irreproducible = InvoiceLineMath::GrossLeft(l, m_form.lineContext(), changed);
    });
    // The setting name passed here belongs to the message's own option not to be shown again.
    if (irreproducible)
        UzenetForm().ShowInfo(Msg::msgRosszBrutto, Msg::MSG_FIGYELMEZTETES.text(),
                              Msg::rsUzenetNeJelenjenMegFigyelmeztetes.text(),
                              QStringLiteral("NeJelenjenMegRosszBrutto"), 0);
}

void InvoiceLineEntry::EgysegarEditExit() {
    if (!m_form.Tetelek->isActive())
        return;
    // Taken from the row before the recalculation and handed to the step, so UnitPriceLeft gets
    // the price exactly as it stood when the field was left.
    const double typed = m_form.Tetelek->fieldByName(QStringLiteral("EgysegAr")).asFloat();
    if (typed != m_form.ValueOnEntry)
        m_form.recalculate(m_form.EgysegarEdit, [this, typed](InvoiceLine& l) {
            InvoiceLineMath::UnitPriceLeft(l, m_form.lineContext(), typed);
        });
    const bool serial =
        IsSerialItemQuantityValid(m_form.Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat());
    m_form.GyariszamEdit->setEnabled(serial);
    m_form.lblGyariszam->setEnabled(serial);
}

void InvoiceLineEntry::AfaErtekEditExit() {
    if (!m_form.Tetelek->isActive())
        return;
    // An unchanged VAT amount is not recalculated, which keeps the amounts already on the line.
    if (m_form.Tetelek->fieldByName(QStringLiteral("Afaertek")).asFloat() != m_form.ValueOnEntry)
        m_form.recalculate(m_form.AfaErtekEdit, [this](InvoiceLine& l) {
            InvoiceLineMath::VatAmountLeft(l, m_form.lineContext());
        });
}

// There is no comparison with an entry value, so the line is recalculated each time the field is
// left. The limit applied to the percentage depends on whether the line carries an advance number.
void InvoiceLineEntry::SorengedmenyEditExit() {
    m_form.recalculate(m_form.SorengedmenyEdit, [](InvoiceLine& l) {
        l.EngedmenySzazalek = InvoiceEntryAids::BoundedDiscount(l.EngedmenySzazalek, l.Elolegszam > 0);
    });
}

void InvoiceLineEntry::AFAComboChange() {
    // An index below 0 means no rate is selected, and while a document is loading the combo is set
    // by code and not by the user, so neither may alter the line.
    if (!m_form.Tetelek->isActive() || m_form.Loading || m_form.AFACombo->currentIndex() < 0)
        return;
    m_form.EnsureItemEditing();
    const QString code = m_form.AFACombo->currentData().toString();
    // The item's main data is the VAT code and the next role holds the rate, as two codes can
    // share the same percentage.
    const double rate = m_form.AFACombo->currentData(Qt::UserRole + 1).toDouble();
    // Written before recalculate, which reads the line from the row and so already sees the new
    // code.
    m_form.Tetelek->fieldByName(QStringLiteral("Afakod")).setValue(code);
    m_form.recalculate(m_form.AFACombo, [this, rate](InvoiceLine& l) {
        if (m_form.IsAdvanceInvoice())
            m_form.ValueOnEntry = 0;
        InvoiceLineMath::VatRateChanged(l, m_form.lineContext(), rate);
    });
    // Last, because the sentence is chosen by the Afakod just stored.
    m_form.UpdateVatExemptionRemark();
}

void InvoiceLineEntry::EnsureLineTotalsConsistent() {
    // Goes through recalculate to get its error handling and totals. The gross field is named only
    // as the place for the focus after a failure.
    m_form.recalculate(m_form.BruttoEdit,
                       [](InvoiceLine& l) { InvoiceLineMath::EnsureLineTotalsConsistent(l); });
}

// A closed or empty table gives false, since there is no line that could be called empty. The
// product combo's text is checked beside the stored name because typed text may not have reached
// the row yet. A line with just a remark or a discount still counts as empty.
bool InvoiceLineEntry::IsCurrentItemLineEmpty() const {
    if (!m_form.Tetelek->isActive() || m_form.Tetelek->isEmpty())
        return false;
    const InvoiceLine l = ReadInvoiceLine(*m_form.Tetelek);
    return l.AruMegnevezes.trimmed().isEmpty() && m_form.TermekCombo->text().trimmed().isEmpty() &&
           l.Mennyiseg == 0 && l.Gyariszam.isEmpty() && l.EgysegAr == 0 && l.Netto == 0 && l.Brutto == 0;
}

void InvoiceLineEntry::UpdateWeightFields() {
    // Loading stops this only when weights are in use. With weights switched off it carries on, so
    // the fields get hidden during loading too.
    if (m_form.Saving || (m_form.Loading && m_form.m_weights) || !m_form.Tetelek->isActive())
        return;
    const int product = m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
    // Needs a chosen product. Services have no weight unless they are assembled products.
    const bool shown =
        m_form.m_weights && product > 0 && (!IsServiceProduct(product) || IsAssembledProduct(product));
    for (QWidget* w :
         QList<QWidget*>{m_form.lblSuly, m_form.SulyEdit, m_form.lblEgysegSuly, m_form.EgysegSulyEdit})
        w->setVisible(shown && !m_form.IsAdvanceInvoice());
    if (shown) {
        if (m_form.Tetelek->isEditing()) {
            const double unitWeight = m_form.Tetelek->fieldByName(QStringLiteral("EgysegSuly")).asFloat();
            // Quantity times unit weight, rounded to the session's weight decimals: 3 pieces of
            // 1.25 give 3.75 before rounding. On an advance invoice the fields are hidden but the
            // weight is still stored.
            m_form.Tetelek->fieldByName(QStringLiteral("NettoSuly"))
                .setValue(RoundOnServer(Session().WeightDecimals,
                                        m_form.Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat() *
                                            unitWeight));
        }
    } else if (m_form.Tetelek->isEditing() &&
               !m_form.Tetelek->fieldByName(QStringLiteral("NettoSuly")).isNull()) {
        // Removes the weight left from an earlier product. The null check avoids touching a row
        // that has none.
        m_form.Tetelek->fieldByName(QStringLiteral("NettoSuly")).clear();
    }
}

// Changes only the hint. The effect of the button comes from ApplyPriceLevel, which reads its
// checked state.
void InvoiceLineEntry::ActHasznalandoArbuttonExecute() {
    m_form.HasznalandoArButton->setToolTip(
        m_form.HasznalandoArButton->isChecked()
            ? m_form.windowText(
                  QStringLiteral("msgHasznalandoArRogzitve"),
                  QStringLiteral("A használandó ár rögzítve: az ügyfélhez beállított prioritásokat nem "
                                 "érvényesíti a rendszer"))
            : m_form.windowText(
                  QStringLiteral("msgHasznalandoArNincsRogzitve"),
                  QStringLiteral("A megadott használandó ár rögzítése: az ügyfélhez beállított prioritásokat "
                                 "nem érvényesíti a rendszer")));
}

void InvoiceLineEntry::ActHosszuMegjegyzesExecute() {
    if (!m_form.Tetelek->isActive())
        return;
    m_form.EnsureItemEditing();
    Field& longNote = m_form.Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes"));
    const QString before = longNote.asString();
    // An empty long remark starts from the short one, so the dialog opens with the text the line
    // already shows.
    if (before.isEmpty())
        longNote.setValue(m_form.Tetelek->fieldByName(QStringLiteral("Megjegyzes")).asString());
    if (m_form.TetelMegjegyzesForm->Run(*m_form.Tetelek) != mrOk) {
        // Puts back the remark as it was before the dialog, which also removes the short text
        // copied in above: a long remark that was empty is empty again.
        longNote.setValue(before);
        return;
    }
    m_form.ApplyLongRemark();
    m_form.refreshItemControls();
}

void InvoiceLineEntry::FillPriceLevelList() {
    m_form.HasznalandoArCombo->clear();
    m_form.PriceLevelCodes.clear();
    const int fixed = ReadCompanySettingInt(QStringLiteral("Fixaras"), QStringLiteral("0"));
    const bool computeFixed =
        ReadCompanySettingInt(QStringLiteral("FixarSzamitas"), QStringLiteral("0")) != 0;
    QStringList captions;
    // Currency price names are listed only with Fixaras set. A foreign currency document then
    // always gets them; one in the base currency needs it not to come from orders and either a
    // Fixaras other than 1 or FixarSzamitas on. With Fixaras 1 and FixarSzamitas 0, a base
    // currency document therefore takes its names from arszorzo.
    if (fixed != 0 && (!m_form.m_baseCurrency || (!m_form.Kind.FromOrders && (fixed != 1 || computeFixed)))) {
        for (int i = 1; i <= 4; ++i)
            captions << CurrencyPriceName(i);
    } else {
        // Names come in the current language, and coalesce falls back to the nev column where the
        // translation is null.
        const QString column = LanguageColumnFor(QStringLiteral("nev"), CurrentLanguageNumber());
        QSqlQuery q =
            InvoiceEditorCompany().exec(QStringLiteral("SELECT coalesce(%1, nev) FROM arszorzo").arg(column));
        while (q.next())
            captions << q.value(0).toString();
    }
    // Added after the price names because ApplyPriceLevel recognises last purchase on outgoing
    // invoices by its place at the end of the list.
    captions << Msg::rsArFelajanlUtBeszerzAr.text();
    QList<int> codes;
    FillPriceColumnNames(captions, codes);
    for (int i = 0; i < captions.size(); ++i) {
        // The code goes into the item data and, in the same order, into PriceLevelCodes, so both
        // lists must be filled together. An entry without a code of its own takes its index: the
        // third one gets 2.
        m_form.HasznalandoArCombo->addItem(captions[i], codes.value(i, i));
        m_form.PriceLevelCodes << QString::number(codes.value(i, i));
    }
    // Never narrower than its longest price name ("Letzter Einkaufspreis"), in every language.
    m_form.HasznalandoArCombo->setMinimumWidth(m_form.HasznalandoArCombo->sizeHint().width());
    if (m_form.HasznalandoArCombo->count() > 0)
        m_form.HasznalandoArCombo->setCurrentIndex(0);
}

void InvoiceLineEntry::HasznalandoArComboChange(QObject* sender) {
    if (m_form.Loading || m_form.HasznalandoArCombo->count() == 0 || !m_form.Tetelek->isActive())
        return;
    // Only the combo itself or the form may ask for a new price; calls in the name of other
    // objects are ignored.
    if (sender != m_form.HasznalandoArCombo && sender != &m_form)
        return;
    const bool fromCombo = sender == m_form.HasznalandoArCombo;
    // Marks a level picked by the user, which ApplyPriceLevel must not swap for the customer's
    // second level.
    if (fromCombo)
        m_form.m_priceLevelChanging = true;
    // One less than the present price, so EgysegarEditExit recalculates even if the new level
    // gives the same price: with 100 on the line, 99 is stored and 100 still counts as changed.
    m_form.ValueOnEntry = m_form.Tetelek->fieldByName(QStringLiteral("EgysegAr")).asFloat() - 1;
    const int product = m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
    if (product > 0) {
        m_form.EnsureItemEditing();
        m_form.ApplyPriceLevel(*m_form.Tetelek, sender);
        m_form.EgysegarEditExit();
    }
    m_form.EnsureItemEditing();
    // Also done for a line without a product. The index is read only now, because ApplyPriceLevel
    // may have moved the combo to another level. The row holds the position in the list, not the
    // level code.
    m_form.Tetelek->fieldByName(QStringLiteral("HasznalandoAr"))
        .setValue(m_form.HasznalandoArCombo->currentIndex());
    m_form.m_priceLevelChanging = false;
    m_form.refreshItemControls();
}

// Finds the unit price for the selected level and stores it in the current row of Tetelek. It does
// not recalculate the line; HasznalandoArComboChange does that by calling EgysegarEditExit
// afterwards.
void InvoiceLineEntry::ApplyPriceLevel(const DataSet& row, QObject* sender) {
    const int product = row.fieldByName(QStringLiteral("Arukod")).asInteger();
    // A base currency document without a rate gets 1, so the price calculation below does not
    // receive a rate of 0.
    if (m_form.DocumentRate == 0 && m_form.m_baseCurrency)
        m_form.DocumentRate = m_form.VatRate = 1;
    const int index = qMax(0, m_form.HasznalandoArCombo->currentIndex());
    const int code = m_form.HasznalandoArCombo->itemData(index).toInt();
    // The last entry means last purchase price only if its code is at most 10; a higher code at
    // the end is treated as an ordinary level.
    const bool lastEntry = index == m_form.HasznalandoArCombo->count() - 1 && code <= 10;
    PriceLevelInput in;
    in.levelCode = code;
    in.levelIndex = index;
    in.incoming = m_form.IsIncomingInvoice();
    in.purchasePriceSetting =
        ReadCompanySetting(QStringLiteral("Ar felajanlas"), Msg::rsArFelajanlUtBeszerzAr.text());
    // On incoming invoices the company setting decides whether the last purchase price is used, on
    // others the selected entry does.
    in.lastPurchase =
        in.incoming ? in.purchasePriceSetting == Msg::rsArFelajanlUtBeszerzAr.text() : lastEntry;
    in.fixedCurrencyPrices = ReadCompanySettingInt(QStringLiteral("Fixaras"), QStringLiteral("0")) != 0;
    in.computeFixedPrices = ReadCompanySettingInt(QStringLiteral("FixarSzamitas"), QStringLiteral("0")) != 0;
    in.documentCurrency = m_form.CurrencyCode;
    in.baseCurrency = m_form.m_baseCurrency;
    in.documentRate = m_form.DocumentRate;
    // Ordinary outgoing invoices are priced as of today, the other kinds as of the header's
    // TELJESITES date.
    in.referenceDate = m_form.IsOrdinaryOutgoingInvoice()
                           ? QDate::currentDate()
                           : m_form.Fejlec->fieldByName(QStringLiteral("TELJESITES")).asDate();
    in.warehouse = row.fieldByName(QStringLiteral("Raktar")).asInteger();
    in.fifoValuation = ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"),
                                          QStringLiteral("Nem számol")) == QLatin1String("FIFO");
    // Stays 0, and is stored as 0, when the unit price field is hidden and the document is not an
    // advance invoice.
    double price = 0;
    if (m_form.EgysegarEdit->isVisibleTo(&m_form) || m_form.IsAdvanceInvoice()) {
        const PriceLevelPrice p = PriceOfLevel(ProductPrices::Read(product), in);
        if (!p.missingRateCurrency.isEmpty())
            ShowWarning(Msg::MSG_TERMEK_ARFOLYAM.arg(p.missingRateCurrency));
        price = p.unitPrice;
        // Replaces the level's price for outgoing documents; incoming ones keep what PriceOfLevel
        // returned.
        if (in.lastPurchase && !in.incoming)
            price = LastPurchaseUnitPrice(product, m_form.CurrencyCode, m_form.DocumentRate);
    }
    m_form.Tetelek->fieldByName(QStringLiteral("EgysegAr")).setValue(price);
    // With the button pressed the level is pinned: its index is stored and the customer's second
    // level is not tried, even at a price of 0.
    if (m_form.HasznalandoArButton->isChecked()) {
        m_form.Tetelek->fieldByName(QStringLiteral("HasznalandoAr")).setValue(index);
        return;
    }
    // A product without a price at this level takes the customer's second level.
    if (price == 0 && sender != m_form.HasznalandoArCombo && !m_form.Loading &&
        m_form.CustomerPriceLevel2 != -1 &&
        m_form.HasznalandoArCombo->currentData().toInt() != m_form.CustomerPriceLevel2 &&
        !m_form.m_priceLevelChanging) {
        // A second level that is not in the list gives -1, which is raised to the first entry.
        const int second = m_form.HasznalandoArCombo->findData(m_form.CustomerPriceLevel2);
        m_form.HasznalandoArCombo->setCurrentIndex(qMax(0, second));
        m_form.Tetelek->fieldByName(QStringLiteral("HasznalandoAr"))
            .setValue(m_form.HasznalandoArCombo->currentIndex());
        // The flag limits the nested call to a single retry. If the second level has no price
        // either, the price remains 0 instead of calling itself again.
        m_form.m_priceLevelChanging = true;
        m_form.ApplyPriceLevel(row, &m_form);
        m_form.m_priceLevelChanging = false;
    }
}

void InvoiceLineEntry::FocusPreferredField() {
    const QString field =
        ReadInvoiceEditorSetting(QStringLiteral("Számlamezőfelajánlás"), QStringLiteral("Termékmegnevezés"));
    QWidget* target = field == QStringLiteral("Termékmegnevezés") ? static_cast<QWidget*>(m_form.TermekCombo)
                      : field == QStringLiteral("Termékkód")    ? static_cast<QWidget*>(m_form.TermekkodEdit)
                      : field == QStringLiteral("Fizetési mód") ? static_cast<QWidget*>(m_form.FizmodCombo)
                                                                : nullptr;
    // An unknown setting leaves the target null, and a hidden, disabled or unfocusable field is
    // passed over, so the focus then stays where it is.
    if (target && target->isVisibleTo(&m_form) && target->isEnabled() && target->focusPolicy() != Qt::NoFocus)
        target->setFocus();
}

void InvoiceLineEntry::SumItemTotals(bool all) {
    // Record numbers start at 1 and the list of lines at 0, so record 3 is index 2. With no lines,
    // -1 says there is no current one.
    const int current = m_form.Tetelek->isEmpty() ? -1 : m_form.Tetelek->recNo() - 1;
    m_form.Totals.Sum(ReadInvoiceLines(*m_form.Tetelek), current, all, m_form.totalsContext());
    // The discount percentage comes out of the sum just made, and is written only if there is a
    // header row to take it.
    if (m_form.Fejlec->isActive() && !m_form.Fejlec->isEmpty())
        m_form.writeHeaderField("ENGEDMENYSZAZALEK", m_form.Totals.HeaderDiscountPercent);
}

// Shows the stored totals together with the amounts of the line passed in. Other cost is shown for
// incoming invoices only, and the line's share is remembered then, so the next call can tell
// Totals.Show what was passed before.
void InvoiceLineEntry::ShowTotals(double otherCost, double vat, double gross, double net) {
    const InvoiceTotals::Footer f =
        m_form.Totals.Show(otherCost, vat, gross, net, m_form.totalsContext(), m_form.m_lineOtherCost);
    const SessionState& s = Session();
    const QString currency = m_form.Fejlec->isActive() && !m_form.Fejlec->isEmpty()
                                 ? m_form.Fejlec->fieldByName(QStringLiteral("VALUTANEM")).asString()
                                 : m_form.m_currencyName;
    m_form.OsszNetto->setText(FormatAmountPlain(s.NetDecimals, f.net) + QLatin1Char(' ') + currency);
    m_form.OsszAfa->setText(FormatAmountPlain(s.VatDecimals, f.vat) + QLatin1Char(' ') + currency);
    m_form.OsszBrutto->setText(FormatAmountPlain(s.GrossDecimals, f.gross) + QLatin1Char(' ') + currency);
    if (m_form.IsIncomingInvoice()) {
        m_form.OsszEgyebKoltseg->setValue(f.otherCost);
        m_form.m_lineOtherCost = otherCost;
    }
}

void InvoiceLineEntry::OsszEgyebKoltsegEnter() {
    // Posts the line being edited, if it has a product text, before the figure used for comparison
    // is taken.
    if (m_form.Tetelek->isActive() && m_form.Tetelek->isEditing() &&
        !m_form.TermekCombo->text().trimmed().isEmpty())
        m_form.Tetelek->post();
    m_form.m_otherCostOnEntry = m_form.OsszEgyebKoltseg->value();
}

void InvoiceLineEntry::OsszEgyebKoltsegExit() {
    if (!m_form.IsIncomingInvoice() || m_form.Loading || !m_form.Tetelek->isActive() ||
        m_form.Tetelek->isEmpty() || m_form.IsCurrentItemLineEmpty())
        return;
    // Read before SumItemTotals and the question, so the figure the user typed is the one
    // distributed.
    const double total = m_form.OsszEgyebKoltseg->value();
    // Compared at the net decimals, so a difference that vanishes in rounding does not raise the
    // question.
    if (!CompareRoundedValues(QStringLiteral("<>"), Session().NetDecimals, total, m_form.m_otherCostOnEntry))
        return;
    // DistributeOtherCost divides by the total gross, so the sum over the lines has to be fresh.
    m_form.SumItemTotals(true);
    if (AskQuestion(Msg::MSG_EGYEBUJRASZAMOL) == mrYes)
        m_form.DistributeOtherCost(total);
}

// Spreads the total over the lines in proportion to their gross. Relies on Totals.TotalGross being
// up to date, which OsszEgyebKoltsegExit sees to.
void InvoiceLineEntry::DistributeOtherCost(double total) {
    if (m_form.Tetelek->isEditing())
        m_form.Tetelek->post();
    const int current = m_form.Tetelek->recNo();
    {
        // Both flags are on while the loop walks and posts the rows, and get their former values
        // back at the end of the block.
        const QScopedValueRollback loading(m_form.Loading, true), clearing(m_form.Clearing, true);
        const double gross = m_form.Totals.TotalGross;
        // Declared after the flags and so destroyed before them: the move back to the starting row
        // still happens with Loading and Clearing on.
        auto restore = qScopeGuard([&] {
            if (current > 0)
                m_form.Tetelek->setRecNo(current);
        });
        for (bool more = m_form.Tetelek->first(); more && !m_form.Tetelek->eof();
             more = m_form.Tetelek->next()) {
            const double share =
                gross > 0 ? m_form.Tetelek->fieldByName(QStringLiteral("Brutto")).asFloat() / gross * total
                          : 0;
            m_form.Tetelek->edit();
            m_form.Tetelek->fieldByName(QStringLiteral("EgyebKoltseg")).setValue(share);
            m_form.Tetelek->post();
        }
    }
    // The total is the sum of the lines' costs; the current line's is the one now remembered.
    m_form.m_lineOtherCost = 0;
    m_form.RecalculateTotals();
    m_form.m_lineOtherCost = m_form.Tetelek->fieldByName(QStringLiteral("EgyebKoltseg")).asFloat();
    // Called by hand once the flags are restored, for the row the user was on.
    m_form.TetelekAfterScroll();
}

// Sums the lines first, then shows the result with zeros for the current line, so the footer is
// not given a separate line amount on top of the sum.
void InvoiceLineEntry::RecalculateTotals() {
    m_form.SumItemTotals(true);
    m_form.ShowTotals(0, 0, 0, 0);
}

void InvoiceLineEntry::UpdateVatExemptionRemark() {
    // Applies only to ordinary outgoing and advance invoices that carry VAT; other documents keep
    // their remarks untouched.
    if (!m_form.Tetelek->isActive() || m_form.Tetelek->isEmpty() || m_form.IsWithoutVat() ||
        !(m_form.IsOrdinaryOutgoingInvoice() || m_form.IsAdvanceInvoice()))
        return;
    const QString before = m_form.Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes")).asString();
    const QString after =
        WithVatExemptionSentence(before, m_form.Tetelek->fieldByName(QStringLiteral("Afakod")).asString());
    // Returning here keeps a line whose remark is already right out of edit mode.
    if (after == before)
        return;
    m_form.EnsureItemEditing();
    m_form.Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes")).setValue(after);
    // The short remark is the first line of the long one.
    m_form.Tetelek->fieldByName(QStringLiteral("Megjegyzes"))
        .setValue(after.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).left(30));
}

void InvoiceLineEntry::UpdateAllVatExemptionRemarks() {
    m_form.forEveryLine([this] { m_form.UpdateVatExemptionRemark(); });
}

} // namespace cv
