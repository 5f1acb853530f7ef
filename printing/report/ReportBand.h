// SPDX-License-Identifier: LicenseRef-Corvantis
// Bands and groups of a report. The page header starts every page and the page footer ends it; the
// title prints once before the first record, the summary once after the last; the detail band prints
// once per record; a group prints its header before the first record of each run of records with the
// same break value and its footer after the last one. A group kept together starts on a new page when
// it does not fit on the rest of the page but would fit on an empty one.
#pragma once

#include <QList>
#include <QObject>
#include <functional>

namespace cv {

class ReportElement;
class ReportGroup;

enum class ReportBandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, Summary };

class ReportBand : public QObject {
    Q_OBJECT
public:
    ReportBand(ReportBandKind kind, const QString& name, QObject* parent = nullptr);

    const ReportBandKind kind;
    // Millimetres; with autoHeight the band is as high as its content, at least this high.
    double height = 0;
    bool autoHeight = false;
    bool visible = true;
    QList<ReportElement*> elements;
    ReportGroup* group = nullptr;

    // Each time the band is about to be generated: first beforePrint, then beforeGenerate; afterPrint
    // once it was laid out.
    std::function<void()> beforePrint;
    std::function<void()> beforeGenerate;
    std::function<void()> afterPrint;
};

class ReportGroup : public QObject {
    Q_OBJECT
public:
    explicit ReportGroup(const QString& name, QObject* parent = nullptr);

    // The pipeline field whose value breaks the group; with perRecord every record is a group of its own.
    QString breakField;
    bool perRecord = false;
    bool keepTogether = false;
    // Each group starts on a page of its own (the first one on the first page); with
    // restartPageNumbers its pages are numbered from 1 (the payment-reminder letters).
    bool startOnNewPage = false;
    bool restartPageNumbers = false;
    // The header prints again at the top of every later page the group's records run on to (column
    // titles of a long table); a page that carries only the group's footer gets none. The header is
    // kept on one page with the first band after it.
    bool reprintHeader = false;
    ReportBand* header = nullptr;
    ReportBand* footer = nullptr;
};

} // namespace cv
