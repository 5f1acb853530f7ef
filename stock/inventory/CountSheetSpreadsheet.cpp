// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/CountSheetSpreadsheet.h"

#include "common/Messages.h"
#include "platform/XlsxWorkbook.h"

namespace cv {

void CountSheetSpreadsheet::Export(const QString& fileName, const QList<CountSheetItem>& items,
                                   const QString& priceKindName, bool serialNumbers) {
    XlsxWorkbook book(fileName);
    QStringList titles{Msg::rvKod.text(), Msg::rvArukod.text(), Msg::rvCikkszam.text()};
    if (serialNumbers)
        titles << Msg::rvGyariszam.text();
    titles << Msg::rvMegnevezes.text() << Msg::rvRaktariMenny.text() << Msg::rvFelleltMenny.text()
           << Msg::rvKulombseg.text() << Msg::rvMegjegyzes.text() << priceKindName;
    XlsxFormat title;
    title.bold = true;
    title.borderTop = title.borderBottom = title.borderLeft = title.borderRight = true;
    for (int c = 0; c < titles.size(); ++c) {
        book.writeText(0, c, titles[c], title);
        book.setColumnWidth(c, std::max<qsizetype>(10, titles[c].size() + 2));
    }
    XlsxFormat text;
    text.numberFormat = QStringLiteral("@");
    for (int r = 0; r < items.size(); ++r) {
        const CountSheetItem& i = items[r];
        int c = 0;
        const int row = r + 1;
        book.writeNumber(row, c++, i.termekkod);
        book.writeText(row, c++, i.arukod, text);
        book.writeText(row, c++, i.cikkszam, text);
        if (serialNumbers)
            book.writeText(row, c++, i.gyariszam, text);
        book.writeText(row, c++, i.megnevezes, text);
        book.writeNumber(row, c++, i.mennyisegRaktar);
        book.writeNumber(row, c++, i.mennyisegTalalt);
        book.writeNumber(row, c++, i.difference());
        book.writeText(row, c++, i.megjegyzes, text);
        book.writeNumber(row, c++, i.egysegar);
    }
    book.close();
}

QString CountSheetSpreadsheet::ProposedFileName(const QString& caption, const QString& key) {
    QString name = caption + QLatin1Char(' ') + key;
    for (const QChar c : QStringLiteral("/\\;:,.*+\"'"))
        name.replace(c, QLatin1Char('_'));
    return name;
}

} // namespace cv
