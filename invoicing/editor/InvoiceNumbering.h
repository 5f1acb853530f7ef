// SPDX-License-Identifier: LicenseRef-Corvantis
// The numbers of outgoing invoices. Ordinary and advance invoices share a serial that runs within a
// year; the number text is the prefix setting, serial "/" year, and the suffix setting only on an
// invoice in a foreign currency. The editor proposes the next number when a new document is set up;
// the save takes the stored serial inside its transaction (AllocateInvoiceSerial) and inserts once,
// so two workstations never store one number and a failed save uses none.
#pragma once

#include <QDate>
#include <QString>

namespace cv {

// KIMENO.SZAMLASZAM holds 14 characters.
inline constexpr int kInvoiceNumberLength = 14;

struct InvoiceNumberParts {
    QString prefix; // "Szamlaszam elotag"
    QString suffix; // "Szamlaszam utotag" (default "/V") on a foreign currency, else empty

    // Reads both settings; the suffix only for a foreign currency.
    static InvoiceNumberParts Read(bool foreignCurrency);
    // prefix + serial "/" year + suffix
    QString number(int serial, int year) const;
};

struct InvoiceNumberProposal {
    int year = 0;
    int serial = 0;
    QString serialYear; // serial "/" year, without prefix and suffix
    QString number;     // the full text for SZAMLASZAM
};

class InvoiceNumbering {
public:
    // ProposeInvoiceNumber: false when invoicing must be refused because the last valid ordinary or
    // advance invoice is dated after today (with showMessages the warning MSG_SZAMLA_ROSSZ_DATUM is
    // shown). In a year after the last invoice's, and in a company without invoices, the serial is the
    // opening serial ("Nyito szamlaszam"; its dialog is shown first when showMessages and the invoice is
    // neither incoming nor manual, in an empty company only on a new year).
    static bool Propose(bool showMessages, bool dateGuard, bool incomingOrManual,
                        const InvoiceNumberParts& parts, const QDate& today, InvoiceNumberProposal& proposal);
};

} // namespace cv
