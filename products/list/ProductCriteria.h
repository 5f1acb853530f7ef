// SPDX-License-Identifier: LicenseRef-Corvantis
// The criteria of a product list as the product filter keeps them (one saved record per calling
// list and one working record), and the conditions of the product list's query built from them:
// each a line of SQL ending in AND over ARU1 A1, ARU2 A2 and ARU3 A3, with the lines of the filter's
// description. User text enters only inside literals escaped by EscapeSqlText; ids enter as numbers.
#pragma once

#include "common/ListFilters.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace cv::products {

struct TAruSzuroAdatok {
    QString Arukod;
    QString Cikkszam;
    QString Megnevezes;
    QString Afa;
    QString AfaNev;
    QString ArlistaKod;
    QString ArlistaNev;
    QString Mee;
    QString Szolgaltatas; // "True" or "False"
    QString Vamtarifa;
    QString Megjegyzes;
    QString OsszetevoKod;
    QString OsszetevoNev;
    std::array<QString, 6> Fokszamok; // the ledger-account ranges; the filter shows no page for them
    TSzuresCsoportArray Csoportok;
    TSzuresCsoportList Raktarak;
    bool NullasKeszlet = false;
    bool Torolt = false;
    bool Receptura = false;
    bool Gyartas = false;
    bool Aru = false;
    QString Osszetevo; // "True" components too, "Csak" only components, "False" no components
    QDate DatumTol;
    QDate DatumIg;
    std::array<qint32, 4> ArlistaOszlopok{0, 0, 0, 0};
};

// The defaults of a reset filter: goods, services, both finished-product kinds and zero stock
// included, components too, nothing checked, the four price levels as the price columns.
void ResetProductCriteria(TAruSzuroAdatok& criteria);

// What the product list and the price list add to their WHERE clause, in the filter's order. The
// price list (ArlistaKod) is a join of the product list, not a condition; it only adds its line
// (not for the price-list print, where it plays no part).
void AppendProductConditions(const TAruSzuroAdatok& criteria, QStringList& sql, QStringList& description,
                             bool priceListLine = true);

} // namespace cv::products
