// SPDX-License-Identifier: LicenseRef-Corvantis
// The print image of the edited invoice: NyomtKepTetelek holds the lines as the invoice print reads
// them, rebuilt from Tetelek before every preview and every print of the save. A line with a name in
// the document language prints "name / foreign name" (and "unit/foreign unit") while the printed
// texts show the Hungarian term beside the foreign one, or the foreign name alone on a foreign-language
// invoice; the base-language names stay while foreign-language product names are not in use.
#pragma once

namespace cv {

class DataSet;
class MemDataSet;

struct PrintItemNaming {
    bool multiLanguageNames = false; // "Tobbnyelvtermeknev"
    bool hungarianResidence = true;  // "Magyar illetoseg"
    int documentLanguage = 0;        // the header's NYELV: 0 is the base language
};

// The fields of the print image: those of the lines, the name and unit wide enough for both languages.
void DefinePrintItemFields(MemDataSet& printItems);

// Empties the print image and fills it from the lines, every field of the same name copied, the
// currency code of the document written into each row.
void BuildPrintItems(DataSet& items, MemDataSet& printItems, int currencyCode, const PrintItemNaming& naming);

} // namespace cv
