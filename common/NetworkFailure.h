// SPDX-License-Identifier: LicenseRef-Corvantis
// A lost connection to the server that a document window's save met. The program's one handling of a
// network failure takes it (the shell installs it: it owns the connections): the server's words go
// into the exception log, the user reads in his own language that nothing was saved and may connect
// again; the windows stay, and the document still on the screen can be saved once the connection is
// back. Without an installed handling (a tool, a folder's tests) the failure is logged and told the
// same way, without the reconnection.
#pragma once

#include "platform/ConnectionLoss.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace cv {

// A document's save under way on the company connection: a lost connection that any of its
// statements meets, a read before the save's transaction too, is raised for HandleLostConnection
// instead of running again in place (SaveOnConnection of platform/ConnectionLoss). Without a data
// module it does nothing.
class DocumentSaveUnderWay {
public:
    DocumentSaveUnderWay();
    ~DocumentSaveUnderWay();
    DocumentSaveUnderWay(const DocumentSaveUnderWay&) = delete;
    DocumentSaveUnderWay& operator=(const DocumentSaveUnderWay&) = delete;

private:
    std::unique_ptr<SaveOnConnection> m_scope;
};

// Whether `error` is a lost connection; when it is, it has been handled as above.
bool HandleLostConnection(const std::exception& error);
void SetLostConnectionHandling(std::function<void(const std::exception& error)> handling);

// Where the document a window saves is found by the transaction that wrote it: its table (a plain
// name), the number the user knows it by (an expression of the program's own over the table's
// columns) and, where the save also changes other rows of the table (the invoice it corrects or
// cancels), what picks the document among them (a condition or order of the program's own, after
// the one on the transaction). Empty: the window tells no number.
struct SavedDocumentLookup {
    QString table;
    QString number;
    QString pick;
};

// A lost connection in the round trip of a save's commit is settled by the commit itself (see
// platform/LostCommit.h): HandleLostConnection then tells that nothing was saved (the connection is
// back) or that whether it was saved is unknown and where to look, without offering to connect
// again.
//
// A document window's OK path: a lost connection anywhere on it goes to HandleLostConnection and the
// window is enabled again with its document; any other failure goes on. A commit that the server,
// reached again, found committed lets the path go on as after an ordinary save, and the user reads
// that the document was saved, under the number the path published (note::DocumentSaved). One found
// committed whose answers were lost with the link (its number among them) ends the path there: the
// user reads the number `lookup` finds and that the print was not done, and the document stays; so
// does one the server would not settle (it refused the question) whose document's row `lookup`
// finds, which only a committed transaction leaves. A commit whose outcome stayed unknown is told so
// and kept with the window: its next OK asks the server about that
// commit first and says that the document was saved already instead of saving it again, saves it
// when the server says that it was not, and asks the user when the server still cannot tell. Hiding
// the window forgets it. The second form gives what the path gives, or 0 when it did not save.
void SaveKeepingTheDocument(QWidget& window, const std::function<void()>& save,
                            const SavedDocumentLookup& lookup = {});
int SaveKeepingTheDocument(QWidget& window, const std::function<int()>& save,
                           const SavedDocumentLookup& lookup = {});

} // namespace cv
