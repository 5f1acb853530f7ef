// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/WindowRegistry.h"

namespace cv {

// Keeps windows by name behind guarded pointers, so one deleted elsewhere reads as null and
// window() creates it anew under the same name.
WindowRegistry::~WindowRegistry() {
    freeAll();
}

QWidget* WindowRegistry::window(const QString& name, const std::function<QWidget*()>& create) {
    if (QWidget* w = find(name))
        return w;
    if (!create)
        return nullptr;
    QWidget* w = create();
    if (!w)
        return nullptr;
    m_windows.insert(name, w);
    ++m_created[name];
    return w;
}

QWidget* WindowRegistry::find(const QString& name) const {
    auto it = m_windows.constFind(name);
    return it == m_windows.cend() ? nullptr : it.value().data();
}

void WindowRegistry::free(const QString& name) {
    // Taken out of the map before the delete, so the window's destructor cannot find it here; an
    // unknown name gives null, which delete ignores.
    QPointer<QWidget> w = m_windows.take(name);
    delete w.data();
}

void WindowRegistry::freeAll() {
    // A copy of the keys, because free() changes the map.
    const QStringList all = m_windows.keys();
    for (const QString& n : all)
        free(n);
}

QStringList WindowRegistry::names() const {
    QStringList list;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
        if (it.value())
            list.append(it.key());
    return list;
}

} // namespace cv
