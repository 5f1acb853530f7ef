// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/NetworkFailure.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/NotificationHub.h"
#include "common/SaveOutcomeMessages.h"
#include "common/SqlHelpers.h"
#include "platform/ConnectionLoss.h"
#include "platform/LostCommit.h"

#include <QEvent>
#include <QHash>
#include <QWidget>
#include <optional>

// The save's own part of the catalogue (common/SaveOutcomeMessages.h).
#define CV_FOLDER_MESSAGES "common/SaveOutcomeMessages.inc"
#include "common/FolderMessageDefinitions.inc"

namespace cv {

namespace {

std::function<void(const std::exception&)>& handling() {
    static std::function<void(const std::exception&)> installed;
    return installed;
}

// A save whose connection was lost in its commit's round trip, which the commit could not settle as
// an ordinary one: the server said that it did not commit (the connection is back), that it did
// without the answers the save reads back, or nobody can tell. A document window's save-keeping
// path tells the last two itself, with the document's number when its row tells it.
void tellLostCommit(const ELostCommit& lost) {
    // An installed handling's reconnection, which the commit asked for, has logged the loss.
    if (!handling() && HasDataModule())
        DataModule().WriteExceptionLog(lost);
    switch (lost.outcome()) {
    case ELostCommit::Outcome::NotCommitted:
        ShowWarning(Msg::MSG_KAPCSOLAT_MEGSZAKADT_MENTES);
        ShowInformation(Msg::MSG_KAPCSOLAT_HELYREALLT);
        return;
    case ELostCommit::Outcome::CommittedUnanswered:
        if (!lost.witnessed())
            ShowInformation(Msg::MSG_MENTES_KAPCSOLAT_MENTVE_KEPERNYON);
        return;
    case ELostCommit::Outcome::Unknown:
        if (!lost.witnessed())
            ShowWarning(Msg::MSG_MENTES_KIMENETE_ISMERETLEN);
        return;
    }
}

// A lost commit a window still has to learn the outcome of, or that the server found committed
// without the save having gone on.
struct HeldCommit {
    LostCommitTrace trace;
    bool committed = false;
    QString number;
};

// The windows' held commits, each until its window goes, or is closed (hidden as a window of its
// own: a docked one is hidden whenever another tab is shown).
class HeldCommits : public QObject {
public:
    static HeldCommits& instance() {
        static HeldCommits held;
        return held;
    }
    HeldCommit* find(QWidget& window) {
        const auto it = m_held.find(&window);
        return it == m_held.end() ? nullptr : &*it;
    }
    void hold(QWidget& window, HeldCommit commit) {
        if (!m_held.contains(&window)) {
            window.installEventFilter(this);
            QObject* key = &window;
            connect(&window, &QObject::destroyed, this, [this, key] { m_held.remove(key); });
        }
        m_held.insert(&window, std::move(commit));
    }
    void forget(QWidget& window) {
        if (m_held.remove(&window))
            window.removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            forget(*static_cast<QWidget*>(watched));
        return false;
    }

private:
    QHash<QObject*, HeldCommit> m_held;
};

// The number of the document the transaction wrote, read from the window's table by the row that
// transaction wrote; empty when it is not found (the row changed since, or nothing committed).
QString numberWrittenBy(const SavedDocumentLookup& lookup, const LostCommitTrace& trace) {
    if (lookup.table.isEmpty() || !IsPlainIdentifier(lookup.table) || lookup.number.isEmpty() ||
        !trace.transactionId || trace.transactionId->isEmpty() || !HasDataModule())
        return {};
    try {
        return DataModule()
            .CompanyConnection()
            .scalar(
                QStringLiteral("SELECT CAST(%1 AS text) FROM %2 WHERE xmin = CAST(CAST(? AS xid8) AS xid)%3 "
                               "LIMIT 1")
                    .arg(lookup.number, lookup.table, lookup.pick),
                {QString::fromLatin1(*trace.transactionId)})
            .toString()
            .trimmed();
    } catch (const EDbError&) {
        return {};
    }
}

void tellSavedAlready(const QString& number) {
    ShowInformation(number.isEmpty() ? MessageText(Msg::MSG_MENTES_MAR_MENTVE)
                                     : Msg::MSG_MENTES_MAR_MENTVE_SZAMON.arg(number));
}

// The window's next OK after a lost commit: whether the save may run. The server is asked first (the
// connection made again when it is gone); a document it has committed is not saved again.
bool mayRunAgain(QWidget& window, HeldCommit& held, const SavedDocumentLookup& lookup) {
    if (held.committed) {
        tellSavedAlready(held.number);
        return false;
    }
    DbConnection& connection = DataModule().CompanyConnection();
    LostCommitStatus status = LostCommitStatus::Unknown;
    try {
        if (!connection.isOpen() &&
            !ReconnectAfterLoss(EDbError(
                MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {connection.componentName()}),
                QStringLiteral("08003"))))
            return false;
        status = AskAboutLostCommit(connection, held.trace);
    } catch (const std::exception& e) {
        if (HandleLostConnection(e))
            return false;
        // Refused (the server does not answer that question): the document's row may still tell.
    }
    const QString number = numberWrittenBy(lookup, held.trace);
    if (status == LostCommitStatus::Unknown && !number.isEmpty())
        status = LostCommitStatus::Committed;
    switch (status) {
    case LostCommitStatus::Committed:
        held.committed = true;
        held.number = number;
        tellSavedAlready(number);
        return false;
    case LostCommitStatus::NotCommitted:
        HeldCommits::instance().forget(window);
        return true;
    case LostCommitStatus::Unknown:
        break;
    }
    if (AskQuestionDefaultNo(Msg::MSG_MENTES_KIMENETE_TOVABBRA_ISMERETLEN, QString()) != mrYes)
        return false;
    HeldCommits::instance().forget(window);
    return true;
}

} // namespace

