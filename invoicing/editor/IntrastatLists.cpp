// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/IntrastatLists.h"

#include "common/Language.h"
#include "platform/DbConnection.h"

#include <QComboBox>
#include <QSqlQuery>

namespace cv {

namespace {

// Marks whether a box holds numeric or text codes. It is a separate role because the code itself
// is stored under Qt::UserRole, the role addItem uses. The blank item at index 0 carries the mark
// for the whole box, so fill must run before the two functions that read it.
constexpr int kNumberRole = Qt::UserRole + 1;

// The column of the current language, falling back to the Hungarian one.
QString named(const char* column) {
    const int n = CurrentLanguageNumber();
    const QString base = QString::fromLatin1(column);
    // nullif turns an empty translation into NULL so that coalesce passes on to the base column:
    // for language 2, "leiras" becomes coalesce(nullif(leiras2, ''), leiras).
    return n <= 1 ? base : QStringLiteral("coalesce(nullif(%1%2, ''), %1)").arg(base).arg(n);
}

// Brings a code to one form, so that codes from the lists and from records compare equal. As a
// number " 3 " becomes 3, and 0, blank or "x" becomes an invalid QVariant; as text " AB " becomes
// "AB" and blank becomes invalid. Invalid stands for no code.
QVariant codeOf(const QVariant& value, bool number) {
    if (value.isNull() || !value.isValid())
        return {};
    if (number) {
        bool ok = false;
        const int code = value.toString().trimmed().toInt(&ok);
        return ok && code != 0 ? QVariant(code) : QVariant();
    }
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void fill(DbConnection& db, QComboBox* box, const QString& sql, bool number) {
    if (!box)
        return;
    box->clear();
    box->addItem(QString());
    // Set even if the query returns no row, so the box still knows its type and is never empty.
    box->setItemData(0, number, kNumberRole);
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        // A row without a usable code is left out, since choosing it could not be told from
        // choosing nothing.
        const QVariant code = codeOf(q.value(0), number);
        if (!code.isValid())
            continue;
        box->addItem(code.toString() + QLatin1Char(' ') + q.value(1).toString().trimmed(), code);
        box->setItemData(box->count() - 1, number, kNumberRole);
    }
    box->setCurrentIndex(0);
}

} // namespace

// Only the non-EU box depends on the direction: incoming documents get every country, others those
// with eu = 0 except two codes. Countries are sorted by the base name even when a translated one
// is shown. Filling drops the earlier selection, so codes have to be shown afterwards.
void FillIntrastatBoxes(DbConnection& db, const IntrastatBoxes& boxes, bool incoming) {
    fill(db, boxes.transportMode,
         QStringLiteral("SELECT kod, %1 FROM intrastat_szallmod ORDER BY kod").arg(named("leiras")), true);
    fill(db, boxes.deliveryTerms,
         QStringLiteral("SELECT kod, %1 FROM intrastat_szallfelt ORDER BY kod").arg(named("leiras")), false);
    fill(db, boxes.transactionCode,
         QStringLiteral("SELECT kod, %1 FROM intrastat_ugyletkod ORDER BY kod").arg(named("leiras")), true);
    const QString country = named("megnevezes");
    fill(db, boxes.country,
         QStringLiteral("SELECT kod, %1 FROM intrastat_orszag WHERE eu = 1 ORDER BY megnevezes").arg(country),
         false);
    fill(db, boxes.nonEuCountry,
         incoming ? QStringLiteral("SELECT kod, %1 FROM intrastat_orszag ORDER BY megnevezes").arg(country)
                  : QStringLiteral("SELECT kod, %1 FROM intrastat_orszag WHERE eu = 0 AND kod NOT IN ('EU', "
                                   "'XX') ORDER BY megnevezes")
                        .arg(country),
         false);
}

void ShowIntrastatCode(QComboBox* box, const QVariant& value) {
    if (!box || box->count() == 0)
        return;
    const QVariant code = codeOf(value, box->itemData(0, kNumberRole).toBool());
    if (!code.isValid()) {
        box->setCurrentIndex(0);
        return;
    }
    int index = box->findData(code);
    // A stored code that is not in the list is added as an item of its own, so that it is not lost
    // when the record is saved: an unlisted 9 appears as "9" and is returned as 9. It stays in the
    // box until the next filling.
    if (index < 0) {
        box->addItem(code.toString(), code);
        index = box->count() - 1;
        box->setItemData(index, box->itemData(0, kNumberRole), kNumberRole);
    }
    box->setCurrentIndex(index);
}

QVariant ChosenIntrastatCode(const QComboBox* box) {
    if (!box || box->count() == 0)
        return {};
    // Index -1 and the blank item both mean no choice. A numeric box then gives an invalid
    // QVariant, a text box one that holds an empty string.
    if (box->currentIndex() <= 0)
        return box->itemData(0, kNumberRole).toBool() ? QVariant() : QVariant(QString());
    return box->currentData();
}

} // namespace cv
