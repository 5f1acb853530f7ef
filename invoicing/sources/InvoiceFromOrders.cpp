// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/InvoiceFromOrders.h"

#include "invoicing/currency/InvoiceCurrency.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/sources/OrderConfirmationSource.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/ExchangeRates.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TKotegelesProgress.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/sources/SourceLoading.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace cv {

namespace {

// Opens the invoice editor on customer orders, supplier orders or an offer's confirmation, and
// fills it with their customer, header and lines. The entry functions read the orders into a
// shared OrderConfirmationSource and stop at a refusal before a window exists; openOnOrders then
// has the currency confirmed, prepares the editor and loads the lines. Loading takes a fixed path:
// customer, VAT question, lines, merging, fees, ranking, note, save hooks, totals. The source
// lives on in the editor's hooks, which call it during the save. A CRM inquiry has no source: it
// gets an editor in the base currency with the customer and at most one product entered.
void setHeader(TSzamlaKeszitesForm& editor, const char* field, const QVariant& value) {
    DataSet& h = *editor.Fejlec;
    if (h.isEmpty())
        h.append();
    else if (!h.isEditing())
        h.edit();
    h.fieldByName(QLatin1String(field)).setValue(value);
}

// The customer of the orders as if picked in the browser; the order's own address when it is one of
// the customer's invoicing addresses.
void takeCustomer(TSzamlaKeszitesForm& editor, const OrderConfirmationRef& order) {
    // Emptied before the customer is chosen; the order's address text is put in further down, and
    // just when its address code has passed the check.
    setHeader(editor, "EGYEDICIM", QString());
    SqlDataSet& list = TCegesDM::Instance().TallozUgyfel;
    // Closed and opened again so that the search runs on freshly read rows.
    list.close();
    list.open();
    if (list.locate(QStringLiteral("kod"), {order.customer})) {
        editor.VevoKivalasztEsemeny(true);
    } else {
        // A customer the list does not hold is still taken, by writing the code into the header
        // and applying it directly.
        setHeader(editor, "UGYFELKOD", order.customer);
        editor.ApplyChosenCustomer();
    }
    editor.Loading = true;
    // The addresses of the invoice's kind: invoicing addresses (1), a supplier's own kind (2).
    const int addressKind = editor.IsIncomingInvoice() ? 2 : 1;
    // The address must belong to this customer and be of the right kind; otherwise the one that
    // came with the customer stays. Without an address code the query is not run.
    if (order.addressCode > 0 &&
        DataModule()
                .CompanyConnection()
                .scalar(QStringLiteral(
                            "SELECT count(*) FROM ugyfel3 WHERE sorszam = ? AND kod = ? AND cimkod = ?"),
                        {order.addressCode, order.customer, addressKind})
                .toInt() > 0) {
        setHeader(editor, "UGYFELCIMKOD", order.addressCode);
        if (!order.addressText.trimmed().isEmpty()) {
            setHeader(editor, "EGYEDICIM", order.addressText);
            editor.showCustomerNameFromAddress();
        }
    }
}

// The line values that follow from the others after a merge summed quantity, net and currency value.
void recalculateAll(TSzamlaKeszitesForm& editor) {
    // Renumbers the lines from 1 and computes them anew, since merging leaves gaps in the numbers
    // and sums just three columns. OrderItemID is cleared because a merged line may stand for
    // several orders.
    DataSet& items = *editor.Tetelek;
    LineEntryContext ctx;
    ctx.incoming = editor.IsIncomingInvoice();
    ctx.withoutVat = editor.IsWithoutVat();
    ctx.documentRate = editor.DocumentRate;
    // Read once for the whole loop and not again for each line.
    const LineLookups lookups = LineLookups::FromDatabase();
    int number = 0;
    for (bool more = items.first(); more && !items.eof(); more = items.next()) {
        InvoiceLine l = ReadInvoiceLine(items);
        l.Tetelsorszam = ++number;
        l.OrderItemID = QVariant();
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, lookups);
        items.edit();
        WriteInvoiceLine(items, l);
        items.post();
    }
}

