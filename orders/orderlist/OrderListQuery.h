// SPDX-License-Identifier: LicenseRef-Corvantis
// The statement of the order list from its filter: one row per header of the customer order
// confirmations (VMEGRENDELES, items 'R') or of the supplier orders (SZMEGRENDELES, items 'M'), with
// the group and the warehouse in the master-data language and the issuer profile's text (left joins,
// so an order whose group, warehouse or profile is gone still lists), filtered and sorted on the
// server with every value of the user a bound parameter; the lines that describe the filter for the
// list printer; and the totals of the whole list from one aggregate.
#pragma once

#include "common/ListFilters.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

enum class OrderListMode { Confirmations, SupplierOrders };

// The filter criteria of the order list; the empty values list everything.
struct TMegrendelesSzuroadatok {
    QDate IssueDateFrom, IssueDateTo;
    QDate ReceivedDateFrom, ReceivedDateTo; // confirmations only
    QDate DeadlineFrom, DeadlineTo;
    qint32 CodeFrom = 0, CodeTo = 0;
    QString IdentifierText;
    bool IncludeVoided = true, IncludeLive = true;
    bool IncludeActive = true, IncludeInactive = true; // supplier orders only
    bool IncludeClosed = true, IncludeOpen = true;
    QString RemarkWords;
    qint32 CustomerCode = 0;
    QString CustomerNameText;
    QString ProductCodeText, ProductNameText;
    qint32 ProductNumber = 0;
    TSzuresCsoportArray ProductGroups, CustomerGroups;
    TSzuresCsoportSingleArray OrderGroups;
    TSzuresCsoportSingleArray Currencies; // Kod is the currency's code
    bool CustomerChosen = false;
    bool ProductChosen = false;
    quint8 SupplierOrderLink = 3; // confirmations: 0 without a supplier order, 1 with one, 3 either
    qint32 SupplierOrderCodeFrom = 0, SupplierOrderCodeTo = 0;
    QString SupplierOrderIdentifierText;
    qint32 DepartmentCode = 0, JobCode = 0;
    QString DepartmentName, JobName;
};

// A text of the order list window in the current language, or its Hungarian default.
QString OrderListText(const char* key, const QString& hungarian);

class OrderListQuery {
public:
    // The sort orders, in the order of the sort box.
    enum class Sort {
        Code,
        Identifier,
        IssueDate,
        ReceivedDate, // confirmations only
        Deadline,
        Partner,
        Net,
        Vat,
        Gross,
        GroupName,
        InvoiceNumber,
        DocumentNumber,
    };
    static QList<Sort> Sorts(OrderListMode mode);
    // The caption of a sort in the current language ("Megrendelő"/"Szállító" and "Szállítólevél
    // száma"/"Bizonylat száma" by the mode).
    static QString SortCaption(OrderListMode mode, Sort sort);
    static QString SortExpression(OrderListMode mode, Sort sort);

    // The list's SQL lines and their parameters; the description lines are filled as the list
    // printer prints them (closed with FinishFilterDescription).
    static QStringList Sql(OrderListMode mode, const TMegrendelesSzuroadatok& criteria, Sort sort,
                           QVariantMap& params, QStringList* description = nullptr);

    struct Totals {
        int count = 0;
        double net = 0;
        double vat = 0;
        double gross = 0;
    };
    // The count and the sums of the listed orders, in one statement.
    static Totals ReadTotals(DbConnection& connection, OrderListMode mode,
                             const TMegrendelesSzuroadatok& criteria);

    // The KOD of every listed order, in the order of the number.
    static QList<int> Codes(DbConnection& connection, OrderListMode mode,
                            const TMegrendelesSzuroadatok& criteria);

    // The product labels of every listed order: one row per product (kod) with one label per whole
    // unit of its item rows (etikettpeldanyszam); voided and hidden items count too.
    static QStringList LabelSql(OrderListMode mode, const TMegrendelesSzuroadatok& criteria,
                                QVariantMap& params);

    static QString HeaderTable(OrderListMode mode);
    static QString ItemKind(OrderListMode mode); // 'R' or 'M'
};

} // namespace cv
