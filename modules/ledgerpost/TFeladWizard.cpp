// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/ledgerpost/TFeladWizard.h"

#include "common/Dialogs.h"
#include "common/ModuleLanguage.h"
#include "modules/journal/INaplozas.h"
#include "modules/ledgerpost/LedgerPostTexts.h"
#include "modules/ledgerpost/TWizardFrm.h"
#include "modules/ledgerpost/TdmCegadat.h"
#include "modules/ledgerpost/TftListafrm.h"
#include "modules/ledgerpost/TftSzuroFrm.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <limits>

namespace ledgerpost {

namespace {

// The borderless window shown while the posting tables are rebuilt.
class TProgressFrm : public QWidget {
public:
    // The window's one label takes its text from Text() at construction, so the module's texts
    // have to be loaded before an upgrade can show it.
    explicit TProgressFrm(QWidget* owner)
        : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint) {
        setObjectName(QStringLiteral("ProgressFrm"));
        setFixedSize(285, 38);
        auto* l = new QVBoxLayout(this);
        auto* panel = new QLabel(Text(QStringLiteral("MSG_LP_FRISSITES")), this);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::Panel);
        l->addWidget(panel);
    }
};

// The returned callback keeps a reference to the caller's pointer, so that pointer must outlive
// each call of it. True makes and shows the window, false destroys it; when an upgrade throws in
// between, the caller's pointer still removes the window.
std::function<void(bool)> progressWindow(QWidget* owner, std::unique_ptr<TProgressFrm>& window) {
    return [owner, &window](bool shown) {
        if (shown) {
            window = std::make_unique<TProgressFrm>(owner);
            window->show();
            // The upgrade runs on this same thread, so the window is painted here or not until the
            // work is over. User input stays out, so no click can start something else in the host
            // meanwhile.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else {
            window.reset();
        }
    };
}

// The module's texts in the host's language, read from LANGUAGE of the system schema: over a
// connection of the module's own login to that schema (the company's connection sees only the
// company's tables), else over the company's.
void loadTexts(TdmCegadat& dm, const QString& language, const QString& systemSchema) {
    try {
        cv::DbConnection system(QStringLiteral("LedgerPostTexts"));
        if (!systemSchema.isEmpty()) {
            // A copy of the company connection's parameters with the schema replaced: server and
            // login stay the same, and the company's connection is not touched.
            cv::ConnectionParams params = dm.CegConn().params();
            params.database = systemSchema;
            system.setParams(params);
            system.open();
        }
        // The company's connection serves when no system schema was named. An ECorvantis raised by
        // open() goes straight to the handler below instead, without a second try here.
        cv::ModuleLanguage texts(system.isOpen() ? &system : &dm.CegConn());
        LoadTexts(texts, language);
    } catch (const cv::ECorvantis&) {
        // The texts stay the built-in Hungarian ones.
    }
}

} // namespace

// One identifier is exchanged for another before it is stored, so PrgID() can return a different
// text from the one set. The stored form is also what Show hands to the posting as part of the
// sender.
void TFeladWizard::SetPrgID(const QString& value) {
    m_prgId = value == QLatin1String("BRENVIK-TARVIX32") ? QStringLiteral("BRENVIK-GRIVO32") : value;
}

// The order of the locals matters: the journal holds a pointer to dm's connection and the wizard
// uses both, so they are destroyed in reverse, the wizard first and dm last.
void TFeladWizard::Show(const QString& connectionString, QWidget* owner) {
    TdmCegadat dm(connectionString);
    loadTexts(dm, m_language, m_systemDb);
    // The event log writes on the module's own connection; without it the posting runs unlogged.
    std::unique_ptr<INaplozas> journal;
    try {
        const int any = std::numeric_limits<int>::max();
        journal = journal::CreateNaplozas({0, 0, 0, 0}, {any, any, any, any});
        journal->SetSzamitogepnev(QString());
        journal->SetDBID(QString());
        journal->SetFelhasznalo(m_userId);
        journal->SetRendszerDb(m_systemDb);
        journal->SetProgramId(QString());
        journal->SetConnection(&dm.CegConn());
    } catch (const std::exception&) {
        // A journal that failed halfway through its setup is dropped; the log callback below tests
        // for the empty pointer.
        journal.reset();
    }
    std::unique_ptr<TProgressFrm> progress;
    // Runs ahead of the currency check, so the tables are brought up to date even when the posting
    // is then refused.
    dm.UpgradePostingTables(progressWindow(owner, progress));
    if (!dm.IsDefaultCurrencyForint()) {
        cv::ShowWarningWithCaption(Message(QStringLiteral("MSG_LP_VALUTANEM")),
                                   Text(QStringLiteral("MSG_LP_FIGYELMEZTETES")));
        return;
    }
    // The braces fill the sender in its field order. Capturing the journal by reference is valid
    // because the modal run ends before this method returns.
    TWizardFrm wizard(
        dm, {m_prgId, m_prgVer, m_user, m_company, m_year},
        [&journal](int type, const QString& remark) {
            if (journal)
                journal->EsemenyRogzit(nullptr, 21001, QString(), remark, type);
        },
        owner);
    wizard.helpFolder = m_help;
    cv::modalRunner().runModal(wizard);
}

// Looks up the posting of one document. The result -1 means that none was found; feladdatum is
// then left as the caller had it, so the number has to be tested before the date is read.
void TFeladWizard::TetelFeladva(const QString& connectionString, const QString& altipus,
                                const QString& bizonylatszam, int sorszam, int& feladsorszam,
                                QDateTime& feladdatum) {
    TdmCegadat dm(connectionString);
    feladsorszam = -1;
    const bool incoming = altipus == QLatin1String("BEJOVO SZAMLA");
    // An incoming invoice is looked up by its number written as text (12 becomes "12"), the other
    // kinds by their document number.
    const PostedItem item = dm.TetelFeladva(altipus, incoming ? QString::number(sorszam) : bizonylatszam);
    if (item.postingId >= 0) {
        feladsorszam = item.postingId;
        feladdatum = item.postingDate;
    }
}

// The same preparation as in Show without the journal, the currency check and the wizard. The
// texts come first because the progress window needs one.
void TFeladWizard::DBUpgrade(const QString& connectionString, QWidget* owner) {
    TdmCegadat dm(connectionString);
    loadTexts(dm, m_language, m_systemDb);
    std::unique_ptr<TProgressFrm> progress;
    dm.UpgradePostingTables(progressWindow(owner, progress));
}

// The flag in the middle is not read. This class has no setter for the system schema, so the texts
// come from the one named in the build constants.
void TFeladottTelelek::Show(const QString& connectionString, bool, QWidget* owner) {
    TdmCegadat dm(connectionString);
    loadTexts(dm, m_language, cv::build::SystemDatabaseName());
    // The lists read the current form of the tables; an ordinary user is told when they are missing.
    dm.UpgradePostingTables();
    TftSzuroFrm filter(owner);
    const int answer = cv::modalRunner().runModal(filter);
    // mrOk opens the list with the conditions entered, mrAll with a default filter; another answer
    // ends the call without a list.
    if (answer != cv::mrOk && answer != cv::mrAll)
        return;
    TftListafrm list(dm, answer == cv::mrAll ? PostedItemsFilter{} : filter.Filter(), owner);
    cv::modalRunner().runModal(list);
}

} // namespace ledgerpost
