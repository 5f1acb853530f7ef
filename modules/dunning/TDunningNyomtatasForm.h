// SPDX-License-Identifier: LicenseRef-Corvantis
// The reminder letter: one letter per reminder, each on pages of its own numbered from 1: the sender,
// the reference number, the recipient with the tax number, the title (with the status words when the
// workstation asks for them), the upper text, the table of the overdue invoices with their sums (none
// when the currencies mix), and the lower text. The titles and words print in the letter's language
// (the template's NYELV, 1 to 3), whatever the program's; the title, the texts and the sender print as
// the office wrote them. The recipient block starts with the customer's name. Printing on a printer or into a
// PDF file stamps NYOMTATVA on the issued reminders and records event 15011 for each, in one transaction; a
// preview stamps nothing.
#pragma once

#include "printing/report/Report.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;

namespace cv {
class DbConnection;
class FunctionPipeline;
} // namespace cv

namespace dunning {

// One column of the item table and where it prints (millimetres from the printable area's left edge).
struct LetterColumn {
    QString field;
    double width = 0;
    double left = 0;
    bool visible = false;
};

struct LetterColumnLayout {
    QList<LetterColumn> columns; // in print order, the hidden ones included
    double frameLeft = 0;
    double frameWidth = 0;
    const LetterColumn* column(const QString& field) const;
};

// The visible columns the workstation chose (the "Látható" subkeys under "…\Oszlopok"); empty when
// it chose none.
QStringList ReadLetterColumns();
// The columns placed on the printable width: the five flexible ones narrowed 1 mm at a time until
// 34 mm stay free (or the invoice number is 5 mm wide), then centred. Without a choice the seven
// default columns show.
LetterColumnLayout LayoutLetterColumns(double printableWidth, const QStringList& visibleFields);

class TDunningNyomtatasForm : public QObject {
    Q_OBJECT
public:
    explicit TDunningNyomtatasForm(cv::DbConnection& connection, QObject* parent = nullptr);
    ~TDunningNyomtatasForm() override;

    // The reminders to print: the numbers of the header table, in number order (all of its rows when
    // the list is empty). `issued` is false for a preview's tables: nothing is stamped then.
    void Load(const QString& headerTable, const QString& itemTable, const QList<int>& numbers, bool issued);
    int ReminderCount() const { return int(m_reminders.size()); }
    cv::Report& report() { return *m_report; }

    // Prints every letter on the scheme's printer with the copies, then stamps them.
    void PrintIssued(int copies);
    // The print preview; printing from it (printer or PDF) stamps the letters.
    void ShowPreview(QWidget* owner, bool printAllowed);
    // NYOMTATVA = today and event 15011 ("Példányszám: <copies>") for every issued letter loaded.
    void StampPrinted(int copies);

    struct Reminder {
        int number = 0;
        QVariant customerCode;
        QString name, address, contact, email;
        bool spoiled = false, valid = true;
        int templateNumber = 0;
        QString templateTitle;
        QString upperText, lowerText, title;
        int language = 1;
        QString taxNumber;
        // The sums, uniform when every item has the first item's currency.
        double sums[4] = {0, 0, 0, 0};
        bool uniform = true;
        QString currency;
        int decimals = 0;
    };
    struct Item {
        int reminder = 0; // index into the reminders
        QString invoice;
        QDate issued, performed, due;
        double amount = 0, unpaid = 0;
        QVariant interest;
        QString currency;
        int decimals = 0;
        QString paymentMode;
        double payable = 0;
    };
    const QList<Reminder>& Reminders() const { return m_reminders; }
    // The title as the letter prints it.
    static QString PrintedTitle(const Reminder& r, bool statusLabel);

private:
    void buildReport();
    QVariant value(int record, const QString& field) const;
    QString formText(const Reminder& r, const QString& key) const;

    cv::DbConnection& m_connection;
    std::unique_ptr<cv::Report> m_report;
    std::unique_ptr<cv::FunctionPipeline> m_pipeline;
    QList<Reminder> m_reminders;
    QList<Item> m_items;
    bool m_issued = false;
    bool m_statusLabel = false;
    QString m_sender;
    double m_fontSize = 8;
    LetterColumnLayout m_layout;
};

} // namespace dunning
