// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "support/CompanyFixture.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::CompanyFixture;

class TestSettingsStore : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyFixture> fx;

private slots:
    void initTestCase() {
        fx = std::make_unique<CompanyFixture>();
        fx->CreateSettingsTables();
    }
    void cleanupTestCase() { fx.reset(); }

    void companySettings() {
        QCOMPARE(ReadCompanySetting(QStringLiteral("Datum felajanlas"), QStringLiteral("d")),
                 QStringLiteral("d"));
        fx->dm().ADOConnection1.exec(QStringLiteral("INSERT INTO beallit VALUES ('Ures', '')"));
        QCOMPARE(ReadCompanySetting(QStringLiteral("Ures"), QStringLiteral("d")), QStringLiteral("d"));
        WriteCompanySetting(QStringLiteral("Szamlaszam elotag"), QStringLiteral("A'B"));
        WriteCompanySetting(QStringLiteral("Szamlaszam elotag"), QStringLiteral("Ő'; --"));
        QCOMPARE(fx->dm()
                     .ADOConnection1
                     .scalar(QStringLiteral("SELECT count(*) FROM beallit WHERE cim='Szamlaszam elotag'"))
                     .toInt(),
                 1);
        QCOMPARE(ReadCompanySetting(QStringLiteral("Szamlaszam elotag"), QString()),
                 QStringLiteral("Ő'; --"));
        // Keys compare without regard to case, as the original collation did.
        QCOMPARE(ReadCompanySetting(QStringLiteral("SZAMLASZAM ELOTAG"), QString()),
                 QStringLiteral("Ő'; --"));
        WriteCompanySetting(QStringLiteral("Varazslo"), QStringLiteral("I"));
        QVERIFY(ReadCompanySettingBool(QStringLiteral("Varazslo"), QStringLiteral("0")));
        QVERIFY(!ReadCompanySettingBool(QStringLiteral("Nincs ilyen"), QStringLiteral("0")));
        QVERIFY(!fx->dm().Beallit.isOpen());
    }

    void systemSettingsAreApart() {
        WriteSystemSetting(QStringLiteral("Nyelv0"), QStringLiteral("Magyar"));
        QCOMPARE(ReadSystemSetting(QStringLiteral("nyelv0"), QString()), QStringLiteral("Magyar"));
        QCOMPARE(ReadCompanySetting(QStringLiteral("Nyelv0"), QStringLiteral("-")), QStringLiteral("-"));
        WriteSystemSetting(QStringLiteral("Nyelv0"), QStringLiteral("Hungarian"));
        QCOMPARE(ReadSystemSetting(QStringLiteral("NYELV0"), QString()), QStringLiteral("Hungarian"));
    }

    void vtszCaptionComesFromTheInvoiceDictionary() {
        fx->dm().ADOConnection1.exec(
            QStringLiteral("CREATE TABLE szamlaszotar (kod int, nyelv0 text, nyelv1 text, nyelv2 text, "
                           "nyelv3 text, nyelv4 text, nyelv5 text);"
                           "INSERT INTO szamlaszotar (kod, nyelv0, nyelv1) VALUES (47, 'VTSZ', 'HS code');"
                           "INSERT INTO beallit VALUES ('VTSZ fejlec', 'nem ez')"));
        SetCurrentLanguage(QStringLiteral("LAN2"));
        QCOMPARE(ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QStringLiteral("d")),
                 QStringLiteral("HS code"));
        SetCurrentLanguage(QStringLiteral("LAN1"));
        QCOMPARE(ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QStringLiteral("d")),
                 QStringLiteral("VTSZ"));
        fx->dm().ADOConnection1.exec(QStringLiteral("DELETE FROM szamlaszotar"));
        QCOMPARE(ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QStringLiteral("d")), QStringLiteral("d"));
    }

    void registryStrings() {
        WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"),
                            QStringLiteral("LAN2"));
        QCOMPARE(ReadRegistryString(QStringLiteral("Beállítások\\Nyelv\\"), QStringLiteral("Aktuális nyelv"),
                                    QStringLiteral("LAN1")),
                 QStringLiteral("LAN2"));
        WriteRegistryString(QString(), QStringLiteral("Gatekeeper útvonal"), QStringLiteral("/x"),
                            Hive::LocalMachine);
        QCOMPARE(ReadRegistryString(QString(), QStringLiteral("Gatekeeper útvonal"), QString(),
                                    Hive::LocalMachine),
                 QStringLiteral("/x"));
        QCOMPARE(ReadRegistryString(QString(), QStringLiteral("Gatekeeper útvonal"), QStringLiteral("d")),
                 QStringLiteral("d"));
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Üres"), QString());
        QCOMPARE(
            ReadRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Üres"), QStringLiteral("d")),
            QStringLiteral("d"));
    }

    void flagTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yes");
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("I") << QStringLiteral("I") << true;
        QTest::newRow("Y") << QStringLiteral("Y") << true;
        QTest::newRow("i") << QStringLiteral("i") << false;
        QTest::newRow("Igen") << QStringLiteral("Igen") << false;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void flagTexts() {
        QFETCH(QString, text);
        QFETCH(bool, yes);
        QCOMPARE(FlagTextToBool(text), yes);
        QCOMPARE(BoolToFlagText(yes), yes ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void choiceTextsFollowTheLanguage() {
        QCOMPARE(GetValuationMethodDisplayText(QStringLiteral("FIFO")), QStringLiteral("FIFO"));
        QCOMPARE(GetValuationMethodDisplayText(QStringLiteral("fifo")), QString());
        QCOMPARE(GetUnitPriceKindDisplayText(QStringLiteral("Nettó egységár")),
                 QStringLiteral("Nettó egységar"));
        QCOMPARE(GetUnitPriceKindStoredText(QStringLiteral("Nettó egységar")),
                 QStringLiteral("Nettó egységár"));
        Msg::rsGongyRakerdez.setText(QStringLiteral("Ask"));
        QCOMPARE(GetYesNoAskDisplayText(QStringLiteral("Rákérdez")), QStringLiteral("Ask"));
        QCOMPARE(GetYesNoAskStoredText(QStringLiteral("Ask")), QStringLiteral("Rákérdez"));
        QCOMPARE(GetYesNoAskStoredText(QStringLiteral("Rákérdez")), QString());
        Msg::rsGongyRakerdez.reset();
        QCOMPARE(GetOrderDateBasisStoredText(QStringLiteral("Szállítási határidő")),
                 QStringLiteral("Szállítási határidő"));
        QCOMPARE(ChooseText(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    }

    void failingReadRaises() {
        fx->dm().SetCompanyConnected(false);
        QVERIFY_THROWS_EXCEPTION(EDbError, ReadCompanySetting(QStringLiteral("x"), QString()));
        fx->dm().SetCompanyConnected(true);
    }
};

CV_TEST_MAIN(TestSettingsStore)
#include "test_settingsstore.moc"
