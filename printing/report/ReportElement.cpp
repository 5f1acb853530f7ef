// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/ReportElement.h"

#include "common/TextLines.h"
#include "printing/report/ReportBand.h"

namespace cv {

ReportElement::ReportElement(ReportElementKind k, const QString& name, QObject* parent)
    : QObject(parent)
    , kind(k) {
    setObjectName(name);
}

// An empty caption gives an empty list, so a memo without text has no lines.
QStringList ReportElement::lines() const {
    if (m_caption.isEmpty())
        return {};
    return SplitLines(m_caption);
}

// The list is kept as one caption string, so caption() shows the change too. Some lists do not
// read back as they were set: a single empty line joins to an empty caption and comes back as no
// lines, and a line that itself holds a line break comes back as two.
void ReportElement::setLines(const QStringList& lines) {
    m_caption = lines.join(QLatin1Char('\n'));
}

bool ReportElement::isText() const {
    switch (kind) {
    case ReportElementKind::Label:
    case ReportElementKind::DBText:
    case ReportElementKind::Memo:
    case ReportElementKind::DBMemo:
    case ReportElementKind::RichText:
    case ReportElementKind::DBRichText:
    case ReportElementKind::Variable:
        return true;
    default:
        return false;
    }
}

bool ReportElement::isDataBound() const {
    return kind == ReportElementKind::DBText || kind == ReportElementKind::DBMemo ||
           kind == ReportElementKind::DBRichText || kind == ReportElementKind::DBImage;
}

ReportBand::ReportBand(ReportBandKind k, const QString& name, QObject* parent)
    : QObject(parent)
    , kind(k) {
    setObjectName(name);
}

ReportGroup::ReportGroup(const QString& name, QObject* parent)
    : QObject(parent) {
    setObjectName(name);
}

} // namespace cv
