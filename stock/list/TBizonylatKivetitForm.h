// SPDX-License-Identifier: LicenseRef-Corvantis
// "Raktárbizonylat kivetítése": one stock document of the list, read-only but for its department and
// job number, which a user with the right changes after a question (header and item rows in one
// transaction). It steps through the list and offers the list's void and print as links.
#pragma once

#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TBizonylatLekerdForm;

class TBizonylatKivetitForm : public QDialog {
    Q_OBJECT
public:
    explicit TBizonylatKivetitForm(QWidget* parent = nullptr);

    TBizonylatLekerdForm* List = nullptr;

    QLineEdit* DBEditSorszam;
    QLineEdit* DBEditDatum;
    QLineEdit* DBEditMegjegyzes;
    QWidget* RontottPanel;
    QLabel* RontottLabel;
    QComboBox* cbReszlegszam;
    QComboBox* cbMunkaszam;
    QLabel* Label4;
    QLabel* LabelCel;
    QTextEdit* RichForras;
    QTextEdit* RichCel;
    SqlDataSet* TetelQuery;
    DataSource* TetelDS;
    DataGrid* wwDBGrid1;
    QLabel* NettoLabel;
    QLabel* AfaLabel;
    QLabel* BruttoLabel;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QWidget* LinkPanel;

    int Run();
    void LoadForm();
    void RMEngedelyezo();
    // The department (column "RESZLEGSZAM") or job number ("MUNKASZAM") left changed in its combo.
    void ChangeLeft(QComboBox* combo);
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLinks();
    QString formText(const char* key, const QString& hungarian) const;
    int number() const;
    QHash<QString, QString> m_vatNames;
};

} // namespace cv
