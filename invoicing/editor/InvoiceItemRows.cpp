// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceItemRows.h"

#include "common/ActionRegistry.h"
#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorActions.h"
#include "common/DocumentEditorParts.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/NumberEntry.h"
#include "common/Prices.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "invoicing/editor/InvoiceEditorSettings.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/productfee/LineProductFee.h"
#include "platform/BuildConstants.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <utility>

namespace cv {

namespace {

// The VAT code of every line of an invoice without VAT (exempt).
const QString kWithoutVatCode = QStringLiteral("4");

} // namespace

void InvoiceItemRows::FollowRenumberedLines(const QHash<int, int>& renumbered) {
    if (!m_form.memBizKapcs->isActive())
        return;
    for (m_form.memBizKapcs->first(); !m_form.memBizKapcs->eof();) {
        Field& line = m_form.memBizKapcs->fieldByName(QStringLiteral("D_SORSZAM"));
        const auto it = renumbered.constFind(line.asInteger());
        if (it == renumbered.constEnd()) {
            // Deleting brings the next record under the cursor, which is why the loop header has
            // no step; calling next here as well would skip a link.
            m_form.memBizKapcs->deleteRecord();
            continue;
        }
        m_form.memBizKapcs->edit();
        line.setValue(it.value());
        m_form.memBizKapcs->post();
        m_form.memBizKapcs->next();
    }
}

// Gives the lines consecutive numbers and takes their links along. It does nothing while a line is
// being edited, because it moves the cursor and posts lines itself.
void InvoiceItemRows::NumberLinesInOrder(int roomAt) {
    if (!m_form.Tetelek->isActive() || m_form.Tetelek->isEditing())
        return;
    const Field& number = m_form.Tetelek->fieldByName(QStringLiteral("Tetelsorszam"));
    // A roomAt above 0 leaves that number free for a line about to be inserted. With three lines
    // and roomAt 2 the numbers become 1, 3 and 4; with roomAt 0 they are 1, 2 and 3.
    auto wanted = [roomAt](int row) { return row + 1 + (roomAt > 0 && row + 1 >= roomAt ? 1 : 0); };
    QHash<int, int> renumbered;
    bool changed = false;
    // The whole map is collected before any number is written, since the second pass overwrites
    // the old numbers the links still refer to. valueAt takes a row, so the cursor stays put.
    for (int row = 0; row < m_form.Tetelek->recordCount(); ++row) {
        const int old = m_form.Tetelek->valueAt(row, number).toInt();
        renumbered.insert(old, wanted(row));
        changed = changed || old != wanted(row);
    }
    // The links of a line no longer there go even when no number changes (the last line deleted).
    m_form.FollowRenumberedLines(renumbered);
    if (!changed)
        return;
    // With Loading on, the before-edit and before-post handlers return at once, so renumbering
    // neither moves stock nor repeats the checks. Both flags get their earlier values back on
    // leaving.
    const QScopedValueRollback loading(m_form.Loading, true), clearing(m_form.Clearing, true);
    const Bookmark here = m_form.Tetelek->bookmark();
    for (m_form.Tetelek->first(); !m_form.Tetelek->eof(); m_form.Tetelek->next()) {
        m_form.Tetelek->edit();
        m_form.Tetelek->fieldByName(QStringLiteral("Tetelsorszam"))
            .setValue(wanted(m_form.Tetelek->recNo() - 1));
        m_form.Tetelek->post();
    }
    m_form.Tetelek->gotoBookmark(here);
}

// Fills a new line with its defaults while Loading silences the handlers that test it. Loading
// goes off before the controls and the stock display are brought up to date from the finished
// line.
void InvoiceItemRows::TetelekAfterInsert() {
    m_form.Loading = true;
    auto set = [this](const char* field, const QVariant& value) {
        m_form.Tetelek->fieldByName(QLatin1String(field)).setValue(value);
    };
    // The new line shows its place while it is typed; storing it keeps that number.
    set("Tetelsorszam", qMax(1, m_form.Tetelek->recNo()));
    set("Mennyiseg", 0.0);
    set("Mee", Msg::rsDb.text());
    for (const char* f : {"Netto", "Brutto", "EgysegAr", "EgyebKoltseg", "EngedmenySzazalek"})
        set(f, 0.0);
    set("Szolgaltatas", false);
    set("AruMegnevezes", QString());
    set("Raktar", m_form.m_defaultWarehouse);
    set("LRaktar", m_form.m_lookups.warehouseName ? m_form.m_lookups.warehouseName(m_form.m_defaultWarehouse)
                                                  : QString());
    set("ARFOLYAM", m_form.DocumentRate);
    set("AFAARFOLYAM", m_form.VatRate);
    set("KTID", -1);
    set("Afakod", m_form.IsWithoutVat()                    ? kWithoutVatCode
                  : !m_form.AFACombo->isVisibleTo(&m_form) ? QStringLiteral("0")
                                                           : GetFirstVatCode());
    // Without a header row the customer counts as 0, and the line gets neither a customer discount
    // nor a price level.
    const int customer = m_form.Fejlec->isActive() && !m_form.Fejlec->isEmpty()
                             ? m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger()
                             : 0;
    if (customer > 0 && !m_form.IsAdvanceInvoice()) {
        const QVariant ratio = InvoiceEditorCompany().scalar(
            QStringLiteral("SELECT arszazalek FROM ugyfel2 WHERE kod = ?"), {customer});
        // No ugyfel2 row or an empty ratio keeps the discount at 0; a ratio of 95 gives 5.
        if (ratio.isValid() && !ratio.isNull())
            set("EngedmenySzazalek", DiscountFromPriceRatio(ratio.toDouble()));
        if (m_form.HasznalandoArCombo->isVisibleTo(&m_form) && !m_form.HasznalandoArButton->isChecked() &&
            !m_form.m_priceLevelChanging) {
            // A negative CustomerPriceLevel means that none is set, and CustomerPriceLevel2 is
            // used.
            const int wanted =
                m_form.CustomerPriceLevel >= 0 ? m_form.CustomerPriceLevel : m_form.CustomerPriceLevel2;
            // findData gives -1 for a level that isn't in the list, and qMax turns that into the
            // first entry. The line then stores the position in the list, not the level's data
            // value, and scrolling back to the line selects by that position.
            m_form.HasznalandoArCombo->setCurrentIndex(qMax(0, m_form.HasznalandoArCombo->findData(wanted)));
        }
    }
    set("HasznalandoAr", qMax(0, m_form.HasznalandoArCombo->currentIndex()));
    if (m_form.IsIncomingInvoice())
        set("Afaertek", 0.0);
    if (m_form.IsAdvanceInvoice()) {
        set("Mennyiseg", 1.0);
        set("Mee", Msg::rsDb.text());
        set("Szolgaltatas", true);
        set("AruMegnevezes", m_form.windowText(QStringLiteral("msgEloleg"), QStringLiteral("Előleg")));
    }
    m_form.Loading = false;
    m_form.UpdateVatExemptionRemark();
    m_form.refreshItemControls();
    m_form.ShowItemStock();
}

void InvoiceItemRows::TetelekAfterScroll() {
    // This part stands before the Loading test, so the price level box follows the cursor in bulk
    // passes too. It holds still while the level itself is being changed, otherwise the line's old
    // level would overwrite the new choice.
    if (m_form.HasznalandoArCombo->count() > 0 && !m_form.m_priceLevelChanging &&
        m_form.Tetelek->isActive() && !m_form.Tetelek->isEmpty()) {
        const int level = m_form.Tetelek->fieldByName(QStringLiteral("HasznalandoAr")).asInteger();
        if (level >= 0 && level < m_form.HasznalandoArCombo->count())
            m_form.HasznalandoArCombo->setCurrentIndex(level);
    }
    // Everything below serves a user moving between lines and is skipped while lines are loaded or
    // saved.
    if (m_form.Loading || m_form.Saving)
        return;
    bool editable = true;
    // On an invoice made from orders, a line tied to an order item is locked, while one added by
    // hand has no OrderItemID and stays editable.
    if (m_form.Kind.FromOrders)
        editable = m_form.Tetelek->fieldByName(QStringLiteral("OrderItemID")).isNull();
    // For a corrective invoice this answer replaces the one above: only lines with Sablonszam 0
    // can be edited.
    if (m_form.Kind.Corrective)
        editable = m_form.Tetelek->fieldByName(QStringLiteral("Sablonszam")).asInteger() == 0;
    m_form.SetItemControlsEnabled(editable);
    if (m_form.Tetelek->isActive() && !m_form.Tetelek->isEmpty()) {
        const bool serial =
            IsSerialItemQuantityValid(m_form.Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat());
        m_form.GyariszamEdit->setEnabled(serial);
        const int product = m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
        m_form.ActIMegnevezes->setEnabled(m_form.m_foreignNames && product > 0);
        m_form.ActIMee->setEnabled(m_form.m_foreignNames && product > 0);
        if (!m_form.Kind.Corrective) {
            const bool priced = m_form.IsIncomingInvoice() || !IsPriceFixedForUser(product);
            for (QWidget* w : QList<QWidget*>{m_form.SorengedmenyEdit, m_form.EgysegarEdit, m_form.NettoEdit,
                                              m_form.BruttoEdit})
                w->setEnabled(priced && w->isEnabled());
        }
        m_form.m_lineOtherCost = m_form.Tetelek->fieldByName(QStringLiteral("EgyebKoltseg")).asFloat();
    }
    m_form.ShowItemStock();
    m_form.UpdateFeeButton();
    m_form.refreshItemControls();
}

void InvoiceItemRows::TetelekBeforeEdit() {
    if (m_form.Loading || m_form.Tetelek->isEmpty())
        return;
    // While saving, the header holds the confirmed discount, which the footer's sum would overwrite.
    if (!m_form.Saving)
        m_form.SumItemTotals(false);
    giveBackStoredLine();
}

// Opening a stored line returns its quantity to the working stock, so the edited line is checked
// as if it weren't booked yet. With 10 on stock and a line of 4, the working stock is 6; the edit
// makes it 10, and storing 7 leaves 3. Positive quantities give back, negative ones take.
void InvoiceItemRows::giveBackStoredLine() {
    m_givenBack.reset();
    const InvoiceLine l = ReadInvoiceLine(*m_form.Tetelek);
    if (!LineMovesStock(l.Arukod, l.Szolgaltatas))
        return;
    m_form.CheckStockAvailable(l.Raktar, l.Arukod, false, l.Mennyiseg);
    // Warehouse, product and quantity are remembered because all three can change during the edit,
    // and a cancel has to book the old ones.
    m_givenBack = GivenBack{l.Raktar, l.Arukod, l.Mennyiseg};
}

// Undoes giveBackStoredLine when an edit is dropped. The memory is emptied before booking, so a
// second call books nothing.
void InvoiceItemRows::bookGivenBackAgain() {
    if (const std::optional<GivenBack> line = std::exchange(m_givenBack, std::nullopt))
        m_form.CheckStockAvailable(line->warehouse, line->productId, false, -line->quantity);
}

// The quantity typed into the open line that the working stock doesn't contain yet. A new line
// counts, and so does an edit whose stored quantity was given back; an edit without that is still
// booked and gives 0. In batch mode it is multiplied: 3 pieces for 5 customers give 15, and a
// customer count of 0 counts as 1.
double InvoiceItemRows::PendingStockQuantity() const {
    DataSet& items = *m_form.Tetelek;
    if (!items.isActive() ||
        !(items.state() == DataSetState::Insert || (items.state() == DataSetState::Edit && m_givenBack)))
        return 0;
    const InvoiceLine l = ReadInvoiceLine(items);
    return LineMovesStock(l.Arukod, l.Szolgaltatas)
               ? l.Mennyiseg * qMax(1, m_form.m_stock->rules.batchCustomers)
               : 0;
}

// Only an edited line had something given back to book again; a new line has taken no stock, so
// its memory is just cleared.
void InvoiceItemRows::TetelekBeforeCancel() {
    if (m_form.Tetelek->state() == DataSetState::Edit)
        bookGivenBackAgain();
    else
        m_givenBack.reset();
}

void InvoiceItemRows::TetelekBeforeInsert() {
    if (!m_form.Loading)
        m_form.SumItemTotals(true);
}

// Checks a line, books its stock, recalculates it and writes it back. The order matters: the
// checks up to the reservations book nothing and can refuse freely, while a refusal after the
// booking has to return the quantity first.
void InvoiceItemRows::TetelekBeforePost() {
    if (m_form.Loading)
        return;
    // Works on a copy of the line. Rounded and recalculated values reach the data set only through
    // WriteInvoiceLine at the end.
    InvoiceLine l = ReadInvoiceLine(*m_form.Tetelek);
    if (!m_form.Kind.fromSourceDocuments()) {
        m_form.CheckComponentStock(l.Raktar, l.Arukod);
        m_form.ShowItemStock();
    }
    // Bulk passes store the line as it stands, without checks or recalculation. An edit opened
    // under Loading gave nothing back, so nothing is taken for it here.
    if (m_form.Clearing) {
        // A line changed without its checks still takes its quantity from the working stock.
        if (m_givenBack && LineMovesStock(l.Arukod, l.Szolgaltatas))
            m_form.CheckStockAvailable(l.Raktar, l.Arukod, false, -l.Mennyiseg);
        m_givenBack.reset();
        return;
    }
    // Ends the post through Abort; the code after each call relies on not being reached. An empty
    // message shows no warning, for cases where the user has just answered a question.
    auto refuse = [this](const MessageText& message, QWidget* focus) {
        m_form.m_itemRefused = true;
        if (!message.text().isEmpty())
            ShowWarning(message);
        if (focus)
            focus->setFocus();
        Abort();
    };
    if (l.Arukod > 0 && l.Raktar <= 0)
        refuse(Msg::MSG_NEM_ADOTT_MEG_RAKTARNEVET, m_form.RaktarCombo);
    // A zero quantity is reported only for a named line. With the name missing too, the next check
    // gives its message instead.
    if (l.Mennyiseg == 0 && !l.AruMegnevezes.trimmed().isEmpty())
        refuse(Msg::MSG_HIANYZO_MEZO.arg(Msg::rsMennyiseg.text().trimmed()), m_form.MennyisegEdit);
    if (l.AruMegnevezes.trimmed().isEmpty())
        refuse(Msg::MSG_NEM_ADOTT_MEG_TERMEKNEVET, m_form.TermekCombo);
    if (l.Elolegszam > 0 && !m_form.CheckAdvanceWithinRemaining())
        refuse(Msg::MSG_ELOLEGTETEL_FENMMARADOHIBA, m_form.BruttoEdit);
    // Reservations of order confirmations on the product (or its components).
    if (l.Arukod > 0 && !m_form.Kind.FromOrders && (IsAssembledProduct(l.Arukod) || !l.Szolgaltatas)) {
        // The setting decides what a conflict with reservations does further down: on, the line is
        // refused; off, the user is asked.
        const bool limit = ReadCompanySettingBool(
            QStringLiteral("Szamla/szallitolevel foglalt keszlet korlatozas"), QStringLiteral("0"));
        const bool assembled = IsAssembledProduct(l.Arukod);
        // The products and quantities that really leave the warehouse: the components of an
        // assembled product, or otherwise the line's own product.
        QList<std::pair<int, double>> items;
        if (assembled) {
            QSqlQuery c = InvoiceEditorCompany().exec(
                QStringLiteral(
                    "SELECT al.alkatreszkod, al.mennyiseg, coalesce(a2.szolgaltatas, 0), a3.megnevezes FROM "
                    "alkatreszek al LEFT JOIN aru2 a2 ON a2.kod = al.alkatreszkod LEFT JOIN aru3 a3 ON "
                    "a3.kod = al.alkatreszkod WHERE al.kesztermekkod = ?"),
                {l.Arukod});
            while (c.next()) {
                // Components that are services have no stock to check.
                if (c.value(2).toInt() != 0)
                    continue;
                // The recipe quantity is per finished piece: 3 pieces with 2 of a component each
                // need 6.
                const double quantity = l.Mennyiseg * c.value(1).toDouble();
                const double onHand = GetStockQuantity(c.value(0).toInt(), l.Raktar);
                if (onHand < quantity && !m_form.NegativeStockAllowed && !m_form.IsIncomingInvoice() &&
                    !m_form.Kind.Corrective)
                    refuse(Msg::msgNincsElegendoMenny.arg(c.value(3).toString()), m_form.MennyisegEdit);
                items.append({c.value(0).toInt(), quantity});
            }
        } else {
            items.append({l.Arukod, l.Mennyiseg});
        }
        // A hidden box counts as issuing the goods. Only a visible, unchecked box turns the
        // reservation check off.
        const bool issued = !m_form.cbKivetelez->isVisibleTo(&m_form) || m_form.cbKivetelez->isChecked();
        for (const auto& [product, quantity] : items) {
            const double reserved = GetReservedQuantity(product, l.Raktar);
            // An incoming invoice with a quantity of 0 or more takes nothing from stock, so it
            // can't touch a reservation; a negative one can.
            if (reserved == 0 || !issued || (m_form.IsIncomingInvoice() && quantity >= 0))
                continue;
            // Reaching exactly 0 is still allowed: 5 available and 5 wanted passes, 5 available
            // and 7 wanted gives -2 and goes on to the refusal or question.
            if (GetAvailableQuantity(product, l.Raktar, true, false) - quantity >= 0)
                continue;
            const MessageText text = assembled ? MessageText(Msg::MSG_SZAMLAZAS_VAN_VISSZAIG_RECEPTURA)
                                               : Msg::MSG_SZAMLAZAS_VAN_VISSZAIG.arg(
                                                     FormatAmountPlain(Session().QuantityDecimals, reserved));
            if (limit)
                refuse(text, m_form.MennyisegEdit);
            if (AskQuestion(MessageText::keyedText(text.key(), text.text() + QLatin1Char(' ') +
                                                                   Msg::MSG_VAN_VISSZAIG_KERDES.text())) !=
                mrYes)
                refuse(MessageText(), m_form.MennyisegEdit);
            // One yes covers the whole line; the remaining components aren't asked about.
            break;
        }
    }
    const bool movesStock = LineMovesStock(l.Arukod, l.Szolgaltatas);
    // The quantity leaves the working stock here, hence the negative sign. If that isn't possible,
    // the post ends with nothing to return.
    if (movesStock && !m_form.CheckStockAvailable(l.Raktar, l.Arukod, true, -l.Mennyiseg)) {
        m_form.m_itemRefused = true;
        Abort();
    }
    // From here on a refusal gives the quantity booked above back.
    auto giveBack = [this, &l, movesStock] {
        if (movesStock)
            m_form.CheckStockAvailable(l.Raktar, l.Arukod, false, l.Mennyiseg);
    };
    if (!m_form.IsIncomingInvoice() && !m_form.IsAdvanceInvoice()) {
        // Rounding and multiplying can throw on figures that are too large. The booking is
        // returned before refuse, because refuse doesn't come back.
        try {
            l.Mennyiseg = RoundOnServer(Session().QuantityDecimals, l.Mennyiseg);
            l.Netto = CalcNetValue(l.EgysegAr, l.Mennyiseg);
            // While the VAT amount field is shown, its amount is added to the net value; otherwise
            // the gross value is worked out from the rate.
            l.Brutto = m_form.lineContext().vatAmountEditShown ? SumNetAndVat(l.Netto, l.Afaertek)
                                                               : CalcGrossFromNet(l.Netto, l.Afakulcs);
        } catch (const std::exception&) {
            giveBack();
            refuse(Msg::MSG_TUL_NAGY_SZAM, m_form.EgysegarEdit);
        }
    }
    // Incoming invoices skip this check. After a refusal the stock display is refreshed, since the
    // quantity has been given back.
    if (!m_form.IsIncomingInvoice() && !l.Gyariszam.isEmpty() &&
        !ConfirmSerialNumberAvailability(l.Arukod, l.Raktar, l.Gyariszam, l.Mennyiseg)) {
        giveBack();
        m_form.ShowItemStock();
        Abort();
    }
    l.Tetelsorszam = qMax(1, m_form.Tetelek->recNo());
    l.ValutaKod = m_form.CurrencyCode;
    InvoiceLineMath::RecalculateItemLine(l, m_form.lineContext(), m_form.m_lookups);
    WriteInvoiceLine(*m_form.Tetelek, l);
    // Cleared only once the line is written. A refused post keeps the memory, so a later cancel
    // can still book the old quantity.
    m_givenBack.reset();
}

// Finishes the current line, then opens a new one at the cursor or at the end. Any step that fails
// leaves the user on the current line.
void InvoiceItemRows::NewBtnClick(bool insert) {
    if (m_form.Tetelek->isActive() &&
        m_form.Tetelek->fieldByName(QStringLiteral("Brutto")).asFloat() > kMaxGross) {
        ShowWarning(Msg::MSG_TUL_NAGY_SZAM2);
        return;
    }
    // Leaving the edit runs its exit handler first; a refused number keeps the line where it is.
    if (!LeaveFocusedNumberEntry(&m_form))
        return;
    // An untouched line is dropped rather than refused.
    if (m_form.Tetelek->isEditing()) {
        if (m_form.IsCurrentItemLineEmpty())
            m_form.Tetelek->cancel();
        else if (!m_form.Tetelek->post())
            return;
    }
    if (insert) {
        // The new line takes the number of the line at the cursor; that line and the ones after it
        // move one further, their links with them.
        m_form.NumberLinesInOrder(m_form.Tetelek->isEmpty() ? 0 : m_form.Tetelek->recNo());
        m_form.Tetelek->insert();
    } else {
        m_form.Tetelek->append();
    }
    m_form.FocusPreferredField();
}

void InvoiceItemRows::DelBtnClick() {
    m_form.DeleteCurrentItem();
}

// Removes the current line with its stock booking, advance and links. Gives false when there is no
// line or the user declines. The line is read first, because its values are needed after the
// record is gone.
bool InvoiceItemRows::DeleteCurrentItem() {
    if (!m_form.Tetelek->isActive() || m_form.Tetelek->isEmpty())
        return false;
    const InvoiceLine l = ReadInvoiceLine(*m_form.Tetelek);
    if (m_form.Kind.AskBeforeDeletingOrderItems && !l.OrderItemID.isNull() &&
        AskQuestionWithCaption(Msg::MSG_VISSZAIG_ATVETT_TETEL_TORLES.arg(l.OrderItemID.toString()),
                               Msg::MSG_TORLES.text()) != mrYes)
        return false;
    // A stored line gives its quantity back, unless its open edit already did.
    const bool givenBack = m_form.Tetelek->state() == DataSetState::Edit && m_givenBack;
    // Forgotten before the cancel below, whose handler would otherwise book the quantity of the
    // disappearing line again.
    m_givenBack.reset();
    // A line never stored has taken nothing from stock, so only a stored one gives back.
    if (m_form.Tetelek->state() != DataSetState::Insert && !givenBack &&
        LineMovesStock(l.Arukod, l.Szolgaltatas))
        m_form.CheckStockAvailable(l.Raktar, l.Arukod, false, l.Mennyiseg);
    m_form.ReleaseAdvanceItem();
    m_form.Loading = true;
    // A new line not stored yet is only dropped: the line the cursor lands on then stays.
    const bool newLine = m_form.Tetelek->state() == DataSetState::Insert;
    // Cancelling ends the insert state, so newLine has to be read before this. It also closes the
    // edit, without which the renumbering would do nothing.
    if (m_form.Tetelek->isEditing())
        m_form.Tetelek->cancel();
    if (!newLine && !m_form.Tetelek->isEmpty())
        m_form.Tetelek->deleteRecord();
    // The lines are numbered again from 1; the links to their source lines follow them.
    m_form.NumberLinesInOrder();
    m_form.Loading = false;
    m_form.RecalculateTotals();
    m_form.UpdateAdvanceAction();
    m_form.refreshItemControls();
    return true;
}

void InvoiceItemRows::SetItemControlsEnabled(bool e) {
    // A line that settles an advance has a nonzero Elolegszam; its VAT code, VAT amount and unit
    // weight stay locked whatever is asked for.
    const bool advanceLine = m_form.Tetelek->isActive() && !m_form.Tetelek->isEmpty() &&
                             m_form.Tetelek->fieldByName(QStringLiteral("Elolegszam")).asInteger() != 0;
    // On an invoice neither from orders nor corrective, passing false changes only the VAT fields,
    // the unit weight and the remark.
    if (e || m_form.Kind.FromOrders || m_form.Kind.Corrective) {
        m_form.VevoCombo->setEnabled(e && !m_form.IsBatchMode() && !m_form.Kind.Corrective);
        m_form.VevoComboButton->setEnabled(m_form.VevoCombo->isEnabled() && !m_form.Kind.FromOrders &&
                                           !m_form.Kind.FromCrmInquiry);
        for (QWidget* w :
             QList<QWidget*>{m_form.RaktarCombo, m_form.RaktarComboButton, m_form.TermekCombo,
                             m_form.TermekkodEdit, m_form.MeeEdit, m_form.VtszEdit, m_form.TermekComboButton})
            w->setEnabled(e);
        if (m_form.lblGyariszam->isEnabled())
            m_form.GyariszamEdit->setEnabled(e);
        m_form.AFACombo->setEnabled(!advanceLine && e);
        m_form.AfaErtekEdit->setEnabled(!advanceLine && e);
        if (m_form.Kind.Corrective) {
            for (QWidget* w :
                 QList<QWidget*>{m_form.EgysegarEdit, m_form.HasznalandoArCombo, m_form.NettoEdit,
                                 m_form.BruttoEdit, m_form.MennyisegEdit, m_form.DelBtn, m_form.InsertBtn})
                w->setEnabled(e);
        } else {
            // An ordinary line keeps its quantity open even when the rest is locked, so part of an
            // order can be invoiced. Only an advance line follows the flag.
            m_form.MennyisegEdit->setEnabled(advanceLine ? e : true);
        }
        m_form.SorengedmenyEdit->setEnabled(e && !m_form.Kind.FromOrders);
    } else {
        m_form.AFACombo->setEnabled(!advanceLine);
        m_form.AfaErtekEdit->setEnabled(!advanceLine);
    }
    m_form.EgysegSulyEdit->setEnabled(!advanceLine);
    m_form.MegjegyzesEdit->setEnabled(true);
}

// Copies the current line into the entry fields. The three boxes are blocked meanwhile, so setting
// them doesn't look like a choice by the user.
void InvoiceItemRows::refreshItemControls() {
    if (!m_form.Tetelek->isActive())
        return;
    const InvoiceLine l = ReadInvoiceLine(*m_form.Tetelek);
    const QSignalBlocker b1(m_form.RaktarCombo), b2(m_form.AFACombo), b3(m_form.HasznalandoArCombo);
    // A warehouse that isn't in the list gives -1, which leaves the box without a selection.
    m_form.RaktarCombo->setCurrentIndex(m_form.RaktarCombo->findData(l.Raktar));
    m_form.TermekCombo->setText(l.AruMegnevezes);
    m_form.TermekkodEdit->setText(l.AruArukod);
    m_form.MennyisegEdit->setValue(l.Mennyiseg);
    m_form.MeeEdit->setText(l.Mee);
    m_form.EgysegarEdit->setValue(l.EgysegAr);
    m_form.VtszEdit->setText(l.Vtsz);
    m_form.SulyEdit->setValue(l.NettoSuly);
    m_form.EgysegSulyEdit->setValue(l.EgysegSuly);
    m_form.MegjegyzesEdit->setText(l.Megjegyzes);
    m_form.GyariszamEdit->setText(l.Gyariszam);
    m_form.NettoEdit->setValue(l.Netto);
    m_form.AFACombo->setCurrentIndex(m_form.AFACombo->findData(l.Afakod));
    m_form.BruttoEdit->setValue(l.Brutto);
    m_form.EgyebKoltsegEdit->setValue(l.EgyebKoltseg);
    m_form.AfaErtekEdit->setValue(l.Afaertek);
    m_form.SorengedmenyEdit->setValue(l.EngedmenySzazalek);
    if (l.HasznalandoAr >= 0 && l.HasznalandoAr < m_form.HasznalandoArCombo->count())
        m_form.HasznalandoArCombo->setCurrentIndex(l.HasznalandoAr);
    m_form.ShowDiscountedLine();
}

// Runs `step` on every line in turn with the per-line reactions of editing off, posting each line,
// and returns to the line that was current.
void InvoiceItemRows::forEveryLine(const std::function<void()>& step) {
    // An open edit has to be settled first; if that fails, no line is touched.
    if (!m_form.Tetelek->isActive() || m_form.Tetelek->isEmpty() || !m_form.Tetelek->checkBrowseMode())
        return;
    const Bookmark current = m_form.Tetelek->bookmark();
    // The earlier value is restored afterwards, so a pass started within another one doesn't
    // switch Clearing off too early.
    const bool clearing = m_form.Clearing;
    m_form.Clearing = true;
    for (m_form.Tetelek->first(); !m_form.Tetelek->eof(); m_form.Tetelek->next()) {
        step();
        // A step may leave its line alone; only a line it opened is posted. Loading is off here,
        // so the edit gives the stock back and the post takes it again.
        if (m_form.Tetelek->isEditing())
            m_form.Tetelek->post();
    }
    m_form.Clearing = clearing;
    // The step can make the remembered line disappear, and the cursor then goes to the first one.
    if (m_form.Tetelek->bookmarkValid(current))
        m_form.Tetelek->gotoBookmark(current);
    else
        m_form.Tetelek->first();
}

// Each line changed in turn without the item events (the line's own checks ran when it was
// written); the grid redraws once and the current line stays current. A change that gives false
// leaves its line as it was.
void InvoiceItemRows::changeEveryLineQuietly(const std::function<bool()>& change) {
    const bool clearing = m_form.Clearing;
    m_form.Clearing = true;
    m_form.Tetelek->disableControls();
    const Bookmark here = m_form.Tetelek->bookmark();
    for (m_form.Tetelek->first(); !m_form.Tetelek->eof(); m_form.Tetelek->next()) {
        // Loading covers just the edit and the post or cancel, so their handlers move no stock and
        // check nothing. It is off while the change itself runs.
        m_form.Loading = true;
        m_form.Tetelek->edit();
        m_form.Loading = false;
        const bool changed = change();
        m_form.Loading = true;
        if (changed)
            m_form.Tetelek->post();
        else
            m_form.Tetelek->cancel();
        m_form.Loading = false;
    }
    m_form.Tetelek->gotoBookmark(here);
    m_form.Tetelek->enableControls();
    m_form.Clearing = clearing;
}

// Changes all lines or none. Unlike the quiet pass, each post runs the full checks and stock
// booking; when one is refused, the lines already changed get their old values back. An empty list
// gives false as well.
bool InvoiceItemRows::changeEveryLineChecked(const std::function<bool()>& change) {
    DataSet& items = *m_form.Tetelek;
    if (!items.isActive() || items.isEmpty() || !items.checkBrowseMode())
        return false;
    const Bookmark here = items.bookmark();
    items.disableControls();
    const QList<Field*> fields = items.fields();
    QList<std::pair<Bookmark, QVector<QVariant>>> changed; // the changed lines as they were
    bool refused = false;
    for (items.first(); !items.eof(); items.next()) {
        // Holds one entry per field, with an empty one for fields that aren't data fields, so that
        // positions match the field list when the values are written back.
        QVector<QVariant> was;
        for (const Field* f : fields)
            was.append(f->kind() == FieldKind::Data ? f->value() : QVariant());
        if (!items.edit()) {
            refused = true;
            break;
        }
        // A change that gives false is no refusal: the cancel books the line's quantity again and
        // the pass goes on.
        if (!change()) {
            items.cancel();
            continue;
        }
        if (!items.post()) {
            items.cancel();
            refused = true;
            break;
        }
        changed.append({items.bookmark(), was});
    }
    if (refused) {
        // Clearing lets the old values be stored without checks that could refuse them, while the
        // stock is still corrected. For a line changed from 4 to 6, the edit gives 6 back and the
        // post takes 4.
        const bool clearing = std::exchange(m_form.Clearing, true);
        for (const auto& [mark, was] : changed) {
            if (!items.gotoBookmark(mark) || !items.edit())
                continue;
            for (int i = 0; i < fields.size(); ++i)
                if (fields[i]->kind() == FieldKind::Data)
                    fields[i]->setValue(was[i]);
            items.post();
        }
        m_form.Clearing = clearing;
    }
    if (items.bookmarkValid(here))
        items.gotoBookmark(here);
    items.enableControls();
    return !refused;
}

} // namespace cv
