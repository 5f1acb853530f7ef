// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TAblakParamRoutines.h"

#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "platform/BuildConstants.h"
#include "platform/Registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <memory>

namespace cv {

// Keeps window layouts (bounds, window state and grid columns) as one text line per window and
// carries them between the registry, memory and the widgets. Load fills the lines from the
// registry and Save writes them back; storing or fetching a layout touches only the lines in
// memory, so a change outlives the program only once Save has run. PutLayout and ApplyLayout are
// the round trip for a window with its grid, and both rely on the line format that lineOf writes
// and GetSettings reads. A shared store, created and loaded on first use, serves callers unless
// another has been set.
TAblakParamRoutines::TAblakParamRoutines(QString programIdentifier)
    : m_programIdentifier(std::move(programIdentifier)) {}

QString TAblakParamRoutines::KeyPath() const {
    return QStringLiteral("Software\\Corvantis\\") + m_programIdentifier + QStringLiteral("\\Ablak");
}

// A window's name may hold spaces ("Pénztárgépes nyugták"): the key runs up to the first number,
// the window's left edge.
QString TAblakParamRoutines::KeyOf(const QString& line) {
    // Tries each space in turn and stops at the first one followed by a whole number: "Napi lista
    // 10 20 800 600 0" gives "Napi lista". A key must therefore hold no later word that reads as a
    // number, since "Lista 2 10 20 800 600 0" gives "Lista". A line without such a number is its
    // own key.
    qsizetype space = line.indexOf(QLatin1Char(' '));
    while (space >= 0) {
        const qsizetype next = line.indexOf(QLatin1Char(' '), space + 1);
        bool number = false;
        (void)QStringView(line).mid(space + 1, next < 0 ? -1 : next - space - 1).toInt(&number);
        if (number)
            break;
        space = next;
    }
    return space < 0 ? line : line.left(space);
}

// Rebuilds each line as value name, space, value, the same shape PutSettings produces. Lines in
// memory that were not saved are dropped.
void TAblakParamRoutines::Load() {
    m_lines.clear();
    const QString path = KeyPath();
    for (const QString& name : Registry::valueNames(Hive::CurrentUser, path))
        m_lines.append(name + QLatin1Char(' ') +
                       Registry::read(Hive::CurrentUser, path, name).value_or(QString()));
}

// Writes the key of each line as the value name and the rest as its data. It deletes nothing from
// the registry; only ResetAll does. The first failed write ends the loop, so the lines after it
// are not written either.
void TAblakParamRoutines::Save() {
    const QString path = KeyPath();
    try {
        for (const QString& line : m_lines) {
            const QString key = KeyOf(line);
            Registry::write(Hive::CurrentUser, path, key, line.mid(key.size() + 1));
        }
    } catch (const ECorvantis&) {
        // A settings file that cannot be written loses the layouts, not the program.
    }
}

// Returns false when the key has no line or an unreadable one; the column lists are then empty and
// the other members keep what the caller had in them. For "Lista 10 20 800 600 0 NEV 30 AR 12" the
// bounds are 10, 20, 800, 600, the state is 0, and the columns are NEV with 30 and AR with 12.
bool TAblakParamRoutines::GetSettings(const QString& key, TAblakParamSettings& settings) {
    settings.Fields.clear();
    settings.Widths.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines[i];
        if (KeyOf(line) != key)
            continue;
        // The text and its items are views into the stored line, so m_lines must not change until
        // the values have been copied out.
        const QStringView text =
            line.size() > key.size() ? QStringView(line).mid(key.size() + 1) : QStringView();
        // One pass over the line: every space ends an item; a space at the very end starts none.
        QList<QStringView> items = text.split(QLatin1Char(' '));
        if (items.size() > 1 && items.last().isEmpty())
            items.removeLast();
        int numbers[5] = {};
        // The loop stops at the first item that is not a number, because ok is both its condition
        // and the result of toInt.
        bool ok = items.size() >= 5;
        for (int n = 0; ok && n < 5; ++n)
            numbers[n] = items[n].toInt(&ok);
        // A window without a width or a height is no layout to restore.
        if (!ok || numbers[2] <= 0 || numbers[3] <= 0 || numbers[4] < 0 || numbers[4] > 255) {
            // An unreadable line resets this window's layout.
            for (int j = int(m_lines.size()) - 1; j >= 0; --j)
                if (KeyOf(m_lines[j]) == key)
                    m_lines.removeAt(j);
            return false;
        }
        settings.Left = numbers[0];
        settings.Top = numbers[1];
        settings.Width = numbers[2];
        settings.Height = numbers[3];
        settings.WindowState = quint8(numbers[4]);
        qsizetype columnsAt = 0;
        for (int n = 0; n < 5; ++n)
            columnsAt += items[n].size() + 1;
        // The offset counts a space after each of the five numbers. Without columns there is no
        // fifth space: "10 20 800 600 0" has 15 characters and the sum is 16, hence the limit to
        // the text's size.
        settings.ColumnText = text.mid(qMin(columnsAt, text.size())).toString();
        // Fields and widths alternate. A last field without a width gets an empty one, so both
        // lists stay equally long and the apply routines fall back to the column's own width.
        for (qsizetype n = 5; n < items.size(); n += 2) {
            settings.Fields.append(items[n].toString());
            settings.Widths.append(n + 1 < items.size() ? items[n + 1].toString() : QString());
        }
        return true;
    }
    return false;
}

