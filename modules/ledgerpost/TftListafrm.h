// SPDX-License-Identifier: LicenseRef-Corvantis
// The posted-items viewer's list window ("Feladott tételek"): the postings the filter takes, newest
// first, and under them the invoices of the chosen posting. Both lists page on the server; the
// filter button opens the filter dialog again and reads the lists anew with its choice.
#pragma once

#include "modules/ledgerpost/TdmCegadat.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace cv {
class DataGrid;
class DataSource;
class SqlDataSet;
} // namespace cv

namespace ledgerpost {

class TftListafrm : public QDialog {
    Q_OBJECT
public:
    TftListafrm(TdmCegadat& dm, PostedItemsFilter filter, QWidget* parent = nullptr);

    const PostedItemsFilter& Filter() const { return m_filter; }
    // Reads both lists with the filter.
    void SetFilter(const PostedItemsFilter& filter);

    cv::DataGrid* grdFeladasok;
    cv::DataGrid* grdSzamlak;
    cv::SqlDataSet* adsFeladasok;
    cv::SqlDataSet* adsSzamlak;
    QLabel* lblUres;
    QPushButton* SzuroBtn;
    QPushButton* BezarBtn;

private:
    void openPostings();
    void openInvoices();

    TdmCegadat& m_dm;
    PostedItemsFilter m_filter;
    cv::DataSource* m_dsFeladasok;
    cv::DataSource* m_dsSzamlak;
    int m_shownPosting = -1;
};

} // namespace ledgerpost
