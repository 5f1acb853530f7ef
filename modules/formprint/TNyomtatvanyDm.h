// SPDX-License-Identifier: LicenseRef-Corvantis
// The data of the official-forms module on the host's company connection: the caller's document
// table (one row per document, made by TempTableLetrehoz and filled by the host), its customers and
// documents for the form-issue window with their skip marks, and the working table of a print run:
// one row per printed page with the customer's sums and document numbers.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace cv {
class DbConnection;
}

namespace formprint {

struct FormCustomer {
    int code = 0;
    QString name;
    int documents = 0;
    int skipped = 0;
};

struct FormDocument {
    int id = 0;
    QString number;
    QDateTime issued, performed, due;
    QVariant amount; // BRUTTO1
    QString paymentMode;
    bool skipped = false;
};

// What the print run needs of a field: its kind, its columns and the tick box that governs it.
struct PrintRunField {
    QString column, altColumn, condition;
};

struct PrintRunOptions {
    bool envelope = false;  // one page per document in ID order
    bool refund = false;    // "Nyomtatás visszautaláshoz": sums of absolute values
    bool remainder = false; // "Fennmaradó összeg nyomtatása": MezőAlt instead of Mező
    QList<PrintRunField> fields;
    // The tick boxes of the entry area by field name.
    QHash<QString, bool> ticks;
};

class TNyomtatvanyDm {
public:
    explicit TNyomtatvanyDm(cv::DbConnection& connection);

    // The 21 columns of the caller's document table, as CREATE TABLE lists them.
    static QString DocumentTableColumns();
    static QString CreateDocumentTable(cv::DbConnection& connection);
    // The columns of the working table a form's field may name.
    static const QStringList& PrintColumns();
    // The envelopes print a page per document.
    static bool IsEnvelope(const QString& section);

    // Raises on a name that is not a plain identifier.
    void SetTable(const QString& name);
    const QString& Table() const { return m_table; }

    // The customers of the table (code and name) with their document counts, sorted by the column
    // (UGYFEL_KOD, UGYFEL_NEV or darab) in the direction.
    QList<FormCustomer> Customers(const QString& sortField = QStringLiteral("UGYFEL_NEV"),
                                  bool ascending = true);
    QList<FormDocument> Documents(int customerCode, const QString& customerName,
                                  const QString& sortField = {}, bool ascending = true);
    // A customer with any document kept gets all left out; one with all left out gets all back.
    void ToggleCustomer(int customerCode, const QString& customerName);
    void SetDocumentSkipped(int id, bool skipped);

    // The SQL condition of the sums ("having ..."), empty when no column must be positive.
    static QString HavingClause(const PrintRunOptions& options);
    // Fills a working table ("nyomtatvanytmp<n>") from the kept documents, reads its rows (ordered by
    // customer name, or by ID for envelopes) and drops it again, also on failure. Each row carries
    // the customer's document numbers joined by "," in SZAMLASZAM. Empty when nothing is left.
    QList<QVariantMap> CollectPages(const PrintRunOptions& options);

private:
    cv::DbConnection& m_connection;
    QString m_table;
};

} // namespace formprint
