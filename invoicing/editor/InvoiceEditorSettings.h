// SPDX-License-Identifier: LicenseRef-Corvantis
// What the invoice window and its classes read beside the datasets: the company's connection and the
// workstation settings of the window (the registry key "Beállítások").
#pragma once

#include <QString>

namespace cv {

class DbConnection;

DbConnection& InvoiceEditorCompany();
// The registry key of the window's workstation settings.
inline const QString kInvoiceEditorSettings = QStringLiteral("Beállítások");
QString ReadInvoiceEditorSetting(const QString& name, const QString& defaultValue);

} // namespace cv
