// SPDX-License-Identifier: LicenseRef-Corvantis
#include "PrintingTestSupport.h"
#include "common/Messages.h"
#include "platform/PrinterCatalog.h"
#include "printing/textmode/TLinePrinterCV.h"
#include "support/CupsTestQueue.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>

using namespace cv;
using cv::test::CupsTestQueue;
using cv::test::hex;
using cv::test::queueName;
using cv::test::ScriptedDialogs;

// Drives TLinePrinterCV from its lookup tables to the bytes that reach a printer queue or a file.
// The data-driven slots check the control codes of the printer models and the letter tables of the
// code pages on objects that open no job. The other slots mostly follow one path: set PrinterName,
// call Open, Write the bytes, then Close to deliver the job or Abort to drop it, and compare what
// arrived. Scripted dialogs stand in for the user where opening fails, and steps that need a real
// print server are skipped or left out when the queue is not real.
class TestLinePrinter : public QObject {
    Q_OBJECT

private slots:
    // One row per model, with the ordinal that selects it. The codes are upper-case hex because
    // modelTables compares them with toHex().toUpper(), and their position in the list, not a key,
    // ties them to an index.
    void modelTables_data() {
        QTest::addColumn<int>("ordinal");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("fullName");
        // Indexes 0, 6, 7, 10, 14, 15, 16, 17, 18, 20, 21.
        QTest::addColumn<QStringList>("codes");
        // The seven codes shared by several models, for indexes 0, 6, 7, 10, 14, 15 and 16. A row
        // that starts with them adds four more, for 17, 18, 20 and 21, to reach the eleven
        // modelTables reads.
        const QStringList epson{"7E30327E3235", "1B47", "1B48", "1B3303", "1B3324", "1B50", "1B4D"};
        QTest::newRow("FX_1050") << 0 << "Epson FX-1050/FX-850"
                                 << "Epson FX-850/1050"
                                 << (epson + QStringList{"1B4D", "0F1B4D", "1B5701", "1B5700"});
        QTest::newRow("FX_1170") << 1 << "Epson FX-1170/FX-870"
                                 << "Epson FX-870/1170"
                                 << (epson + QStringList{"0F", "0F1B4D", "1B5701", "1B5700"});
        QTest::newRow("OKI_280") << 2 << "OKI 280"
                                 << "OKI ML280 Epson emul=E1ci=F3"
                                 << QStringList{"7E30327E3235", "1B45", "1B46",   "1B3303", "1B3324", "1B50",
                                                "1B4D",         "0F",   "0F1B4D", "1B5701", "1B5700"};
        QTest::newRow("OKI_321") << 3 << "OKI 321"
                                 << "OKI ML320/321 Elite "
                                 << (epson + QStringList{"0F", "0F1B4D", "1B5701", "1B5700"});
        QTest::newRow("OKI_320FB") << 4 << "OKI 320FB"
                                   << "OKI Microline 320FB"
                                   << (epson + QStringList{"0F", "0F1B4D", "1B5701", "1B5700"});
        QTest::newRow("OKI_390FB") << 5 << "OKI 390FB"
                                   << "OKI Microline 390FB"
                                   << QStringList{"",       "1B47",   "1B48",   "1B5B05", "1B5B32", "121B50",
                                                  "121B4D", "0F1B50", "0F1B4D", "0E",     "14"};
        QTest::newRow("IBM_PROP") << 6 << "IBM Proprinter"
                                  << "IBM ProPrinter II and XL"
                                  << QStringList{"",     "1B47", "1B48",   "1B3303", "1B3324", "12",
                                                 "1B3A", "0F",   "0F1B3A", "1B5701", "1B5700"};
        QTest::newRow("DM_209L") << 7 << "DM 209L"
                                 << "Olivetti DM 209 L OLIPRINTER"
                                 << QStringList{"",     "1B47", "1B48",   "1B3303", "1B3324", "12",
                                                "1B3A", "0F",   "0F1B3A", "1B5701", "1B5700"};
        QTest::newRow("BULL_4") << 8 << "BULL 4"
                                << "BULL Compuprint 4/23"
                                << QStringList{"",     "1B47", "1B48",   "1B3303", "1B3324", "1B50",
                                               "1B4D", "0F",   "0F1B4D", "1B5701", "1B5700"};
        QTest::newRow("LQ_1170") << 9 << "Epson LQ-1170/LQ-870"
                                 << "Epson LQ-870/1170"
                                 << QStringList{"",     "1B47", "1B48",   "1B2B05", "1B2B3C", "1B50",
                                                "1B4D", "0F",   "0F1B4D", "1B5701", "1B5700"};
        QTest::newRow("LC_15") << 10 << "Star LC-15"
                               << "STAR LC-15 Multi-Font"
                               << QStringList{"",     "1B47", "1B48",   "1B5B05", "1B5B3C", "1B50",
                                              "1B4D", "0F",   "0F1B4D", "0E",     "14"};
        QTest::newRow("LC24_15") << 11 << "Star LC24-15"
                                 << "Star LC24-15"
                                 << QStringList{"",     "1B47", "1B48",   "1B2B05", "1B2B3C", "1B50",
                                                "1B4D", "0F",   "0F1B4D", "0E",     "14"};
        QTest::newRow("LC24_20") << 12 << "Star LC24-20"
                                 << "Star LC24-20 II Multi-font"
                                 << QStringList{"",     "1B47", "1B48",   "1B2B05", "1B2B3C", "1B50",
                                                "1B4D", "0F",   "0F1B4D", "0E",     "14"};
    }

