// SPDX-License-Identifier: LicenseRef-Corvantis
// The inquiry-result report as data: its criteria, its columns (code, name, one count per result, the
// inquiries without result, the total and the net and gross incomes of the unvoided invoices the
// inquiries name), the one aggregate per clerk or per customer, the drill-down's statement of the
// inquiries behind a row, and the column sections of the list printer's layout. Codes and the user's
// texts are bound; the department criterion tests the inquiry clerk's department in both modes.
#pragma once

#include "common/ListFilters.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

struct InquiryResultFilter {
    QDate nyitoTol, nyitoIg;       // start day
    QDate zaroTol, zaroIg;         // closing day
    QDate rogzitesTol, rogzitesIg; // recording day
    QString ugyfelNev;             // a name beginning
    int ugyfelKod = 0;             // the customer chosen in the browser
    bool ugyfelValasztva = false;
    TSzuresCsoportList reszlegek, ugyintezok, csoportok, projektek, statuszok, iranyok, kozegek, eredmenyek;
    TSzuresCsoportArray ugyfelCsoportok;
    bool eredmenyNelkulIs = true; // inquiries without a result count too
    bool inaktivakIs = false;     // deleted inquiries count too
};

enum class InquiryResultMode { PerClerk = 0, PerCustomer = 1 };

struct InquiryResultColumn {
    QString field;
    QString title;
    enum class Kind { Code, Float, Count, String } kind = Kind::Count;
    int resultCode = -1; // the result a count column counts; -1 for the others
    bool visible = true;
    int width = 10;
    double footer = 0;
    int position = 0; // the column's place in the grid, hidden columns counted
};

class InquiryResultQuery {
public:
    // The window's texts (window "frmCRMMegkerEredmLista").
    static QList<CrmFormText> FormTexts();
    // The k + 6 columns of the results (code, name) in their order.
    static QList<InquiryResultColumn> BuildColumns(InquiryResultMode mode, const TSzuresCsoportList& results,
                                                   const CrmFormTexts& texts);
    // The result columns of the checked results (every one when none is checked) and "meegyeb" with
    // the inquiries without result.
    static void UpdateVisibility(QList<InquiryResultColumn>& columns, const InquiryResultFilter& f);

    struct Statement {
        QString sql;
        QVariantMap params;
        QStringList description;
    };
    // The aggregate; descending for the incomes, ascending otherwise, no order for an empty field.
    static Statement Build(InquiryResultMode mode, const QList<InquiryResultColumn>& columns,
                           const InquiryResultFilter& f, const QString& sortField, const CrmFormTexts& texts);
    // The inquiries one row counted: the row's clerk (per clerk) or customer (per customer) under the
    // report's criteria, every column of the inquiry list, deleted ones only with inaktivakIs.
    static Statement DrillDown(InquiryResultMode mode, int rowCode, const InquiryResultFilter& f,
                               const QString& sortField, const CrmFormTexts& texts);
    // The drill-down's own lines of the criteria for its print, in its order: results, directions,
    // media, projects, the recording, start and closing days, statuses, types, the three customer
    // groups, clerks, departments, the customer and the deleted ones.
    static QStringList DrillDownDescription(const InquiryResultFilter& f, const CrmFormTexts& texts);

    // Rewrites the fifteen column sections of the layout file from the columns: every visible column
    // (numbered by its index + 1) in the plain and the full scheme, name and incomes in the simple one.
    // The file's schemes ("Sémák") are the simple one first and the full one second.
    static void WriteListLayout(const QString& file, const QString& dataSetName,
                                const QList<InquiryResultColumn>& columns);
};

} // namespace cv
