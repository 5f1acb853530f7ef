// SPDX-License-Identifier: LicenseRef-Corvantis
// The print of an official form: the report pprNyomtatvany, laid out anew for every run from the
// current section of the definition file, one page per row of the run's working table, every field
// placed as an element at the millimetre position the file gives (measured from the margins), or on
// a boxed form written character by character into the 27 × 8 cells.
#pragma once

#include "modules/formprint/FormDefinition.h"
#include "printing/report/Report.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace cv {
class FunctionPipeline;
}

namespace formprint {

// The paper as the form-issue window holds it (the texts of its boxes) and its printer choice.
struct FormPageSetup {
    bool portrait = true;
    QString width, height, top, bottom, left, right;
    QString printer = QStringLiteral("Default");
};

// The user's entries on the form-issue window, by field name.
struct FormEntries {
    QHash<QString, bool> ticks;
    QHash<QString, QString> texts;
    QHash<QString, QDate> dates;
    bool remainder = false;
};

// Paper and margins in millimetres: unreadable texts take 254 × 128 and 10 mm margins.
struct FormPaper {
    double width = 254, height = 128, top = 10, bottom = 10, left = 10, right = 10;
};
FormPaper ReadPaper(const FormPageSetup& setup);

class TNyomtatvanyNyomtatasForm : public QObject {
    Q_OBJECT
public:
    explicit TNyomtatvanyNyomtatasForm(QObject* parent = nullptr);
    ~TNyomtatvanyNyomtatasForm() override;

    // Refuses (ECorvantis naming the form, the field and the key) a missing form section, a font size
    // that is no whole number and a column that the working table does not have.
    static void Validate(const FormDefinition& definition, const QString& form, const QString& section,
                         const QStringList& fields, bool remainder);
    // Builds the report over the pages. `today` is the date of "getdate()" items.
    void Layout(const FormDefinition& definition, const QString& section, const QStringList& fields,
                const FormPageSetup& setup, const FormEntries& entries, const QList<QVariantMap>& pages,
                const QDate& today);
    cv::Report& report() { return *m_report; }

private:
    void addField(const QString& field);
    void place(cv::ReportElement* e, const QString& fieldSection, const QString& prefix);
    void attachBoxes(cv::ReportElement* e, const QString& segmentSection, bool checkBox);
    void fillCells();
    QString columnText(const QString& column) const;
    QVariant value(const QString& column) const;

    std::unique_ptr<cv::Report> m_report;
    std::unique_ptr<cv::FunctionPipeline> m_pipeline;
    FormDefinition m_definition;
    QString m_section;
    bool m_boxed = false;
    FormEntries m_entries;
    QList<QVariantMap> m_pages;
    QDate m_today;
    struct BoxWriter {
        cv::ReportElement* element;
        QString segmentSection;
        bool checkBox;
        bool shown;
        std::function<void(cv::ReportElement&, QString&)> textHook;
    };
    QList<BoxWriter> m_boxWriters;
    QHash<QString, QString> m_cellTexts;
    int m_cellRecord = -2;
};

} // namespace formprint
