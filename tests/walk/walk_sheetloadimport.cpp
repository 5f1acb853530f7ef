// SPDX-License-Identifier: LicenseRef-Corvantis
// The spreadsheet import walked as a new office's administrator runs it in the walk's language, with
// the shipped mapping files: customers from a workbook of openpyxl and products from one of odfpy, each
// holding a formula with its stored result, an error value in a text column, an over-long code and an
// empty row with rows below it, then a workbook with a byte that is no UTF-8. Each import runs in a
// window of its own, closed after it. Every window met is pictured, every message and every new log
// line read, and the stored rows are compared with the workbook. Run under a virtual display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "LifecycleFixture.h"
#include "WalkSupport.h"
#include "common/InstalledPrograms.h"
#include "platform/Registry.h"
#include "support/LanguageSource.h"
#include "support/TestMain.h"
#include "support/WorkbookFiles.h"
#include "tools/sheetload/ImportLog.h"
#include "tools/sheetload/ImportModes.h"
#include "tools/sheetload/StartTexts.h"
#include "tools/sheetload/TDMRendszer.h"
#include "tools/sheetload/TMainForm.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::test;

namespace {

// The workbooks as their writers write them; the xlsx formula's result is stored as a spreadsheet
// program stores it when it saves, besides the copy openpyxl leaves without it.
const char* const kWorkbooks = R"py(import sys, zipfile, shutil, re
import openpyxl
from odf.opendocument import OpenDocumentSpreadsheet
from odf.table import Table, TableRow, TableCell
from odf.text import P
out = sys.argv[1]
def patch(path, part, change):
    tmp = path + ".tmp"
    with zipfile.ZipFile(path) as zin, zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as zout:
        for i in zin.infolist():
            data = zin.read(i.filename)
            zout.writestr(i, change(data) if i.filename == part else data)
    shutil.move(tmp, path)
book = openpyxl.Workbook(); sheet = book.active; sheet.title = "Ügyfelek"
for row in [["Név", "Ügyfélkód", "Város", "Árengedmény", "Megjegyzés"],
            ["Alma Kft.", "U1", "Pécs", "=ROUND(92.456,1)", "törzsvevő"],
            ["Hibás Bt.", "U2", "Győr", 5, "#N/A"],
            ["Hosszú Kft.", "U" + "9" * 59, "Eger", 0, "hosszú kód"],
            ["Körte Bt.", "U3", "Szeged", 0, "új"],
            [],
            ["Szilva Kft.", "U4", "Vác", 0, "lent"]]:
    sheet.append(row)
book.save(out + "/ugyfelek.xlsx")
shutil.copy(out + "/ugyfelek.xlsx", out + "/ugyfelek-eredmeny-nelkul.xlsx")
patch(out + "/ugyfelek.xlsx", "xl/worksheets/sheet1.xml",
      lambda d: re.sub(rb"(<f>ROUND\(92.456,1\)</f>)<v\s*/?>(</v>)?", rb"\1<v>92.5</v>", d))
book = openpyxl.Workbook(); sheet = book.active; sheet.title = "Ügyfelek"
for row in [["Név", "Ügyfélkód"], ["RosszXXnév", "R1"]]:
    sheet.append(row)
book.save(out + "/rossz.xlsx")
patch(out + "/rossz.xlsx", "xl/worksheets/sheet1.xml", lambda d: d.replace(b"RosszXX", b"Rossz\xc3\x28\xff"))
CALCEXT = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"
def text(v):
    c = TableCell(valuetype="string"); c.addElement(P(text=v)); return c
def num(v, code=None):
    c = TableCell(valuetype="float", value=v, formula=code) if code else TableCell(valuetype="float", value=v)
    c.addElement(P(text=str(v))); return c
def error(code, shown):
    c = TableCell(formula=code, valuetype="float", value="0")
    c.setAttrNS(CALCEXT, "value-type", "error")
    c.addElement(P(text=shown)); return c
doc = OpenDocumentSpreadsheet()
table = Table(name="Termékek")
for cells in [[text(h) for h in ["Termékkód", "Megnevezés", "Mennyiségi egység", "Nettó ár 1", "Bruttó ár 1",
                                 "Cikkszám"]],
              [text("T1"), text("Csavar"), text("db"), num(100), num(127, "of:=ROUND([.D2]*1.27;0)"), text("CS-1")],
              [text("T2"), error("of:=1/0", "#DIV/0!"), text("db"), num(50), num(64), text("CS-2")],
              [text("T3"), text("Anya"), text("db"), num(10), num(13), text("C" + "1" * 29)],
              [text("T4"), text("Alátét"), text("db"), num(5), num(6), text("CS-4")],
              [TableCell()],
              [text("T5"), text("Lent"), text("db"), num(1), num(1), text("CS-5")]]:
    tr = TableRow()
    for c in cells:
        tr.addElement(c)
    table.addElement(tr)
doc.spreadsheet.addElement(table)
doc.save(out + "/termekek.ods")
)py";

