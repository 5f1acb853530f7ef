// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/report/TDMBizonylatNyomt.h"

#include "common/MultilingualFields.h"
#include "common/Translation.h"

#include <QCoreApplication>
#include <QPointer>

namespace cv {

TDMBizonylatNyomt::TDMBizonylatNyomt(QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("DMBizonylatNyomt"));
}

TDMBizonylatNyomt& TDMBizonylatNyomt::Instance() {
    static QPointer<TDMBizonylatNyomt> module;
    if (!module)
        module = new TDMBizonylatNyomt(QCoreApplication::instance());
    return *module;
}

bool TDMBizonylatNyomt::PrintAvailable() {
    return false;
}

void TDMBizonylatNyomt::LoadKindTitles() {
    m_builder.receiptTitle = GetComponentFormTextOr(QStringLiteral("msgCapBevBiz"), this,
                                                    QStringLiteral("Bevételezési bizonylat"));
    m_builder.issueTitle =
        GetComponentFormTextOr(QStringLiteral("msgCapKivBiz"), this, QStringLiteral("Kiadási bizonylat"));
    m_builder.transferTitle =
        GetComponentFormTextOr(QStringLiteral("msgCapAtadBiz"), this, QStringLiteral("Raktárközi bizonylat"));
}

bool TDMBizonylatNyomt::PrintStockDocument() {
    Printing = true;
    TranslateComponent(this);
    LoadKindTitles();
    m_builder.iniFile = ResolveIniFileForLanguage(QStringLiteral("\\beallit.ini"));
    Report = m_builder.Build(DocumentNumber);
    Printing = false;
    return PrintAvailable();
}

} // namespace cv
