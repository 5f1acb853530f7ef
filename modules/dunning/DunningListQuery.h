// SPDX-License-Identifier: LicenseRef-Corvantis
// The list of issued reminders: its filter record, the statement it gives (every value bound, the
// customer and invoice patterns too), the lines describing the active conditions for the list printer,
// and the spoiling of a reminder.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace cv {
class DbConnection;
}

namespace dunning {

// The filter record of the reminder list; the three states are 0 no, 1 yes, 2 any.
struct TFizetesiFelszolitasokListaSzuresFormSzuroAdatok {
    int Ervenyben = 2;
    int Rontott = 2;
    int Nyomtatva = 2;
    QDate KeltNyito, KeltZaro;             // invalid: open
    QDate NyomtatvaNyito, NyomtatvaZaro;   // only with Nyomtatva 1
    int SorszamNyito = 0, SorszamZaro = 0; // 0 or less: open
    QString SablonKod;                     // SORSZAM of the template; empty: any
    QString SablonNev;                     // shown in the filter line
    QString UgyfelNev;                     // pattern of CIMZETT_NEV ("*" any text, "?" one character)
    QString Szamlaszam;                    // pattern of an item's invoice number
};

void ClearFilterData(TFizetesiFelszolitasokListaSzuresFormSzuroAdatok& record);

struct ReminderListStatement {
    QString sql;       // with its ORDER BY
    QString selectSql; // the same without it
    QVariantList params;
    QStringList filterLines;
    bool filtered = false;
};

// The statement of the filter record, in reminder-number order.
ReminderListStatement
BuildReminderListStatement(const TFizetesiFelszolitasokListaSzuresFormSzuroAdatok& record);
// The reminder numbers the statement lists.
QList<int> ReadReminderNumbers(cv::DbConnection& connection, const ReminderListStatement& statement);

// Marks the reminder spoiled (RONTOTT 1, ERVENYBEN 0) and records event 11021; false when it was
// spoiled already (nothing changes then).
bool SpoilReminder(cv::DbConnection& connection, int reminderNumber);

} // namespace dunning
