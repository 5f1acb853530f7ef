// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/Report.h"

#include "platform/Errors.h"

namespace cv {

// Looks up a report's parts by name without regard to case. Pipelines, elements and current
// records sit in hashes keyed by the lower-cased name, while bands are searched among the QObject
// descendants and groups in their list. The find methods return null for a missing name; element()
// and band() build on them and raise instead. fieldValue() joins a pipeline with its current
// record.
Report::Report(const QString& name, QObject* parent)
    : QObject(parent) {
    setObjectName(name);
}

Report::~Report() = default;

void Report::setPipeline(const QString& name, IReportPipeline* pipeline) {
    // The hash holds plain pointers that the report never deletes. A second pipeline under the
    // same name replaces the first.
    if (pipeline)
        m_pipelines.insert(name.toLower(), pipeline);
    else
        m_pipelines.remove(name.toLower());
}

IReportPipeline* Report::pipeline(const QString& name) const {
    return m_pipelines.value(name.toLower());
}

void Report::registerElement(ReportElement* element) {
    // The key is taken once, so a later rename isn't followed. Of two elements with one name the
    // later is found, but both stay in the layout order.
    m_elements.insert(element->objectName().toLower(), element);
    m_elementOrder << element;
}

ReportElement* Report::findElement(const QString& name) const {
    return m_elements.value(name.toLower());
}

ReportElement& Report::element(const QString& name) const {
    ReportElement* e = findElement(name);
    if (!e)
        throw ECorvantis(MessageText::keyed(QStringLiteral("MSG_NYOMTATASI_KEP_HIBA"),
                                            {QStringLiteral("%1: %2").arg(objectName(), name)}));
    return *e;
}

ReportBand* Report::findBand(const QString& name) const {
    for (ReportBand* band : findChildren<ReportBand*>())
        if (band->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return band;
    return nullptr;
}

ReportBand& Report::band(const QString& name) const {
    ReportBand* b = findBand(name);
    if (!b)
        throw ECorvantis(MessageText::keyed(QStringLiteral("MSG_NYOMTATASI_KEP_HIBA"),
                                            {QStringLiteral("%1: %2").arg(objectName(), name)}));
    return *b;
}

ReportGroup* Report::findGroup(const QString& name) const {
    for (ReportGroup* group : groups)
        if (group->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return group;
    return nullptr;
}

QList<ReportElement*> Report::allElements() const {
    return m_elementOrder;
}

int Report::currentRecord(const QString& pipeline) const {
    return m_currentRecords.value(pipeline.toLower(), -1);
}

QVariant Report::fieldValue(const QString& pipelineName, const QString& field) const {
    IReportPipeline* p = pipeline(pipelineName);
    if (!p)
        return {};
    // Before the first record currentRecord() is -1, which becomes 0, so the first record is read.
    return p->value(std::max(0, currentRecord(pipelineName)), field);
}

} // namespace cv
