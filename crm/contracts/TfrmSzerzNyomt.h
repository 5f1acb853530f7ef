// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract report: one CRM contract on an A4 page of the band engine, with the title and numbers,
// the two parties side by side (the own company as supplier, the contract's address block as buyer),
// the dates, the upper text, the items, the totals with a rounding line where the gross needs one,
// the lower text and the signature area. What prints under which captions comes from the contract's
// print template; without one everything prints under the default captions.
//
// The object is never shown: a caller makes it, prepares the contract (the stored one, or the editor's
// unsaved data) and sends it out once: the preview, the printer, a PDF file, or the printer and then a
// PDF. Only the printer needs an installed printer; the preview and the PDF work without one. The
// report writes nothing to the database; the callers record their own events.
#pragma once

#include "crm/contracts/ContractPrintData.h"
#include "printing/report/Report.h"
#include "printing/schemes/PrinterSchemes.h"

#include <QObject>
#include <memory>

namespace cv {

class DbConnection;
struct ContractData;

class TfrmSzerzNyomt : public QObject {
    Q_OBJECT
public:
    explicit TfrmSzerzNyomt(DbConnection& company, QObject* parent = nullptr);
    ~TfrmSzerzNyomt() override;

    // The editor's contract that an empty code or `editorData` prints.
    const ContractData* EditorContract = nullptr;
    // The help page the preview shows on F1.
    QString HelpPage;

    // Reads the contract and lays the report out: the stored contract of `code`, or with an empty
    // code or `editorData` the editor's contract. False, with the warning shown, when the stored
    // contract no longer exists.
    bool PrepareContract(const QString& code, bool preview, bool pdf, bool editorData);
    // Sends the prepared report out: the preview (its print commands offered exactly when `print`),
    // the printer in `copies` copies, then the PDF when it was prepared with one, or the PDF alone.
    // False when the printer was wanted and none is installed ("Nincs nyomtató telepítve!" has been
    // shown) or a PDF was not written.
    bool OutputContract(bool print, int copies);

    const ContractPrint& Contract() const { return m_contract; }
    Report* repMain() const { return m_report.get(); }
    // The credit line of the page footer in the current language.
    static QString FooterText();

private:
    DbConnection& m_company;
    ContractPrint m_contract;
    TNyomtatoSema m_scheme;
    bool m_preview = true;
    bool m_pdf = false;
    std::unique_ptr<Report> m_report;
    std::unique_ptr<class ContractReportBuilder> m_builder;
};

} // namespace cv
