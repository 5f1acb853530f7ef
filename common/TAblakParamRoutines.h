// SPDX-License-Identifier: LicenseRef-Corvantis
// The window-layout store: one text line per window, "<layout key> left top width height state
// [field width]...", kept in memory, loaded from the user's settings key "...\Ablak" (one value per
// layout key) and written back on demand. Windows read their layout when shown and put it when they
// close. A stored line that cannot be read resets that window's layout instead of failing the window.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace cv {

class DataGrid;
class DataSet;

struct TAblakParamSettings {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    quint8 WindowState = 0; // 0 normal, 1 minimised, 2 maximised
    QString ColumnText;
    QStringList Fields;
    QStringList Widths;
};

class TAblakParamRoutines {
public:
    explicit TAblakParamRoutines(QString programIdentifier);

    // The settings key: "Software\Corvantis\<program identifier>\Ablak" of the current user.
    QString KeyPath() const;
    const QStringList& Lines() const { return m_lines; }

    void Load();
    void Save();
    // False when no line of the key exists (the record's bounds stay) or its line was unreadable or
    // no sensible layout (no width or height): the line is removed, so the window keeps its designed
    // layout.
    bool GetSettings(const QString& key, TAblakParamSettings& settings);
    void PutSettings(const QString& key, const TAblakParamSettings& settings);
    void PutFormAndFields(const QString& key, const QWidget* form, const DataSet& fields);
    bool ResetAll();

    static void ReadFormBounds(const QWidget* form, TAblakParamSettings& settings);
    // The stored bounds fitted to the screens: no larger than the free area of the screen that shows
    // most of them (else the primary screen) and wholly on it.
    static void ApplyFormBounds(const TAblakParamSettings& settings, QWidget* form);
    static QRect FitToScreens(const QRect& bounds);
    // Column widths in pixels; applying exchanges columns into the stored order.
    static void ReadGridColumns(const DataGrid* grid, TAblakParamSettings& settings);
    static void ApplyGridColumns(const TAblakParamSettings& settings, DataGrid* grid);
    // Column widths in characters; applying shows exactly the stored fields that still exist (when
    // none does, the grid keeps its columns).
    static void ReadWwGridColumns(const DataGrid* grid, TAblakParamSettings& settings);
    static void ApplyWwGridColumns(const TAblakParamSettings& settings, DataGrid* grid);
    static void ResetWwGridColumns(DataGrid* grid);

    // A grid with the window's own columns shows them in the stored order and widths; stored fields
    // that the open dataset has beside them are shown too, and an own column the layout does not
    // name stays after the stored ones. A grid that takes its columns from its fields shows the
    // stored fields that exist (ApplyWwGridColumns), once its query is open.
    static void ApplyStoredColumns(const TAblakParamSettings& settings, DataGrid* grid);

    // Applies a stored layout (bounds, then the grid's columns, keeping the grid's selected field)
    // and tells whether one was found; PutLayout stores the window's bounds and columns (a grid that
    // shows no column keeps the stored ones).
    bool ApplyLayout(const QString& key, QWidget* form, DataGrid* grid = nullptr);
    void PutLayout(const QString& key, const QWidget* form, const DataGrid* grid = nullptr);

private:
    static QString KeyOf(const QString& line);
    QString m_programIdentifier;
    QStringList m_lines;
};

// The store of the program: created with the program identifier on first use (the main window
// creates it at start-up and loads it); a test or tool may install its own.
TAblakParamRoutines& AblakParamRoutines();
void SetAblakParamRoutines(TAblakParamRoutines* store);

} // namespace cv
