// SPDX-License-Identifier: LicenseRef-Corvantis
// The rules of the address block a document editor prints for its partner (EGYEDICIM), as the
// address window "Vevő adatai" applies them: the customer's address rows the user picks from, the
// block a picked row gives, the eleven-line limit while typing, the block as it is stored on OK and
// the hint of the editor's customer field.
//
// The window serves three editors, told apart by its mode: 1 the invoice window (the customer's
// addresses of one address kind), 2 the offer and order editor and 3 the CRM contract editor (the
// customer's further addresses and its main address as row 0).
#pragma once

#include "invoicing/editor/InvoiceHeaderRules.h"

#include <QList>
#include <QStringList>

namespace cv {

// An address row the user can pick: UGYFEL3, or the customer's main address with SORSZAM 0.
struct AddressChoiceRow {
    int SORSZAM = 0;
    int KOD = 0;
    int CIMKOD = 0;
    CustomerAddress address;
};

// The statement of the picker's rows. Mode 1 binds :kod and :ParamCimkod; modes 2 and 3 bind :kod.
QString AddressChoiceSql(int mode);
QList<AddressChoiceRow> ReadAddressChoiceRows(int mode, int customer, int addressKind);

// The block of a picked address: names, contact, town, street, postal code, country, then the
// labelled tax number, EU tax number (when it may be printed), phone and customer code (both by the
// company's settings). A label is the invoice language's; with another language than the first and
// "Magyar illetoseg" on it is the first language's label, "/" and that language's. The tax-number
// lines are bilingual only in mode 1; the other editors print them with the invoice language's label.
QStringList AddressBlockLines(int mode, const CustomerAddress& address, const CustomerData& customer,
                              const CustomerBlockSettings& settings);

// At most eleven lines: while there are more, the first empty line among the first eleven goes, or
// else the twelfth line.
QStringList LimitAddressLines(QStringList lines);
// The lines of a block as typed (CR LF, LF or CR between them).
QStringList AddressLinesOf(const QString& text);
// The block as it is stored: lines joined by CR LF; a block of one line gets a second line holding
// one blank and an empty block is one blank and CR LF, so that it always holds a line break (the
// lists take the partner's name as the text before the first one).
QString StoredAddressBlock(const QStringList& lines);
// The customer field's hint: the first line, then each further line that is not empty.
QString AddressBlockHint(const QStringList& lines);

} // namespace cv
