// SPDX-License-Identifier: LicenseRef-Corvantis
// The business windows the main window's actions create on first use and keep for the session, by
// window name. A window that was freed meanwhile (a window created for one use, a list freed by its
// own close handling) is created again on the next use. The registry frees what it still holds.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace cv {

class WindowRegistry {
public:
    WindowRegistry() = default;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;
    ~WindowRegistry();

    // The kept window of the name, created by the factory when there is none (or it was freed).
    QWidget* window(const QString& name, const std::function<QWidget*()>& create);
    QWidget* find(const QString& name) const;
    bool exists(const QString& name) const { return find(name) != nullptr; }
    // Frees the window now and forgets it.
    void free(const QString& name);
    void freeAll();
    QStringList names() const;
    int createdCount(const QString& name) const { return m_created.value(name); }

private:
    QHash<QString, QPointer<QWidget>> m_windows;
    QHash<QString, int> m_created;
};

} // namespace cv
