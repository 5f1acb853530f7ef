// SPDX-License-Identifier: LicenseRef-Corvantis
// A lost connection to the server that a document window's save met. The program's one handling of a
// network failure takes it (the shell installs it: it owns the connections): the server's words go
// into the exception log, the user reads in his own language that nothing was saved and may connect
// again; the windows stay, and the document still on the screen can be saved once the connection is
// back. Without an installed handling (a tool, a folder's tests) the failure is logged and told the
// same way, without the reconnection.
#pragma once

#include <exception>
#include <functional>

class QWidget;

namespace cv {

// Whether `error` is a lost connection; when it is, it has been handled as above.
bool HandleLostConnection(const std::exception& error);
void SetLostConnectionHandling(std::function<void(const std::exception& error)> handling);

// A lost connection in the round trip of a save's commit is settled by the commit itself (see
// DbConnection::settleLostCommit): HandleLostConnection then tells that nothing was saved (the
// connection is back) or that whether it was saved is unknown and where to look, without offering
// to connect again.
//
// A document window's OK path: a lost connection anywhere on it goes to HandleLostConnection and the
// window is enabled again with its document; any other failure goes on. A commit that the server,
// reached again, found committed lets the path go on as after an ordinary save, and the user reads
// that the document was saved, under the number the path published (note::DocumentSaved). The
// second form gives what the path gives, or 0 after a lost connection.
void SaveKeepingTheDocument(QWidget& window, const std::function<void()>& save);
int SaveKeepingTheDocument(QWidget& window, const std::function<int()>& save);

} // namespace cv