namespace {
// The counterpart of GetSettings. Field names must hold no space, or the pairs would shift on
// reading. A missing width is written as an empty item, which leaves two spaces in a row and keeps
// the following pairs in step.
QString lineOf(const QString& key, const TAblakParamSettings& s) {
    QString line = key;
    for (int n : {s.Left, s.Top, s.Width, s.Height, int(s.WindowState)})
        line += QLatin1Char(' ') + QString::number(n);
    for (int i = 0; i < s.Fields.size(); ++i)
        line += QLatin1Char(' ') + s.Fields[i] + QLatin1Char(' ') + s.Widths.value(i);
    return line;
}
} // namespace

// Removes every line of the key before appending the new one, so one line per window remains. The
// loop runs backwards because removing a line shifts those behind it.
void TAblakParamRoutines::PutSettings(const QString& key, const TAblakParamSettings& settings) {
    const QString line = lineOf(key, settings);
    for (int j = int(m_lines.size()) - 1; j >= 0; --j)
        if (KeyOf(m_lines[j]) == key)
            m_lines.removeAt(j);
    m_lines.append(line);
}

// Stores the visible fields in dataset order with their display widths. Unlike PutSettings it
// replaces the line where it stands, so the order of the lines is kept.
void TAblakParamRoutines::PutFormAndFields(const QString& key, const QWidget* form, const DataSet& fields) {
    TAblakParamSettings s;
    ReadFormBounds(form, s);
    for (const Field* f : fields.fields()) {
        if (!f->visible)
            continue;
        s.Fields.append(f->fieldName());
        s.Widths.append(QString::number(f->displayWidth));
    }
    const QString line = lineOf(key, s);
    for (QString& existing : m_lines) {
        if (KeyOf(existing) == key) {
            existing = line;
            return;
        }
    }
    m_lines.append(line);
}

// Saving first means that, if the key then cannot be removed, the reload brings back the layouts
// now in memory instead of older stored ones. After a successful removal the reload leaves the
// list empty. The result tells whether the key is really gone.
bool TAblakParamRoutines::ResetAll() {
    Save();
    bool deleted = false;
    try {
        Registry::removeKey(Hive::CurrentUser, KeyPath());
        deleted = !Registry::keyExists(Hive::CurrentUser, KeyPath());
    } catch (const ECorvantis&) {
        deleted = false;
    }
    Load();
    return deleted;
}

void TAblakParamRoutines::ReadFormBounds(const QWidget* form, TAblakParamSettings& settings) {
    // The bounds at this moment, also of a maximised window; the state is applied after them.
    const QRect r = form->geometry();
    settings.Left = r.left();
    settings.Top = r.top();
    settings.Width = r.width();
    settings.Height = r.height();
    // The codes that ApplyFormBounds reads back: 1 minimised, 2 maximised, 0 normal.
    settings.WindowState = form->isMinimized() ? 1 : form->isMaximized() ? 2 : 0;
}

