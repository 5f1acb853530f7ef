// SPDX-License-Identifier: LicenseRef-Corvantis
// The statements of the count-sheet and summary lists: the headers of LELTARIV_FEJLEC with the warehouse's
// name in the data language, the department's and job's names, "Igen"/"Nem" for the voided flag, narrowed by
// the criteria of the list's filter, each criterion in force bound as a parameter and described by one
// line for the list printer.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QObject;

namespace cv {

// The criteria of the count-sheet list (kept by its filter dialog).
struct TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok {
    // Three-state boxes: 0 cleared, 1 ticked, 2 no condition.
    int RontottState = 2;
    int LezarvaState = 2;
    QString RaktarKod, RaktarNev;
    QString Megjegyzes;
    QString ReszlegszamKod, ReszlegszamNev, MunkaszamKod, MunkaszamNev;
    QDate KeltNyito, KeltZaro, ForduloNyito, ForduloZaro, LezarvaNyito, LezarvaZaro;
    int SorszamNyito = 0, SorszamZaro = 0, EvszamNyito = 0, EvszamZaro = 0;
    void Reset() { *this = TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok(); }
};

// The summary list's criteria are those of the count sheets without the warehouse and the closing.
using TLeltarmodul_osszesitoivekListaSzuresFormSzuroAdatok =
    TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok;

struct CountSheetListStatement {
    QString sql;
    QVariantMap params; // named :p1, :p2, ...
    QStringList criteriaLines;
    bool filtered = false;
};

class CountSheetListQuery {
public:
    // The list's statement in the order given ("calcsorszam" orders by year and number). The
    // criteria lines take the window's own texts from `form` (Hungarian without one).
    static CountSheetListStatement Build(const TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok& criteria,
                                         const QString& sortField, bool descending,
                                         const QObject* form = nullptr);
    // The statement of the summary list (LELTAROSSZESITO_FEJLEC) by the same rules.
    static CountSheetListStatement
    BuildSummaries(const TLeltarmodul_osszesitoivekListaSzuresFormSzuroAdatok& criteria,
                   const QString& sortField, bool descending, const QObject* form = nullptr);
};

} // namespace cv
