// SPDX-License-Identifier: LicenseRef-Corvantis
// What the event-log viewer does on the database, apart from its windows: the viewer's own connection
// (the administrator's or the ordinary-user login) with its temporary table NAPLOLEK, the companies
// and years, the gathering statement of one log with the filter conditions and their description,
// the right check, the purge of one log and the categories of the settings dialog.
#pragma once

#include "modules/journal/TKonfig.h"
#include "platform/DbConnection.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>

namespace journal {

// The filter record (TNaploSzuresFormSzuroAdatok), kept while the viewer is open.
struct TNaploSzuresFormSzuroAdatok {
    bool Sikeres = true;
    bool Sikertelen = true;
    QDateTime Tol; // invalid: open
    QDateTime Ig;
    QString Munkaallomas;
    QString EsemenyLista;     // "(" codes joined by ", " ")", empty for all
    QStringList EsemenyNevek; // the names of the ticked events, for the description
    QString Bizonylatszam;
    QString FelhasznaloId; // GUID text, empty for none
    QString FelhasznaloNev;
    void Reset() { *this = TNaploSzuresFormSzuroAdatok(); }
    // The codes of the event list; texts that are not numbers are left out.
    QList<int> Codes() const;
};

struct NaploEv {
    int ev = 0;
    QString adatbazis;
};

struct NaploKategoria {
    int kod = 0;
    QString megnevezes;
    bool sikeres = false;
    bool rendszeresemeny = false;
};

struct NaploEsemeny {
    int kod = 0;
    QString megnevezes;
};

struct NaploFelhasznalo {
    QUuid id;
    QString username;
};

class NaploSession {
public:
    explicit NaploSession(const TKonfig& konfig);
    ~NaploSession();

    // Opens the own connection (no command time-out) and makes NAPLOLEK afresh. Raises EDbError.
    void Open();
    void Close();
    bool IsOpen() const;
    cv::DbConnection& Connection() { return *m_connection; }
    bool Administrator() const { return m_konfig.Administrator(); }
    const TKonfig& Konfig() const { return m_konfig; }

    QStringList Companies();
    QList<NaploEv> Years(const QString& company);

    // Empties NAPLOLEK.
    void ClearRows();
    // The statement that copies the rows of one log (database empty: the system log) into NAPLOLEK
    // with the filter's conditions; fills the description lines and the filtered flag.
    void BuildGather(const QString& database, const QString& company, const QString& year);
    // Runs the statement built last; window events are handled while it runs. False when keepGoing
    // turned false and the statement was cancelled.
    bool RunGather(const std::function<bool()>& keepGoing);
    const QString& GatherSql() const { return m_sql; }
    const QStringList& GatherParams() const { return m_params; }
    const QStringList& Descriptions() const { return m_descriptions; }
    bool Filtered() const { return m_filtered; }

    // Makes the company log when it is missing and checks the user's right to see it.
    bool MaySee(const QString& database);
    // Removes every row of one log (database empty: the system log). Returns the number removed.
    int Purge(const QString& database);

    QList<NaploEsemeny> VisibleEvents();
    QList<NaploFelhasznalo> Users();
    QList<NaploKategoria> Categories();
    // Writes the switches in one transaction of the own connection.
    void SaveCategories(const QList<NaploKategoria>& categories);

    TNaploSzuresFormSzuroAdatok Szuro;
    // The list window's texts set from code (its 'D' rows); the built-in texts without one.
    std::function<QString(const QString& key)> FormText;

private:
    QString NameExpression(const QString& alias);
    QString addParam(const QString& value);
    QString listText(const QString& key) const;
    void describe(const QString& key, const QString& value, int kind = 0);

    TKonfig m_konfig;
    std::unique_ptr<cv::DbConnection> m_connection;
    QString m_sql;
    QStringList m_params;
    QStringList m_descriptions;
    bool m_filtered = false;
    int m_languageColumns = -1;
};

// The text of a date range for the filter description: both dates, or one with "dátumtól" or
// "dátumig" after it; empty with neither.
QString DescribeDateRange(const QDateTime& from, const QDateTime& to);

} // namespace journal
