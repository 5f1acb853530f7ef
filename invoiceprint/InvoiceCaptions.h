// SPDX-License-Identifier: LicenseRef-Corvantis
// The fixed captions and texts of a printed invoice: the company's invoice dictionary (SZAMLASZOTAR,
// one column per invoice language, read once per print), the module's print texts with their
// Hungarian fall-backs, the compliance statements chosen by the invoice date, and the title of the
// invoice by its kind, which the header, the text mode and the PDF copy's name share.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class QObject;

namespace cv {

class DataSet;
class ReportElement;

class InvoiceDictionary {
public:
    // Reads every row of the dictionary dataset (opened when closed, left as it was found).
    void load(DataSet& dictionary);
    void clear() { m_rows.clear(); }
    bool contains(int code) const { return m_rows.contains(code); }
    // NYELV<column> of the code; empty when the code or its text is missing.
    QString text(int code, int column) const;

private:
    QHash<int, QStringList> m_rows;
};

// The module's texts in the languages the print chose (see LoadPrintTexts).
struct InvoicePrintTexts {
    QString azonnaliNyomtatas;
    QString bejovoSzamla;
    QString skonto;
    QString azaz;
    QString bizonylatotNyomtatta;
    QString elektroSzamla;
    QString elektroSzamlaMasolat;
    QString eredetiBizMasolata;
    QString keszletrevetel;
    QString keszletrevetelNelkul;
    QString bejovoSzamlaNyomtatvany;
    QString ar;
    QString minta;
    QString garancialisHataridoIg;
    QString nyomtatvanyByCorvantis;
    QString szamlaByCorvantis;
    QString helyesbitoSzamlaByCorvantis;
    QString stornoSzamlaByCorvantis;
    QString elolegSzamlaByCorvantis;
    QString oldal;
    // The compliance statements of ordinary, corrective, storno and advance invoices.
    QString szamlaMegfelel;
    QString helyesbitoSzamlaMegfelel;
    QString stornoSzamlaMegfelel;
    QString elolegSzamlaMegfelel;
};

// The Hungarian text of a module text by its key (msgSzamlaByCorvantis, ...).
QString InvoicePrintTextDefault(const QString& key);
// Loads the texts: `column` is the invoice's language column (LAN1 for Hungarian and bilingual
// invoices), `makerColumn` the maker lines' (LAN1 with "Magyar illetoseg"), `module` the module whose
// per-window texts are looked up.
InvoicePrintTexts LoadInvoicePrintTexts(const QObject* module, const QString& column,
                                        const QString& makerColumn);
// The key suffix of the compliance statements for the invoice date: "20081001", "2008" or empty, by
// the three footer-change dates.
QString LegalTextSuffix(const QDate& invoiceDate, const QDate& date2008, const QDate& date20081001,
                        const QDate& date2010);
// The four statements under their keys plus the suffix, in the language column.
void LoadComplianceTexts(InvoicePrintTexts& texts, const QObject* module, const QString& column,
                         const QString& suffix);

// The kind of an outgoing invoice as its title and footer tell it.
struct InvoiceTitleKind {
    bool storno = false;
    bool corrective = false;
    bool advance = false;
    bool simplified = false;
    bool hasStornoNumber = false;     // Stornoszam: the invoice was cancelled later
    bool hasCorrectiveNumber = false; // HELYESBITOSZAM: the invoice was corrected later (or corrects)
};
// The dictionary code of the title: 57 or 39 for a storno invoice (simplified or not), 2 for a
// corrective one, 42 for an advance invoice that was neither cancelled nor corrected, 55 for a
// simplified invoice that was neither, 1 otherwise.
int InvoiceTitleCode(const InvoiceTitleKind& kind);

} // namespace cv