    // Selects the model on a new object for each row, then checks both names: the static lookup by
    // ordinal gives the list name, the selected record the full name.
    void modelTables() {
        QFETCH(int, ordinal);
        QFETCH(QString, listName);
        QFETCH(QString, fullName);
        QFETCH(QStringList, codes);
        TLinePrinterCV lp;
        lp.SetPrinterTypeByIndex(ordinal);
        QCOMPARE(TLinePrinterCV::GetPrinterTypeName(ordinal), listName);
        QCOMPARE(lp.PrinterRec().Name, fullName);
        // Pairs with the codes by position: codes[3] is compared with GetCode(10), codes[9] with
        // GetCode(20). A new index needs an entry at the same place in each row and a higher loop
        // bound.
        const int indexes[] = {0, 6, 7, 10, 14, 15, 16, 17, 18, 20, 21};
        for (int i = 0; i < 11; ++i)
            QCOMPARE(lp.GetCode(indexes[i]).toHex().toUpper(), codes[i].toLatin1());
        // The same for every model.
        QCOMPARE(lp.GetCode(1), hex("0F"));
        QCOMPARE(lp.GetCode(2), hex("12"));
        QCOMPARE(lp.GetCode(3), hex("1B45"));
        QCOMPARE(lp.GetCode(4), hex("1B46"));
        QCOMPARE(lp.GetCode(9), hex("1B54"));
        QCOMPARE(lp.GetCode(19), hex("09"));
    }

    // Ordinals 14 and -1 leave the selected model alone. 13 is accepted and becomes NOPRINT, yet
    // the record and code table of the model before it stay loaded: index 20 still gives LC-15's
    // 0E, where FX-1050 has 1B5701.
    void modelChoiceOutsideTheListChangesNothing() {
        TLinePrinterCV lp;
        lp.SetPrinterTypeByIndex(int(TPrinterType::LC_15));
        lp.SetPrinterTypeByIndex(14);
        lp.SetPrinterTypeByIndex(-1);
        QCOMPARE(lp.Printertype(), TPrinterType::LC_15);
        lp.SetPrinterTypeByIndex(13);
        QCOMPARE(lp.Printertype(), TPrinterType::NOPRINT);
        QCOMPARE(lp.GetCode(20), hex("0E"));
        QCOMPARE(lp.PrinterRec().Name, QStringLiteral("STAR LC-15 Multi-Font"));
        QVERIFY(TLinePrinterCV::GetPrinterTypeName(13).isEmpty());
        // The form-feed entry is FX-1050's and stays with the other models.
        QCOMPARE(lp.GetCode(22), hex("0C"));
    }

