// SPDX-License-Identifier: LicenseRef-Corvantis
// Fills the placeholders of a message text (%s, %d, %3d, %.2f, %%) in order, as the message catalogue
// writes them.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace cv {

// Missing arguments leave their placeholder empty; surplus arguments are ignored. Never throws.
QString FormatText(const QString& format, const QVariantList& args);

} // namespace cv
