// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM's shared routines that windows of every folder call: the row versions (BUILDNO) of
// inquiries and contracts, the defaults, department and job of a CRM clerk, a customer's last
// purchase and last change of its CRM data, the customer's history text, the captions of CRM
// columns, the Hungarian initial of a word and the named placeholders of a message text.
//
// The invoice editor, the invoice lists and the cash-register window call
// UpdateCrmCustomerLastPurchase after they changed a customer's invoices; the document editors read a
// new document's department and job through ReadCrmClerkCodeByLogin and ReadClerkDepartmentAndJob.
// Customers' row versions are those of Lookups (ReadCustomerRowVersion, BumpCustomerRowVersion).
//
// Everything runs on the company connection with bound values, so it takes part in a transaction the
// caller holds there. A database error goes on to the caller unless a routine says otherwise.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace cv {

// Row versions. Read gives BUILDNO (0 when NULL or without a row); Bump raises it by one in one
// statement; Missing tells that the row is gone.
int ReadInquiryBuildNo(int code);
void BumpInquiryBuildNo(int code);
bool InquiryMissing(int code);
int ReadContractBuildNo(int code);
void BumpContractBuildNo(int code);
bool ContractMissing(int code);

// What a new inquiry or document takes from the CRM clerk (CRM_UGYINTEZO); 0 for a NULL.
struct ClerkDefaults {
    int clerk = 0;
    int project = 0;     // ALAP_PROJEKT
    int inquiryType = 0; // ALAP_MEGKERTIPUS
    int direction = 0;   // IRANY
    int medium = 0;      // KOZEG
    int product = 0;     // ARUKOD
    int status = 0;      // STATUSZ
    int offerTemplate = 0;
    int confirmationTemplate = 0;
};
// The clerk of that code, or for code 0 the clerk of the logged-in user; every value 0 without a
// clerk row.
ClerkDefaults ReadClerkDefaults(int clerkCode);
// The same; true only when the direction, the medium and the status are all set (above 0), which
// an inquiry made without a window needs.
bool ReadClerkDefaultsChecked(int clerkCode, ClerkDefaults& defaults);

// A project's group, direction, medium and product (CRM_PROJEKT); 0 for each without the project.
struct ProjectDefaults {
    int group = 0;
    int direction = 0;
    int medium = 0;
    int product = 0;
};
ProjectDefaults ReadProjectGroupAndDirection(int projectCode);

// Login names compare without regard to case.
bool CrmClerkExists(const QString& loginName);
// The clerk's KOD as text; "-1" when the login is no clerk's.
QString ReadCrmClerkCodeByLogin(const QString& loginName);
// RESZLEGSZAM and MUNKASZAM of the clerk as texts; false (both empty) for an empty code or without
// exactly one clerk row.
bool ReadClerkDepartmentAndJob(const QString& clerkCode, QString& department, QString& job);
// MOZGAS of the CRM document type with that SORSZAM; empty when there is none.
QString ReadDocumentTypeMovement(int typeNumber);
// MEGNEVEZES of the inquiry subject; empty unless exactly one row has the code.
QString ReadInquirySubjectName(int subjectCode);
// "NEV\r\nIRSZAM, VAROS, UTCA" of the customer; empty without the customer.
QString ReadCustomerAddressBlock(int customerCode);

// CRM_UGYFEL.UTOLSOMODOSITAS becomes today.
void SetCrmCustomerModifiedToday(int customerCode);
// CRM_UGYFEL.UTOLSOMODOSITAS; invalid when the row is missing or the column is NULL (the windows
// then show that nothing happened yet).
QDateTime ReadCrmCustomerLastModified(int customerCode);
// The date of the customer's newest valid outgoing invoice (not voided, not a storno invoice, not
// cancelled): of the open year when it has one, else of the company's earlier years whose schemas
// exist; invalid when there is none. One statement over the years.
QDateTime ReadLastPurchaseDate(int customerCode);
// Writes the last purchase into CRM_UGYFEL.UTOLSOVASARLAS (NULL when there is none) in one
// statement; nothing for code 0 or a customer without a CRM_UGYFEL row.
void UpdateCrmCustomerLastPurchase(int customerCode);

// The caption of a CRM code-list column in the current language; another name comes back in upper
// case.
QString GetCrmFieldCaption(const QString& columnName);
// The first letter of a Hungarian word, where DZS and the two-letter letters CS, DZ, GY, LY, NY, SZ,
// TY and ZS count as one (compared with regard to case); empty for an empty word.
QString HungarianInitial(const QString& word);
// Fills the placeholders of a message text: pairs of placeholder and value, in order, every
// occurrence, compared with regard to case; a placeholder that begins another must come after it.
// An odd count shows MSG_ERR_REPLACEPARAMSERR and gives the text back unchanged. For texts only:
// values that reach SQL are bound, never replaced into it.
QString ReplaceNamedParams(const QString& text, const QStringList& pairs);
// The customer's history as text lines: the lines of its note, then one line per inquiry (day,
// product, subject, remark, document number, clerk). False for an empty code; an error shows
// MSG_ERR_GETUGYFMEGJBELSO, empties the list and gives false.
bool BuildCustomerInquiryList(const QString& customerCode, QStringList& lines);
// The user's own data folder of the program (…/Corvantis/Szamlazo), made when missing.
QString GetLocalDataFolder();

} // namespace cv
