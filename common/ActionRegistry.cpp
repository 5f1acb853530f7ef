// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ActionRegistry.h"

#include <QAction>
#include <QStringList>

namespace cv {

// Keeps the map from action names to targets, reached program-wide through ActionTargets(), and
// tells whether a use was sent by the action itself.
bool ActionUse::countedUse() const {
    return action && sender == action;
}

void ActionTargetRegistry::registerTarget(const QString& actionName, ActionTarget target) {
    // A second registration under the same name replaces the first.
    m_targets.insert(actionName, std::move(target));
}

void ActionTargetRegistry::unregisterTarget(const QString& actionName) {
    m_targets.remove(actionName);
}

const ActionTarget* ActionTargetRegistry::target(const QString& actionName) const {
    auto it = m_targets.constFind(actionName);
    // The pointer leads into the hash, so do not keep it across a later registerTarget or
    // unregisterTarget.
    return it == m_targets.cend() ? nullptr : &it.value();
}

QStringList ActionTargetRegistry::actionNames() const {
    return m_targets.keys();
}

ActionTargetRegistry& ActionTargets() {
    static ActionTargetRegistry registry;
    return registry;
}

} // namespace cv
