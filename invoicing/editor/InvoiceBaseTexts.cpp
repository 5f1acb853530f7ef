// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceBaseTexts.h"

#include "common/DataModule.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

// With no base texts the list is empty, and EntryFor answers that with -1.
QList<int> InvoiceBaseTexts::Languages() {
    QList<int> codes;
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral("SELECT DISTINCT nyelvkod FROM szoalap WHERE kod > 0 ORDER BY nyelvkod"));
    while (q.next())
        codes << q.value(0).toInt();
    return codes;
}

QList<InvoiceBaseText> InvoiceBaseTexts::OfLanguage(int language) {
    QList<InvoiceBaseText> texts;
    // The columns are read by position into InvoiceBaseText, so their order must follow its
    // members. A NULL upper or lower text comes back empty, and the descending flag puts the
    // default first.
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral(
            "SELECT kod, megnevezes, coalesce(felso, ''), coalesce(also, ''), alapertelmezett FROM "
            "szoalap WHERE kod > 0 AND nyelvkod = ? ORDER BY alapertelmezett DESC, kod"),
        {language});
    while (q.next())
        texts.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toInt() != 0});
    return texts;
}

int InvoiceBaseTexts::EntryFor(const QList<int>& languages, int currencyLanguage) {
    if (languages.isEmpty())
        return -1;
    const int found = int(languages.indexOf(currencyLanguage));
    // For languages 1, 2, 5 a currency language of 5 gives entry 2, and 7, which is not among
    // them, gives 0. A match at index 6 or later also gives 0.
    return found >= 0 && found < 6 ? found : 0;
}

} // namespace cv
