// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ModuleHelp.h"

#include "common/WindowHelpers.h"
#include "platform/ProcessRunner.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace cv {

// Opens a topic from the host's help folder when that folder exists, and from the program's own
// help pages otherwise. The F1 action calls the same function.
void ShowModuleHelpTopic(const QString& helpFolder, const QString& topic) {
    if (!QFileInfo(helpFolder).isDir()) {
        ShowHelpPage(topic);
        return;
    }
    QString relative = topic;
    // QDir and file URLs separate folders with forward slashes, so "Lapok\Esemenynaplo.htm"
    // becomes "Lapok/Esemenynaplo.htm" before it is joined to the folder.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    processRunner().openUrl(QUrl::fromLocalFile(QDir(helpFolder).filePath(relative)));
}

void InstallModuleHelpTopic(QWidget* window, std::function<QString()> helpFolder, const QString& topic) {
    auto* help = new QAction(window);
    help->setObjectName(QStringLiteral("actSugo"));
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(help, &QAction::triggered, window, [helpFolder = std::move(helpFolder), topic] {
        ShowModuleHelpTopic(helpFolder(), topic);
    });
    // The shortcut works only once the action belongs to a widget.
    window->addAction(help);
}

} // namespace cv
