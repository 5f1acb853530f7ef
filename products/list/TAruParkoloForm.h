// SPDX-License-Identifier: LicenseRef-Corvantis
// "Termék lomtár": the products in the recycle bin, sorted and searched on the server, and their
// restore. The product list reopens on the product restored last.
#pragma once

#include <QDialog>

class QAction;
class QMenuBar;

namespace cv {
class DataGrid;
class DataSource;
class SqlDataSet;
} // namespace cv

namespace cv::products {

class TAruParkoloForm : public QDialog {
    Q_OBJECT
public:
    explicit TAruParkoloForm(QWidget* parent = nullptr);

    bool Restored = false;
    int RestoredProductId = 0;
    QString SortColumn;

    int Run();
    void FormShow();
    void SetSortOrder(const QString& column);
    void RunQuery(int productId = 0);
    void RestoreTermekExecute();

    QMenuBar* MainMenu;
    SqlDataSet* AruPLekQuery;
    DataSource* dsAruP;
    DataGrid* dbgAruP;
    QAction* ActHelyreallit;
    QAction* Kereses;
    QAction* Frissites;
    QList<QAction*> SortActions;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool gridKeyPress(QKeyEvent* event);
};

} // namespace cv::products