void SetLostConnectionHandling(std::function<void(const std::exception& error)> h) {
    handling() = std::move(h);
}

bool HandleLostConnection(const std::exception& error) {
    if (!IsConnectionLost(error))
        return false;
    if (const auto* lost = dynamic_cast<const ELostCommit*>(&error)) {
        tellLostCommit(*lost);
        return true;
    }
    if (handling()) {
        handling()(error);
        return true;
    }
    if (HasDataModule())
        DataModule().WriteExceptionLog(error);
    ShowWarning(Msg::MSG_KAPCSOLAT_MEGSZAKADT_MENTES);
    return true;
}

DocumentSaveUnderWay::DocumentSaveUnderWay() {
    if (HasDataModule())
        m_scope = std::make_unique<SaveOnConnection>(&DataModule().CompanyConnection());
}

DocumentSaveUnderWay::~DocumentSaveUnderWay() = default;

void SaveKeepingTheDocument(QWidget& window, const std::function<void()>& save,
                            const SavedDocumentLookup& lookup) {
    SaveKeepingTheDocument(window, std::function<int()>([&save] {
                               save();
                               return 0;
                           }),
                           lookup);
}

int SaveKeepingTheDocument(QWidget& window, const std::function<int()>& save,
                           const SavedDocumentLookup& lookup) {
    if (HeldCommit* held = HeldCommits::instance().find(window); held && !mayRunAgain(window, *held, lookup))
        return 0;
    // The number of the document the save published, for telling it after a commit found saved.
    QObject listener;
    QString number;
    Notifications().subscribe<note::DocumentSaved>(
        &listener, [&number](const note::DocumentSaved& saved) { number = saved.number; });
    // The commits of this save on the company's connection, and only they, tell what became of them.
    std::optional<LostCommitWitness> witness;
    if (HasDataModule())
        witness.emplace(DataModule().CompanyConnection());
    int result = 0;
    try {
        // The save's statements on the company connection leave a lost connection to the handling
        // here, the reads before its transaction too: nothing saved, the document kept.
        const DocumentSaveUnderWay saving;
        result = save();
    } catch (const std::exception& e) {
        if (!HandleLostConnection(e))
            throw;
        window.setEnabled(true);
        result = 0;
    }
    if (const std::optional<ELostCommit>& lost = witness ? witness->unsettled() : std::nullopt) {
        window.setEnabled(true);
        switch (lost->outcome()) {
        case ELostCommit::Outcome::NotCommitted:
            break;
        case ELostCommit::Outcome::CommittedUnanswered: {
            const QString written = numberWrittenBy(lookup, lost->trace());
            ShowInformation(written.isEmpty()
                                ? MessageText(Msg::MSG_MENTES_KAPCSOLAT_MENTVE_KEPERNYON)
                                : Msg::MSG_MENTES_KAPCSOLAT_MENTVE_KEPERNYON_SZAMON.arg(written));
            HeldCommits::instance().hold(window, {lost->trace(), true, written});
            break;
        }
        case ELostCommit::Outcome::Unknown: {
            // The server that would not tell of the transaction (it refused the question) may still
            // show the document's row it wrote, which only a committed transaction leaves.
            const QString written = numberWrittenBy(lookup, lost->trace());
            if (!written.isEmpty()) {
                ShowInformation(Msg::MSG_MENTES_KAPCSOLAT_MENTVE_KEPERNYON_SZAMON.arg(written));
                HeldCommits::instance().hold(window, {lost->trace(), true, written});
                break;
            }
            ShowWarning(Msg::MSG_MENTES_KIMENETE_ISMERETLEN);
            if (lost->trace().transactionId && !lost->trace().transactionId->isEmpty())
                HeldCommits::instance().hold(window, {lost->trace(), false, {}});
            break;
        }
        }
        return 0;
    }
    if (witness && witness->foundCommitted())
        ShowInformation(number.isEmpty() ? MessageText(Msg::MSG_MENTES_KAPCSOLAT_MENTVE)
                                         : Msg::MSG_MENTES_KAPCSOLAT_MENTVE_SZAMON.arg(number));
    return result;
}

} // namespace cv