// Like lines summed by the setting "Gongyoles visszaigazolas szamla" ("Gongyoles megrendeles
// bejovo" for supplier orders); true when merged.
bool mergeLines(TSzamlaKeszitesForm& editor) {
    // The setting has three outcomes: "Nem", also the default, leaves the lines alone, "Igen"
    // merges without asking, and any other value merges after a question.
    const QString setting =
        ReadCompanySetting(editor.IsIncomingInvoice() ? QStringLiteral("Gongyoles megrendeles bejovo")
                                                      : QStringLiteral("Gongyoles visszaigazolas szamla"),
                           QStringLiteral("Nem"));
    if (setting == QStringLiteral("Nem"))
        return false;
    // Lines must agree in all of these to become one; a different AFAKOD or RAKTAR keeps them
    // apart. As the unit price is among them, the sums stay consistent: 2 and 3 pieces at 100 with
    // nets 200 and 300 become 5 pieces with net 500.
    const QStringList keys{QStringLiteral("VTSZ"),     QStringLiteral("GYARISZAM"),
                           QStringLiteral("EGYSEGAR"), QStringLiteral("ARUKOD"),
                           QStringLiteral("AFAKOD"),   QStringLiteral("EngedmenySzazalek"),
                           QStringLiteral("RAKTAR")};
    const QStringList sums{QStringLiteral("NETTO"), QStringLiteral("MENNYISEG"),
                           QStringLiteral("VALUTAERTEK")};
    // With false as the last argument this call just tells whether there is something to merge, so
    // the user is not asked for nothing. The call with true below does the merging.
    if (!MergeIdenticalItemLines(*editor.Tetelek, keys, sums, editor, false))
        return false;
    if (setting != QStringLiteral("Igen")) {
        // The setting decides just the wording of the question. Any answer but Yes leaves the
        // lines as they were.
        const bool difference = ReadCompanySettingBool(
            editor.Kind.AskBeforeDeletingOrderItems ? QStringLiteral("Kulonbozeti visszaigazolas keszitese")
                                                    : QStringLiteral("Kulonbozeti megrendeles keszitese"),
            QStringLiteral("1"));
        if (AskQuestion(difference ? Msg::MSG_AZONOS_TETEL_GONGYOLES1 : Msg::MSG_AZONOS_TETEL_GONGYOLES) !=
            mrYes)
            return false;
    }
    MergeIdenticalItemLines(*editor.Tetelek, keys, sums, editor, true);
    editor.Loading = true;
    recalculateAll(editor);
    return true;
}

void deleteRow(TSzamlaKeszitesForm& editor, int index) {
    DataSet& items = *editor.Tetelek;
    // The index counts from 0 and record numbers from 1, so index 0 is record 1.
    items.setRecNo(index + 1);
    items.deleteRecord();
}

// The lines whose product an earlier waiting confirmation holds: asked about with the right
// "VISSZAIG_RANGSOR_LO_ELADAS" whether to delete them (the answer may stand for the rest), removed with a
// warning without it.
void checkRanking(TSzamlaKeszitesForm& editor, const OrderConfirmationSource& source) {
    // The indexes refer to the lines as they stand at this moment, so rows are not deleted until
    // the loop below has gone through them.
    const QList<int> held = source.LinesRankedBehind(ReadInvoiceLines(*editor.Tetelek));
    if (held.isEmpty())
        return;
    // Where no rights function is set, the user counts as having no right.
    const bool right = Session().HasRight && Session().HasRight(QStringLiteral("VISSZAIG_RANGSOR_LO_ELADAS"));
    int standing = mrNone;
    QList<int> removed;
    for (int index : held) {
        bool keep = false;
        if (right) {
            int answer = standing;
            if (answer == mrNone) {
                answer = AskQuestionButtons(
                    MessageText::keyedText(QStringLiteral("MSG_ELOZO_VISSZAIG_RANGSOR_1"),
                                           Msg::MSG_ELOZO_VISSZAIG_RANGSOR_1.text() + QStringLiteral("\r\n") +
                                               Msg::MSG_ELOZO_VISSZAIG_RANGSOR_2.text()),
                    Msg::MSG_FIGYELEM.text(),
                    MsgButton::Yes | MsgButton::No | MsgButton::YesToAll | MsgButton::NoToAll);
                if (answer == mrYesToAll || answer == mrNoToAll)
                    standing = answer;
            }
            // The question asks whether the line goes: No keeps it for this confirmation all the same.
            keep = answer == mrNo || answer == mrNoToAll;
        } else {
            ShowWarningWithCaption(MessageText::keyedText(QStringLiteral("MSG_ELOZO_VISSZAIG_RANGSOR_1"),
                                                          Msg::MSG_ELOZO_VISSZAIG_RANGSOR_1.text() +
                                                              QStringLiteral(" (") + source.KeyList() +
                                                              QStringLiteral(")\r\n") +
                                                              Msg::MSG_MUVELETHEZ_NINCS_ENGEDELY.text()),
                                   Msg::MSG_FIGYELEM.text());
        }
        if (!keep)
            removed << index;
    }
    // Deleting from the back keeps the remaining indexes valid: for 1 and 3, record 4 goes first,
    // then record 2. Going forward, the first deletion would shift the second row. This relies on
    // LinesRankedBehind giving its indexes in ascending order.
    for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        deleteRow(editor, *it);
}

