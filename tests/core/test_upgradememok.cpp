// SPDX-License-Identifier: LicenseRef-Corvantis
// The upgrade memo module's file and settings work: list-layout files merged with the program's
// templates, stored window layouts, and its scripts.
#include "UpgradeFixture.h"

#include "common/TIniLayoutFile.h"
#include "core/upgrade/TUpgradeContext.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/ExceptionLog.h"
#include "platform/Registry.h"
#include "platform/RunInTransaction.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <csignal>
#include <sys/resource.h>

using namespace cv;
using cv::test::UpgradeFixture;

namespace {

// Stored window layouts live under this key, one value per window, with the window's name as the
// value name.
const QString kWindows = build::RegistryRoot() + QStringLiteral("\\Ablak");

// The text goes out byte for byte, so the CR LF pairs in it stay as given. A failed QVERIFY here
// returns from this helper alone; the calling test is marked failed but runs on.
void writeFile(const QString& path, const QString& text, bool cp1250 = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(cp1250 ? EncodeCp1250(text) : text.toUtf8());
}

// Decodes as UTF-8, so it suits files written without the cp1250 flag; tests on cp1250 files
// compare raw bytes instead. A file that can't be opened gives the same empty text as an empty
// file.
QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A layout file: the base columns and the named schemes with their columns (a scheme column that is
// not a base column makes the file a user's older one).
QString layout(const QStringList& base, const QList<QPair<QString, QStringList>>& schemes,
               const QString& tables) {
    // Tests give the data file and the template different values here, so that after a merge
    // Tabla1 tells which side the table list came from.
    QString t = QStringLiteral("[Táblák]\r\nTabla1=%1\r\n").arg(tables);
    const QStringList kinds = {QStringLiteral("Adatok"), QStringLiteral("Megnevezés"), QStringLiteral("Cm"),
                               QStringLiteral("Igazítás"), QStringLiteral("Összesen")};
    // The five sections run in parallel: entries with the same number describe the same column.
    // With base {kod, nev}, column 2 is Adatok2=nev, Megnevezés2=Megnevezésnev and Összesen2=Snev.
    for (const QString& kind : kinds) {
        t += QStringLiteral("[%1]\r\n").arg(kind);
        for (int i = 0; i < base.size(); ++i)
            t += QStringLiteral("%1%2=%3\r\n")
                     .arg(kind)
                     .arg(i + 1)
                     .arg(kind == QLatin1String("Adatok")      ? base[i]
                          : kind == QStringLiteral("Összesen") ? QStringLiteral("S") + base[i]
                                                               : kind + base[i]);
    }
    // The list of schemes holds the names as keys with empty values, in the order given; that
    // order is the position by which schemes of two files are paired.
    t += QStringLiteral("[Sémák]\r\n");
    for (const auto& s : schemes)
        t += s.first + QStringLiteral("=\r\n");
    // A scheme's own totals are written as "Összesen" plus the column, such as Összesennev, while
    // the base layout has Snev. A merged scheme that shows Snev has therefore taken its total from
    // the base layout and not kept its old line.
    for (const auto& [name, columns] : schemes) {
        t += QStringLiteral("[%1]\r\nNev=%1\r\n").arg(name);
        for (const QString& kind : kinds) {
            t += QStringLiteral("[%1 %2]\r\n").arg(name, kind);
            for (int i = 0; i < columns.size(); ++i)
                t += QStringLiteral("%1%2=%3\r\n")
                         .arg(kind)
                         .arg(i + 1)
                         .arg(kind == QLatin1String("Adatok") ? columns[i] : kind + columns[i]);
        }
    }
    return t;
}

// A smaller limit on the size of the files this process writes, as a full disk would set one; writes
// beyond it fail (EFBIG) instead of ending the process.
class FileSizeLimit {
public:
    // The signal has to be ignored before the limit drops, because the default action of SIGXFSZ
    // ends the process at the first write past the limit. The limit holds for the whole process,
    // so keep the object's scope down to the call under test.
    explicit FileSizeLimit(qint64 bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without special rights.
        limit.rlim_cur = rlim_t(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the old limit is back before the old signal handler, so at no point
    // can a write meet the low limit with the signal active.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};

} // namespace

// All tests share one fixture, and Qt Test runs them in the order of declaration, so files and
// registry values left by one are there for the next. Each test therefore writes the inputs it
// depends on, and several remove their files through test::Finally, which also runs when a failed
// check returns early.
class TestUpgradeMemok : public QObject {
    Q_OBJECT
    std::unique_ptr<UpgradeFixture> fx;

    // Refers into the fixture, so it can be used only between initTestCase and cleanupTestCase.
    TUpgradeMemok& memok() { return fx->upgrade().Memok; }
    // dataFile and templateFile build their paths with the same LanguageIniFolder call on
    // different roots, so the same name and language give the two files that a merge pairs up.
    QString dataFile(const QString& name, int language = 1) {
        return TUpgradeMemok::LanguageIniFolder(AppPaths::dataFolder(), language) + QLatin1Char('/') + name;
    }
    QString templateFile(const QString& name, int language = 1) {
        return TUpgradeMemok::LanguageIniFolder(memok().TemplateFolder(), language) + QLatin1Char('/') + name;
    }

private slots:
    void initTestCase() { fx = std::make_unique<UpgradeFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    void schemesFollowTheTemplateByPosition_data() {
        QTest::addColumn<int>("dataSchemes");
        QTest::addColumn<int>("templateSchemes");
        QTest::newRow("fewer in the template") << 3 << 2;
        QTest::newRow("more in the template") << 2 << 4;
        QTest::newRow("as many") << 2 << 2;
    }
    // The template decides how many schemes remain, the user's file what the shared ones contain.
    // With 3 of the user's and 2 in the template, Séma1 and Séma2 stay and Séma3 goes; with 2 and
    // 4, Séma3 and Séma4 are added from the template.
    void schemesFollowTheTemplateByPosition() {
        QFETCH(int, dataSchemes);
        QFETCH(int, templateSchemes);
        const QStringList base = {QStringLiteral("kod"), QStringLiteral("nev"), QStringLiteral("ar")};
        QList<QPair<QString, QStringList>> mine, theirs;
        for (int i = 1; i <= dataSchemes; ++i)
            mine << qMakePair(QStringLiteral("Séma%1").arg(i),
                              QStringList{QStringLiteral("nev"), QStringLiteral("kod")});
        // The template's schemes have other columns than the user's (kod, ar against nev, kod), so
        // the columns found after the merge show whose scheme it is.
        for (int i = 1; i <= templateSchemes; ++i)
            theirs << qMakePair(QStringLiteral("Séma%1").arg(i),
                                QStringList{QStringLiteral("kod"), QStringLiteral("ar")});
        writeFile(dataFile(QStringLiteral("arulista.ini")), layout(base, mine, QStringLiteral("régi")));
        writeFile(templateFile(QStringLiteral("arulista.ini")), layout(base, theirs, QStringLiteral("új")));
        memok().MergeLayoutFile(QStringLiteral("arulista.ini"));
        const TIniLayoutFile ini = TIniLayoutFile::Load(dataFile(QStringLiteral("arulista.ini")));
        // The table list comes from the template even though the user's schemes are kept.
        QCOMPARE(ini.Value(QStringLiteral("Táblák"), QStringLiteral("Tabla1")), QStringLiteral("új"));
        QStringList expected;
        for (int i = 0; i < templateSchemes; ++i)
            expected << theirs[i].first;
        QCOMPARE(ini.Keys(QStringLiteral("Sémák")), expected);
        QCOMPARE(ini.Values(mine[0].first + QStringLiteral(" Adatok")), mine[0].second);
        // Runs only when the user had more schemes than the template. A surplus scheme must lose
        // its sections too, not just its line in the list.
        for (int i = templateSchemes; i < dataSchemes; ++i) {
            QVERIFY(!ini.SectionExists(mine[i].first));
            QVERIFY(!ini.SectionExists(mine[i].first + QStringLiteral(" Adatok")));
        }
        // Runs only when the template has more schemes; the added ones carry the template's
        // columns unchanged.
        for (int i = dataSchemes; i < templateSchemes; ++i)
            QCOMPARE(ini.Values(theirs[i].first + QStringLiteral(" Adatok")),
                     (QStringList{QStringLiteral("kod"), QStringLiteral("ar")}));
        // The totals of a kept user scheme follow its columns in the base layout.
        QCOMPARE(ini.Values(mine[0].first + QStringLiteral(" Összesen")),
                 (QStringList{QStringLiteral("Snev"), QStringLiteral("Skod")}));
        // Totals are numbered by the scheme's own order: nev is column 2 of the base layout, yet
        // as the scheme's first column its total is Összesen1.
        QCOMPARE(ini.Keys(mine[0].first + QStringLiteral(" Összesen")),
                 (QStringList{QStringLiteral("Összesen1"), QStringLiteral("Összesen2")}));
        // A second merge gives the same file.
        const QString once = readFile(dataFile(QStringLiteral("arulista.ini")));
        // On this pass the data file already holds the template's tables and scheme list, so the
        // merge must neither append nor reorder anything.
        memok().MergeLayoutFile(QStringLiteral("arulista.ini"));
        QCOMPARE(readFile(dataFile(QStringLiteral("arulista.ini"))), once);
    }

    // A line without a name among the schemes is dropped, and the user's schemes stay.
    void aSchemeLineWithoutANameIsSkipped() {
        // The line "=" put at the top of the scheme list has an empty key. If it counted as a
        // position, Árlista would become the second scheme, beyond the template's single one, and
        // be lost.
        const QStringList base = {QStringLiteral("kod"), QStringLiteral("nev"), QStringLiteral("ar")};
        const QList<QPair<QString, QStringList>> mine = {
            {QStringLiteral("Árlista"), {QStringLiteral("nev"), QStringLiteral("ar")}}};
        const QList<QPair<QString, QStringList>> theirs = {
            {QStringLiteral("Árlista"), {QStringLiteral("kod"), QStringLiteral("ar")}}};
        writeFile(dataFile(QStringLiteral("arulista.ini")),
                  layout(base, mine, QStringLiteral("régi"))
                      .replace(QStringLiteral("[Sémák]\r\n"), QStringLiteral("[Sémák]\r\n=\r\n")));
        writeFile(templateFile(QStringLiteral("arulista.ini")), layout(base, theirs, QStringLiteral("új")));
        memok().MergeLayoutFile(QStringLiteral("arulista.ini"));
        const TIniLayoutFile ini = TIniLayoutFile::Load(dataFile(QStringLiteral("arulista.ini")));
        QCOMPARE(ini.Keys(QStringLiteral("Sémák")), QStringList{QStringLiteral("Árlista")});
        // nev, ar are the user's columns; the template's scheme of the same name has kod, ar.
        QCOMPARE(ini.Values(QStringLiteral("Árlista Adatok")), mine[0].second);
        QCOMPARE(ini.Values(QStringLiteral("Árlista Összesen")),
                 (QStringList{QStringLiteral("Snev"), QStringLiteral("Sar")}));
    }

    // The user's scheme uses regi, which the template's base layout no longer has. The merge has
    // to take that column out of each of the scheme's parallel sections, or names and totals would
    // no longer match the data columns.
    void retiredSchemeColumnsLeaveEveryScheme() {
        const QStringList oldBase = {QStringLiteral("kod"), QStringLiteral("regi"), QStringLiteral("ar")};
        const QStringList newBase = {QStringLiteral("kod"), QStringLiteral("ar")};
        const QList<QPair<QString, QStringList>> mine = {
            {QStringLiteral("Saját"), {QStringLiteral("kod"), QStringLiteral("regi"), QStringLiteral("ar")}}};
        writeFile(dataFile(QStringLiteral("Szamlalek.ini"), 2), layout(oldBase, mine, QStringLiteral("x")),
                  true);
        writeFile(templateFile(QStringLiteral("Szamlalek.ini"), 2),
                  layout(newBase, mine, QStringLiteral("x")));
        // The call names no language, yet the files lie in the folder of language 2: one call
        // covers the language folders beyond the default.
        memok().MergeLayoutFile(QStringLiteral("Szamlalek.ini"));
        const TIniLayoutFile ini = TIniLayoutFile::Load(dataFile(QStringLiteral("Szamlalek.ini"), 2));
        QCOMPARE(ini.Values(QStringLiteral("Saját Adatok")), newBase);
        // Removing the middle column leaves a gap in the numbers: Megnevezés1 and Megnevezés3 keep
        // theirs, and nothing moves up to 2. Code that reads these sections can't count upwards
        // and stop at the first missing number.
        QCOMPARE(ini.Keys(QStringLiteral("Saját Megnevezés")),
                 (QStringList{QStringLiteral("Megnevezés1"), QStringLiteral("Megnevezés3")}));
        QCOMPARE(ini.Values(QStringLiteral("Saját Összesen")),
                 (QStringList{QStringLiteral("Skod"), QStringLiteral("Sar")}));
        // The file was in code page 1250 and stays so.
        QFile f(dataFile(QStringLiteral("Szamlalek.ini"), 2));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The heading has accented letters, one byte each in cp1250 and two in UTF-8, so the
        // search fails if the file was converted.
        QVERIFY(f.readAll().contains(EncodeCp1250(QStringLiteral("[Saját Összesen]"))));
    }

    // The user's file has no schemes, so Gyári would be added from the template; its column kod
    // then needs a total from the base layout, where there is none. The merge must throw before
    // anything is written.
    void schemeColumnWithoutTotalLeavesTheFileUnwritten() {
        const QList<QPair<QString, QStringList>> schemes = {
            {QStringLiteral("Gyári"), {QStringLiteral("kod")}}};
        QString tmpl = layout({QStringLiteral("kod")}, schemes, QStringLiteral("t"));
        // Matches the base section alone: the scheme's heading is [Gyári Összesen] and its line
        // reads Összesen1=Összesenkod, so the scheme itself stays complete.
        tmpl.replace(QStringLiteral("[Összesen]\r\nÖsszesen1=Skod\r\n"), QStringLiteral("[Összesen]\r\n"));
        const QString original = layout({QStringLiteral("kod")}, {}, QStringLiteral("régi"));
        writeFile(dataFile(QStringLiteral("bizlek.ini")), original);
        writeFile(templateFile(QStringLiteral("bizlek.ini")), tmpl);
        // Left in place, this template would make any later merge of the same file name throw
        // again.
        const test::Finally removed([this] { QFile::remove(templateFile(QStringLiteral("bizlek.ini"))); });
        QVERIFY_THROWS_EXCEPTION(ECorvantis, memok().MergeLayoutFile(QStringLiteral("bizlek.ini")));
        QCOMPARE(readFile(dataFile(QStringLiteral("bizlek.ini"))), original);
    }

    // On a full disk (here: a file size limit below the merged file's size) the merge says so and
    // the file keeps every byte it had; nothing is left beside it.
    void fullDiskLeavesTheFileWhole() {
        // The many columns make the file large enough for a write to fail partway, after some of
        // the data has already gone out.
        QStringList base;
        for (int i = 1; i <= 1499; ++i)
            base << QStringLiteral("oszlop%1").arg(i);
        const QString path = dataFile(QStringLiteral("keszletertek.ini"));
        writeFile(path, layout(base, {}, QStringLiteral("régi")));
        writeFile(templateFile(QStringLiteral("keszletertek.ini")),
                  layout(base, {}, QStringLiteral("új tábla")));
        const test::Finally removed(
            [this] { QFile::remove(templateFile(QStringLiteral("keszletertek.ini"))); });
        // The bytes are taken before the merge and compared raw, so a change of encoding or line
        // ends would show as well as a cut.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        QString message;
        {
            // Half the present size is surely too small, since the merged file has the same
            // columns. The inner block lifts the limit before the checks below, whose output may
            // itself go to a file.
            FileSizeLimit limit(before.size() / 2);
            try {
                memok().MergeLayoutFile(QStringLiteral("keszletertek.ini"));
            } catch (const ECorvantis& e) {
                // Only stored here and checked after the limit is lifted. If the merge doesn't
                // throw, the message stays empty and the check on its beginning fails.
                message = e.message();
            }
        }
        QVERIFY2(message.startsWith(QStringLiteral("A fájl nem írható (%1): ").arg(path)),
                 qPrintable(message));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // The wildcard also finds a temporary or partial file whose name is the original's plus a
        // suffix.
        QCOMPARE(QDir(QFileInfo(path).absolutePath())
                     .entryList({QStringLiteral("keszletertek.ini*")}, QDir::Files),
                 QStringList{QStringLiteral("keszletertek.ini")});
    }

    // Each line is read in its own encoding; the file is written in one: cp1250 only when it was
    // cp1250 throughout and cp1250 holds every character.
    void oneEncodingPerFile_data() {
        // content is raw bytes, because the first row mixes two encodings in one file, which
        // writeFile can't produce. added is the text set before saving; in the last row its ŵ has
        // no place in cp1250 and forces UTF-8.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("staysCp1250");
        const QByteArray utf8 = QStringLiteral("[Megnevezés]\r\nMegnevezés1=Kód ő\r\n").toUtf8();
        const QByteArray cp1250 = EncodeCp1250(QStringLiteral("[Megnevezés]\r\nMegnevezés1=Kód ő\r\n"));
        QTest::newRow("UTF-8 with one cp1250 line of an older program")
            << utf8 + EncodeCp1250(QStringLiteral("Megnevezés2=Árvíz ű\r\n")) << QStringLiteral("Ár")
            << false;
        QTest::newRow("cp1250 throughout") << cp1250 + EncodeCp1250(QStringLiteral("Megnevezés2=Árvíz ű\r\n"))
                                           << QStringLiteral("Ár") << true;
        QTest::newRow("cp1250 given a character it lacks")
            << cp1250 + EncodeCp1250(QStringLiteral("Megnevezés2=Árvíz ű\r\n")) << QStringLiteral("Ár ŵ")
            << false;
    }
    // Checks reading and writing apart: both original lines must decode correctly whatever their
    // encoding, and then the saved file must hold them and the added line in a single one.
    void oneEncodingPerFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, added);
        QFETCH(bool, staysCp1250);
        const QString path = dataFile(QStringLiteral("kodolas.ini"));
        const test::Finally removed([path] { QFile::remove(path); });
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        TIniLayoutFile ini = TIniLayoutFile::Load(path);
        QCOMPARE(ini.Value(QStringLiteral("Megnevezés"), QStringLiteral("Megnevezés1")),
                 QStringLiteral("Kód ő"));
        QCOMPARE(ini.Value(QStringLiteral("Megnevezés"), QStringLiteral("Megnevezés2")),
                 QStringLiteral("Árvíz ű"));
        ini.Write(QStringLiteral("Megnevezés"), QStringLiteral("Megnevezés3"), added);
        ini.Save(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray saved = f.readAll();
        f.close();
        const QString text =
            QStringLiteral("Megnevezés1=Kód ő\r\nMegnevezés2=Árvíz ű\r\nMegnevezés3=") + added;
        // The three lines are searched for as one run of bytes, so a single line left in the other
        // encoding makes the check fail.
        QVERIFY(saved.contains(staysCp1250 ? EncodeCp1250(text) : text.toUtf8()));
        const TIniLayoutFile again = TIniLayoutFile::Load(path);
        QCOMPARE(again.Value(QStringLiteral("Megnevezés"), QStringLiteral("Megnevezés3")), added);
    }

    // CR LF, LF and a lone CR end a line alike: a load and a save keep every scheme, and the
    // upgrade's merge keeps the user's schemes of a file saved with CR line ends.
    void everyLineEndIsALineEnd_data() {
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR") << QStringLiteral("\r");
    }
    // First a load and save of the layout file alone, then the merge. If a lone CR were not a line
    // end, the file would read as one long line without any scheme, and a save or merge would then
    // lose the user's schemes.
    void everyLineEndIsALineEnd() {
        QFETCH(QString, lineEnd);
        const QStringList base = {QStringLiteral("kod"), QStringLiteral("nev"), QStringLiteral("ar")};
        const QList<QPair<QString, QStringList>> mine = {
            {QStringLiteral("Saját"), {QStringLiteral("nev"), QStringLiteral("kod")}}};
        const QString path = dataFile(QStringLiteral("sorveg.ini"));
        const test::Finally removed([path] { QFile::remove(path); });
        // layout() writes CR LF throughout, so replacing that pair gives the same file with the
        // row's line end.
        writeFile(path, layout(base, mine, QStringLiteral("régi")).replace(QStringLiteral("\r\n"), lineEnd));
        TIniLayoutFile ini = TIniLayoutFile::Load(path);
        QCOMPARE(ini.Keys(QStringLiteral("Sémák")), QStringList{QStringLiteral("Saját")});
        QCOMPARE(ini.Values(QStringLiteral("Saját Adatok")), mine[0].second);
        ini.Save(path);
        QCOMPARE(TIniLayoutFile::Load(path).Values(QStringLiteral("Saját Adatok")), mine[0].second);

        writeFile(dataFile(QStringLiteral("arulista.ini")),
                  layout(base, mine, QStringLiteral("régi")).replace(QStringLiteral("\r\n"), lineEnd));
        writeFile(templateFile(QStringLiteral("arulista.ini")), layout(base, mine, QStringLiteral("új")));
        memok().MergeLayoutFile(QStringLiteral("arulista.ini"));
        const TIniLayoutFile merged = TIniLayoutFile::Load(dataFile(QStringLiteral("arulista.ini")));
        QCOMPARE(merged.Value(QStringLiteral("Táblák"), QStringLiteral("Tabla1")), QStringLiteral("új"));
        // Both sides have the same scheme here, so the table list checked above is what shows that
        // the merge ran.
        QCOMPARE(merged.Values(QStringLiteral("Saját Adatok")), mine[0].second);
    }

    // Saving a layout with no lines leaves an existing file with content as it is and raises no
    // error. Without this rule, an object that was never filled would wipe the user's schemes.
    void anEmptyLayoutIsNotWrittenOverAFileWithLines() {
        const QString path = dataFile(QStringLiteral("ures.ini"));
        const test::Finally removed([path] { QFile::remove(path); });
        writeFile(path, QStringLiteral("[Sémák]\r\nSaját=\r\n"));
        TIniLayoutFile().Save(path);
        QCOMPARE(readFile(path), QStringLiteral("[Sémák]\r\nSaját=\r\n"));
    }

    // A template alone doesn't create the user's file; the merge works only on a file that is
    // already there.
    void missingFilesAreSkipped() {
        QFile::remove(dataFile(QStringLiteral("etikett.ini")));
        writeFile(templateFile(QStringLiteral("etikett.ini")),
                  layout({QStringLiteral("kod")}, {}, QStringLiteral("t")));
        memok().MergeLayoutFile(QStringLiteral("etikett.ini"));
        QVERIFY(!QFile::exists(dataFile(QStringLiteral("etikett.ini"))));
        // Neither side has this file; the call must simply return, since an exception would fail
        // the test.
        memok().MergeLayoutFile(QStringLiteral("nincsilyen.ini"));
    }

    // Two old mistakes in section headings: a doubled bracket, which makes the section's name
    // start with "[", and the German Bezeichnung where the program's fixed word Megnevezés
    // belongs. The repair changes the heading and keeps the lines below it and the scheme names
    // Einfach and Privat.
    void olderLayoutFilesAreRepaired() {
        writeFile(dataFile(QStringLiteral("termekenkentrendellek.ini")),
                  QStringLiteral("[[Megrendelés Igazítás]\r\nIgazítás1=0\r\n[Adatok]\r\nAdatok1=kod\r\n"));
        writeFile(dataFile(QStringLiteral("KTKimutatasLekerd.ini"), 3),
                  QStringLiteral("[Einfach Bezeichnung]\r\nA=1\r\n[Privat Bezeichnung]\r\nB=2\r\n"));
        memok().UpgradeListLayoutFiles();
        const TIniLayoutFile order =
            TIniLayoutFile::Load(dataFile(QStringLiteral("termekenkentrendellek.ini")));
        QVERIFY(!order.SectionExists(QStringLiteral("[Megrendelés Igazítás")));
        QCOMPARE(order.Value(QStringLiteral("Megrendelés Igazítás"), QStringLiteral("Igazítás1")),
                 QStringLiteral("0"));
        const QString german = readFile(dataFile(QStringLiteral("KTKimutatasLekerd.ini"), 3));
        QVERIFY(german.contains(QStringLiteral("[Einfach Megnevezés]\r\n")));
        QVERIFY(german.contains(QStringLiteral("[Privat Megnevezés]\r\n")));
    }

    // The rows pin down how the retired column Nev is found: in any letter case, but as a whole
    // word. NEV drops the layout, while NEVE, which merely begins with it, doesn't; BRUTTO stands
    // in the kept row too, so it plays no part.
    void storedLayoutsWithARetiredColumnGo_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("column") << QStringLiteral("10 10 500 400 0 SZAMLASZAM 10 Nev 30 BRUTTO 12") << true;
        QTest::newRow("upper case") << QStringLiteral("10 10 500 400 0 NEV 30 BRUTTO 12") << true;
        QTest::newRow("a longer name") << QStringLiteral("10 10 500 400 0 NEVE 30 BRUTTO 12") << false;
    }
    void storedLayoutsWithARetiredColumnGo() {
        QFETCH(QString, stored);
        QFETCH(bool, dropped);
        Registry::write(Hive::CurrentUser, kWindows, QStringLiteral("Számlalekérd"), stored);
        memok().DropOutdatedInvoiceListLayouts();
        // An outdated layout is removed as a whole value, not stripped of the one column.
        QCOMPARE(!Registry::read(Hive::CurrentUser, kWindows, QStringLiteral("Számlalekérd")).has_value(),
                 dropped);
    }

    // One window starts without a stored value and gets the default; the other has one, which must
    // survive unchanged because it is the user's own.
    void defaultLayoutsOnlyWhereNoneIsStored() {
        Registry::removeValue(Hive::CurrentUser, kWindows, QStringLiteral("ÁruRakkesz"));
        Registry::write(Hive::CurrentUser, kWindows, QStringLiteral("ValutaSzámlakivetít"),
                        QStringLiteral("1 2 3 4 0 kod 5"));
        memok().SetDefaultLayout(QStringLiteral("ÁruRakkesz"), TUpgradeMemok::DefaultProductStockLayout());
        memok().SetDefaultLayout(QStringLiteral("ValutaSzámlakivetít"),
                                 TUpgradeMemok::DefaultCurrencyInvoiceLayout());
        QCOMPARE(
            Registry::read(Hive::CurrentUser, kWindows, QStringLiteral("ÁruRakkesz")).value_or(QString()),
            TUpgradeMemok::DefaultProductStockLayout());
        QCOMPARE(Registry::read(Hive::CurrentUser, kWindows, QStringLiteral("ValutaSzámlakivetít"))
                     .value_or(QString()),
                 QStringLiteral("1 2 3 4 0 kod 5"));
    }

    // Scripts are looked up by name at run time, so a misspelt or absent one would otherwise
    // surface only when its upgrade step runs. An unknown name makes Script throw instead of
    // giving an empty script.
    void everyMemoTheStepsRunIsCompiledIn() {
        for (const char* memo : {"CRMUpgrade", "ISNemEuFeltolt", "qrmemEndegelyekLang", "Leltarmodul",
                                 "Szlaszotarfeltolt", "UgyfelviewAlap", "AfakulcsUpgrade"})
            QVERIFY2(TUpgradeMemok::HasScript(QString::fromLatin1(memo)), memo);
        QVERIFY_THROWS_EXCEPTION(ECorvantis, memok().Script(QStringLiteral("NincsIlyen")));
        // The GO lines of a memo separate its batches.
        const SqlScript lang = memok().Script(QStringLiteral("qrmemEndegelyekLang"));
        // The pattern is anchored at both ends, so just the lines that consist of GO alone are
        // counted, not those that contain it.
        QCOMPARE(lang.lines.filter(QRegularExpression(QStringLiteral("^GO$"))).size(), 2);
    }

    // A script's batches run in the step's transaction; should one fail, the batches before it stand,
    // the transaction goes on, and the failure is logged and raised with the server's reason.
    void aFailingScriptBatchLeavesTheBatchesBeforeIt_data() {
        // rows is what the table holds afterwards, failure the expected error text, empty for
        // none. The first row also has a comment line inside a batch and a statement without a
        // closing semicolon, both of which must run.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("failure");
        QTest::newRow("every batch runs")
            << QStringList{QStringLiteral("INSERT INTO cv_szkript (x) VALUES (1);"),
                           QStringLiteral("GO"),
                           QStringLiteral("-- the second row"),
                           QStringLiteral("INSERT INTO cv_szkript (x) VALUES (2)"),
                           QStringLiteral("GO"),
                           QStringLiteral("INSERT INTO cv_szkript (x) VALUES (3);")}
            << QStringLiteral("1 2 3") << QString();
        // The third batch is valid but must not run after the failure, so the table holds 1 and
        // not "1 3".
        QTest::newRow("the second batch fails")
            << QStringList{QStringLiteral("INSERT INTO cv_szkript (x) VALUES (1);"), QStringLiteral("GO"),
                           QStringLiteral("INSERT INTO cv_nincs_ilyen (x) VALUES (2);"), QStringLiteral("GO"),
                           QStringLiteral("INSERT INTO cv_szkript (x) VALUES (3);")}
            << QStringLiteral("1") << QStringLiteral("relation \"cv_nincs_ilyen\" does not exist");
    }
    void aFailingScriptBatchLeavesTheBatchesBeforeIt() {
        QFETCH(QStringList, lines);
        QFETCH(QString, rows);
        QFETCH(QString, failure);
        DbConnection& c = fx->dm().ADOConnection1;
        // Created outside the transaction, so the table exists whatever becomes of the
        // transaction.
        c.exec(QStringLiteral("DROP TABLE IF EXISTS cv_szkript; CREATE TABLE cv_szkript (x int)"));
        // The log belongs to the shared fixture; entries from earlier tests or rows would spoil
        // the exact comparison at the end.
        fx->exceptionLog.clear();
        TUpgradeContext ctx(fx->dm(), memok(), fx->upgrade().Host);
        QString raised;
        QString found;
        RunInTransaction(c, [&] {
            // Caught inside the transaction's body, so that RunInTransaction doesn't see the error
            // and the work goes on.
            try {
                ctx.RunScript(SqlScript(QStringLiteral("Proba"), lines));
            } catch (const EDbError& e) {
                raised = ExceptionMessage(e);
            }
            QStringList values;
            // PostgreSQL refuses further statements in a transaction after an error until it is
            // rolled back, at least to a savepoint. That this query works after a failed batch
            // shows that only that batch was undone.
            QSqlQuery q = c.exec(QStringLiteral("SELECT x FROM cv_szkript ORDER BY x"));
            while (q.next())
                values << q.value(0).toString();
            found = values.join(QLatin1Char(' '));
        });
        // Dropped before the comparisons, since a failed one returns at once and would leave the
        // table behind.
        c.exec(QStringLiteral("DROP TABLE cv_szkript"));
        QCOMPARE(found, rows);
        QCOMPARE(raised, failure);
        // The whole list is compared: a failure must be logged exactly once, and a clean run not
        // at all.
        QCOMPARE(fx->exceptionLog, failure.isEmpty() ? QStringList() : QStringList{failure});
    }
};

CV_TEST_MAIN(TestUpgradeMemok)
#include "test_upgradememok.moc"
