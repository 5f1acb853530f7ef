// SPDX-License-Identifier: LicenseRef-Corvantis
// Windows that show all their content in every language and keep the size the user gives them. A
// window grows to what its texts and columns need (never beyond the screen, never smaller than the
// user made it); the size it is closed at is kept in the window-layout store (TAblakParamRoutines)
// under the window's name and comes back at its next showing, also after a restart.
#pragma once

#include <QSize>
#include <QString>

class QAbstractScrollArea;
class QHeaderView;
class QTreeView;
class QWidget;

namespace cv {

// Each column at least as wide as its title.
void WidenColumnsToTitles(QHeaderView* header);
// Each column as wide as its title and its widest cell (a list filled once, like the module list).
void FitColumnsToContents(QTreeView* view);
// The window grows until the view shows all of the header's columns side by side.
void WidenToShowColumns(QWidget* window, const QAbstractScrollArea* view, const QHeaderView* header);
// The window grows to its layout's preferred size.
void GrowToContent(QWidget* window);
// A document window (an editor or a view with its lines) opens over most of the screen: four fifths
// of its room each way, never smaller than it was made, so its lines and columns show where they
// fit. ScreenShareSize is the size it takes on a screen of that room.
void GrowToScreenShare(QWidget* window);
QSize ScreenShareSize(QSize made, QSize room);

// The window's size as stored under key; false when none is stored. RestoreUserSize applies it;
// StoreUserSize keeps the window's size now (called when it closes).
bool RestoreUserSize(QWidget* window, const QString& key);
void StoreUserSize(const QWidget* window, const QString& key);

} // namespace cv
