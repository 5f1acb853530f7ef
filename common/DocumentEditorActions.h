// SPDX-License-Identifier: LicenseRef-Corvantis
// What a document editor (the invoice, stock-document and count-sheet editors) starts in a window of
// another folder while its document stays open: a main-window action run for the editor, its right
// checked first and the main window kept busy with the document afterwards; and a new product
// recorded through the products' own action "ActUjtermek", which the editor takes into its line.
#pragma once

#include "common/NotificationHub.h"

#include <QString>
#include <optional>

class QWidget;

namespace cv {

// Runs the action registered under the name for the editor `sender`. Without the right the user is
// told so; false when the action is not installed or the right is missing.
bool RunActionForDocument(QWidget* sender, const QString& action, const QString& right);

// Whether the products' action is installed.
bool NewProductAvailable();
// A new product recorded from a document window (right "ARU_FELVITEL"), as the product editor
// announced it; none when no product was recorded.
std::optional<note::ProductCreated> NewProductForDocument(QWidget* sender);

} // namespace cv
