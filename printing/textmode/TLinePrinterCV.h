// SPDX-License-Identifier: LicenseRef-Corvantis
// The line printer of text-mode printing: sends raw bytes to a dot-matrix printer. It knows thirteen
// printer models, each with its control sequences, turns the Hungarian letters of the Windows code
// page into the printer's code page, and sends pages as one raw job (a CUPS queue, or a device or
// file, see PrinterCatalog). A printer that cannot be opened is reported once per job.
#pragma once

#include "platform/RawPrintJob.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>

namespace cv {

enum class TPrinterType {
    FX_1050,
    FX_1170,
    OKI_280,
    OKI_321,
    OKI_320FB,
    OKI_390FB,
    IBM_PROP,
    DM_209L,
    BULL_4,
    LQ_1170,
    LC_15,
    LC24_15,
    LC24_20,
    NOPRINT,
};

enum class TCodepage { none, cp437, cpCWI, cp852, cpBrenvikSoft };

// A model's full name, its initialisation text (index 0) and its control sequences (1 to 22).
struct TPrinterRec {
    QString Name;
    std::array<QByteArray, 23> Codes;
};

class TLinePrinterCV : public QObject {
    Q_OBJECT
public:
    // The models offered in lists (NOPRINT is not one of them).
    static constexpr int ModelCount = 13;

    explicit TLinePrinterCV(QObject* parent = nullptr);
    ~TLinePrinterCV() override;

    // A form feed before the job ends.
    bool EndEject = false;
    // The job's name in the print server's queue.
    QString DocTitle;
    // The printer to open; empty, "Alapértelmezett", "Default" or the translated default-printer word
    // mean the default printer.
    QString PrinterName;

    TPrinterType Printertype() const { return m_type; }
    // Fills the model record; NOPRINT keeps the record as it is.
    void SetPrintertype(TPrinterType type);
    TCodepage Convert() const { return m_convert; }
    void SetConvert(TCodepage codepage) { m_convert = codepage; }

    // The printer the next job goes to: PrinterName, or the default printer; empty when there is none.
    QString ResolvedPrinterName() const;
    // False when no printer is installed and the name is no device or file: MSG_NINCS_NYOMTATO.
    bool HasPrinter() const;

    // Starts a job; a failure is shown (msgHibaANyomtatoMegnyitasakor with the server's text, or
    // MSG_NINCS_NYOMTATO without any printer) and no job is open.
    void Open();
    bool IsOpen() const { return m_job.isOpen(); }
    // Expands the tab-stop markup (07 c: a stop at column c, 07 00: nothing) and sends the normal
    // pitch, the tab stops and the bytes. False when the bytes could not be sent: the failure is shown
    // and the job withdrawn.
    bool Write(const QByteArray& text);
    bool FormFeed();
    // Ends the job (a form feed first with EndEject). False when the printer refused it: the failure is
    // shown and nothing of the job is printed.
    bool Close();
    // Withdraws the open job without a message; nothing of it is printed.
    void Abort();

    QByteArray GetCode(int index) const;
    const TPrinterRec& PrinterRec() const { return m_rec; }
    void SetPrinterTypeByIndex(int index);
    static QString GetPrinterTypeName(int index);

    uchar ConvertChar(uchar byte) const;
    // A Windows-code-page text with its letters turned into the printer's code page.
    QByteArray ConvertBytes(const QByteArray& bytes) const;
    // The text in the Windows code page (characters it lacks as "?"), letters converted.
    QByteArray ConvertString(const QString& text) const;
    // The letter a printer of the code page prints for a byte: the Hungarian letters the table sends,
    // otherwise the letter of the OEM page (437 under CWI and BrenvikSoft), or of the Windows page when
    // nothing is converted.
    static QChar PrintedLetter(TCodepage codepage, uchar byte);

private:
    bool failed(const QString& error);

    TPrinterType m_type = TPrinterType::FX_1050;
    TCodepage m_convert = TCodepage::none;
    TPrinterRec m_rec;
    RawPrintJob m_job;
};

} // namespace cv