// Adds the source's text after what the editor already holds. It works from the current lines, so
// it has to follow merging and the ranking check.
void writeNote(TSzamlaKeszitesForm& editor, const OrderConfirmationSource& source) {
    const QStringList lines = source.NoteLines(ReadInvoiceLines(*editor.Tetelek));
    if (lines.isEmpty())
        return;
    QTextCursor cursor(editor.Editor1->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Tahoma")});
    // An empty document already has one block, so the first line goes into that; a new block there
    // would leave a blank line on top.
    bool first = editor.Editor1->document()->isEmpty();
    for (const QString& line : lines) {
        if (!first)
            cursor.insertBlock();
        first = false;
        cursor.insertText(line, format);
    }
}

} // namespace

namespace {

// The petty-cash flags and the rate precision of the main window, the kind neither advance nor manual.
void prepareKind(TSzamlaKeszitesForm& editor, bool incoming) {
    // Without a main window the flags and the rate precision stay as they are.
    if (IMainWindowServices* main = MainWindowServices()) {
        main->ReadPettyCashFlags();
        SetExchangeRatePrecision(main->ReadExchangeRatePrecision());
    }
    editor.SetIncomingInvoice(incoming);
    editor.SetAdvanceInvoice(false);
    editor.SetManualInvoice(false);
}

} // namespace

// Has to run before LoadOrdersIntoEditor, which reads the direction, the VAT mode, the document
// rate and AskBeforeDeletingOrderItems from the editor.
void PrepareEditorForOrders(TSzamlaKeszitesForm& editor, const OrderConfirmationSource& source,
                            const InvoiceCurrency& currency) {
    prepareKind(editor, source.SupplierOrders);
    editor.Kind.FromOrders = true;
    editor.Kind.AskBeforeDeletingOrderItems = source.Several;
    currency.ApplyTo(editor);
}

std::optional<InvoiceCurrency> ChooseOrderCurrency(const OrderConfirmationSource& source) {
    // The first order sets currency and VAT mode for the whole invoice. The empty reference avoids
    // calling first() on an empty list.
    const OrderConfirmationRef first =
        source.Orders.isEmpty() ? OrderConfirmationRef() : source.Orders.first();
    InvoiceCurrencyRequest request;
    request.incoming = source.SupplierOrders;
    request.fixedCurrency = first.currencyCode;
    request.fixedWithoutVat = first.withoutVat;
    return ChooseInvoiceCurrency(request);
}

