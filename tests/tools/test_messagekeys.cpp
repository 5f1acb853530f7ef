// SPDX-License-Identifier: LicenseRef-Corvantis
// Every message key of the program and its modules: each has a Hungarian sentence that is not its
// key, reads as a sentence in Hungarian, English and German once the build's language file is
// loaded, and has its English and German text in the language source; and every key the code names
// in a message is a key of the catalogue it is looked up in.
#include "common/Language.h"
#include "common/MessageConstant.h"
#include "common/MessageLoader.h"
#include "common/Translation.h"
#include "core/upgrade/LanguageFileLoader.h"
#include "support/CompanyFixture.h"
#include "support/TestMain.h"
#include "tools/langbuild/LangSource.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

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
        for (const char* folder : {"platform", "common", "core", "shell", "modules"}) {
            QDirIterator it(QStringLiteral(CV_SOURCE_ROOT "/") + QString::fromLatin1(folder),
                            {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(f.readAll());
                for (auto m = keyed.globalMatch(text); m.hasNext();) {
                    const QString key = m.next().captured(2);
                    ++found;
                    if (lang::CatalogueTexts().value(key).isEmpty())
                        unknown << QStringLiteral("%1: %2").arg(it.fileName(), key);
                }
            }
        }
        QVERIFY(found > 30);
        QCOMPARE(unknown, QStringList());
    }
};

CV_TEST_MAIN(TestMessageKeys)
#include "test_messagekeys.moc"
