// SPDX-License-Identifier: LicenseRef-Corvantis
// Password digests byte for byte, and the known answers of the digest classes.
#include "modules/gatekeeper/Hash.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "support/TestMain.h"

using namespace gatekeeper;

class TestDigest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before knownDigests and then runs that slot once per row, so a new case
    // needs nothing but a row here.
    void knownDigests_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("stored");
        // SHA-1 over the lower-cased cp1250 bytes, 40 upper-case digits.
        QTest::newRow("plain") << "abc"
                               << "A9993E364706816ABA3E25717850C26C9CD0D89D";
        QTest::newRow("mixed case") << "Titok123"
                                    << "D5605AC347097271F79EC7C422D791E08BD2F4D3";
        // The same digest as the row before: the case is folded before hashing, so the two
        // spellings are one password.
        QTest::newRow("capitals") << "TITOK123"
                                  << "D5605AC347097271F79EC7C422D791E08BD2F4D3";
        QTest::newRow("accent") << "Jelszó"
                                << "96C7366EFF54F9EAF31EBC29C085B11C6611AA31";
        QTest::newRow("accented capitals") << "ÁRVÍZTŰRŐ tükörfúrógép"
                                           << "9AC13CAE2A27330C9F1904F2673D59E661DA05D7";
        QTest::newRow("accented small") << "árvíztűrő TÜKÖRFÚRÓGÉP"
                                        << "9AC13CAE2A27330C9F1904F2673D59E661DA05D7";
        QTest::newRow("euro sign in cp1250") << "€uro"
                                             << "3AA56B2C19B8E835F2102091526A418EE2C36FAA";
        QTest::newRow("empty is stored empty") << ""
                                               << "";
    }
    void knownDigests() {
        QFETCH(QString, password);
        QFETCH(QString, stored);
        QCOMPARE(StoredPasswordDigest(password), stored);
    }

    void emptyPasswordHasADigestButIsStoredEmpty() {
        // This is SHA-1 over no bytes at all. PasswordDigest treats empty input like other input;
        // the exception for empty passwords belongs to StoredPasswordDigest.
        QCOMPARE(PasswordDigest(QString()), QStringLiteral("DA851686A99384361448499F1C6478826881C54A"));
        QVERIFY(StoredPasswordDigest(QString()).isEmpty());
    }

    void cp1250BytesOfAccentedLetters() {
        QByteArray bytes;
        QVERIFY(ToCp1250(QStringLiteral("őű€"), bytes));
        // One byte per character, where UTF-8 would take two, two and three.
        QCOMPARE(bytes, QByteArray("\xF5\xFB\x80"));
        // A character cp1250 cannot hold: the digest takes UTF-8, so such passwords never collide.
        QVERIFY(!ToCp1250(QStringLiteral("密码"), bytes));
        // Had the two characters been replaced by question marks, both sides would hash the same
        // two bytes.
        QVERIFY(PasswordDigest(QStringLiteral("密码")) != PasswordDigest(QStringLiteral("??")));
    }

    void classesPassTheirKnownAnswers() {
        THash_MD4 md4;
        THash_RipeMD160 ripemd;
        THash_SHA1 sha1;
        QVERIFY(md4.SelfTest());
        QVERIFY(ripemd.SelfTest());
        QVERIFY(sha1.SelfTest());
        QCOMPARE(md4.DigestSize(), 16);
        QCOMPARE(ripemd.DigestSize(), 20);
        // Longer inputs cross block boundaries and are added in pieces.
        const QByteArray text(1000, 'a');
        // The expected value is written out because QCryptographicHash offers no RIPEMD-160 to
        // compare with, as it does for MD4 and SHA-1 below.
        QCOMPARE(DigestText<THash_RipeMD160>(QByteArray()),
                 QByteArray("9C1185A5C5E9FC54612808977EE8F548B2258D31"));
        // 1000 bytes make 15 blocks of 64 and a rest of 40, so both the block loop and the padding
        // are used.
        QCOMPARE(DigestText<THash_MD4>(text, dfRaw), QCryptographicHash::hash(text, QCryptographicHash::Md4));
        QCOMPARE(DigestText<THash_SHA1>(text, dfBase64),
                 QCryptographicHash::hash(text, QCryptographicHash::Sha1).toBase64());
        THash_RipeMD160 pieces;
        pieces.Start();
        pieces.Add(text.constData(), 333);
        // 333 is 5 * 64 + 13, so this piece starts with 13 bytes waiting in a partly filled block.
        pieces.Add(text.constData() + 333, 667);
        pieces.Finish();
        QCOMPARE(pieces.Digest(), DigestText<THash_RipeMD160>(text, dfRaw));
    }
};

// The class is declared in a .cpp file, so its moc output must be included here, after the class,
// or the Q_OBJECT members would not link.
CV_TEST_MAIN(TestDigest)
#include "test_digest.moc"
