// SPDX-License-Identifier: LicenseRef-Corvantis
// The product-fee components: a four-part fee code (waste, material, transaction, origin), a name, a
// product group, report data and the rates. A material code whose second character is a letter is
// commercial packaging with three rates ("H", "Ú", "k"), any other a product with one rate. The code
// is locked while products or invoice items use it (unless it is incomplete). The save checks the
// fields in order, asks first whether changed rates go to the products that use the component, then
// writes the component, its rates and that carry in one transaction. A layout switch that would delete
// rates still in use is refused.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

namespace cv {

class DbConnection;

struct FeeRate {
    QVariant key; // the rate row's KOD; null for a new one
    double rate = 0;
    int unitKind = 1; // 1 per weight (Ft/kg), 2 per piece (Ft/db)
    double discount = 0;
    double exemption = 0;
    bool operator==(const FeeRate&) const = default;
};

struct FeeComponent {
    int key = 0; // 0 for a new component
    bool waste = false;
    QString wasteFirst;                         // the waste code's first digit
    QString wasteRest;                          // its digits 2 to 4
    QString material;                           // KT2
    QString transaction = QStringLiteral("00"); // KT3
    QString origin;                             // KT4
    QString name;
    QString group = QStringLiteral("Cskt.");
    QString reportPage;
    QString organisation;
    std::array<FeeRate, 4> rates; // by category: 0 other, 1 "H", 2 "Ú", 3 "k"
};

// The product groups and report pages the editor offers.
const QStringList& FeeProductGroups();
const QStringList& FeeReportPages();

// True for packaging, false for products; nothing for a material code shorter than two characters.
std::optional<bool> IsPackagingMaterial(const QString& material);
// A transaction code with its name and the explanation of when it applies.
struct FeeTransactionCode {
    QString code;
    QString name;
    QString explanation;
};
// The transaction codes of the layout, ordered.
QList<FeeTransactionCode> FeeTransactionCodes(DbConnection& db, bool packaging);

FeeComponent NewFeeComponent();
// The stored component and its rates; nothing when it was deleted meanwhile.
std::optional<FeeComponent> LoadFeeComponent(DbConnection& db, int key);

// Whether invoice items carry the component's stored code or products use the component.
bool FeeComponentInUse(DbConnection& db, const FeeComponent& c);
// A two-character material code, or no transaction or origin code.
bool FeeCodeIncomplete(const FeeComponent& c);

struct FeeRefusal {
    MessageText message;
    QString field; // the edit to focus: "KT1_1", "KT1_24", "KT2", "KT3", "KT4", "MEGNEVEZES", "TIPUS"
};

// The checks in order: the code parts and their lengths, the name, the group, a rate within range,
// the code not taken by another component.
std::optional<FeeRefusal> CheckFeeComponent(DbConnection& db, const FeeComponent& c, bool originEnabled);

// OK: checks, asks askCarry (only for a stored component whose rates changed and that products use)
// before the transaction, writes in one transaction and sets c.key of a new component. A refusal is
// returned; a failed write rolls back and throws.
std::optional<FeeRefusal> SaveFeeComponent(DbConnection& db, FeeComponent& c, bool originEnabled,
                                           const FeeComponent* stored, const std::function<bool()>& askCarry);

} // namespace cv
