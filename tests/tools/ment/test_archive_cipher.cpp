// SPDX-License-Identifier: LicenseRef-Corvantis
// The block cipher: the published Blowfish test vectors, the chaining modes, the padded payloads of
// encrypted entries, the refusals of a wrong key and of payloads no encryption makes, and the key
// prompts.
#include "ArchiveTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "tools/ment/archive/TArchiver.h"
#include "tools/ment/archive/TBlowFish.h"

#include <QBuffer>
#include <QLineEdit>

using namespace cv;
using namespace cv::archive;
using namespace cv::test;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Runs the cipher over bytes in memory and returns what it wrote. The output buffer is room bytes
// larger than the input because padding can lengthen the result: 11 bytes in ECB mode get a buffer
// of 43 bytes, of which 16 are returned.
QByteArray run(TCrypto& cipher, const QByteArray& input, bool encrypt, qsizetype room = 32) {
    QByteArray out(input.size() + room, '\0');
    cipher.InputType = TSourceType::SourceByteArray;
    cipher.SetInput(input.constData());
    cipher.SetOutput(out.data());
    // The length is passed as 16 bits, so inputs must stay below 65536 bytes.
    cipher.SetInputLength(quint16(input.size()));
    if (encrypt)
        cipher.Encrypt(false);
    else
        cipher.Decrypt(false);
    // InputLength works both ways: it holds the bytes given before the call and the bytes produced
    // after it, so it has to be read after Encrypt or Decrypt.
    return out.left(cipher.InputLength());
}

// 17 characters, inside the 8 to 65 that a key for writing may have.
const QString kKey = QStringLiteral("titkos kulcs 2008");

// An archive of unencrypted headers whose files are encrypted, written with the key.
void writeEncrypted(const QString& archive, const QList<QPair<QString, QByteArray>>& files, bool compress) {
    // With compress off, the stored length follows from the content's length alone, which the
    // tests that look at or patch fixed offsets depend on.
    TArchiver writer;
    writer.SetFileName(archive);
    writer.SetErrorAction(TErrorAction::eaAbort);
    writer.SetOptions(TOptions(writer.Options()).include(oEncryptFiles).set(oCompress, compress));
    // The handler supplies the key, so no key window opens while the archive is written.
    writer.OnEnterCryptKey = [](TArchiverRoot&, QString& key) { key = kKey; };
    for (const auto& [name, content] : files) {
        QBuffer buffer;
        buffer.setData(content);
        buffer.open(QIODevice::ReadOnly);
        // A failing QVERIFY leaves this helper but not the test that called it, so the test goes
        // on with an unfinished archive and fails again further down.
        QVERIFY(writer.AddStream(name, buffer, QDateTime::currentDateTime(), 0x20));
    }
    // Closed before returning, because the callers read the file's bytes straight afterwards.
    writer.Close();
}

// Extracts the whole archive with the given key and returns the refusal's text, or an empty string
// when nothing was refused, so one comparison serves both outcomes.
QString extractWith(const QString& archive, const QString& folder, const QString& key) {
    return Refusal([&] {
        TArchiver reader;
        reader.SetFileName(archive);
        reader.SetExtractPath(folder);
        reader.SetRestoreAction(TRestoreAction::raOverwrite);
        reader.SetErrorAction(TErrorAction::eaAbort);
        // Reading asks through OnRequestCryptKey and writing through OnEnterCryptKey; a handler
        // set on the wrong one would leave the question unanswered.
        reader.OnRequestCryptKey = [&](TArchiverRoot&, QString& k) { k = key; };
        reader.ExtractFiles();
    });
}

} // namespace

