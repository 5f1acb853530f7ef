// SPDX-License-Identifier: LicenseRef-Corvantis
// The entry sheet ("Megkeresés felviteli lap") of one inquiry, saved or not: the names behind its
// codes read in one statement over its values as they stand, the captions and look of its print
// template, and the report laid out from them.
#pragma once

#include "crm/inquiries/InquiryData.h"
#include "printing/report/Report.h"
#include "printing/schemes/PrinterSchemes.h"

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

// The sheet's report, named `title`, on the scheme's margins.
std::unique_ptr<Report> BuildInquiryEntrySheetReport(const InquiryEntrySheet& sheet,
                                                     const InquirySheetLabels& labels,
                                                     const TNyomtatoSema& scheme, const QString& title);

} // namespace cv
