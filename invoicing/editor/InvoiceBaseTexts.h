// SPDX-License-Identifier: LicenseRef-Corvantis
// The base texts of the invoice's comments (SZOALAP rows above 0) by their own language: the
// languages that have base texts, and the texts of one language with its default first. The comments
// page offers them through its base-text language box and base-text box.
#pragma once

#include <QList>
#include <QString>

namespace cv {

struct InvoiceBaseText {
    int code = 0;
    QString name;  // MEGNEVEZES
    QString upper; // FELSO
    QString lower; // ALSO
    bool isDefault = false;
};

class InvoiceBaseTexts {
public:
    // The distinct language codes of the base texts, in code order.
    static QList<int> Languages();
    // The base texts of the language, its default first, then by code.
    static QList<InvoiceBaseText> OfLanguage(int language);
    // The entry of `languages` to select for a currency whose language is `currencyLanguage`: the
    // one of that code among the first six, else the first (-1 when there is none).
    static int EntryFor(const QList<int>& languages, int currencyLanguage);
};

} // namespace cv
