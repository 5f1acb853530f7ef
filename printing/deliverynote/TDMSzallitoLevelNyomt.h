// SPDX-License-Identifier: LicenseRef-Corvantis
// The delivery-note print module: one instance for the program, created by the first window that
// prints a delivery note. The caller says where the note comes from (the editor issuing it, or a
// stored note by its KSZALLITO.SORSZAM from the list or from the invoice window) and whether it goes
// to the printer, to a PDF file or to the preview, and calls PrintDeliveryNote. A print to the
// printer goes out with the copies of its caller and is recorded once in the event log (15004).
#pragma once

#include "printing/deliverynote/DeliveryNoteDocument.h"
#include "printing/deliverynote/DeliveryNotePrint.h"
#include "printing/schemes/PrinterSchemes.h"

#include <QObject>
#include <functional>
#include <memory>

namespace cv {

class TDMSzallitoLevelNyomt : public QObject {
    Q_OBJECT
public:
    explicit TDMSzallitoLevelNyomt(QObject* parent = nullptr);
    ~TDMSzallitoLevelNyomt() override;
    // The program's module, created on first use and kept.
    static TDMSzallitoLevelNyomt& Instance();

    // ---- set by the caller before each print -----------------------------------------------------
    // The note comes from the delivery-note editor (Source); otherwise the stored note NoteNumber.
    bool FromEditor = false;
    // The call comes from the invoice window (its copies are InvoiceCopiesText).
    bool FromInvoice = false;
    // A PDF file instead of the printer (with Print true).
    bool ToPdf = false;
    int NoteNumber = 0;
    IDeliveryNotePrintSource* Source = nullptr;
    QString InvoiceCopiesText;
    // True while a print runs; the callers wait and the editor refuses to close meanwhile.
    bool Busy = false;
    // Tells whether the printing user is the administrator (no "printed by" line); the main window's
    // answer when not set.
    std::function<bool()> IsAdministrator;

    // Print true: the copies to the printer (or the PDF file with ToPdf); false: the preview (which
    // offers printing only for a stored note). False, having done nothing, only when the printer is
    // asked for and no real printer is installed; the callers say "Nincs nyomtató telepítve!". A
    // copies text that is no whole number from 1 to 999 stops the print with its message (raised).
    bool PrintDeliveryNote(bool Print);

    // The invoice window's print of the note issued with the invoice, with the copies typed in its
    // confirmation: the stored note to the printer, every message shown here ("Hiba a szállítólevél
    // nyomtatása közben" for a note that is not there). True when the note went out.
    bool PrintWithInvoice(int noteSorszam, const QString& copiesText);

    // What the last print laid out (for the preview's reprint and the tests).
    int LastCopies = 0;
    QString LastPdfTitle;

private:
    DeliveryNotePrintContext readContext(const DeliveryNoteDocument& note);
    QList<DeliveryNoteVatLine> vatBreakdown(const DeliveryNoteDocument& note);
    int readCopies(bool print);
    QString printerName() const;
    // A text of the module in the user's language (its messages), and in the note's (its print).
    QString text(const QString& key, const QString& hungarian) const;
    QString printText(const QString& key, const QString& hungarian) const;

    TNyomtatoSema m_scheme;
    QString m_language; // the code of the printed note's language ("LAN1" ...)
};

} // namespace cv