QRect TAblakParamRoutines::FitToScreens(const QRect& bounds) {
    // The screen that shows most of the window, else the primary one; the window no larger than its
    // free area and wholly on it.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return bounds;
    QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : screens.first()->availableGeometry();
    // Overlaps are compared by area in 64 bits, as the product of two int sides could overflow. A
    // window that touches no screen leaves the primary screen's area in place, and on a tie the
    // earlier screen wins.
    qint64 best = 0;
    for (const QScreen* screen : screens) {
        const QRect shared = screen->availableGeometry().intersected(bounds);
        const qint64 size = shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
        if (size > best) {
            best = size;
            area = screen->availableGeometry();
        }
    }
    // The size is limited before the position, so the upper bound for left and top never falls
    // below the lower one. On a free area of 1920 × 1040 at 0, 0, a window of 800 × 600 at 1500,
    // 900 moves to 1120, 440.
    const int width = qBound(1, bounds.width(), area.width());
    const int height = qBound(1, bounds.height(), area.height());
    const int left = qBound(area.left(), bounds.left(), area.left() + area.width() - width);
    const int top = qBound(area.top(), bounds.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

void TAblakParamRoutines::ApplyFormBounds(const TAblakParamSettings& settings, QWidget* form) {
    form->setGeometry(FitToScreens(QRect(settings.Left, settings.Top, settings.Width, settings.Height)));
    switch (settings.WindowState) {
    case 1:
        form->setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        form->setWindowState(Qt::WindowMaximized);
        break;
    // GetSettings lets states up to 255 through; those other than 1 and 2 open as a normal window.
    default:
        form->setWindowState(Qt::WindowNoState);
        break;
    }
}

// Stores widths in pixels, whereas ReadWwGridColumns stores the grid's own column widths. The line
// does not record which, so a layout read here belongs with ApplyGridColumns and not with
// ApplyStoredColumns.
void TAblakParamRoutines::ReadGridColumns(const DataGrid* grid, TAblakParamSettings& settings) {
    settings.Fields.clear();
    settings.Widths.clear();
    const QList<GridColumn> columns = grid->columns();
    for (int i = 0; i < columns.size(); ++i) {
        settings.Fields.append(columns[i].fieldName);
        settings.Widths.append(QString::number(grid->charsToPixels(columns[i].width)));
    }
}

void TAblakParamRoutines::ApplyGridColumns(const TAblakParamSettings& settings, DataGrid* grid) {
    QList<GridColumn> columns = grid->columns();
    QList<int> pixels;
    for (const GridColumn& c : columns)
        pixels.append(grid->charsToPixels(c.width));
    for (int i = 0; i < settings.Fields.size(); ++i) {
        if (i >= columns.size())
            continue;
        int j = -1;
        for (int k = 0; k < columns.size(); ++k)
            if (columns[k].fieldName == settings.Fields[i]) {
                j = k;
                break;
            }
        if (j < 0)
            continue;
        // Swapping brings the stored field to its stored position and the displaced column to the
        // vacated one; the pixel list must follow in step. With columns A, B, C and the stored
        // order C, A, the first swap gives C, B, A and the second C, A, B.
        columns.swapItemsAt(i, j);
        pixels.swapItemsAt(i, j);
        bool ok = false;
        const int w = settings.Widths.value(i).toInt(&ok);
        if (ok && w > 0)
            pixels[i] = w;
    }
    for (int i = 0; i < columns.size(); ++i)
        columns[i].width = grid->pixelsToChars(pixels[i]);
    grid->setUseFields(false);
    grid->setColumns(columns);
    // Set once more in pixels after setColumns, which receives the widths only in characters.
    for (int i = 0; i < columns.size(); ++i)
        grid->setColumnWidthPixels(i, pixels[i]);
}

void TAblakParamRoutines::ReadWwGridColumns(const DataGrid* grid, TAblakParamSettings& settings) {
    settings.Fields.clear();
    settings.Widths.clear();
    for (const GridColumn& c : grid->columns()) {
        settings.Fields.append(c.fieldName);
        settings.Widths.append(QString::number(c.width));
    }
}

// Shows just the stored fields that the dataset has, in stored order; its other fields get no
// column. Label and read-only flag come from the field, as the line holds only names and widths.
void TAblakParamRoutines::ApplyWwGridColumns(const TAblakParamSettings& settings, DataGrid* grid) {
    DataSet* ds = grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
    QList<GridColumn> columns;
    for (int i = 0; i < settings.Fields.size(); ++i) {
        const Field* f = ds ? ds->findField(settings.Fields[i]) : nullptr;
        if (!f)
            continue;
        bool ok = false;
        int width = settings.Widths.value(i).toInt(&ok);
        if (!ok || width <= 0)
            width = f->displayWidth;
        columns.append({settings.Fields[i], width, f->displayLabel, f->readOnly});
    }
    // A layout that names no field of the grid would show an empty grid: the designed columns stay.
    if (columns.isEmpty())
        return;
    grid->setUseFields(false);
    grid->setColumns(columns);
}

// Leaves the grid with an explicit list made from its fields, asked for after the old columns are
// cleared.
void TAblakParamRoutines::ResetWwGridColumns(DataGrid* grid) {
    grid->setUseFields(false);
    grid->setColumns({});
    grid->setColumns(grid->fieldColumns());
}

// Widths are taken as ReadWwGridColumns stores them. A grid with designed columns keeps them all
// and only reorders and resizes them: with NEV, AR, DB and the stored "AR 12 NEV 30" the result is
// AR, NEV, DB, the last at its designed width.
void TAblakParamRoutines::ApplyStoredColumns(const TAblakParamSettings& settings, DataGrid* grid) {
    const QList<GridColumn> own = grid->columns();
    // The grid's dataset also while it is closed (the grid itself sees only an open one), so that a
    // layout applied before the list's first query waits for it.
    DataSet* ds = grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
    if (grid->useFields() || own.isEmpty()) {
        // A grid that takes its columns from its fields shows the stored ones of them; before its
        // query is open the layout waits for the fields, so that none is dropped for not existing yet.
        if (ds && !ds->isActive()) {
            // The settings are captured by value because the caller's copy is gone by the time the
            // query opens. The grid as context object drops the connection when the grid is
            // destroyed, so the captured pointer is not used after that.
            QObject::connect(
                ds, &DataSet::afterOpen, grid, [settings, grid] { ApplyStoredColumns(settings, grid); },
                Qt::SingleShotConnection);
            return;
        }
        ApplyWwGridColumns(settings, grid);
        return;
    }
    auto ownIndex = [&own](const QString& field) {
        for (int j = 0; j < own.size(); ++j)
            if (own[j].fieldName.compare(field, Qt::CaseInsensitive) == 0)
                return j;
        return -1;
    };
    // Hidden columns are remembered by name, since their positions change with the new order, and
    // in lower case because stored names are matched without regard to case.
    QSet<QString> hidden;
    for (int j = 0; j < own.size(); ++j)
        if (grid->isColumnHidden(grid->gridModel()->columnOf(own[j].fieldName)))
            hidden.insert(own[j].fieldName.toLower());
    QList<GridColumn> columns;
    QList<bool> taken(own.size(), false);
    for (int i = 0; i < settings.Fields.size(); ++i) {
        const QString& name = settings.Fields[i];
        GridColumn column;
        const int j = ownIndex(name);
        if (j >= 0) {
            // A stored line that names an own column twice places it once, at the first mention.
            if (taken[j])
                continue;
            taken[j] = true;
            column = own[j];
        } else if (const Field* f = ds && ds->isActive() ? ds->findField(name) : nullptr) {
            // A field outside the designed columns can be added only while the dataset is open;
            // otherwise its name is skipped.
            column = {f->fieldName(), f->displayWidth, f->displayLabel, f->readOnly};
        } else {
            continue;
        }
        bool ok = false;
        const int width = settings.Widths.value(i).toInt(&ok);
        if (ok && width > 0)
            column.width = width;
        columns.append(column);
    }
    // The list's own columns always stay: one the stored line does not name keeps its designed width
    // after the stored ones.
    for (int j = 0; j < own.size(); ++j)
        if (!taken[j])
            columns.append(own[j]);
    grid->setUseFields(false);
    grid->setColumns(columns);
    for (int c = 0; c < columns.size(); ++c)
        grid->setColumnHidden(c, hidden.contains(columns[c].fieldName.toLower()));
}

// Without a readable layout it returns false and leaves form and grid as they are. The selected
// column is noted by field name, because its position may change with the new columns.
bool TAblakParamRoutines::ApplyLayout(const QString& key, QWidget* form, DataGrid* grid) {
    TAblakParamSettings s;
    if (!GetSettings(key, s))
        return false;
    ApplyFormBounds(s, form);
    if (grid) {
        const QString selected = grid->selectedField();
        ApplyStoredColumns(s, grid);
        if (!selected.isEmpty())
            grid->setSelectedField(selected);
    }
    return true;
}

// Without a grid the new line holds only bounds and state, and columns stored earlier under the
// key are dropped.
void TAblakParamRoutines::PutLayout(const QString& key, const QWidget* form, const DataGrid* grid) {
    TAblakParamSettings s;
    if (grid)
        ReadWwGridColumns(grid, s);
    // A grid that shows no column, or the fields of a query that is not open (its list never
    // opened), keeps the columns stored before.
    const DataSet* shown = grid && grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
    const bool nothingShown =
        grid && (s.Fields.isEmpty() || (grid->useFields() && shown && !shown->isActive()));
    TAblakParamSettings stored;
    if (nothingShown && GetSettings(key, stored)) {
        s.Fields = stored.Fields;
        s.Widths = stored.Widths;
    }
    ReadFormBounds(form, s);
    PutSettings(key, s);
}

namespace {
std::unique_ptr<TAblakParamRoutines> g_owned;
// Not owned: whoever sets a store keeps it alive until it is replaced or set back to null.
TAblakParamRoutines* g_store = nullptr;
} // namespace

TAblakParamRoutines& AblakParamRoutines() {
    if (g_store)
        return *g_store;
    if (!g_owned) {
        g_owned = std::make_unique<TAblakParamRoutines>(build::ProgramIdentifier());
        g_owned->Load();
    }
    return *g_owned;
}

// Null returns callers to the program's own store, which keeps its lines in memory meanwhile.
void SetAblakParamRoutines(TAblakParamRoutines* store) {
    g_store = store;
}

} // namespace cv
