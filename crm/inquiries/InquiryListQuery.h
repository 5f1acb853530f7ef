// SPDX-License-Identifier: LicenseRef-Corvantis
// The inquiry list's statement: the criteria of the inquiry filter (the start, end, recording and
// alarm ranges, the ticked clerks, departments, groups, projects, statuses, directions, media,
// document types and results, a chosen or typed customer, a chosen or typed product, the subject and
// the document number), the 19 sorts, the lines that describe the active criteria for the list
// print, the count of the listed inquiries and the deletion of an inquiry.
//
// Every code is joined outer, so an inquiry whose medium, direction, status or customer is gone is
// listed too. Every value the user gave is bound; a date range takes whole days, its end open (below
// the next midnight), so that the start's index serves it.
#pragma once

#include "common/ListFilters.h"
#include "crm/shared/CrmFormTexts.h"
#include "platform/MessageText.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

// The criteria of the inquiry filter; an invalid date leaves that end open.
struct InquiryFilter {
    QDate kezdoTol, kezdoIg, zaroTol, zaroIg, rogzitesTol, rogzitesIg, riasztasTol, riasztasIg;
    TSzuresCsoportList ugyintezok, reszlegek, csoportok, projektek, statuszok, iranyok, kozegek;
    TSzuresCsoportList bizonylatTipusok; // Kod: the document type's SORSZAM
    TSzuresCsoportList eredmenyek;
    bool ugyfelValasztva = false; // a customer chosen (or its code typed): by code, the name is ignored
    int ugyfelKod = 0;
    QString ugyfelNev;             // typed: the customer's name begins with it
    bool termekKodSzerint = false; // a product chosen from the browser or by its code
    int termekSorszam = 0;
    QString termekKod; // as shown in the code box; never a criterion itself
    QString termekNev; // typed: the product's name begins with it
    QString targy;     // the subject begins with it
    QString bizonylatszam;
    // No criterion set; the item lists stay, unticked.
    void Reset();
};

class InquiryListQuery {
public:
    struct Sort {
        QString caption;
        QString orderBy;
        QString field; // the grid column's field
    };
    // The 19 sorts in the order of the sort box.
    static QList<Sort> Sorts();

    // The window's texts of the description lines, the caption and the delete question (window
    // "crm_megkereseslekerd").
    static QList<CrmFormText> FormTexts();

    struct Statement {
        QString select; // without ORDER BY
        QString orderBy;
        QVariantMap params;
        QStringList description;
        QString sql() const { return select + QStringLiteral("\nORDER BY ") + orderBy; }
        QStringList lines() const { return sql().split(QLatin1Char('\n')); }
    };
    // The list for the criteria and the sort (index into Sorts()); `contactColumns`: the contact
    // person's phone, e-mail and address columns filled, else empty.
    static Statement Build(const InquiryFilter& filter, int sort, bool contactColumns,
                           const CrmFormTexts& texts);
    // The number of listed inquiries, one aggregate over the same condition.
    static int Count(DbConnection& connection, const Statement& statement);

    enum class DeleteOutcome { Deleted, Missing, Failed };
    struct DeleteResult {
        DeleteOutcome outcome = DeleteOutcome::Deleted;
        MessageText message; // for Missing and Failed
    };
    // Deletes the inquiry with its links, items and documents in one transaction, the inquiry's row
    // locked first. Its change log stays: the log only grows, and the ordinary login may not delete
    // from it. An inquiry gone meanwhile is MSG_ADATOK_MAS2; a server error is
    // MSG_MEGKERESES_TORLES_HIBA with the server's words and leaves everything.
    static DeleteResult Delete(DbConnection& connection, int code);
};

} // namespace cv