bool LoadOrdersIntoEditor(TSzamlaKeszitesForm& editor,
                          const std::shared_ptr<OrderConfirmationSource>& source) {
    if (source->Orders.isEmpty())
        return false;
    const OrderConfirmationRef& first = source->Orders.first();
    // The first order's day of issue is used here, not today's date.
    editor.PromotionReferenceDay = first.issued;
    editor.Loading = true;
    takeCustomer(editor, first);
    editor.Loading = true;
    // Department and job: the order's; from the list only while the list is filtered by them.
    if (!source->Several) {
        if (first.department > 0)
            setHeader(editor, "RESZLEGSZAM", first.department);
        if (first.job > 0)
            setHeader(editor, "MUNKASZAM", first.job);
    }
    // Unlike department and job, the group is taken from the first order even when several were
    // chosen from the list.
    if (first.group > 0)
        setHeader(editor, "CSOPKOD", first.group);

    VatChangeAnswer answer = VatChangeAnswer::NoChange;
    // An empty TELJESITES counts as today when deciding whether the VAT question is needed.
    const QDate fulfilment = editor.Fejlec->fieldByName(QStringLiteral("TELJESITES")).asDate();
    if (source->AsksVatChange(fulfilment.isValid() ? fulfilment : QDate::currentDate(),
                              editor.IsWithoutVat())) {
        editor.AfaValtasForm->SetMode(true);
        editor.AfaValtasForm->Run();
        // KeepGross is looked at first; with neither choice made the lines keep their VAT as it
        // is.
        answer = editor.AfaValtasForm->KeepGross ? VatChangeAnswer::KeepGross
                 : editor.AfaValtasForm->KeepNet ? VatChangeAnswer::KeepNet
                                                 : VatChangeAnswer::NoChange;
    }

    DataSet& items = *editor.Tetelek;
    // A row still being edited is dropped, so that it does not end up among the order lines.
    if (items.isEditing())
        items.cancel();
    const QList<OrderSourceLine> taken = source->Lines(answer, editor.IsWithoutVat(), editor.DocumentRate);
    // The progress of each order's lines while they are taken over.
    TKotegelesProgress progress(&editor);
    progress.show();
    QVariant shownOrder;
    for (const OrderSourceLine& line : taken) {
        // The bar starts again whenever OrderItemID changes, so the lines of an order should stand
        // together: A, A, B shows a maximum of 2, then of 1.
        if (line.line.OrderItemID != shownOrder) {
            shownOrder = line.line.OrderItemID;
            int count = 0;
            for (const OrderSourceLine& other : taken)
                count += other.line.OrderItemID == shownOrder ? 1 : 0;
            progress.SetStatus(Msg::msgXBizFeldolgfolyamatban.arg(shownOrder.toString()).text());
            progress.SetMax(count);
            progress.SetPosition(0);
            // Lets the progress window repaint while keeping clicks and keys out, so the user
            // cannot change the editor halfway through loading.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        items.append();
        editor.Loading = true;
        WriteInvoiceLine(items, line.line);
        // Written separately because the order row belongs to the OrderSourceLine and not to the
        // InvoiceLine inside it.
        items.fieldByName(QStringLiteral("BIZTETELAZON")).setValue(QString::number(line.orderRow));
        items.post();
        progress.stepIt();
    }
    progress.hide();
    // Merging comes before the fees and the ranking check, so both work on the final lines. The
    // flag tells the source that the lines no longer carry their OrderItemID.
    source->Merged = mergeLines(editor);
    // Each line carries its product's product-fee components, its net with the fee.
    if (editor.ProductFeesHandled() && !editor.IsAdvanceInvoice())
        editor.RefreshAllFeeComponents();
    editor.Loading = true;
    checkRanking(editor, *source);
    editor.Loading = false;
    // The ranking check may have removed every line; the window is then closed here, and false
    // tells the caller not to hand it on.
    if (items.isEmpty()) {
        ShowInformation(Msg::MSG_NEM_MARADT_TETEL);
        editor.close();
        return false;
    }
    writeNote(editor, *source);
    // Both hooks hold the shared pointer, which keeps the source alive after this function
    // returns. They are set once lines are sure to remain, so a window closed above gets none.
    editor.SourceLocks = [source] { return source->LockInTransaction(); };
    editor.SourceUpdates = [source](const QString& number, const QList<InvoiceLine>& lines) {
        source->SaveInTransaction(number, lines);
    };
    items.first();
    editor.RecalculateTotals();
    editor.TetelekAfterScroll();
    // The serial numbers the orders brought are checked against the stock once.
    if (ReadCompanySettingBool(QStringLiteral("Gyari szam figyelmeztetes"), QStringLiteral("0")))
        editor.CheckSerialStock();
    return true;
}

namespace {

TSzamlaKeszitesForm* openOnOrders(const std::shared_ptr<OrderConfirmationSource>& source,
                                  std::function<void()> closed);

} // namespace

TSzamlaKeszitesForm* InvoiceFromOrders(const QList<int>& codes, bool fromList, QWidget* owner,
                                       std::function<void()> closed) {
    Q_UNUSED(owner);
    auto source = std::make_shared<OrderConfirmationSource>();
    source->Orders = OrderConfirmationSource::ReadOrders(codes);
    source->Several = fromList;
    // The refusal is checked before a window is created, so nothing has to be closed after the
    // warning. The same holds for the two entries below.
    if (const std::optional<MessageText> refusal = OrderConfirmationSource::Refusal(source->Orders)) {
        ShowWarning(*refusal);
        return nullptr;
    }
    return openOnOrders(source, std::move(closed));
}

TSzamlaKeszitesForm* IncomingInvoiceFromSupplierOrders(const QList<int>& codes, bool fromList,
                                                       std::function<void()> closed) {
    auto source = std::make_shared<OrderConfirmationSource>();
    // This flag also steers the later steps: the currency request and the editor's kind both take
    // the incoming direction from it. The orders are read and refused by the supplier rules.
    source->SupplierOrders = true;
    source->Orders = OrderConfirmationSource::ReadOrders(codes, true);
    source->Several = fromList;
    if (const std::optional<MessageText> refusal = OrderConfirmationSource::SupplierRefusal(source->Orders)) {
        ShowWarning(*refusal);
        return nullptr;
    }
    return openOnOrders(source, std::move(closed));
}

TSzamlaKeszitesForm* InvoiceFromOfferConfirmation(int confirmation, int offerCode,
                                                  const QString& offerIdentifier,
                                                  std::function<void()> closed) {
    auto source = std::make_shared<OrderConfirmationSource>();
    source->Orders = OrderConfirmationSource::ReadOrders({confirmation});
    // The offer's code and identifier travel in the source, which the save hooks keep with the
    // editor.
    source->OfferCode = offerCode;
    source->OfferIdentifier = offerIdentifier;
    if (const std::optional<MessageText> refusal = OrderConfirmationSource::Refusal(source->Orders)) {
        ShowWarning(*refusal);
        return nullptr;
    }
    return openOnOrders(source, std::move(closed));
}

TSzamlaKeszitesForm* InvoiceFromCrmInquiry(int customer, int product, std::function<void()> closed) {
    TSzamlaKeszitesForm* editor = NewSourceInvoiceWindow(std::move(closed));
    if (!editor)
        return nullptr;
    const SessionState& s = Session();
    prepareKind(*editor, false);
    editor->Kind.FromCrmInquiry = true;
    editor->SetWithoutVat(false);
    // No currency window is shown on this path, so currency, both rates and the VAT currency name
    // are set by hand, with 1 as the rate of the base currency.
    editor->CurrencyCode = s.BaseCurrencyCode;
    editor->DocumentRate = 1;
    editor->VatRate = 1;
    editor->VatCurrencyName = s.BaseCurrencyName;
    editor->show();
    SourceDocumentLoad::ChooseCustomer(*editor, customer);
    const QString code = product > 0
                             ? DataModule()
                                   .CompanyConnection()
                                   .scalar(QStringLiteral("SELECT arukod FROM aru1 WHERE kod = ?"), {product})
                                   .toString()
                                   .trimmed()
                             : QString();
    // Without a product, or with one that has no product number, the user gets the editor with
    // just the customer chosen.
    if (code.isEmpty())
        return editor;
    // The product number typed in and the quantity entered, as a user does in the line.
    editor->TermekkodEdit->setText(code);
    editor->DBTermekKodExit();
    // The quantity 1 is entered only if the line really took this product; otherwise the line is
    // left to the user.
    if (editor->Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger() == product) {
        editor->MennyisegEdit->Enter();
        editor->MennyisegEdit->setText(QStringLiteral("1"));
        editor->MennyisegEdit->Leave();
    }
    return editor;
}

namespace {

TSzamlaKeszitesForm* openOnOrders(const std::shared_ptr<OrderConfirmationSource>& source,
                                  std::function<void()> closed) {
    TSzamlaKeszitesForm* editor = NewSourceInvoiceWindow(std::move(closed));
    if (!editor)
        return nullptr;
    // The orders' currency with its rate of today, confirmed in the currency window; cancelling it
    // makes no invoice.
    const std::optional<InvoiceCurrency> currency = ChooseOrderCurrency(*source);
    // The window has not been shown yet, so it is deleted directly instead of being closed.
    if (!currency) {
        delete editor;
        return nullptr;
    }
    PrepareEditorForOrders(*editor, *source, *currency);
    editor->show();
    // When no line was left, LoadOrdersIntoEditor has already closed the window, so it is not
    // deleted here as well.
    if (!LoadOrdersIntoEditor(*editor, source))
        return nullptr;
    return editor;
}

} // namespace

} // namespace cv
