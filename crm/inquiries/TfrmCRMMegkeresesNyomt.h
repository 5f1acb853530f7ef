// SPDX-License-Identifier: LicenseRef-Corvantis
// The inquiry's prints: the entry sheet ("Megkeresés felviteli lap") of one inquiry, saved or not,
// with the staff member, the customer with address and contact, the subject, the upper and lower
// texts of the inquiry's print template, the project, group, direction, medium, status, period,
// product and remark, under the template's captions and flags. The object is made by a caller, used
// without being shown and freed: the preview (its print commands as asked), the printer in copies, the
// printer and then a PDF, or a PDF alone. Only the printer needs an installed printer.
#pragma once

#include "crm/inquiries/InquiryData.h"
#include "crm/shared/CrmFormTexts.h"
#include "printing/report/Report.h"
#include "printing/schemes/PrinterSchemes.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace cv {

class DbConnection;

// What the entry sheet prints of an inquiry: the names behind its codes (outer joins: a missing code
// prints nothing) and its template's base texts.
struct InquiryEntrySheet {
    int kod = 0;
    QString customerName;
    QString customerAddress; // the inquiry's further address of the customer, else the main one
    QString contact;         // the customer's contact person
    QString clerk;           // the staff member
    QString recorder;
    QString project, group, direction, medium, status, subject, product;
    QDateTime start, end;
    QString remark;
    QString upperText, lowerText; // rich text
    int templateCode = 0;
};

// The 16 captions with their flags, the font and the rules of the inquiry's template (kind "F"); the
// defaults in the current language, all shown, Arial 10 with rules.
struct InquirySheetLabels {
    QStringList captions;
    QList<bool> shown;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;
    bool rules = true;
    QString text(int i) const { return captions.value(i); }
    bool on(int i) const { return shown.value(i, false); }
};

InquiryEntrySheet ReadInquiryEntrySheet(DbConnection& company, const InquiryData& inquiry);
InquirySheetLabels ReadInquirySheetCaptions(DbConnection& company, int templateCode);

class TfrmCRMMegkeresesNyomt : public QObject {
    Q_OBJECT
public:
    explicit TfrmCRMMegkeresesNyomt(DbConnection& company, QObject* parent = nullptr);
    ~TfrmCRMMegkeresesNyomt() override;
    static QList<CrmFormText> FormTexts();

    // The inquiry the next print uses; the object does not own it.
    void SetSource(const InquiryData* inquiry) { m_source = inquiry; }
    // Prints the source's entry sheet: preview (printing from it when `print`), printer in `copies`,
    // printer then PDF, or PDF. False when nothing went out (no source, no printer for the printer,
    // the PDF not written); the reason has been shown.
    bool PrintEntrySheet(bool print, bool preview, bool pdf, int copies);

    // The title with its suffix: " (17. számú megkeresés)" or " (Még nem mentett megkeresés)".
    QString DocumentTitle() const;
    Report* report() const { return m_report.get(); }
    const InquiryEntrySheet& Sheet() const { return m_sheet; }

private:
    DbConnection& m_company;
    CrmFormTexts m_texts;
    const InquiryData* m_source = nullptr;
    InquiryEntrySheet m_sheet;
    InquirySheetLabels m_captions;
    std::unique_ptr<Report> m_report;
};

} // namespace cv
