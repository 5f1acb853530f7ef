// SPDX-License-Identifier: LicenseRef-Corvantis
// The issuing engine: turns the rows of the input table that the host filled (one row per overdue
// invoice) into payment reminders, one per customer (code and name) with one item per invoice kept,
// with the letter chosen in the issue window and, when the company asks for it, late-payment interest
// per invoice. It also serves the issue window: the customers and invoices of the input, the skip
// flags, the templates.
//
// The input table is the host's session table ("dunning<n>"); the engine changes only its skip flags
// and interest and never drops it. A preview writes into two session tables of the reminders' shape
// that the caller drops with DropPreview.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace cv {
class DbConnection;
}

namespace dunning {

struct InputCustomer {
    QVariant code; // null when the host knew none
    QString name;
    int invoices = 0;
    int skipped = 0;
};

struct InputInvoice {
    int id = 0;
    QString number;
    QDate issued, performed, due;
    double amount = 0, unpaid = 0;
    QVariant interest; // null until computed
    QString currency;
    int decimals = 0;
    QString paymentMode;
    bool skipped = false;
};

struct ReminderTemplate {
    int number = 0;
    QString name; // in the current language
    QString title, upperText, lowerText;
    QVariant follows; // ELOZOSABLON
    bool isDefault = false;
    int language = 1;
};

// The letter as the issue window holds it.
struct ReminderLetter {
    int templateNumber = 0;
    QString title, upperText, lowerText;
};

enum class AutoSkip { All, OnlyNew, OnlyEarlier };

class TFizetesiFelszolitasokKiallitDm {
public:
    explicit TFizetesiFelszolitasokKiallitDm(cv::DbConnection& connection);

    // The 19 columns of the input table, as CREATE TABLE lists them.
    static QString InputTableColumns();
    // Creates the session's input table and gives its name ("dunning<n>", n below 1000).
    static QString CreateInputTable(cv::DbConnection& connection);
    // Every reminder holding the invoice becomes not valid (spoiled ones too); an empty number
    // changes nothing.
    static void Invalidate(cv::DbConnection& connection, const QString& invoiceNumber);

    // Raises on a name that is not a plain identifier.
    void SetInputTable(const QString& name);
    const QString& InputTable() const { return m_input; }

    // The company asks for interest ("Fizetési felszólítás kamatszámítás" is 1, I or Y).
    bool InterestWanted();
    // Fills KAMAT of every input row that is due (before now) and not settled, by the rate table and
    // the server's today.
    void CalcInterestOfInput();

    // The customers of the input by name (computing the interest first when the company asks for it).
    QList<InputCustomer> Customers(bool computeInterest = true);
    QList<InputInvoice> Invoices(const QVariant& customerCode, const QString& customerName);
    // A customer with any invoice still kept gets all skipped; one with all skipped gets all back.
    void ToggleCustomer(const QVariant& customerCode, const QString& customerName);
    void SetInvoiceSkipped(int inputId, bool skipped);
    // Resets the skip flags, then skips the invoices that are (OnlyNew) or are not (OnlyEarlier) in a
    // valid, not spoiled reminder.
    void ApplyAutoSkip(AutoSkip mode);
    int CountIncluded();

    // The templates, the default first, then by name.
    QList<ReminderTemplate> Templates();
    bool TemplatesExist();

    // Writes one reminder per customer of the kept rows in one transaction and records event 10014
    // for each; earlier valid, not spoiled reminders of these invoices become not valid. With
    // `changeTemplate` a template that follows the chosen one gives its title and texts. Gives the
    // new numbers. Raises on failure: nothing of the run remains.
    QList<int> IssueReminders(const ReminderLetter& letter, bool changeTemplate);
    // The same into two session tables with provisional numbers; writes nothing else, records no
    // event. Gives n of "tmp_fejlec<n>"/"tmp_tetel<n>"; on failure the tables are dropped.
    int IssuePreview(const ReminderLetter& letter, bool changeTemplate);
    void DropPreview(int n);

    // "(12,13,14)": the numbers ready to follow "sorszam in ".
    static QString NumberList(const QList<int>& numbers);

private:
    struct Written {
        int number;
        QString address;
        QVariant customerCode;
        QStringList invoices;
    };
    QList<int> write(const ReminderLetter& letter, bool changeTemplate, const QString& headerTable,
                     const QString& itemTable, bool preview);
    QString eventRemark(bool changeTemplate, const Written& w);

    cv::DbConnection& m_connection;
    QString m_input;
};

} // namespace dunning
