// SPDX-License-Identifier: LicenseRef-Corvantis
// The bounds a workbook is read within as the program ships them (the reader's default limits, not
// ones a test sets): a package whose parts each stay within the part bound but together unpack past
// the package bound, and a part past the part bound, are refused before anything is inflated.
#include "platform/SpreadsheetReader.h"
#include "platform/XlsxPackage.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace cv;

class TestWorkbookBounds : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Each part says what it unpacks to (in MiB) and holds only a few bytes: a bound that let the
    // parts through would inflate the first and find it damaged instead.
    void shippedBoundsRefuseWhatTheyBound_data() {
        QTest::addColumn<QList<int>>("partMiB");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("detail");
        QTest::newRow("three parts of 200 MiB past the package's 512 MiB")
            << QList<int>{200, 200, 200} << int(ESpreadsheet::Reason::PartTooLarge)
            << QStringLiteral("629145608 bytes unpacked");
        QTest::newRow("two parts of 250 MiB within it")
            << QList<int>{250, 250} << int(ESpreadsheet::Reason::Damaged) << QStringLiteral("xl/a.xml");
        QTest::newRow("one part of 300 MiB past the part's 256 MiB")
            << QList<int>{300} << int(ESpreadsheet::Reason::PartTooLarge) << QString();
    }
    void shippedBoundsRefuseWhatTheyBound() {
        QFETCH(QList<int>, partMiB);
        QFETCH(int, reason);
        QFETCH(QString, detail);
        QList<XlsxPackage::ZipEntry> entries{
            XlsxPackage::Stored(QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>"))};
        for (int i = 0; i < partMiB.size(); ++i) {
            XlsxPackage::ZipEntry part =
                XlsxPackage::Stored(QStringLiteral("xl/%1.xml").arg(QChar(u'a' + i)), QByteArray("<a/>"));
            part.size = quint32(partMiB[i]) << 20;
            entries << part;
        }
        const QString path = dir.filePath(QStringLiteral("korlat.xlsx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(XlsxPackage::ZipOf(entries));
        f.close();
        try {
            SpreadsheetReader::Read(path);
            QFAIL("the workbook was read");
        } catch (const ESpreadsheet& e) {
            QCOMPARE(int(e.reason()), reason);
            if (!detail.isEmpty())
                QCOMPARE(e.detail(), detail);
        }
    }
};

CV_TEST_MAIN(TestWorkbookBounds)
#include "test_workbookbounds.moc"
