// SPDX-License-Identifier: LicenseRef-Corvantis
// The database side of a posting to the ledger program: the posting tables FELADVA1 and FELADVA2 and
// their upgrade, the choice of the invoices the wizard's criteria admit, each invoice's totals per VAT
// group, the invoices the ledger program cannot take, the memory tables that become the package's
// files, and the question whether an invoice was posted. Works on a connection of its own, opened
// from the connection text the host passes; the selections live in temporary tables of its session.
#pragma once

#include "common/DataSet.h"
#include "platform/DbConnection.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace ledgerpost {

// A posting cannot go on; the message says why, in the user's language.
class ELedgerPostError : public cv::ECorvantis {
public:
    using cv::ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "ELedgerPostError"; }
};

// The kinds of invoices a posting takes: machine-made outgoing, manual outgoing, incoming.
enum class InvoiceKind { Kim, Kezi, Bej };
inline constexpr InvoiceKind kAllKinds[] = {InvoiceKind::Kim, InvoiceKind::Kezi, InvoiceKind::Bej};

// "KIMENO SZAMLA", "KEZI SZAMLA", "BEJOVO SZAMLA"; the short name of the kind's selection table.
QString AltipusOf(InvoiceKind kind);
QString ShortNameOf(InvoiceKind kind);

// The wizard's choices that the selection reads.
struct PostingFilter {
    bool on = false; // "Szűrés alkalmazása"
    std::optional<QDate> keltFrom, keltTo;
    std::optional<QDate> teljFrom, teljTo;
    bool onlyNotPosted = true;               // "Csak a még fel nem adott tételek"
    bool skipUnprinted = true;               // "Ki nem nyomtatott gépi számlák kihagyása"
    QList<int> paymentModes;                 // none checked: no restriction
    std::optional<int> iktatoFrom, iktatoTo; // registration-number bounds of incoming invoices
};

// Who sends the package (the host's program, version, user, company and year).
struct PostingSender {
    QString prgId;
    QString prgVer;
    QString user;
    QString company;
    QString year;
};

// One invoice the collection exported: what its posting row records.
struct ExportedInvoice {
    QString number; // outgoing: the invoice number; incoming: the registration number as text
    QVariant supplierNumber;
    QVariant kelt, teljesites, esedekesseg, kifizetes;
    QString customerName;
    QString customerAddress;
    double net = 0;
    double gross = 0;
    QVariant storno;
};

// What the posting's FELADVA1 row records.
struct PostingRecord {
    QString user;
    QList<InvoiceKind> kinds;
    int selected[3] = {0, 0, 0}; // per kind, before any was left out
    PostingFilter filter;
    QString remark;
};

struct PaymentMode {
    int code = 0;
    QString text;
};

// The posted-item lookup's answer: the posting's number (-1 when never posted) and date.
struct PostedItem {
    int postingId = -1;
    QDateTime postingDate;
};

// The posted-items viewer's choice: the postings' dates, the kinds and a part of the number of the
// invoices; what is left empty does not narrow.
struct PostedItemsFilter {
    std::optional<QDate> from, to;
    QList<InvoiceKind> kinds;
    QString number;
};

// A list statement of the viewer with its named values.
struct ListStatement {
    QString sql;
    QVariantMap params;
};

// The viewer's postings: those with at least one invoice the filter takes, newest first (ID, DATUM,
// FELHASZNALO, the selected counts GEPI, KEZI, BEJOVO, the posted count TETELEK, MEGJEGYZES).
ListStatement PostingsStatement(const PostedItemsFilter& filter);
// The invoices of one posting the filter takes, in kind and number order.
ListStatement PostedInvoicesStatement(int postingId, const PostedItemsFilter& filter);
// "Gépi számla", "Kézi számla", "Bejövő számla" for a stored ALTIPUS (the stored text otherwise).
QString KindTextOf(const QString& altipus);

class TdmCegadat {
public:
    // Opens the module's own connection from the host's connection text (an "Application Name" item
    // is dropped: the connection names this module). Raises EConnectError.
    explicit TdmCegadat(const QString& connectionString);
    ~TdmCegadat();

    cv::DbConnection& CegConn() { return m_conn; }

    // Creates FELADVA1 and FELADVA2 when missing, rebuilds the earlier FELADVA2 layout in one
    // transaction, and adds the keys, indexes, foreign key and later columns that are missing; a
    // second run changes nothing. `progress` shows and hides the rebuild's progress window. A login
    // without the right to create them (an ordinary user's, before the administrator's upgrade made
    // them) raises ELedgerPostError saying so.
    void UpgradePostingTables(const std::function<void(bool shown)>& progress = {});

    bool IsDefaultCurrencyForint();
    // The payment modes with their names in the language 1..6.
    QList<PaymentMode> LoadPaymentModes(int languageNumber = 1);

    // Fills the kind's selection table; returns its rows.
    int SelectInvoices(InvoiceKind kind, const PostingFilter& filter);

    // Empties the header and VAT-line tables.
    void ResetMemoryTables();
    // Collects the kind's exportable invoices into the memory tables; the left-out invoices leave
    // the selection. `step` is called after every 10 invoices. Raises ELedgerPostError naming the
    // invoice that failed (a text outside code page 1250 names the field too).
    void CollectInvoices(InvoiceKind kind, const std::function<void()>& step = {});
    const QList<ExportedInvoice>& Exported(InvoiceKind kind) const { return m_exported[int(kind)]; }
    int HeaderCount() const;

    cv::MemDataSet& mFejlec() { return *m_fejlec; }
    cv::MemDataSet& mTetel() { return *m_tetel; }

    // The posted-item lookup: incoming invoices by registration number, any other kind among the
    // outgoing kinds by number; the latest posting wins.
    PostedItem TetelFeladva(const QString& altipus, const QString& number);

    // The company's settings for beallitas-01 (every row but the kept passwords), ordered by key.
    QList<QPair<QString, QVariant>> SettingsRows();

    // The posting's FELADVA1 row (its new ID comes back) and the FELADVA2 rows of the invoices one
    // kind exported; the caller holds them in one transaction with the package.
    int RecordPosting(const PostingRecord& record);
    void RecordPostedItems(int postingId, InvoiceKind kind);

private:
    void exec(const QString& sql, const QVariantList& params = {});
    void upgradePostingTables(const std::function<void(bool shown)>& progress);
    bool postingTablesCurrent();
    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);
    int columnLength(const QString& table, const QString& column);
    bool constraintExists(const QString& name);
    bool indexExists(const QString& table, const QString& index);
    bool primaryKeyExists(const QString& table);
    void leaveOutMixedSignInvoices(InvoiceKind kind);
    void buildMemoryTables();

    cv::DbConnection m_conn;
    std::unique_ptr<cv::MemDataSet> m_fejlec;
    std::unique_ptr<cv::MemDataSet> m_tetel;
    QList<ExportedInvoice> m_exported[3];
    int m_nextRid = 1;
};

} // namespace ledgerpost
