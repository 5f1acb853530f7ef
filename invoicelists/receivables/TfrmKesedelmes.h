// SPDX-License-Identifier: LicenseRef-Corvantis
// The report of outstanding receivables ("Kintlévőség kimutatás"): one line per unpaid invoice of the
// invoice list with its partner, number, dates, delay, the unpaid part in the invoice's currency and
// in the base currency, and the totals of the four delay bands at the end. Built in code on the band
// engine (landscape A4) and shown in the print preview, where it may be printed.
#pragma once

#include "invoicelists/receivables/ReceivablesQuery.h"

#include <QObject>
#include <memory>

namespace cv {

class FunctionPipeline;
class Report;

class TfrmKesedelmes : public QObject {
    Q_OBJECT
public:
    explicit TfrmKesedelmes(QObject* parent = nullptr);
    ~TfrmKesedelmes() override;

    // The report of the statement, ready to generate; `today` is printed after "Mai dátum:".
    Report& Build(const Receivables& data, const QDate& today);
    // Builds the report and shows it in the preview, modally.
    void Show(const Receivables& data, const QDate& today);

private:
    QString text(const char* key, const QString& hungarian) const;

    std::unique_ptr<Report> m_report;
    std::unique_ptr<FunctionPipeline> m_pipeline;
    Receivables m_data;
};

} // namespace cv
