// SPDX-License-Identifier: LicenseRef-Corvantis
// The base texts a contract's bodies are filled from (CRM_SZERZODESALAP: an upper and a lower text
// per language, under one code in each language): the languages that have base texts, a language's
// base texts, and the default language of a new contract's bodies (the company currency's).
#pragma once

#include <QList>
#include <QString>

namespace cv {

class DbConnection;

struct ContractBaseText {
    int kod = 0;
    QString name;
    QString felso; // the upper body, rich text
    QString also;  // the lower body
};

struct ContractBaseLanguage {
    int code = 0;
    QString name; // the language's name in the current language
};

class ContractBaseTexts {
public:
    // Every language that has a base text, by code.
    static QList<ContractBaseLanguage> Languages(DbConnection& connection);
    // The language's base texts by code.
    static QList<ContractBaseText> OfLanguage(DbConnection& connection, int language);
    // The index of the language among `languages`: the first one when none has it.
    static int IndexOf(const QList<ContractBaseLanguage>& languages, int language);
    // The language of the company's default currency (VALUTA.NYELV), 0 without one.
    static int CurrencyLanguage(DbConnection& connection);
};

} // namespace cv