    // Each row holds five bytes, one per code page in the order of the pages array in
    // letterTables. For "Ő" the fourth byte, 8A, is what code page 852 must give.
    void letterTables_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QByteArray>("expected"); // none, 437, CWI, 852, BrenvikSoft
        const auto row = [](const char* letter, const char* bytes) {
            QTest::newRow(letter) << QString::fromUtf8(letter) << hex(bytes);
        };
        row("Á", "C1 8F 8F B5 8F");
        row("É", "C9 90 90 90 90");
        row("Í", "CD 49 8D 92 8D");
        row("Ó", "D3 4F 95 E0 95");
        row("Ô", "D4 99 99 99 D4");
        row("Ő", "D5 99 A7 8A A7");
        row("Ö", "D6 99 99 99 99");
        row("Ú", "DA 55 97 E9 97");
        row("Ű", "DB 9A 98 EB 98");
        row("Ü", "DC 9A 9A 9A 9A");
        row("á", "E1 A0 A0 A0 A0");
        row("é", "E9 82 82 82 82");
        row("í", "ED A1 A1 A1 A1");
        row("ó", "F3 A2 A2 A2 A2");
        row("ô", "F4 94 94 94 F4");
        row("ő", "F5 94 93 8B 93");
        row("ö", "F6 94 94 94 94");
        row("ú", "FA A3 A3 A3 A3");
        row("ű", "FB 81 96 FB 96");
        row("ü", "FC 81 81 81 81");
        // Other letters of the Windows code page pass unchanged; what it lacks prints as "?".
        row("ł", "B3 B3 B3 B3 B3");
        row("Ж", "3F 3F 3F 3F 3F");
        row("😀", "3F 3F 3F 3F 3F");
    }

    // Converts one letter through the five pages on the same object, so a page left over from the
    // previous SetConvert would show. The whole result is compared with a single byte: "😀", two
    // UTF-16 units in a QString, must come out as one "?", not two.
    void letterTables() {
        QFETCH(QString, letter);
        QFETCH(QByteArray, expected);
        TLinePrinterCV lp;
        const TCodepage pages[] = {TCodepage::none, TCodepage::cp437, TCodepage::cpCWI, TCodepage::cp852,
                                   TCodepage::cpBrenvikSoft};
        for (int i = 0; i < 5; ++i) {
            lp.SetConvert(pages[i]);
            QCOMPARE(lp.ConvertString(letter), expected.mid(i, 1));
        }
    }

    // Three writes between Open and Close make one job, and each write starts with its own
    // tab-stop header, even the empty one.
    void tabStopsAndTextArriveAsSent() {
        CupsTestQueue queue(queueName("lp", "tabs"));
        ScriptedDialogs dialogs;
        TLinePrinterCV lp;
        lp.DocTitle = QStringLiteral("Számla");
        lp.PrinterName = queue.PrinterName();
        lp.Open();
        QVERIFY(lp.IsOpen());
        // In this input 07 is followed by a column number. 07 1E puts column 30 (hex 1E) in the
        // header and a 09 in the text, while 07 00 adds neither a stop nor a byte, so the text
        // after the header is 09 41 42.
        QVERIFY(lp.Write(hex("07 1E 41 07 00 42")));
        QVERIFY(lp.Write({}));
        // The code page acts in ConvertString, so it can change while the job is open. Write
        // receives bytes already converted, here FB 8A as in the 852 column of the letter table.
        lp.SetConvert(TCodepage::cp852);
        QVERIFY(lp.Write(lp.ConvertString(QStringLiteral("űŐ"))));
        QVERIFY(lp.Close());
        QVERIFY(!lp.IsOpen());
        const QByteArray expected = hex("1B50 1B44 1E 00 09 41 42" // a stop at column 30
                                        "1B50 1B44 00"             // no stops
                                        "1B50 1B44 00 FB 8A");     // ű and Ő in code page 852
        QCOMPARE(queue.CompletedJobs(), QList<QByteArray>{expected});
        if (queue.Real())
            QCOMPARE(queue.DeviceOutput(), expected);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The names that must lead to the default printer: the Hungarian word in either case, the
    // English word, an empty name, and the translated word in lower case, which matches only
    // because the test sets that translation.
    void defaultPrinterNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Alapértelmezett") << QStringLiteral("Alapértelmezett");
        QTest::newRow("lower case") << QStringLiteral("alapértelmezett");
        QTest::newRow("Default") << QStringLiteral("Default");
        QTest::newRow("empty") << QString();
        QTest::newRow("translated word") << QStringLiteral("standarddrucker");
    }

    // Resolves the name first and then prints through it, so both the lookup and the delivery to
    // the default queue are checked.
    void defaultPrinterNames() {
        QFETCH(QString, name);
        CupsTestQueue queue(queueName("lp", "default"));
        if (!queue.Real())
            QSKIP("the default printer is a queue of the print server");
        queue.MakeDefault();
        Msg::rsAlapertelmezett.setText(QStringLiteral("Standarddrucker"));
        // Restores the message text when the slot is left, also when a failed check returns early.
        // Otherwise later slots would run with the German word.
        const test::Finally shipped([] { Msg::rsAlapertelmezett.reset(); });
        TLinePrinterCV lp;
        lp.PrinterName = name;
        QCOMPARE(lp.ResolvedPrinterName(), queue.PrinterName());
        lp.Open();
        QVERIFY(lp.Write(QByteArray("x")));
        QVERIFY(lp.Close());
        QCOMPARE(queue.CompletedJobs(), QList<QByteArray>{hex("1B50 1B44 00") + "x"});
    }

    // A printer name the server does not know gives one warning that carries the server's own
    // error text, and the object stays closed. Write and Close then return false and raise no
    // second dialog.
    void missingPrinterIsReportedWithTheServersText() {
        CupsTestQueue queue(queueName("lp", "missing"));
        if (!queue.Real())
            QSKIP("the print server's error text");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgHibaANyomtatoMegnyitasakor"));
        TLinePrinterCV lp;
        lp.PrinterName = QStringLiteral("cv_nincs_ilyen_nyomtato");
        lp.Open();
        QVERIFY(!lp.IsOpen());
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral("Hiba a nyomtató megnyitásakor(No such file or directory). Ellenőrízze a Windows "
                           "nyomtatási beállításait!"));
        // Nothing goes anywhere afterwards.
        QVERIFY(!lp.Write(QByteArray("x")));
        QVERIFY(!lp.Close());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void noPrinterAtAll_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("the default printer") << QStringLiteral("Alapértelmezett");
        QTest::newRow("a named printer") << QStringLiteral("Mátrix");
    }

    // With an empty printer list both the default and a named printer end in the same error, so
    // the name makes no difference to the message.
    void noPrinterAtAll() {
        QFETCH(QString, name);
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_NINCS_NYOMTATO"));
        TLinePrinterCV lp;
        lp.PrinterName = name;
        lp.Open();
        // Ends the fixed list before the first check, because a failing check returns at once and
        // would leave the empty list in force for the slots that follow.
        PrinterCatalog::SetFixedList(std::nullopt);
        QVERIFY(!lp.IsOpen());
        QCOMPARE(dialogs.last().text, QStringLiteral("Nincs nyomtató telepítve!"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Text written before Abort must not reach the device, and on a real queue the job counts as
    // withdrawn.
    void withdrawnJobPrintsNothing() {
        CupsTestQueue queue(queueName("lp", "withdrawn"));
        TLinePrinterCV lp;
        lp.PrinterName = queue.PrinterName();
        lp.Open();
        QVERIFY(lp.Write(QByteArray("first page")));
        lp.Abort();
        QVERIFY(!lp.IsOpen());
        QVERIFY(queue.DeviceOutput().isEmpty());
        // value(0) yields an empty array for a missing entry, so this holds both when no job is
        // listed and when an empty one is.
        QCOMPARE(queue.CompletedJobs().value(0), QByteArray());
        if (queue.Real())
            QCOMPARE(queue.WithdrawnJobs(), 1);
    }

    // Jobs sent to the same "file:" path follow one another in the file. With EndEject each closed
    // job ends in 0C, so "one" and "two" appear with a header before and 0C after each.
    void fileSinkKeepsEveryJob() {
        const QString path = test::TestEnv::Instance().TempFolder() + QStringLiteral("/sink.prn");
        TLinePrinterCV lp;
        lp.PrinterName = QStringLiteral("file:") + path;
        lp.EndEject = true;
        for (const char* text : {"one", "two"}) {
            lp.Open();
            QVERIFY(lp.Write(QByteArray(text)));
            QVERIFY(lp.Close());
        }
        // The aborted third job leaves nothing behind, neither its header nor its text nor the
        // closing 0C. The file is compared whole from its first byte, so the path must belong to
        // this slot alone.
        lp.Open();
        QVERIFY(lp.Write(QByteArray("withdrawn")));
        lp.Abort();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), hex("1B50 1B44 00") + "one" + hex("0C 1B50 1B44 00") + "two" + hex("0C"));
    }
};

CV_TEST_MAIN(TestLinePrinter)
#include "test_lineprinter.moc"
