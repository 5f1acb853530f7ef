// SPDX-License-Identifier: LicenseRef-Corvantis
// Small pieces the CRM's filter windows share.
#pragma once

#include "common/ListFilters.h"

#include <functional>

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

} // namespace cv