// The class has no members: each slot makes its own ciphers and, where it needs files, its own
// temporary folder, so the slots do not depend on their order. Qt runs a slot that has a _data
// partner once for each row.
class TestArchiveCipher : public QObject {
    Q_OBJECT

private slots:
    // Each plain text is exactly one block of 8 bytes, so no padding enters the comparison; the
    // keys have 8, 16 or 24 bytes.
    void blowfishMeetsThePublishedVectors_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("zeros") << hex("0000000000000000") << hex("0000000000000000")
                               << hex("4EF997456198DD78");
        QTest::newRow("ones") << hex("FFFFFFFFFFFFFFFF") << hex("FFFFFFFFFFFFFFFF")
                              << hex("51866FD5B85ECB8A");
        QTest::newRow("3000") << hex("3000000000000000") << hex("1000000000000001")
                              << hex("7D856F9A613063F2");
        QTest::newRow("1111") << hex("1111111111111111") << hex("1111111111111111")
                              << hex("2466DD878B963C9D");
        QTest::newRow("0123 key") << hex("0123456789ABCDEF") << hex("1111111111111111")
                                  << hex("61F9C3802281B096");
        QTest::newRow("0123 text") << hex("1111111111111111") << hex("0123456789ABCDEF")
                                   << hex("7D0CC630AFDA1EC7");
        QTest::newRow("FEDC") << hex("FEDCBA9876543210") << hex("0123456789ABCDEF")
                              << hex("0ACEAB0FC6A0A28D");
        QTest::newRow("7CA1") << hex("7CA110454A1A6E57") << hex("01A1D6D039776742")
                              << hex("59C68245EB05282B");
        QTest::newRow("0131") << hex("0131D9619DC1376E") << hex("5CD54CA83DEF57DA")
                              << hex("B1B8CC0B250F09A0");
        QTest::newRow("16-byte key") << hex("F0E1D2C3B4A5968778695A4B3C2D1E0F") << hex("FEDCBA9876543210")
                                     << hex("93142887EE3BE15C");
        // Same plain text and same first 16 key bytes as the row above, but another result, so
        // this row fails if the key's last 8 bytes are left out of the key schedule.
        QTest::newRow("24-byte key") << hex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677")
                                     << hex("FEDCBA9876543210") << hex("05044B62FA52D080");
    }
    void blowfishMeetsThePublishedVectors() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        TBlowFish blowfish;
        blowfish.SetKey(key);
        // The mode stays at its default, which works block by block. The result must also be
        // exactly 8 bytes long: an input that is already whole blocks gets no extra block.
        QCOMPARE(run(blowfish, plain, true).toHex(), cipher.toHex());
        QCOMPARE(run(blowfish, cipher, false).toHex(), plain.toHex());
    }

    // ECB and CBC fill up to whole blocks of 8 bytes, so 11 becomes 16 and 20 becomes 24. CFB
    // keeps the input's length.
    void chainingModesRoundTrip_data() {
        QTest::addColumn<TCipherMode>("mode");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("stored");
        QTest::newRow("ECB pads to 16") << TCipherMode::ECBMode << 11 << 16;
        QTest::newRow("CBC pads to 24") << TCipherMode::CBCMode << 20 << 24;
        QTest::newRow("CFB keeps 11") << TCipherMode::CFBMode << 11 << 11;
    }
    void chainingModesRoundTrip() {
        QFETCH(TCipherMode, mode);
        QFETCH(int, length);
        QFETCH(int, stored);
        const QByteArray plain = RandomBytes(length);
        TBlowFish blowfish;
        blowfish.SetKeyText(kKey);
        blowfish.CipherMode = mode;
        const QByteArray encrypted = run(blowfish, plain, true);
        // The cipher has replaced the length given by run with the length it produced; callers
        // that store the result rely on this number.
        QCOMPARE(blowfish.InputLength(), stored);
        QCOMPARE(encrypted.size(), stored);
        QVERIFY(encrypted.left(length) != plain);
        // The same initialisation vector, which the encryption generated, decrypts it.
        const QByteArray decrypted = run(blowfish, encrypted, false);
        // Just the first length bytes are compared, because in the padded modes the rest is fill:
        // 5 bytes of it for 11 in ECB, 4 for 20 in CBC.
        QCOMPARE(decrypted.left(length), plain);
    }

    void fileAndStringInputsAreEncrypted() {
        const auto dir = TmpfsFolder();
        // 10001 is 1250 whole blocks and one byte, so the last block is one byte of data and seven
        // of fill, 10008 bytes together.
        const QByteArray original = RandomBytes(10001);
        WriteBytes(dir->filePath(QStringLiteral("in.bin")), original);
        TBlowFish encrypt;
        encrypt.SetKeyText(kKey);
        encrypt.InputType = TSourceType::SourceFile;
        encrypt.InputFilePath = dir->filePath(QStringLiteral("in.bin"));
        encrypt.OutputFilePath = dir->filePath(QStringLiteral("enc.bin"));
        encrypt.Encrypt(false);
        QCOMPARE(QFileInfo(encrypt.OutputFilePath).size(), 10008); // the last chunk padded to whole blocks
        // A second object decrypts the file, so the key and the default settings must be enough;
        // nothing is carried over from the object that encrypted.
        TBlowFish decrypt;
        decrypt.SetKeyText(kKey);
        decrypt.InputType = TSourceType::SourceFile;
        decrypt.InputFilePath = encrypt.OutputFilePath;
        decrypt.OutputFilePath = dir->filePath(QStringLiteral("dec.bin"));
        decrypt.Decrypt(false);
        QCOMPARE(ReadBytes(decrypt.OutputFilePath).left(10001), original);

        TBlowFish text;
        text.SetKeyText(kKey);
        text.InputType = TSourceType::SourceString;
        text.InputString = QStringLiteral("Titkos szöveg");
        // The caller owns the output memory and has to leave room for the padding: 13 characters
        // become 16 bytes here.
        QByteArray out(32, '\0');
        text.SetOutput(out.data());
        text.Encrypt(false);
        QCOMPARE(text.InputLength(), 16);
        TBlowFish back;
        back.SetKeyText(kKey);
        // The text is encrypted with one byte for each character, the accented one being F6, which
        // makes 13 bytes; UTF-8 would make 14. The escape ends at the v, as that is no hexadecimal
        // digit.
        QCOMPARE(run(back, out.left(16), false).left(13), QByteArray("Titkos sz\xF6veg"));
    }

    void chainingHidesEqualBlocks() {
        // Two equal blocks of 8 bytes. Encrypted each on its own they stay equal, while CBC mixes
        // the first result into the second block and makes them differ.
        const QByteArray plain(16, 'a');
        TBlowFish ecb;
        ecb.SetKeyText(kKey);
        const QByteArray e = run(ecb, plain, true);
        QCOMPARE(e.left(8), e.mid(8));
        TBlowFish cbc;
        cbc.SetKeyText(kKey);
        cbc.CipherMode = TCipherMode::CBCMode;
        const QByteArray c = run(cbc, plain, true);
        QVERIFY(c.left(8) != c.mid(8));
    }

    // A vector has 8 characters, one block, each with a code from 33 to 125. That leaves 93 values
    // for a character, so a repeat among 20 random vectors is practically excluded and the set
    // must hold all 20.
    void generatedVectorsArePrintableAndRandom() {
        TBlowFish blowfish;
        QSet<QString> seen;
        for (int i = 0; i < 20; ++i) {
            const QString iv = blowfish.GenerateIVector();
            QCOMPARE(iv.size(), 8);
            for (QChar c : iv)
                QVERIFY2(c.unicode() >= 33 && c.unicode() <= 125, qPrintable(iv));
            seen.insert(iv);
        }
        QCOMPARE(seen.size(), 20);
    }

    // An encrypted payload is the data filled to whole blocks, then one byte that counts the fill.
    // 13 bytes are filled to 16 and stored as 17 with count 3; 16 bytes need no fill and are
    // stored as 17 with count 0.
    void encryptedPayloadsArePaddedWithTheirCount_data() {
        QTest::addColumn<int>("plain");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("count");
        QTest::newRow("13 bytes") << 13 << 17 << 3;
        QTest::newRow("16 bytes") << 16 << 17 << 0;
        QTest::newRow("8 bytes") << 8 << 9 << 0;
        QTest::newRow("1 byte") << 1 << 9 << 7;
    }
    void encryptedPayloadsArePaddedWithTheirCount() {
        QFETCH(int, plain);
        QFETCH(int, stored);
        QFETCH(int, count);
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        const QByteArray content = RandomBytes(plain);
        writeEncrypted(archive, {{"t.bin", content}}, false);
        const QByteArray bytes = ReadBytes(archive);
        // The header takes 273 bytes, then come the name's length (4), the name "t.bin" (5) and 24
        // more bytes before the flags, at 306. Another name length would move this and the offsets
        // below.
        QCOMPARE(int(quint8(bytes[273 + 4 + 5 + 24])), 13); // Flags: a whole, encrypted file
        // The block's length stands at 273 + 50 = 323, negative because the block is not
        // compressed. The check follows it, and the payload begins at 331.
        QCOMPARE(GetInt32(bytes, 323), -stored);
        // The count is the payload's last byte: for 13 bytes, at 331 + 17 - 1 = 347.
        QCOMPARE(int(quint8(bytes[331 + stored - 1])), count);
        QVERIFY(bytes.mid(331, plain) != content);
        QCOMPARE(extractWith(archive, dir->filePath(QStringLiteral("out")), kKey), QString());
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("out/t.bin"))), content);
    }

    void encryptedArchivesListAndExtractWithTheKey() {
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        const QByteArray text = QByteArray("Bizalmas adat. ").repeated(20000);
        TArchiver writer;
        writer.SetFileName(archive);
        writer.SetOptions(TOptions(writer.Options()).include(oCrypt));
        // Counts the questions for the key: one answer has to serve the whole archive, although
        // 300000 bytes are written.
        int asked = 0;
        writer.OnEnterCryptKey = [&](TArchiverRoot&, QString& key) {
            ++asked;
            key = kKey;
        };
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        QVERIFY(
            writer.AddStream(QStringLiteral("Adatok\\b.txt"), buffer, QDateTime::currentDateTime(), 0x20));
        writer.Close();
        QCOMPARE(asked, 1);
        QVERIFY(!ReadBytes(archive).contains("Bizalmas"));
        // The lister has no key handler, so the names must be readable without decryption.
        TArchiver lister;
        lister.SetFileName(archive);
        QStringList names;
        lister.OnEnumeration = [&](TArchiverRoot&, const TFileEntry& e) { names << e.Name; };
        lister.EnumerateFiles(); // no key is needed to list
        QCOMPARE(names, QStringList{"Adatok\\b.txt"});
        QCOMPARE(extractWith(archive, dir->filePath(QStringLiteral("out")), kKey), QString());
        // The backslash in the stored name separates folders, so the entry arrives in a subfolder
        // of the extraction folder.
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("out/Adatok/b.txt"))), text);
    }

    // The 13-byte file is stored as 17 bytes, which puts its fill count at offset 16; 9 is more
    // than a block of 8 could need. A length of 16 leaves 15 bytes before the count, no whole
    // number of blocks. A key too short for writing gets the same sentence here as a wrong one.
    void wrongKeysAndForeignPayloadsAreBadKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("patchAt"); // offset from the first payload, -1 none
        QTest::addColumn<int>("value");
        QTest::addColumn<qint32>("length"); // the first block's stored Length, 0 unchanged
        QTest::newRow("wrong key") << "masik kulcs 2008" << -1 << 0 << 0;
        QTest::newRow("key too short") << "rovid" << -1 << 0 << 0;
        QTest::newRow("count above 7") << kKey << 16 << 9 << 0;
        QTest::newRow("length not whole blocks") << kKey << -1 << 0 << qint32(-16);
        QTest::newRow("stored length below 1") << kKey << -1 << 0 << qint32(0);
    }
    void wrongKeysAndForeignPayloadsAreBadKeys() {
        QFETCH(QString, key);
        QFETCH(int, patchAt);
        QFETCH(int, value);
        QFETCH(qint32, length);
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        writeEncrypted(archive, {{"t.bin", RandomBytes(13)}}, false);
        QByteArray bytes = ReadBytes(archive);
        if (patchAt >= 0)
            bytes[331 + patchAt] = char(value);
        // A length of 0 in the table means no change, so the row that really stores 0 is
        // recognised by its tag.
        if (length != 0 || QTest::currentDataTag() == QByteArray("stored length below 1"))
            PutInt32(bytes, 323, length);
        WriteBytes(archive, bytes);
        QCOMPARE(extractWith(archive, dir->filePath(QStringLiteral("out")), key),
                 QStringLiteral("The file could not be decrypted. You entered a bad key"));
        // A refused entry must leave no file behind, not even a partial one.
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("out/t.bin"))));
    }

    // Both limits are tested from each side: 8 and 65 characters are accepted, shown by an empty
    // refusal, while 7 and 66 are refused.
    void keysForTheCipherHave8To65Characters_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("7") << QString(7, QLatin1Char('k'))
                           << "The key is too short. It must contain 8 chars at least.";
        QTest::newRow("8") << QString(8, QLatin1Char('k')) << QString();
        QTest::newRow("65") << QString(65, QLatin1Char('k')) << QString();
        QTest::newRow("66") << QString(66, QLatin1Char('k'))
                            << "The key is too long. It must contain 65 chars at most.";
    }
    void keysForTheCipherHave8To65Characters() {
        QFETCH(QString, key);
        QFETCH(QString, refusal);
        const auto dir = TmpfsFolder();
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        writer.SetErrorAction(TErrorAction::eaAbort);
        writer.SetOptions(TOptions(writer.Options()).include(oEncryptFiles));
        writer.OnEnterCryptKey = [&](TArchiverRoot&, QString& k) { k = key; };
        QBuffer buffer;
        buffer.setData("adat");
        buffer.open(QIODevice::ReadOnly);
        // Of the calls here, AddStream alone runs inside Refusal, so the key has to be asked for
        // and checked there; a refusal during the setup above would not be caught.
        QCOMPARE(Refusal([&] { writer.AddStream(QStringLiteral("a.txt"), buffer, {}, 0x20); }), refusal);
    }

    void builtInPromptAsksTwiceAndChecksTheKey() {
        const auto dir = TmpfsFolder();
        ScriptedDialogs dialogs;
        // A key of the cipher's eight characters is taken; a shorter one is asked again.
        const QString eight = QStringLiteral("nyolc-12");
        // Five windows: "rovid12" has 7 characters and is refused before any confirmation, the
        // second key is confirmed with another text, so both are asked again, and the last pair
        // agrees.
        QStringList typed{QStringLiteral("rovid12"), eight, QStringLiteral("elgepelt kulcs"), eight, eight};
        QStringList prompts;
        // One answer is queued for each expected window. i is captured by value because the
        // handlers run after the loop has ended.
        for (int i = 0; i < typed.size(); ++i)
            dialogs.onWindow(QStringLiteral("TInputQueryForm"), [&, i](QDialog& d) {
                auto* edit = d.findChild<QLineEdit*>(QStringLiteral("Edit"));
                prompts << d.windowTitle();
                // A window that would show the key as it is typed is cancelled, so the sequence
                // cannot complete.
                if (edit->echoMode() != QLineEdit::Password)
                    return int(mrCancel);
                edit->setText(typed[i]);
                return int(mrOk);
            });
        dialogs.expect(DialogKind::Warning, QStringLiteral("KeyTooShort"))
            .saying(QStringLiteral("The key is too short. It must contain 8 chars at least."));
        dialogs.expect(DialogKind::Warning, QStringLiteral("KeyNotConfirmed"))
            .saying(QStringLiteral("The key could not be confirmed. Enter it again."));
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        writer.SetOptions(TOptions(writer.Options()).include(oCrypt));
        // No handler is set, so opening the new archive brings up the built-in windows; they must
        // all be answered before the check that follows.
        writer.Open();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(prompts, QStringList(5, QStringLiteral("System Message")));
        writer.Close();
        // Adding to the archive later asks for its key again; a cancelled prompt ends it silently.
        WriteBytes(dir->filePath(QStringLiteral("x.txt")), "x");
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), [](QDialog&) { return int(mrCancel); });
        TArchiver again;
        again.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        // This archiver is given neither a key nor an encryption option, so the question comes
        // from what the archive itself records.
        QVERIFY_THROWS_EXCEPTION(EAbort, again.AddFile(dir->filePath(QStringLiteral("x.txt"))));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// The class is declared in this source file, so its generated meta-object code has to be included
// at the end, after the class.
CV_TEST_MAIN(TestArchiveCipher)
#include "test_archive_cipher.moc"