// Words of Hungarian sentences that the English and German texts never hold (the workbook's own
// headers and values, which the log names, aside).
const QStringList kHungarianWords{"sor",        "sorok",    "oszlop",        "helytelen",   "érték",
                                  "Sikertelen", "Sikeres",  "rögzítve",      "tétel",       "befejeződött",
                                  "munkafüzet", "állomány", "hibaérték",     "hosszabb",    "karakter",
                                  "üres",       "alatta",   "naplóállomány", "cellájában",  "Hibás",
                                  "importálás", "Kezdve",   "Befejezve",     "Felhasználó", "Cég",
                                  "adat",       "Dátum",    "Adatbázis",     "megnyitása",  "Fájlnév"};

QStringList HungarianWordsIn(QString line) {
    // The workbook's headers and values are the user's own words.
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|„[^”]*”"));
    line.remove(quoted);
    for (const char* own : {"Alma Kft.", "Hibás Bt.", "Hosszú Kft.", "Körte Bt.", "Szilva Kft.", "Csavar",
                            "Anya", "Alátét", "Lent", "Teszt Kft.", "Rendszergazda", "Ügyfelek", "Termékek",
                            "Ügyfélimportálás", "Termékimportálás"})
        line.remove(QString::fromUtf8(own));
    QStringList found;
    for (const QString& word : kHungarianWords)
        if (line.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::UseUnicodePropertiesOption)))
            found << word;
    return found;
}

} // namespace

class WalkSheetloadImport : public QObject {
    Q_OBJECT
    std::unique_ptr<LifecycleFixture> fx;
    std::unique_ptr<sheetload::TDMRendszer> dm;
    std::unique_ptr<Walk> walk;
    QTemporaryDir folder;
    QString companySchema;
    qint64 logSize = 0;

    InstalledProgram program() const {
        InstalledProgram p;
        p.programId = QStringLiteral("Grivo32");
        p.programName = QStringLiteral("Corvantis Grivo");
        p.server = TestEnv::Instance().ServerName();
        p.systemDatabase = fx->systemSchema();
        return p;
    }

