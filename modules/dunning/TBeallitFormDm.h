// SPDX-License-Identifier: LicenseRef-Corvantis
// The saves behind the module's settings: the letter templates (reminder templates with their default
// flag and their switch-template chain, balance-notice templates with their default flag) and the
// late-payment interest rates. Each save is one transaction; the reminder templates and the rates
// record their events (12078 to 12083) in it.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace cv {
class DbConnection;
}

namespace dunning {

enum class TemplateTable { Reminder, Balance };

struct TemplateRecord {
    int number = 0;
    QStringList names = QStringList(6); // MEGNEVEZES, MEGNEVEZES2 .. MEGNEVEZES6
    int language = 1;                   // NYELV
    QString title, upperText, lowerText;
    bool isDefault = false;
    int follower = 0; // VALTAS: the template that follows this one (reminder templates), 0 none
};

struct InterestRateRecord {
    QDate date;
    double percent = 0;
};

class TBeallitFormDm {
public:
    explicit TBeallitFormDm(cv::DbConnection& connection);

    // A new template's row, which exists while it is edited; the names must hold a first name
    // (MSG_FF_MEGNEVEZES_KOTELEZO otherwise).
    int CreateTemplate(TemplateTable table, const QStringList& names, int language);
    // Cancel of a new template: its row goes.
    void DropNewTemplate(TemplateTable table, int number);
    TemplateRecord LoadTemplate(TemplateTable table, int number);
    // Writes the template: a default one clears the others' flag; a reminder template becomes the
    // predecessor of its follower only (whatever that one followed, and whatever followed this one,
    // is cleared). Raises on failure with nothing changed; the editor stays open then.
    void SaveTemplate(TemplateTable table, const TemplateRecord& record, bool isNew);
    // Deletes the template; the one that followed it follows none.
    void DeleteTemplate(TemplateTable table, int number);

    // A rate's save: a new one (no old date) or a change; 0 to 999.9999 with 4 decimals. A second
    // rate on one date raises the server's refusal (SQLSTATE 23505).
    void SaveInterestRate(const QDate& oldDate, const InterestRateRecord& rate);
    void DeleteInterestRate(const QDate& date);
    QList<InterestRateRecord> InterestRates();

    // A typed percent: the one number parser, 0 to 999.9999, 4 decimals; false for anything else (an
    // empty text too).
    static bool ParsePercent(const QString& text, double& percent);

private:
    cv::DbConnection& m_connection;
};

} // namespace dunning
