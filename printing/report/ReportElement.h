// SPDX-License-Identifier: LicenseRef-Corvantis
// One element of a report band: a label, a data text, a memo, a rich text, a line, a shape, a picture,
// a system variable (page number, page count, date), a region that holds elements of its own, or a
// sub-report with bands of its own linked to the band's record by a key field. Geometry is in
// millimetres from the top left corner of the band (or of the region around it). The element's
// objectName is its documented name (ppLabel1, DetailFizmod); report handlers find it by that name.
#pragma once

#include "printing/report/ReportTypes.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>

namespace cv {

class ReportBand;

enum class ReportElementKind {
    Label,
    DBText,
    Memo,
    DBMemo,
    RichText,
    DBRichText,
    Line,
    Shape,
    Image,
    DBImage,
    Variable,
    Region,
    SubReport,
};

enum class ReportVariable { PageNumber, PageCount, PageSet, Date, DateTime };
enum class ReportLineStyle { Solid, Dot, Dash };

class ReportElement : public QObject {
    Q_OBJECT
    // The caption a translation row sets on a label.
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    ReportElement(ReportElementKind kind, const QString& name, QObject* parent = nullptr);

    const ReportElementKind kind;
    QString name() const { return objectName(); }

    // Geometry in millimetres.
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    void setBounds(double l, double t, double w, double h) {
        left = l;
        top = t;
        width = w;
        height = h;
    }

    bool visible = true;
    ReportFont font;
    ReportAlign align = ReportAlign::Left;
    // Texts break at word boundaries to the width; the height follows the lines.
    bool wordWrap = false;
    // A label's width follows its text (a right-aligned one keeps its right edge).
    bool autoSize = false;
    // The height follows the content (memos, rich texts, regions, sub-reports).
    bool stretch = false;
    // A region or sub-report is never split across pages when it fits on one.
    bool keepTogether = false;
    bool transparent = true;
    QColor background;
    int tag = 0;

    QString caption() const { return m_caption; }
    void setCaption(const QString& text) { m_caption = text; }
    // Memo lines (the caption split at line breaks).
    QStringList lines() const;
    void setLines(const QStringList& lines);

    // Data elements: "pipeline" and field; the field of a DBText, DBMemo, DBRichText or DBImage.
    QString pipelineName;
    QString dataField;
    // Number and date format of data texts and variables (house notation, see DisplayFormat.h).
    QString displayFormat;
    ReportVariable variable = ReportVariable::PageNumber;

    // Lines and shapes.
    double lineWeight = 0.75; // points
    ReportLineStyle lineStyle = ReportLineStyle::Solid;
    bool vertical = false;
    QColor penColor = Qt::black;
    bool noPen = false;
    QColor fillColor; // invalid: not filled

    // Pictures.
    QImage picture;
    bool keepAspect = true;

    // The element whose bottom this one follows: its top is that element's final bottom plus the
    // design distance between them (the element itself when the other one is hidden).
    QString shiftRelativeTo;

    // Regions: the elements inside. Sub-reports: their bands and the link to the band's record.
    QList<ReportElement*> children;
    ReportBand* subTitle = nullptr;
    ReportBand* subDetail = nullptr;
    ReportBand* subSummary = nullptr;
    QString masterField; // field of the record around the sub-report
    QString detailField; // field of the sub-report's pipeline; empty: every record

    ReportBand* band = nullptr;
    ReportElement* parentElement = nullptr;

    // Called each time the element is about to be placed; may change anything, visibility included.
    std::function<void(ReportElement&)> onPrint;
    // Lets the handler change the text the element is about to print.
    std::function<void(ReportElement&, QString&)> onGetText;

    bool isText() const;
    bool isDataBound() const;

private:
    QString m_caption;
};

} // namespace cv
