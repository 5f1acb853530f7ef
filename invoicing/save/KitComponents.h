// SPDX-License-Identifier: LicenseRef-Corvantis
// A component of an assembled product as the invoice saves read it from the recipe (ALKATRESZEK) and
// the component's product row: a statement's columns 1 to 8 are the component, its quantity per unit
// of the kit, its service flag, name, unit, customs code, VAT code and VAT rate (column 0 is the kit).
#pragma once

#include <QString>

class QSqlQuery;

namespace cv {

struct KitComponent {
    int id = 0;
    double perUnit = 1;
    bool service = false;
    QString name;
    QString unit;
    QString customsCode;
    QString vatCode;
    double vatRate = 0;
};

KitComponent ReadKitComponent(const QSqlQuery& row);

} // namespace cv
