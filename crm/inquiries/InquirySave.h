// SPDX-License-Identifier: LicenseRef-Corvantis
// Loading, checking and writing one CRM inquiry, the work of the inquiry editor's OK button without the
// window, so that tests call it on a real schema and on several connections at once.
//
// The save is one transaction on the connection given: a subject typed that is not stored yet is
// numbered under the subjects' transaction lock and stored with it, the row is inserted (BUILDNO 1)
// or written only while it is the version loaded (UPDATE ... WHERE coalesce(buildno, 0) = loaded
// RETURNING), the links are replaced, every document made from the inquiry before the last one gets
// its history row, then the inquiry's own history row, each raising BUILDNO. A refusal or an error
// writes nothing: no row, no subject, no link.
#pragma once

#include "crm/inquiries/InquiryData.h"
#include "crm/shared/CrmFormTexts.h"
#include "platform/MessageText.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace cv {

class DbConnection;

// One status of the status list: the allowed ones first, then those forbidden for the clerk's
// position (their names in parentheses), each group in code order.
struct InquiryStatusChoice {
    int code = 0;
    QString name;
    bool allowed = true;
};

// Where a new inquiry's times come from: now to a minute later, or the calendar's range.
struct InquiryStart {
    QDateTime now = QDateTime::currentDateTime();
    std::optional<QDateTime> calendarStart;
    std::optional<QDateTime> calendarEnd;
};

class InquirySave {
public:
    explicit InquirySave(const CrmFormTexts& texts);
    // The window's own texts that the save shows (window "crm_megkeresesszerk").
    static QList<CrmFormText> FormTexts();
    // The working record's columns.
    static const QStringList& Columns();

    // A new inquiry with the defaults of the login's clerk (code, project, status, group, product,
    // medium and direction; 0 where the clerk has none), recorded now by the login, the default
    // template of "Alapertelmezett megkereses sablon", the alarm off at the start.
    InquiryData NewInquiry(DbConnection& connection, const QString& login, const InquiryStart& start) const;
    // The stored inquiry with its links; NULLs take the record's defaults. Nothing without the row.
    static std::optional<InquiryData> Load(DbConnection& connection, int code);

    // The statuses for the login's position (every status allowed without one).
    static QList<InquiryStatusChoice> Statuses(DbConnection& connection, const QString& login);

    enum class Field { None, End, Missing, Status };
    struct Refusal {
        MessageText message;
        Field field = Field::None;
    };
    // The end after the start; the clerk, direction, medium, status and customer (not from the
    // customer sheet) chosen; a status allowed for the position unless the field is read-only (a
    // stored inquiry whose status was forbidden when it was loaded).
    std::optional<Refusal> Validate(const InquiryData& inquiry, const QList<InquiryStatusChoice>& statuses,
                                    bool fromCustomerSheet, bool statusReadOnly) const;

    enum class Outcome {
        Saved,
        ChangedElsewhere, // MSG_ADATOK_MAS; the window closes
        CustomerDeleted,  // msgUgyfeletToroltek
        NoCustomer,       // a customer-sheet inquiry without a customer: nothing, silently
        NoRight,          // MSG_NINCS_JOGA_MEGKERT_ROGZITENI
        Failed,           // the server refused; rolled back
    };
    struct Result {
        Outcome outcome = Outcome::Saved;
        MessageText message;
        bool hasMessage = false;
    };
    // The checks of OK before the confirmation: the version loaded, the customer still there, the
    // CRM right of the login to create or modify the inquiry.
    Result Precheck(DbConnection& connection, const InquiryData& inquiry, const QString& login) const;
    // The save. `subject` is the subject field's text (empty: none); `customerText` and
    // `addressText` form EGYEDICIM when the customer text is not empty. On success the inquiry holds
    // its code, the subject's code, the links' keys and the new version, and counts as stored.
    Result Save(DbConnection& connection, InquiryData& inquiry, const QString& subject,
                const QString& customerText = {}, const QString& addressText = {}) const;
    // Shows the result's message (a warning after a refusal, an error after a failure).
    static void Show(const Result& result);

    // Whether the working record or its links differ from the stored inquiry (a new one always does).
    static bool IsModified(DbConnection& connection, const InquiryData& inquiry);
    // The one result belonging to the document type of that movement code; 0 for none or several.
    static int FindResultForDocumentType(DbConnection& connection, const QString& movementCode);

private:
    Result refusal(Outcome outcome) const;
    const CrmFormTexts& m_texts;
};

} // namespace cv
