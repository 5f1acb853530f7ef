// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/actions/DeliveryNoteActions.h"

#include "deliverynotes/actions/DeliveryNoteVoiding.h"
#include "deliverynotes/list/TSzallitolevelkivetitform.h"

#include "common/Dialogs.h"
#include "common/DocumentActions.h"
#include "common/Messages.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/sources/DeliveryNoteSource.h"
#include "invoicing/sources/SourceLoading.h"
#include "platform/MessageService.h"
#include "printing/deliverynote/TDMSzallitoLevelNyomt.h"

namespace cv {

// Gives the list and the customer sheet the same delivery-note actions, turning refusals into
// warnings and a false result. The free functions do the work through the voiding, the print
// module and the invoice window. DeliveryNoteHandler maps the registry's document actions onto
// them and opens the note's view itself.
bool VoidDeliveryNoteAsked(int serial, const QString& identifier) {
    if (AskQuestion(Msg::MSG_RONTJA_SZALLITO.arg(identifier)) != mrYes)
        return false;
    try {
        DeliveryNoteVoiding::Void(serial);
    } catch (const EDeliveryNoteVoidRefused& refused) {
        ShowWarning(refused.messageText());
        return false;
    } catch (const EDbError& e) {
        // A deadlock or serialization failure is a clash with another transaction and ends in a
        // warning. Other database errors go on to the caller.
        if (!e.isDeadlock() && !e.isSerializationFailure())
            throw;
        ShowWarning(Msg::MSG_DEADLOCK2);
        return false;
    }
    return true;
}

void PreviewDeliveryNote(int serial) {
    // The print module is one shared instance, so its mode fields are all set again here. Values
    // left by an earlier print from the editor, from an invoice or to PDF would otherwise steer
    // this preview.
    TDMSzallitoLevelNyomt& print = TDMSzallitoLevelNyomt::Instance();
    print.FromEditor = false;
    print.FromInvoice = false;
    print.ToPdf = false;
    print.Source = nullptr;
    print.NoteNumber = serial;
    print.PrintDeliveryNote(false);
}

bool OpenInvoiceFromDeliveryNotes(const QList<int>& serials, bool fromList, DeliveryNoteChoice* chosen,
                                  std::function<void()> closed) {
    DeliveryNoteChoice choice;
    try {
        // The checks run before a window exists. On refusal `chosen` is left as it was and
        // `closed` is dropped without being called.
        choice = InvoiceFromDeliveryNotes(serials, fromList);
    } catch (const EDeliveryNoteRefused& refused) {
        ShowWarning(refused.messageText());
        return false;
    }
    TSzamlaKeszitesForm* editor = NewSourceInvoiceWindow(std::move(closed));
    if (!editor)
        return false;
    // The editor gets its source before it is shown, and `chosen` is filled only once the window
    // exists.
    editor->SetDeliveryNoteSource(choice);
    if (chosen)
        *chosen = choice;
    editor->show();
    return true;
}

namespace {

class DeliveryNoteHandler : public IDocumentKindHandler {
public:
    // Must list the same actions as the cases in Run, whose default returns false.
    bool Offers(DocumentAction a) const override {
        return a == DocumentAction::View || a == DocumentAction::Print || a == DocumentAction::Void ||
               a == DocumentAction::InvoiceFromDeliveryNote;
    }
    // True means the action was handled, not that it succeeded: answering No to the voiding
    // question still gives true. View returns false when ShowNote cannot show the note.
    bool Run(DocumentAction a, const DocumentRow& row, const DocumentActionContext& context) override {
        switch (a) {
        case DocumentAction::View: {
            TSzallitolevelkivetitform view(context.owner);
            if (!view.ShowNote(row.code))
                return false;
            modalRunner().runModal(view);
            return true;
        }
        case DocumentAction::Print:
            PreviewDeliveryNote(row.code);
            return true;
        case DocumentAction::Void:
            VoidDeliveryNoteAsked(row.code, row.number);
            return true;
        case DocumentAction::InvoiceFromDeliveryNote:
            OpenInvoiceFromDeliveryNotes({row.code}, false, nullptr, {});
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void RegisterDeliveryNoteDocumentActions() {
    DocumentActions().Register(DocumentKind::DeliveryNote, std::make_shared<DeliveryNoteHandler>());
}

} // namespace cv
