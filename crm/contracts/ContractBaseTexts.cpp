// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/ContractBaseTexts.h"

#include "common/SessionState.h"
#include "crm/contracts/CrmPrintTemplateStore.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

// Reads the contract base texts and their languages straight from the database at each call, and
// picks the language to start with: CurrencyLanguage gives a code, which IndexOf turns into a
// position in the list from Languages.
QList<ContractBaseLanguage> ContractBaseTexts::Languages(DbConnection& connection) {
    QList<ContractBaseLanguage> out;
    for (QSqlQuery q = connection.exec(
             QStringLiteral("SELECT DISTINCT nyelvkod FROM crm_szerzodesalap ORDER BY nyelvkod"));
         q.next();)
        out.append({q.value(0).toInt(), CrmPrintTemplateStore::LanguageName(q.value(0).toInt())});
    return out;
}

QList<ContractBaseText> ContractBaseTexts::OfLanguage(DbConnection& connection, int language) {
    QList<ContractBaseText> out;
    // The coalesce calls turn NULL texts into empty ones.
    for (QSqlQuery q =
             connection.exec(QStringLiteral("SELECT kod, coalesce(megnevezes, ''), coalesce(felso, ''), "
                                            "coalesce(also, '') FROM crm_szerzodesalap WHERE "
                                            "nyelvkod = ? ORDER BY kod"),
                             {language});
         q.next();)
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

int ContractBaseTexts::IndexOf(const QList<ContractBaseLanguage>& languages, int language) {
    for (int i = 0; i < languages.size(); ++i)
        if (languages.at(i).code == language)
            return i;
    // With languages 1 and 3, looking for 2 gives index 0. Only an empty list gives -1, so callers
    // must test for it before indexing.
    return languages.isEmpty() ? -1 : 0;
}

// A currency with a NULL language gives 0, which IndexOf then resolves to the first language if
// none has that code.
int ContractBaseTexts::CurrencyLanguage(DbConnection& connection) {
    return connection
        .scalar(QStringLiteral("SELECT coalesce(nyelv, 0) FROM valuta WHERE valutakod = ?"),
                {Session().BaseCurrencyCode})
        .toInt();
}

} // namespace cv