    // The log lines written since the last call, each read as the user reads it.
    void readLog(const QString& step) {
        QFile log(sheetload::ImportLog::FileName());
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text)) {
            walk->finding(step, QStringLiteral("no log"));
            return;
        }
        log.seek(logSize);
        const QString text = QString::fromUtf8(log.readAll());
        logSize = log.pos();
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty())
                continue;
            walk->note(QStringLiteral("%1: log: %2").arg(step, line));
            checkSentence(step, QStringLiteral("log line"), line);
        }
    }
    void checkSentence(const QString& step, const QString& what, const QString& text) {
        for (const QString& bad : KeysAndServerTexts({text}))
            walk->finding(step, QStringLiteral("%1 not a sentence: %2").arg(what, bad));
        if (text.contains(QChar(0xFFFD)))
            walk->finding(step, QStringLiteral("%1 holds a replaced byte: %2").arg(what, text));
        if (walkLanguage() != QLatin1String("LAN1")) {
            const QStringList words = HungarianWordsIn(text);
            if (!words.isEmpty())
                walk->finding(step, QStringLiteral("%1 in Hungarian (%2): %3")
                                        .arg(what, words.join(QStringLiteral(", ")), text));
        }
    }
    void readMessages(const ScriptedDialogs& dialogs, const QString& step) {
        walk->readMessages(dialogs, step);
        for (const ShownMessage& m : dialogs.shown())
            checkSentence(step, QStringLiteral("message ") + m.key, m.text);
    }

    // One import in a window of its own: the company, the mode, the workbook, the outcome.
    void importIn(const QString& step, sheetload::ImportMode mode, const QString& workbook) {
        sheetload::TMainForm form(*dm, program());
        form.programFolder = folder.path();
        form.startLanguage = walkLanguage();
        form.administratorName = [] { return QStringLiteral("rendszergazda"); };
        form.login = [this](QString& user, QString& password, QUuid&) {
            user = QStringLiteral("Rendszergazda");
            password = fx->adminPassword;
            return true;
        };
        form.hasRight = [](const QString&) { return true; };
        form.chooseWorkbook = [workbook] { return workbook; };
        ScriptedDialogs dialogs;
        walk->resetMessages();
        for (const char* key :
             {"MSG_SL_SERULT_CELLA", "MSG_SL_NEM_MUNKAFUZET", "MSG_SL_CELLA_TUL_HOSSZU", "MSG_SL_KEPLET"})
            dialogs.allow(QString::fromLatin1(key), mrOk);
        dialogs.allow(QStringLiteral("MSG_SL_MEZO_HIANYZIK_KERDES"), mrYes);
        dialogs.allow(QStringLiteral("msgSlLogHianyzoMasodik"), mrOk);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            walk->note(QStringLiteral("the import window was not exposed"));
        if (!form.FormShow()) {
            walk->finding(step, QStringLiteral("the administrator did not get in"));
            return;
        }
        walk->look(&form, step + QStringLiteral("-start"));
        form.CegnevCOmbo->setCurrentIndex(form.CegnevCOmbo->findText(QStringLiteral("Alma Kft.")));
        form.UzemmodCombo->setCurrentIndex(int(mode) + 1);
        walk->look(&form, step + QStringLiteral("-chosen"));
        form.OkBtn->click();
        walk->look(&form, step + QStringLiteral("-outcome"));
        walk->note(QStringLiteral("%1: outcome: %2").arg(step, form.LabelUtasitas->text()));
        checkSentence(step, QStringLiteral("outcome"), form.LabelUtasitas->text());
        readMessages(dialogs, step);
        readLog(step);
        form.close();
    }
    // The stored rows, one text a row, compared with what the workbook holds (a customer's discount
    // is stored as the percentage of the price paid).
    void compare(const QString& step, const QString& sql, const QStringList& expected) {
        QStringList stored;
        try {
            QSqlQuery q = fx->system().exec(sql.arg(companySchema));
            while (q.next())
                stored << q.value(0).toString();
        } catch (const std::exception& e) {
            walk->finding(step, QString::fromUtf8(e.what()));
            return;
        }
        walk->note(QStringLiteral("%1: stored: %2").arg(step, stored.join(QStringLiteral(" | "))));
        if (stored != expected)
            walk->finding(step,
                          QStringLiteral("stored %1, the workbook holds %2")
                              .arg(stored.join(QStringLiteral(" | ")), expected.join(QStringLiteral(" | "))));
    }

    // The customers the first workbook holds, whole: the one with the formula's result, the one
    // after the refused rows; nothing from below the empty row.
    void compareCustomers(const QString& step) {
        compare(
            step,
            QStringLiteral("SELECT concat_ws(' ', nev, ugyfeltermekkod, varos, arszazalek::text, megjegyzes) "
                           "FROM %1.ugyfel1 JOIN %1.ugyfel2 USING (kod) ORDER BY ugyfeltermekkod"),
            {QStringLiteral("Alma Kft. U1 Pécs 7.50 törzsvevő"),
             QStringLiteral("Körte Bt. U3 Szeged 100.00 új")});
    }

