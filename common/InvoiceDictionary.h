// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice dictionary (SZAMLASZOTAR): fixed captions of printed invoices, one column per language.
#pragma once

#include <QString>

namespace cv {

// The text of entry `code` in column nyelv<languageColumn>; the default when there is no row.
QString GetInvoiceDictionaryText(int code, int languageColumn, const QString& defaultValue);

} // namespace cv
