// SPDX-License-Identifier: LicenseRef-Corvantis
// The history of inquiries (CRM_MEGKERESES_LOG: a copy of the inquiry row each time it changed or a
// document was made from it) and the inquiry the customer data sheet makes without a window. Each
// write runs in a savepoint, so that a failure shows its message and leaves the caller's transaction
// usable.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

// Writes a log row when the inquiry (its columns the log also has, but KOD, MEGKERESESKOD, BUILDNO and
// ROGZITO, and its hyperlinks) differs from its newest log row; false when nothing changed. A failed
// write shows MSG_ERR_ADDCALLLOG and still gives true (the caller raises the row version).
bool LogInquiryHistory(int inquiryCode);
// The same on the connection given (a save's transaction on another workstation's connection).
bool LogInquiryHistory(DbConnection& connection, int inquiryCode);
// A log row for a document made from the inquiry, with that document's number and one-letter type;
// nothing and true when either is empty; a failure shows MSG_ERR_ADDCALLLOG and gives false.
bool LogInquiryChange(int inquiryCode, const QString& documentNumber, const QString& documentType);
bool LogInquiryChange(DbConnection& connection, int inquiryCode, const QString& documentNumber,
                      const QString& documentType);
// A new inquiry of the customer on the subject, with the logged-in clerk's defaults, starting now and
// ending about a minute and a half later; its history is logged and its version raised. A clerk
// without a direction, medium or status is told which of them is missing ("irány, közeg, státusz")
// and nothing is made. True for a customer code of 0 or less (nothing to do) and when it was made.
bool CreateQuickInquiry(int customerCode, int subjectCode);

} // namespace cv
