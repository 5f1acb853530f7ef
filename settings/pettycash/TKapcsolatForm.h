// SPDX-License-Identifier: LicenseRef-Corvantis
// "Kapcsolat a házipénztárral": whether invoices' settlements are posted into the companion petty-cash
// program, and where: the server (this program's own or a named one), the petty-cash company and year,
// the cash desk, the payment modes posted in each direction, manual invoices and the immediate print.
// OK refuses a link that does not name a reachable company, year and cash desk; it stores everything
// in one transaction, has the main window read the link flags again and records event 21002.
#pragma once

#include "settings/pettycash/PettyCashLink.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cv {

class TCegesDM;

class TKapcsolatForm : public QDialog {
    Q_OBJECT
public:
    explicit TKapcsolatForm(TCegesDM& dm, QWidget* parent = nullptr);

    PettyCashLink& Link() { return m_link; }
    // After a save: the main window reads the link flags again; the event log. Both default to the
    // main window's.
    std::function<void()> ReadPettyCashFlags;
    std::function<void(int eventId, const QString& remark)> LogEvent;

    int Run();
    void FormShow();
    void OKButtonClick();
    void KilepActionExecute();
    void FormClose();
    void KapcsolatCbClick();
    void TavoliCbClick();
    // The server was changed (the remote box or the server name): companies, years and cash desks are
    // read again and the stored company, year and cash desk forgotten.
    void ServerChanged();
    void CegnevComboExit();
    void EvComboExit();
    void AzonnaliNyomtatasClick();
    void UpdateEnabledState();
    void Reconnect();
    void LoadCashDesks();
    void LoadPaymentModes();
    // The remark of event 21002.
    QString Summary() const;

    QCheckBox* KapcsolatCb;
    QCheckBox* TavoliCb;
    QLineEdit* SQLNameEdit;
    QComboBox* CegnevCombo;
    QComboBox* EvCombo;
    QComboBox* PenztarCombo;
    QListWidget* BejovoFizmodLista;
    QListWidget* KimenoFizmodLista;
    QCheckBox* KeziCb;
    QCheckBox* AzonnaliNyomtatas;
    QComboBox* PrinterCombo;
    QLabel* lblUzenet;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    bool loadYears();
    void selectText(QComboBox* combo, const QString& text);
    QList<PettyCashPaymentMode> shownModes() const;
    QString server() const;

    TCegesDM& m_dm;
    PettyCashLink m_link;
    PettyCashLinkSettings m_stored;
    QStringList m_cashDeskCodes;
    bool m_resolved = false;
    bool m_opening = false;
    bool m_filling = false;
    bool m_serverEdited = false;
};

} // namespace cv
