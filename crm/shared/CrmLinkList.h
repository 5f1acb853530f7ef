// SPDX-License-Identifier: LicenseRef-Corvantis
// The file links page of a CRM editor (an inquiry's, a contract's): the list of the links' paths and
// its buttons. "Új" chooses a file that exists and appends its link, "Módosít" chooses one starting
// from the current link's path and replaces it, "Töröl" removes the current link, "Megnyit" and a
// double click open the current link's file in the program the desktop gives it. The links are the
// editor's record's; they are stored by the editor's save.
#pragma once

#include "platform/MessageText.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <functional>

namespace cv {

struct CrmLinkButtons {
    QListWidget* list = nullptr;
    QPushButton* add = nullptr;
    QPushButton* modify = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* open = nullptr;
};

// The file-open dialog of a link (path and file must exist), from `start`; empty when cancelled.
QString ChooseLinkFile(QWidget* owner, const QString& start);
// Opens the linked file; a file gone shows `missing`, a file the desktop cannot open says so.
void OpenCrmLink(const QString& path, const MessageText& missing);

// A link kind holds its stored key `kod` and its path `hiperlink`. `choose` is the editor's file
// choice, read at each click (tests replace it); `missing` gives the sentence of a file gone.
template <class Link>
void ConnectCrmLinks(QWidget* owner, const CrmLinkButtons& b, QList<Link>& links,
                     const std::function<QString(QWidget*, const QString&)>* choose,
                     std::function<MessageText()> missing) {
    const auto chosen = [owner, choose](const QString& start) {
        const QString file = (*choose)(owner, start);
        return file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath().left(500);
    };
    QObject::connect(b.add, &QPushButton::clicked, owner, [b, &links, chosen] {
        const QString path = chosen(QString());
        if (path.isEmpty())
            return;
        links.append(Link{0, path});
        b.list->addItem(path);
        b.list->setCurrentRow(b.list->count() - 1);
    });
    QObject::connect(b.modify, &QPushButton::clicked, owner, [b, &links, chosen] {
        const int r = b.list->currentRow();
        if (r < 0 || r >= links.size())
            return;
        const QString path = chosen(links.at(r).hiperlink);
        if (path.isEmpty())
            return;
        links[r].hiperlink = path;
        b.list->item(r)->setText(path);
    });
    QObject::connect(b.remove, &QPushButton::clicked, owner, [b, &links] {
        const int r = b.list->currentRow();
        if (r < 0 || r >= links.size())
            return;
        links.removeAt(r);
        delete b.list->takeItem(r);
    });
    const auto open = [b, &links, missing] {
        const int r = b.list->currentRow();
        if (r >= 0 && r < links.size())
            OpenCrmLink(links.at(r).hiperlink, missing());
    };
    QObject::connect(b.open, &QPushButton::clicked, owner, open);
    QObject::connect(b.list, &QListWidget::itemDoubleClicked, owner, open);
}

} // namespace cv
