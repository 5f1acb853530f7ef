// SPDX-License-Identifier: LicenseRef-Corvantis
// The import of the receipt and expense column headings of the single-entry bookkeeping program:
// the user chooses the company and year of that program, the window connects to the year's schema
// and replaces CIMEK with its BEV and KIA headings in one transaction.
#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace cv {
class DbConnection;
}

namespace cv::products {

class TSzamlaTukorImportForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlaTukorImportForm(QWidget* parent = nullptr);
    ~TSzamlaTukorImportForm() override;

    // The source kind the caller sets first: 1 the single-entry bookkeeping program.
    int SourceKind = 1;
    // The message to show after a failed connection.
    QString ErrorText;

    void SetupSourceKind();
    bool ConnectLedgerDatabase(DbConnection& connection, const QString& schema);
    int Run();
    void FormShow();
    void CompanyChanged();
    void ImportColumnHeadings();

    std::unique_ptr<DbConnection> FokonyviKapcsolatRendszer;
    std::unique_ptr<DbConnection> FokonyviKapcsolatUser;
    QLabel* lblCim;
    QGroupBox* GroupBox1;
    QLabel* lblMagyarazat;
    QComboBox* wwDBLookupCombo1;
    QComboBox* wwDBLookupCombo2;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv::products
