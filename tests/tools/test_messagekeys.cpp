// SPDX-License-Identifier: LicenseRef-Corvantis
// Every message key of the program and its modules: each has a Hungarian sentence that is not its
// key, reads as a sentence in Hungarian, English and German once the build's language file is
// loaded, and has its English and German text in the language source; every key the code names
// in a message is a key of the catalogue it is looked up in; and every text the code looks up by its
// key has its row.
#include "common/LangSource.h"
#include "common/Language.h"
#include "common/MessageConstant.h"
#include "common/MessageLoader.h"
#include "common/Translation.h"
#include "core/upgrade/LanguageFileLoader.h"
#include "support/CompanyFixture.h"
#include "support/TestMain.h"
#include "tools/langbuild/CatalogueTexts.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <functional>

using namespace cv;
using namespace cv::test;

namespace {

// Every key of the catalogue and the modules' tables that the program shows as a message or text.
QStringList messageKeys() {
    QStringList keys;
    for (auto it = lang::CatalogueTexts().cbegin(); it != lang::CatalogueTexts().cend(); ++it)
        if (!it.key().contains(QLatin1Char('.'))) // the login library's design-time captions
            keys << it.key();
    keys.sort();
    return keys;
}

// Calls `read` with the name and text of every source file below the folders of the tree; false when
// a file does not open.
bool forEachSource(std::initializer_list<const char*> folders,
                   const std::function<void(const QString& file, const QString& text)>& read) {
    for (const char* folder : folders) {
        QDirIterator it(QStringLiteral(CV_SOURCE_ROOT "/") + QString::fromLatin1(folder),
                        {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                return false;
            read(it.fileName(), QString::fromUtf8(f.readAll()));
        }
    }
    return true;
}

} // namespace

class TestMessageKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyFixture> fx;
    lang::LangSource source;

private slots:
    void initTestCase() {
        QVERIFY(source.addFolder(QStringLiteral(CV_LANG_FOLDER)));
        QVERIFY(
            source.fillFromCatalogue([](const QString& key) { return lang::CatalogueTexts().value(key); }));
        fx = std::make_unique<CompanyFixture>();
        fx->CreateLanguageTable();
        QVERIFY(LoadLanguageFile(fx->dm().RendszerConnection, QStringLiteral(CV_LANG_CSV)) > 1000);
        // As the system upgrade does after loading the file: the next look-up reads the table.
        CloseLanguageQueries();
    }
    void cleanupTestCase() {
        ApplyLanguageCodes(QStringLiteral("LAN1"), QStringLiteral("LAN1"), true);
        fx.reset();
    }

    void everyKeyHasAHungarianSentence() {
        QStringList bare;
        for (const QString& key : messageKeys()) {
            const QString text = lang::CatalogueTexts().value(key);
            if (text.trimmed().isEmpty() || text == key)
                bare << key;
        }
        QCOMPARE(bare, QStringList());
    }

    void everyConstantReadsAsASentenceInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Hungarian") << "LAN1";
        QTest::newRow("English") << "LAN2";
        QTest::newRow("German") << "LAN3";
    }
    void everyConstantReadsAsASentenceInEveryLanguage() {
        QFETCH(QString, language);
        ApplyLanguageCodes(language, QStringLiteral("LAN1"), true);
        QStringList bare;
        for (const MessageConstant* c : AllMessageConstants()) {
            const QString text = c->text();
            if (text.trimmed().isEmpty() || text.contains(c->key()))
                bare << c->key();
        }
        QCOMPARE(bare, QStringList());
        // A sample, as the user reads it.
        QCOMPARE(FindMessageConstant(QStringLiteral("rsUjCeg"))->text(),
                 language == QLatin1String("LAN1")   ? QStringLiteral("Új cég felvitele")
                 : language == QLatin1String("LAN2") ? QStringLiteral("New company")
                                                     : QStringLiteral("Neue Firma"));
    }

    // Every text of the language source has its English and German, and every message key its row.
    void everyKeyHasEnglishAndGerman() {
        QStringList untranslated;
        QSet<QString> translated;
        for (const lang::LangRow& r : source.rows()) {
            if (r.en.trimmed().isEmpty() || r.de.trimmed().isEmpty())
                untranslated << QStringLiteral("%1 %2 %3").arg(r.type, r.frm, r.key);
            // Messages and texts of windows; the login library keeps its windows' captions with them.
            if (r.type == QLatin1Char('M') || r.type == QLatin1Char('D') || r.key == r.frm)
                translated << r.key;
        }
        QCOMPARE(untranslated, QStringList());
        QStringList missing;
        for (const QString& key : messageKeys())
            if (!translated.contains(key))
                missing << key;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    // The keys the code puts into messages are keys of the table they are looked up in: the program's
    // catalogue for keyed messages, the login library's and the event log's own tables for theirs.
    void everyKeyTheCodeNamesHasItsText() {
        static const QRegularExpression keyed(
            QStringLiteral("(MessageText::keyed|KeyedMessage|KeyedBuiltinMessage|journal::Message|Message)"
                           "\\(QStringLiteral\\(\"([A-Za-z0-9_]+)\"\\)"));
        QStringList unknown;
        int found = 0;
        const bool read = forEachSource({"platform", "common", "core", "shell", "modules"},
                                        [&](const QString& file, const QString& text) {
                                            for (auto m = keyed.globalMatch(text); m.hasNext();) {
                                                const QString key = m.next().captured(2);
                                                ++found;
                                                if (lang::CatalogueTexts().value(key).isEmpty())
                                                    unknown << QStringLiteral("%1: %2").arg(file, key);
                                            }
                                        });
        QVERIFY(read);
        QVERIFY(found > 30);
        QCOMPARE(unknown, QStringList());
    }

    // The texts the code looks up by their key with the Hungarian text beside it (a window's or a
    // list's own texts) have their rows in the language source, so that none stays Hungarian in
    // English and German; an input box shows looked-up texts, never a Hungarian text written into
    // the call.
    void everyTextTheCodeShowsHasItsRow() {
        QSet<QString> keys;
        for (const lang::LangRow& r : source.rows())
            keys.insert(r.key.toLower());
        static const QRegularExpression lookup(QStringLiteral(
            "\\b(GetComponentFormTextOr|GetComponentFormText|windowText|formText|OrderListText|listText|"
            "ListText|EditorText|text)\\(\\s*(?:QStringLiteral\\(|QLatin1String\\()?\"([A-Za-z][A-Za-z0-9_]*)"
            "\"\\)?"
            "\\s*,\\s*(?:this\\s*,\\s*)?(?:QStringLiteral\\(|QString::fromUtf8\\()?\"([^\"]*)\""));
        static const QRegularExpression written(
            QStringLiteral("\\bShowInput(?:Box|Query)\\(\\s*QStringLiteral\\(\"([^\"]*)\""));
        static const QRegularExpression sentence(QStringLiteral("[ \\x{00C0}-\\x{017F}]"));
        QStringList missing;
        int found = 0;
        const bool read =
            forEachSource({"platform", "common", "core", "shell", "customers", "products", "invoicing",
                           "invoicelists", "printing", "stock", "orders", "deliverynotes", "receipts",
                           "settings", "crm", "modules", "tools"},
                          [&](const QString& file, const QString& text) {
                              for (auto m = lookup.globalMatch(text); m.hasNext();) {
                                  const QRegularExpressionMatch match = m.next();
                                  // A look-up of a setting's value has no sentence beside its key.
                                  if (!sentence.match(match.captured(3)).hasMatch())
                                      continue;
                                  ++found;
                                  if (!keys.contains(match.captured(2).toLower()))
                                      missing << QStringLiteral("%1: %2").arg(file, match.captured(2));
                              }
                              for (auto m = written.globalMatch(text); m.hasNext();) {
                                  const QString caption = m.next().captured(1);
                                  if (sentence.match(caption).hasMatch())
                                      missing << QStringLiteral("%1: \"%2\"").arg(file, caption);
                              }
                          });
        QVERIFY(read);
        QVERIFY(found > 300);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }
};

CV_TEST_MAIN(TestMessageKeys)
#include "test_messagekeys.moc"
