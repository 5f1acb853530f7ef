// SPDX-License-Identifier: LicenseRef-Corvantis
// The page view of the print preview: one page of a generated report at a zoom percentage (100 % is
// the paper's real size on a 96 dots-per-inch screen), or zoomed to the whole page or the page width
// of the view; paging from the first to the last page.
#pragma once

#include "printing/report/ReportDocument.h"

#include <QScrollArea>

class QLabel;

namespace cv {

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportViewer(const QString& name, QWidget* parent = nullptr);

    void setDocument(ReportDocument document);
    const ReportDocument& document() const { return m_document; }
    void clear();

    int pageCount() const { return m_document.pageCount(); }
    // From 1.
    int currentPage() const { return m_page + 1; }
    void showPage(int page);
    void firstPage() { showPage(1); }
    void priorPage() { showPage(currentPage() - 1); }
    void nextPage() { showPage(currentPage() + 1); }
    void lastPage() { showPage(pageCount()); }

    int zoomPercent() const { return m_zoom; }
    void setZoomPercent(int percent);
    // The percentage at which the whole page, or the page's width, fits the view.
    int wholePagePercent() const;
    int pageWidthPercent() const;

signals:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    QSizeF pagePixelsAt100() const;

    ReportDocument m_document;
    QLabel* m_pageLabel;
    int m_page = 0;
    int m_zoom = 100;
};

} // namespace cv
