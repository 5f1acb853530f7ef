// SPDX-License-Identifier: LicenseRef-Corvantis
// What the restore takes from a set's table of contents: the entries of a company's and of the
// system schema's dump pass; an entry of another schema, of another owner or of a kind no backup of
// this program holds is named as the reason to refuse the set.
#include "support/TestMain.h"
#include "tools/ment/DumpContents.h"

#include <QtTest>

using namespace cv::ment;

namespace {

// The schema the set claims to hold and the two roles that may own its objects. Refusal gets both
// and measures each entry against them.
const QString kSchema = QStringLiteral("cv_szamla_alfa_kft_2026");
const QStringList kOwners = {QStringLiteral("cv_szamla_tulajdonos"),
                             QStringLiteral("cv_szamla_rendszergazda")};

// A list as the restore program prints it, its head included.
QByteArray listOf(const QStringList& entries) {
    // The lines of the head begin with a semicolon and are no entries. An entry has its number
    // before the semicolon, then two catalog numbers and the description, as in "6; 1259 16388
    // TABLE ...".
    QByteArray list = ";\n; Archive created at 2026-12-29 19:06:16 UTC\n;     dbname: cv\n;\n; Selected TOC "
                      "Entries:\n;\n";
    // The numbers only have to look right: they count up from 6, and the two catalog numbers are
    // the same for all entries.
    int id = 6;
    for (const QString& entry : entries)
        list += QByteArray::number(id++) + "; 1259 16388 " + entry.toUtf8() + '\n';
    return list;
}

} // namespace

// Works on text alone, without a server or a dump file. Refusal returns an empty string when the
// whole list passes, otherwise the text of the entry that it refuses.
class TestDumpContents : public QObject {
    Q_OBJECT

private slots:
    void aCompanysDumpPasses() {
        // The entries have no fixed columns. A kind can have several words (TABLE DATA, SEQUENCE
        // OWNED BY), a function's arguments contain a space, and a dash stands where an object
        // lies in no schema. The view has the second owner, so both roles have to be accepted.
        const QStringList entries = {
            QStringLiteral("SCHEMA - cv_szamla_alfa_kft_2026 cv_szamla_tulajdonos"),
            QStringLiteral("COMMENT - SCHEMA cv_szamla_alfa_kft_2026 cv_szamla_tulajdonos"),
            QStringLiteral(
                "FUNCTION cv_szamla_alfa_kft_2026 aktrakkesz(integer, integer) cv_szamla_tulajdonos"),
            QStringLiteral("TABLE cv_szamla_alfa_kft_2026 beallit cv_szamla_tulajdonos"),
            QStringLiteral("SEQUENCE cv_szamla_alfa_kft_2026 konyv_sorszam_seq cv_szamla_tulajdonos"),
            QStringLiteral(
                "SEQUENCE OWNED BY cv_szamla_alfa_kft_2026 konyv_sorszam_seq cv_szamla_tulajdonos"),
            QStringLiteral("VIEW cv_szamla_alfa_kft_2026 ugyfelview cv_szamla_rendszergazda"),
            QStringLiteral("DEFAULT cv_szamla_alfa_kft_2026 konyv sorszam cv_szamla_tulajdonos"),
            QStringLiteral("TABLE DATA cv_szamla_alfa_kft_2026 beallit cv_szamla_tulajdonos"),
            QStringLiteral("SEQUENCE SET cv_szamla_alfa_kft_2026 konyv_sorszam_seq cv_szamla_tulajdonos"),
            QStringLiteral("CONSTRAINT cv_szamla_alfa_kft_2026 beallit beallit_pkey cv_szamla_tulajdonos"),
            QStringLiteral("FK CONSTRAINT cv_szamla_alfa_kft_2026 konyv2 konyv2_fk cv_szamla_tulajdonos"),
            QStringLiteral("INDEX cv_szamla_alfa_kft_2026 konyv_datum_idx cv_szamla_tulajdonos"),
            QStringLiteral("TRIGGER cv_szamla_alfa_kft_2026 konyv konyvbruttotr cv_szamla_tulajdonos"),
            QStringLiteral("ACL - SCHEMA cv_szamla_alfa_kft_2026 cv_szamla_tulajdonos"),
            QStringLiteral("DEFAULT ACL cv_szamla_alfa_kft_2026 DEFAULT PRIVILEGES FOR FUNCTIONS "
                           "cv_szamla_rendszergazda"),
            QStringLiteral("ACL cv_szamla_alfa_kft_2026 TABLE beallit cv_szamla_tulajdonos")};
        QCOMPARE(DumpContents::Refusal(listOf(entries), kSchema, kOwners), QString());
    }

