// SPDX-License-Identifier: LicenseRef-Corvantis
// A CRM inquiry as the inquiry editor holds it: the working record MegkeresesTemp (the columns of
// CRM_MEGKERESES but UID and BUILDNO, by their lower-case names; a NULL is an invalid QVariant), its
// file links, the documents made from it since it was loaded, and the row version read at load.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace cv {

struct InquiryLink {
    int kod = 0; // stored key; 0 for a link not stored yet
    QString hiperlink;
};

// A document made from the inquiry while it is edited; each gets its own history row at the save.
struct PendingInquiryDocument {
    QString number;
    QString type; // the movement code: "J" offer, "R" confirmation, "S" invoice
    QDateTime at;
};

struct InquiryData {
    QVariantMap row;
    QList<InquiryLink> links;
    QList<PendingInquiryDocument> pending;
    bool isNew = true;
    int loadedBuildNo = 0; // BUILDNO at load, NULL and a new inquiry as 0

    int code() const { return row.value(QStringLiteral("kod")).toInt(); }
    int number(const QString& column) const { return row.value(column).toInt(); }
    QString text(const QString& column) const { return row.value(column).toString(); }
    QDateTime time(const QString& column) const { return row.value(column).toDateTime(); }
    void set(const QString& column, const QVariant& value) { row.insert(column, value); }
};

} // namespace cv
