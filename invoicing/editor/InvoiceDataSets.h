// SPDX-License-Identifier: LicenseRef-Corvantis
// The fields of the invoice editor's in-memory datasets: the header Fejlec (one row while a document
// is edited), the items Tetelek (one row per line) and the working stock SegedRakkesz (one row per
// warehouse and product the lines touch). The editor and the tests build their datasets with these.
#pragma once

namespace cv {

class MemDataSet;

void DefineInvoiceHeaderFields(MemDataSet& fejlec);
void DefineInvoiceItemFields(MemDataSet& tetelek);
void DefineWorkingStockFields(MemDataSet& segedRakkesz);

} // namespace cv