private slots:
    void initTestCase() {
        walk = std::make_unique<Walk>();
        fx = std::make_unique<LifecycleFixture>(QStringLiteral("wsi"));
        CompanyCreation creation;
        creation.companyName = QStringLiteral("Alma Kft.");
        creation.year = 2026;
        companySchema = fx->lifecycle().CreateCompany(creation).schema;
        fx->LanguageTable();
        LoadLanguageRows(fx->system(), ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/sheetload")}));
        Registry::write(Hive::CurrentUser,
                        InstalledPrograms::MakerRoot() + QStringLiteral("Grivo32\\Beállítások\\Nyelv"),
                        QStringLiteral("Aktuális nyelv"), walkLanguage());
        for (const QString& file : QDir(QStringLiteral(CV_MAPPINGS)).entryList({QStringLiteral("*.ini")}))
            QFile::copy(QStringLiteral(CV_MAPPINGS "/") + file, QDir(folder.path()).filePath(file));
        QVERIFY(RunPython(QString::fromUtf8(kWorkbooks), folder.path()));
        dm = std::make_unique<sheetload::TDMRendszer>();
        QFile::remove(sheetload::ImportLog::FileName());
    }
    void cleanupTestCase() {
        dm.reset();
        fx.reset();
    }

    void customersFromOpenpyxl() {
        importIn(QStringLiteral("customers"), sheetload::ImportMode::Customers,
                 QDir(folder.path()).filePath(QStringLiteral("ugyfelek.xlsx")));
        compareCustomers(QStringLiteral("customers"));
    }
    void productsFromOdfpy() {
        importIn(QStringLiteral("products"), sheetload::ImportMode::Products,
                 QDir(folder.path()).filePath(QStringLiteral("termekek.ods")));
        compare(
            QStringLiteral("products"),
            QStringLiteral("SELECT concat_ws(' ', arukod, megnevezes, netto1::text, brutto1::text, cikkszam) "
                           "FROM %1.aru1 JOIN %1.aru2 USING (kod) JOIN %1.aru3 USING (kod) ORDER BY arukod"),
            {QStringLiteral("T1 Csavar 100 127 CS-1"), QStringLiteral("T4 Alátét 5 6 CS-4")});
    }
    // The same customers as openpyxl leaves them, the formula without its result: the program
    // cannot calculate ROUND itself, and the workbook is refused naming the cell and the function.
    void customersWithoutTheFormulasResult() {
        importIn(QStringLiteral("no-result"), sheetload::ImportMode::Customers,
                 QDir(folder.path()).filePath(QStringLiteral("ugyfelek-eredmeny-nelkul.xlsx")));
        compareCustomers(QStringLiteral("no-result"));
    }
    void aByteThatIsNoUtf8() {
        importIn(QStringLiteral("invalid-utf8"), sheetload::ImportMode::Customers,
                 QDir(folder.path()).filePath(QStringLiteral("rossz.xlsx")));
        compare(QStringLiteral("invalid-utf8"),
                QStringLiteral("SELECT nev FROM %1.ugyfel1 WHERE ugyfeltermekkod = 'R1'"), {});
        walk->note(QStringLiteral("%1 findings").arg(walk->findings()));
    }
};

int main(int argc, char* argv[]) {
    // The import log and the user settings in a folder of the walk's own, so that the lines read are
    // this walk's alone while tests write their own logs beside it.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    TestEnv::PrepareProcess();
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkSheetloadImport>(QStringLiteral("WalkSheetloadImport"), argc, argv);
}

#include "walk_sheetloadimport.moc"
