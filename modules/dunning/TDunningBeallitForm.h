// SPDX-License-Identifier: LicenseRef-Corvantis
// The settings window of the module ("Beállítás"): a tree with "Fizetési felszólítás" and its pages
// "Sablonok" (the reminder templates), "Késedelmi kamatok" (the interest rates with the switch
// "Késedelmi kamat számítása"), "Nyomtatás" (the sender's address, the item columns and the
// status label of the letter) and "E-mail küldés" (the company's SMTP account and this workstation's
// sender, the same settings the bulk e-mail uses). A general-ledger host also gets "Egyenlegközlő" with the
// balance-notice templates and their sender's address. Templates and rates are saved at once by their
// editors; OK saves the switch and the print pages (DunningSettings), Cancel drops only those.
#pragma once

#include "modules/dunning/DunningSettings.h"
#include "modules/dunning/TBeallitFormDm.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace cv {
class DbConnection;
}

namespace dunning {

class TBeallitKamatSzerkesztForm;

class TDunningBeallitForm : public QDialog {
    Q_OBJECT
public:
    explicit TDunningBeallitForm(cv::DbConnection& connection, QWidget* parent = nullptr);
    ~TDunningBeallitForm() override;

    // Shows the page of the node with the key (FF, FF_SABLON, FF_KAMAT, FF_NYOMTATAS, FF_EMAIL; for a ledger
    // host also EK, EK_SABLON, EK_NYOMTATAS).
    void SelectPage(const QString& key);
    QString CurrentPage() const { return m_page; }

    // The list page's commands, by the list shown.
    void actTorzsujExecute();
    void actTorzsmodExecute();
    void actTorzsTorolExecute();
    // The template and rate flows.
    void EditReminderTemplate(bool isNew);
    void EditBalanceTemplate(bool isNew);
    void EditInterestRate(bool isNew);
    void btnOKClick();
    // The issuer-profile picker; the chosen profile's text replaces the sender's address.
    void btnSablonInsertClick();
    // The scheme window; the scheme box is filled again afterwards.
    void btnSemaClick();

    // The rows of the list shown: template numbers or rate dates.
    int CurrentTemplate() const;
    QDate CurrentRateDate() const;
    void SelectRow(int row);

    QTreeWidget* fcTreeView1;
    QLabel* lbFoFelirat;
    QStackedWidget* pages;
    QTableWidget* wwgTorzs;
    QAction* actTorzsuj;
    QAction* actTorzsmod;
    QAction* actTorzsTorol;
    QPushButton* btnTorzsuj;
    QPushButton* btnTorzsmod;
    QPushButton* btnTorzsTorol;
    QCheckBox* cbKamat;
    QPlainTextEdit* edSzallitoCim;
    QPlainTextEdit* edEKSzallitoCim; // only with the balance-notice branch
    QPushButton* btnSablonInsert;
    QListWidget* clbTetelOszlop;
    QCheckBox* cbAllapotCimke;
    QComboBox* cbSema;
    QPushButton* btnSema;
    QLineEdit* edSmtpKiszolgalo;
    QSpinBox* edSmtpPort;
    QLineEdit* edSmtpFelhasznalo;
    QLineEdit* edSmtpJelszo;
    QLineEdit* edFeladoNev;
    QLineEdit* edFeladoCim;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    TBeallitKamatSzerkesztForm* KamatForm;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillSchemes();
    void OpenSettingsList();
    void LoadReminderPrintSettings();
    void LoadMailSettings();
    void fillTemplates(TemplateTable table);
    void editTemplate(TemplateTable table, bool isNew);
    bool templateList() const;
    TemplateTable listedTable() const;
    void fillRates();
    QTreeWidgetItem* node(const QString& key) const;

    cv::DbConnection& m_connection;
    TBeallitFormDm m_dm;
    ReminderSettings m_settings;
    QString m_page;
    bool m_listVisited = false;
    bool m_printLoaded = false;
    bool m_mailLoaded = false;
    bool m_balanceBranch = false;
    QList<int> m_templates;
    QList<InterestRateRecord> m_rates;
};

} // namespace dunning
