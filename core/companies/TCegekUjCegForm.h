// SPDX-License-Identifier: LicenseRef-Corvantis
// "Új cég felvitele" / "Új év felvitele": what a new company or year needs before the companies window
// creates it: the name and the (opening) year, and whether and what to take over from another
// company year. Only the open-document options that the chosen source has are offered, the options
// keep to their dependencies, and input that collides with a company, a year or another build is
// refused with a warning.
#pragma once

#include "core/companies/CompanyLifecycle.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace cv {

class TCegekUjCegForm : public QDialog {
    Q_OBJECT
public:
    TCegekUjCegForm(CompanyLifecycle& lifecycle, QWidget* parent = nullptr);

    // 'C' a new company, 'E' a new year.
    QChar WizardMode = QLatin1Char('C');
    // What the companies window tells the wizard before it shows it.
    QString SelectedCompany;
    int YearsWindowLastYear = 0; // the years window's last year while its list is open, else 0
    QString OpenSchema;

    QLabel* CegnevCaption;
    QLineEdit* CegnevEdit;
    QLabel* EvszamCaption;
    QLineEdit* NyitoEdit;
    QToolButton* UpDownUp;
    QToolButton* UpDownDown;
    QCheckBox* TorzsadatokCb;
    QGroupBox* GroupBox1;
    QLabel* Label3;
    QLabel* CegCaption;
    QComboBox* CegnevCombo;
    QLabel* EvCaption;
    QComboBox* CegnevEvCombo;
    QLabel* Label5;
    QListWidget* AtvetelList;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The creation the input described when the wizard was closed with OK.
    const CompanyCreation& Creation() const { return m_accepted; }
    // The source company year chosen; empty while none is.
    QString SourceSchema() const { return m_sourceSchema; }
    // The options in the list, in order, and whether each is ticked.
    QList<CopyOption> Options() const;
    bool IsTicked(CopyOption option) const;
    QListWidgetItem* OptionItem(CopyOption option) const;

    void FormShow();
    void FormClose();
    void FillCopyOptions();
    void InitWizard();
    void TorzsadatokCbClick();
    void CegnevComboChange();
    void CegnevEvComboChange();
    void ConnectSource();
    void ProbeSourceDocuments();
    void RememberDocumentItems();
    void CheckStockDependency();
    void ApplyStockDependency(QListWidgetItem* current);
    void SetDocumentItemsChecked(bool checked);
    void ListBoxClickCheck(QListWidgetItem* item);
    void NyitoEditExit();
    bool Validate();
    void OKBtnClick();
    bool CompanyNameExists();
    bool YearExists();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setTicked(QListWidgetItem* item, bool ticked);
    void removeOption(CopyOption option);
    void appendOption(CopyOption option, bool ticked);
    void fillCompanies();
    void fillYears(const QString& company);
    void stepYear(int delta);
    int yearValue(bool* ok = nullptr) const;
    CompanyCreation creationOfInput() const;

    CompanyLifecycle& m_lifecycle;
    QString m_sourceSchema;
    CompanyCreation m_accepted;
    // Positions of the four document options (offers, supplier orders, confirmations, delivery
    // notes), -1 when absent.
    int m_offers = -1, m_orders = -1, m_confirmations = -1, m_notes = -1;
    // Programmatic tick changes do not run the tick handler.
    int m_updating = 0;
};

} // namespace cv
