// SPDX-License-Identifier: LicenseRef-Corvantis
// Company settings moved from their older accented keys to the current ones: the key map itself, one
// rename on the settings table, and the guarded one-time move of a whole schema.
#include "SchemaFixture.h"
#include "core/schema/CompanySettingKeys.h"
#include "support/TestMain.h"

#include <QRegularExpression>

using namespace cv;
using cv::test::SchemaFixture;

namespace {

// A LIKE pattern of the map as a regular expression that ignores case ("_" is one character).
QRegularExpression PatternExpression(const QString& pattern) {
    // escape leaves underscores alone, so they can be replaced afterwards; replacing first would
    // get the dots escaped. A % would be matched literally here.
    QString re = QRegularExpression::escape(pattern);
    re.replace(QLatin1String("_"), QLatin1String("."));
    // Anchored at both ends, since LIKE compares the whole value: Sz_mla p_ld_ny matches "Szamla
    // peldany" but not "Szamla peldany 2".
    return QRegularExpression(QLatin1Char('^') + re + QLatin1Char('$'),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

// One schema serves all the tests; init and cleanup wrap each test and data row in a transaction
// that is rolled back, so every one starts from the newly seeded settings.
class TestSettingKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaFixture> fx;

    DbConnection& db() { return fx->db(); }
    // Returns the settings as one line sorted by key, with a dash for a NULL value and an empty
    // string for no rows. The mark of the finished move is left out and has to be queried
    // separately.
    QString settings() {
        return db()
            .scalar("SELECT coalesce(string_agg(CIM || '=' || coalesce(ERTEK, '-'), ';' ORDER BY CIM), '') "
                    "FROM BEALLIT "
                    "WHERE CIM <> 'Beallitasok Frissitve'")
            .toString();
    }
    // Splits at the equals sign and uses the first two parts, so a row needs one and its value
    // must not contain another. Binding the values lets an apostrophe through unchanged.
    void insertSettings(const QStringList& rows) {
        for (const QString& row : rows) {
            const QStringList kv = row.split(QLatin1Char('='));
            db().exec("INSERT INTO BEALLIT (CIM, ERTEK) VALUES (?, ?)", {kv[0], kv[1]});
        }
    }

private slots:
    void initTestCase() { fx = std::make_unique<SchemaFixture>(QStringLiteral("cv_szamla_kulcs_2026")); }
    void cleanupTestCase() { fx.reset(); }
    void init() { db().beginTrans(); }
    void cleanup() { db().rollbackTrans(); }

    // Every pattern finds its own current key, so a second move rewrites each row in place; the one
    // exception is the unnumbered currency-price key, which moves to the key of price 1.
    void theKeyMapMatchesItsCurrentKeys() {
        const QList<CompanySettingKeys::Rename>& map = CompanySettingKeys::KeyMap();
        QCOMPARE(map.size(), 228);
        QStringList unmatched;
        for (const CompanySettingKeys::Rename& r : map) {
            QVERIFY2(r.currentKey.size() <= 50, qPrintable(r.currentKey));
            // Collects the misses instead of stopping at the first, so a failure lists them all.
            if (!PatternExpression(r.pattern).match(r.currentKey).hasMatch())
                unmatched << r.pattern;
        }
        // The current key ends in " 1", which the anchored pattern without a number does not
        // cover.
        QCOMPARE(unmatched, QStringList{"Valut_s elad_si _r"});
        QCOMPARE(map.first().currentKey, "Aktmennyiseg");
        QCOMPARE(map.last().currentKey, "Szerzodes sortagolo vonal");
    }

    void renameSettingKey_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("currentKey");
        QTest::addColumn<QString>("after");
        QTest::newRow("accented key") << QStringList{"Szállító példány=3", "Más=x"} << "Sz_ll_t_ p_ld_ny"
                                      << "Szallito peldany"
                                      << "Más=x;Szallito peldany=3";
        // When the old and the current key both exist, the old row goes with its value 2 and the
        // current value 5 stays.
        QTest::newRow("both forms keep the current value")
            << QStringList{"Számla példány=2", "Szamla peldany=5"} << "Sz_mla p_ld_ny"
            << "Szamla peldany"
            << "Szamla peldany=5";
        // The match ignores case, so a key in capitals is brought to the current spelling.
        QTest::newRow("other case") << QStringList{"SZÁMLA PÉLDÁNY=7"} << "Sz_mla p_ld_ny"
                                    << "Szamla peldany"
                                    << "Szamla peldany=7";
        // The key is already current; the row is rewritten in place and its value must survive.
        QTest::newRow("apostrophe in the value")
            << QStringList{"Szamla logoreszben szoveg=O'Neil & fiai"} << "Sz_mla logor_szben sz_veg"
            << "Szamla logoreszben szoveg"
            << "Szamla logoreszben szoveg=O'Neil & fiai";
        QTest::newRow("no such key") << QStringList{"Más=x"} << "Sz_mla p_ld_ny"
                                     << "Szamla peldany"
                                     << "Más=x";
    }
    void renameSettingKey() {
        QFETCH(QStringList, before);
        QFETCH(QString, pattern);
        QFETCH(QString, currentKey);
        QFETCH(QString, after);
        insertSettings(before);
        CompanySettingKeys::RenameSettingKey(db(), pattern, currentKey);
        QCOMPARE(settings(), after);
    }

    // A new schema carries the mark from the start, so the move returns false and even a key in
    // the old form stays untouched.
    void aNewSchemaHasItsKeysInTheCurrentForm() {
        insertSettings({"Számla példány=2"});
        QVERIFY(!CompanySettingKeys::MoveToCurrentKeys(db()));
        QCOMPARE(settings(), "Számla példány=2");
    }

    // The whole move once, then never again.
    void theMoveRunsOnce() {
        // Deletes the mark along with the settings, which is what allows the move to run.
        db().exec("DELETE FROM BEALLIT");
        // The two price keys end in the same current key. The unnumbered one takes it first with
        // A, so B is dropped when its turn comes. A current key may still have accents, as the
        // Göngyölés one does, and a key outside the map such as Egyéb stays as it is.
        insertSettings({"Valutás eladási ár=A", "Valutás eladási ár 1=B", "Gyöngölés megrendelés bejövő=1",
                        "Nettó értéknél tizedesek=2", "Egyéb=x"});
        QVERIFY(CompanySettingKeys::MoveToCurrentKeys(db()));
        QCOMPARE(settings(),
                 "Egyéb=x;Göngyölés megrendelés bejövő=1;Netto erteknel tizedesek=2;Valutas eladasi ar 1=A");
        QCOMPARE(db().scalar("SELECT ERTEK FROM BEALLIT WHERE CIM = 'Beallitasok Frissitve'").toString(),
                 "1");
        // An old key added after the move: with the mark set, the second call returns false and
        // leaves it alone.
        db().exec("INSERT INTO BEALLIT (CIM, ERTEK) VALUES ('Számla példány', '2')");
        QVERIFY(!CompanySettingKeys::MoveToCurrentKeys(db()));
        QVERIFY(settings().contains("Számla példány=2"));
    }

    // A move that fails half-way leaves every setting under its old key with its value.
    void aFailedMoveLosesNoValue() {
        db().exec("DELETE FROM BEALLIT");
        insertSettings({"Számla példány=2", "Nettó értéknél tizedesek=3"});
        // Forbids one of the current keys, so the move breaks on that rename. The constraint goes
        // away with the rollback in cleanup.
        db().exec(
            "ALTER TABLE BEALLIT ADD CONSTRAINT proba_tiltott CHECK (CIM <> 'Netto erteknel tizedesek')");
        QVERIFY_THROWS_EXCEPTION(EDbError, CompanySettingKeys::MoveToCurrentKeys(db()));
        // PostgreSQL refuses further queries in a transaction after an error until it is rolled
        // back, at least to a savepoint. This read therefore works only if the move undoes its own
        // part and leaves the surrounding transaction usable.
        QCOMPARE(settings(), "Nettó értéknél tizedesek=3;Számla példány=2");
    }
};

CV_TEST_MAIN(TestSettingKeys)
#include "test_settingkeys.moc"
