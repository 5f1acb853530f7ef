// SPDX-License-Identifier: LicenseRef-Corvantis
// The rules of the invoice header that the editor applies when a customer, a product, the payment
// mode or a date changes: the customer block printed on the invoice (EGYEDICIM) with the customer
// field's hint and the domestic flag, the due date, the discount a chosen product takes from the
// customer's terms with the notes of fixed-price and individual-price products, the settled-on-issue
// rule, and the header checks before the confirmation (condition, message, field to focus).
#pragma once

#include "invoicing/editor/InvoiceKind.h"
#include "platform/MessageText.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace cv {

// An address row of the customer (UGYFEL3), or the customer's own address from its list row.
struct CustomerAddress {
    QString NEV1, NEV2, IRSZAM, VAROS, UTCA, ORSZAG, UGYINTEZO;
};

// The customer's list row (TallozUgyfel) and the few further values of the block.
struct CustomerData {
    int KOD = 0;
    QString NEV;
    QString IRSZAM, VAROS, UTCA, orszag;
    QString adoszam, EuAdoszam;
    bool EuNyomtathat = false;
    QString Telefon;
    QString UGYFELTERMEKKOD;
    QString email;
    // Reads the row of the customer.
    static CustomerData Read(int customerId);
    CustomerAddress ownAddress() const;
};

// The company settings the block follows and the invoice's language (0 the base language).
struct CustomerBlockSettings {
    bool customerCode = false;      // "Ugyfelkod megjelenitese a szamlan"
    bool phone = false;             // "Szamlan es szalleven telefonszam"
    bool email = false;             // "Szamlan email"
    bool hungarianResidence = true; // "Magyar illetoseg"
    int invoiceLanguage = 0;
    static CustomerBlockSettings Read(int invoiceLanguage);
};

struct CustomerBlock {
    QString text;        // EGYEDICIM, lines joined by CR LF
    QString hint;        // the customer field's hint
    QString addressLine; // postal code, town, street of the customer-data dialog
    bool domestic = true;
};

CustomerBlock BuildCustomerBlock(const CustomerAddress& address, const CustomerData& customer,
                                 const CustomerBlockSettings& settings);
// The block from the list row alone (a customer without address rows).
CustomerBlock BuildCustomerBlockFromLookup(const CustomerData& customer,
                                           const CustomerBlockSettings& settings);

// The customer block after the document language changed from one language to another: each label
// line of the old language (CR LF, the label, ":"; with the Hungarian term beside a foreign one while
// "Magyar illetoseg" is on) is written in the new one, in the order EU tax number, tax number, phone,
// customer code. The values and the other lines stay.
QString RelabelCustomerBlock(const QString& block, int oldLanguage, int newLanguage, bool hungarianResidence);

// The date part of the basis plus whole days.
QDate DueDate(const QDateTime& basis, int days);

// The discount and notes a line takes when its product is chosen.
struct ProductDiscountInput {
    double currentDiscount = 0;
    bool hasCustomer = false;
    std::optional<double> priceRatio; // the customer's arszazalek (100 = list price), when it has terms
    double specialDiscount = 0;       // the customer's discount for the product valid on the issue date
    double lineDiscountDefault = 0;
    bool outgoing = true;
    bool fixedPriceForUser = false;
    bool individualPrice = false;
    QString shortNote;
    QString longNote;
    // The base-language notes: "Fix áras termék" and the window's "Egyedi termék".
    QString fixedPriceNote;
    QString individualPriceNote;
};
struct ProductDiscount {
    double discount = 0;
    QString shortNote;
    QString longNote;
};
ProductDiscount ApplyProductDiscount(const ProductDiscountInput& input);
// 100 - arszazalek: 100 gives 0, 95 gives 5.
double DiscountFromPriceRatio(double priceRatio);

// Settled on issue: a payment mode settled at once (cash) whose due date is the issue date is settled;
// with another due date the user is asked once per document whether it is settled nonetheless.
class SettledOnIssueRule {
public:
    void Reset() {
        m_asked = false;
        m_answer = false;
    }
    // Asks through `ask` when the question is due; answers whether the invoice is settled.
    bool Apply(bool settledAtOnce, const QDate& issue, const QDate& due, const std::function<bool()>& ask);
    bool asked() const { return m_asked; }

private:
    bool m_asked = false;
    bool m_answer = false;
};

// The header checks before the confirmation, as a table walked in order.
struct HeaderCheckInput {
    InvoiceKind kind;
    QString customerText; // what the customer field shows
    QString manualNumber; // the number typed into KeziSzamlaSzam
};
struct HeaderCheck {
    std::function<bool(const HeaderCheckInput&)> fails;
    std::function<MessageText(const HeaderCheckInput&)> message;
    QString focus; // objectName of the field that gets the focus
};
const QList<HeaderCheck>& InvoiceHeaderChecks();
struct HeaderCheckFailure {
    MessageText message;
    QString focus;
};
std::optional<HeaderCheckFailure> FirstFailingHeaderCheck(const HeaderCheckInput& input);

} // namespace cv
