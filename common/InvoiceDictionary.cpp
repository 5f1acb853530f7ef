// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/InvoiceDictionary.h"

#include "common/DataModule.h"

namespace cv {

QString GetInvoiceDictionaryText(int code, int languageColumn, const QString& defaultValue) {
    // The column is one of nyelv0..nyelv5, composed from a number, never from text.
    const int column = qBound(0, languageColumn, 5);
    DbQuery& q = DataModule().ScratchQuery();
    q.setSql(QStringLiteral("select nyelv%1 from szamlaszotar where kod=%2").arg(column).arg(code));
    q.open();
    return q.eof() ? defaultValue : q.value(0).toString();
}

} // namespace cv
