// SPDX-License-Identifier: LicenseRef-Corvantis
// The tree of the settings window as data: each node's depth, page key and Hungarian text, in the
// order of the tree (the order decides a node's section), and the help topic of each page key.
#pragma once

#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace cv {

struct SettingsNode {
    int depth;
    const char* key;
    const char* text;
};

// Every node in tree order.
const QList<SettingsNode>& SettingsNodes();
// Builds the tree: each item's text, its page key in Qt::UserRole of column 0.
void BuildSettingsTree(QTreeWidget* tree);
// The items of the tree in the order of the tree (depth first).
QList<QTreeWidgetItem*> TreeItemsInOrder(const QTreeWidget* tree);
QString PageKeyOf(const QTreeWidgetItem* item);

// The page keys of the section nodes.
inline const QString kWorkstationNode = QStringLiteral("GEPFUGGOHELY");
inline const QString kUserNode = QStringLiteral("FELHFUGGOHELY");

// The topic of the program's help for a page key (the rules are tried from the top; "lapok_ures.htm"
// for a key no rule names).
QString HelpTopicOf(const QString& pageKey);

} // namespace cv
