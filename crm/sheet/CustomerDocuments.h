// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer data sheet's documents page: the customer's outgoing invoices, their settlements,
// delivery notes, offers, order confirmations, supplier orders and payment reminders, narrowed by kind
// and date, with the totals of one kind, the colours of outstanding, cancelled and open documents,
// and the actions on the document under the cursor. The rows come from one statement (the settlements
// are those of the invoices it lists, the currency amounts rounded by the server) into the CRM data
// module's MemoEsemenyek. The actions are carried out by the owner of each document kind through
// the handler registry (common/DocumentActions.h): an action is offered when the row's state allows it
// and a handler of its kind offers it; the page checks the right first.
#pragma once

#include "common/DataSetTableModel.h"
#include "common/DocumentActions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace cv {

class CrmFormTexts;
class DataSet;
class TCRM_CEGESDM;

// One entry of the kind filter: all kinds, or one kind.
struct DocumentKindChoice {
    QString name;
    std::optional<DocumentKind> kind; // none: "Minden bizonylat"
};

// The colours of the page (Windows colour numbers from the user's settings).
struct DocumentColors {
    qint64 outstandingFont = 5383763, outstandingBack = 14331347;
    qint64 cancelledFont = 179, cancelledBack = 10329591;
    qint64 openFont = 32512, openBack = 14351579;
    qint64 footerFont = 16775664, footerBack = 16750336;
    // Read from "Beállítások\": KintlevoFontColor, KintlevoHáttérColor, StornoFontColor, ...
    static DocumentColors Read();
};

// One item of the documents menu.
struct DocumentMenuItem {
    bool visible = false;
    bool enabled = false;
};

struct DocumentMenuState {
    // By DocumentAction, and the sheet's own closing of an order confirmation with an invoice number.
    std::array<DocumentMenuItem, 11> actions;
    DocumentMenuItem closeConfirmation;
    bool separator = false;
    const DocumentMenuItem& operator[](DocumentAction a) const { return actions[size_t(a)]; }
    DocumentMenuItem& operator[](DocumentAction a) { return actions[size_t(a)]; }
};

class CustomerDocuments {
public:
    CustomerDocuments(TCRM_CEGESDM& dm, const CrmFormTexts& texts);

    // The kinds the user may list, in the filter's order, "Minden bizonylat" first when more than
    // one remains. The payment reminders only with their module.
    QList<DocumentKindChoice> OfferedKinds(bool remindersAvailable) const;
    QString KindName(DocumentKind kind) const;
    static const char* ListRight(DocumentKind kind);

    // Rebuilds MemoEsemenyek for the customer (nothing for a new customer), staying on the document
    // it stood on. `single` is true when one kind is chosen (its totals are counted).
    void Refresh(int customerCode, const DocumentKindChoice& chosen, bool single, const QDate& from,
                 const QDate& to, bool remindersAvailable);
    // NETTO, BRUTTO, AFAERTEK, VALUTANETTO, VALUTABRUTTO, VALUTAAFAERTEK of the listed rows while one
    // kind is chosen.
    std::array<double, 6> Totals{};
    QStringList ListedInvoiceNumbers;
    QList<int> ListedConfirmationCodes;

    // The colours of a row by its kind and state.
    static RowColors RowColorsOf(const DataSet& rows, int row, const DocumentColors& colors);

    // The document under the cursor, as the handlers get it; none for an empty table.
    std::optional<DocumentRow> CurrentRow() const;
    // The menu for the current row: the row's state, the company's "Szamla ronthato" setting and the
    // handlers of the registry.
    DocumentMenuState MenuFor(const std::optional<DocumentRow>& row, bool invoicesVoidable) const;
    // An invoice of TIPUS 2 or 3 (a corrective or a storno invoice): it is neither viewed nor printed
    // from the page.
    static bool IsCorrectiveOrStornoInvoice(const QString& invoiceNumber);

    // The right an action needs for a kind; empty for none (a reminder is only viewed, without one).
    static QString RightFor(DocumentAction action, DocumentKind kind);

private:
    TCRM_CEGESDM& m_dm;
    const CrmFormTexts& m_texts;
};

} // namespace cv
