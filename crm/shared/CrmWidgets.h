// SPDX-License-Identifier: LicenseRef-Corvantis
// Small pieces the CRM's filter windows share.
#pragma once

#include "common/ListFilters.h"

#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QWidget;

namespace cv {

// The edit with its browse button ("...") on its right, the button named and calling `click`.
QHBoxLayout* EditWithBrowseButton(QWidget* parent, QLineEdit* edit, const char* buttonName,
                                  const std::function<void()>& click);

// A filter window's text box: named, at most `length` characters, wide enough for a name.
QLineEdit* FilterLineEdit(QWidget* parent, const char* name, int length);

// The rows of a statement (code, name) as unticked choices.
TSzuresCsoportList ReadChoiceList(const QString& sql);
// The choices as checkable items of the list, ticked as they are.
void FillCheckList(QListWidget* box, const TSzuresCsoportList& list);

// A filter's customer browse: every customer, those marked deleted too (their records stay listed),
// under the browser layout "ÜgyfélTTallóz". The chosen customer's code (its name into `name`), 0 for
// none.
int BrowseFilterCustomer(QString& name);

// The dialog opens with the bounds stored under the key and stores its bounds there when it closes,
// however it closes; `key` is read each time (a window with two modes keeps two layouts).
void KeepDialogBounds(QDialog* dialog, std::function<QString()> key);

} // namespace cv