    void whatNoBackupHoldsIsNamed_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("an event trigger") << QStringLiteral("EVENT TRIGGER - naplo postgres");
        // An extension is listed without an owner, so the line ends in a space; this is why the
        // expected text is trimmed below.
        QTest::newRow("an extension") << QStringLiteral("EXTENSION - dblink ");
        QTest::newRow("a language") << QStringLiteral("PROCEDURAL LANGUAGE - plperlu postgres");
        QTest::newRow("a table of another schema")
            << QStringLiteral("TABLE cv_szamla_rendszer ultetett cv_szamla_tulajdonos");
        QTest::newRow("a function of another schema")
            << QStringLiteral("FUNCTION public torol() cv_szamla_tulajdonos");
        QTest::newRow("another schema")
            << QStringLiteral("SCHEMA - cv_szamla_beta_bt_2026 cv_szamla_tulajdonos");
        // Schema and owner are both the right ones here. Only the place is wrong: a schema's own
        // entry has a dash where this one names a schema.
        QTest::newRow("the set's schema again as an object of it")
            << QStringLiteral("SCHEMA cv_szamla_alfa_kft_2026 cv_szamla_alfa_kft_2026 cv_szamla_tulajdonos");
        QTest::newRow("a comment on another schema")
            << QStringLiteral("COMMENT - SCHEMA cv_szamla_rendszer cv_szamla_tulajdonos");
        QTest::newRow("another owner") << QStringLiteral("TABLE cv_szamla_alfa_kft_2026 beallit postgres");
        // The role's ending is the same as that of a permitted owner and only the installation's
        // part differs, so the whole name has to be compared.
        QTest::newRow("the owner of another installation")
            << QStringLiteral("FUNCTION cv_szamla_alfa_kft_2026 f() cv_masik_tulajdonos");
        // Schema and owner would pass, so the kind alone has to lead to the refusal.
        QTest::newRow("a rule") << QStringLiteral(
            "RULE cv_szamla_alfa_kft_2026 beallit r cv_szamla_tulajdonos");
        // Owned by a permitted role and in no schema, so here too only the kind can tell.
        QTest::newRow("a large object") << QStringLiteral("BLOB - 16400 cv_szamla_tulajdonos");
        QTest::newRow("a publication") << QStringLiteral("PUBLICATION - p cv_szamla_tulajdonos");
    }
    void whatNoBackupHoldsIsNamed() {
        QFETCH(QString, entry);
        // The wrong entry stands between two good ones, so a check that looked only at the first
        // or the last line would miss it.
        const QStringList entries = {
            QStringLiteral("SCHEMA - cv_szamla_alfa_kft_2026 cv_szamla_tulajdonos"), entry,
            QStringLiteral("TABLE cv_szamla_alfa_kft_2026 beallit cv_szamla_tulajdonos")};
        // The answer is the description as listed, without the three numbers before it, so that it
        // can be shown as the reason.
        QCOMPARE(DumpContents::Refusal(listOf(entries), kSchema, kOwners), entry.trimmed());
    }

    // A line that is no entry of the restore program's list is not passed over.
    void aLineOfAnotherShapeIsNamed() {
        // The first line passes as part of the head. The second has neither a semicolon in front
        // nor an entry's number, and it comes back whole, with its own closing semicolon.
        QCOMPARE(DumpContents::Refusal("; head\nCREATE TABLE x (a int);\n", kSchema, kOwners),
                 QStringLiteral("CREATE TABLE x (a int);"));
    }
};

CV_TEST_MAIN(TestDumpContents)
#include "test_dumpcontents.moc"
