// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/basetexts/BaseTexts.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

// Reads, checks and stores the base texts of documents. The mode table says which SQL table and
// kind an editor works on, and keyCondition() and keyParams() turn that into the row key shared by
// the lookups. BaseTextEditing keeps a record per language in m_records: OpenNew() or OpenStored()
// starts it, SwitchLanguage() moves between the entries, and Save() writes them in one transaction
// and logs afterwards. The stock document texts at the end go another way: one row holds the names
// in all languages, and it is read or written by a single statement.
const QList<BaseTextMode>& BaseTextModes() {
    // Built on the first call and kept until the program ends, so the pointers handed out by
    // FindBaseTextMode() and the reference held by BaseTextEditing stay valid.
    static const QList<BaseTextMode> modes = {
        {QStringLiteral("BeallitForm"), QStringLiteral("SZOALAP"), -1, false,
         QStringLiteral("msgAlapszSzamla"), QStringLiteral("Számla alapszövegek"),
         QStringLiteral("lapok_szamlakalapszovegei.htm"), 12008, 12022, true},
        {QStringLiteral("BeallitFormNulla"), QStringLiteral("SZOALAP"), -1, true,
         QStringLiteral("msgAlapszSzamla"), QStringLiteral("Számla alapszövegek"), QString(), 0, 0, false},
        {QStringLiteral("AjanlatSzoveg0"), QStringLiteral("AJANLATALAP"), 0, false,
         QStringLiteral("msgAlapszArajanlat"), QStringLiteral("Árajánlat alapszövegek"),
         QStringLiteral("lapok_arajanlatalapszov.htm"), 12058, 12062, false},
        {QStringLiteral("AjanlatSzoveg1"), QStringLiteral("AJANLATALAP"), 1, false,
         QStringLiteral("msgAlapszVMegrendeles"),
         QStringLiteral("Vevői megrendelés-visszaigazolás alapszövegek"),
         QStringLiteral("lapok_visszaigazolalapszov.htm"), 12059, 12063, false},
        {QStringLiteral("AjanlatSzoveg2"), QStringLiteral("AJANLATALAP"), 2, false,
         QStringLiteral("msgAlapszSzMegrendeles"), QStringLiteral("Szállítói megrendelés alapszövegek"),
         QStringLiteral("lapok_megrendelalapszov.htm"), 12060, 12064, false},
        {QStringLiteral("CRM_SZERZODESALAP"), QStringLiteral("CRM_SZERZODESALAP"), -1, false,
         QStringLiteral("msgAlapszSzerzodes"), QStringLiteral("Szerződés alapszövegek"), QString(), 0, 0,
         false},
        {QStringLiteral("CRM_MEGKERESESALAP"), QStringLiteral("CRM_MEGKERESESALAP"), -1, false,
         QStringLiteral("msgAlapszMegkereses"), QStringLiteral("Megkeresés alapszövegek"), QString(), 0, 0,
         false},
    };
    return modes;
}

const BaseTextMode* FindBaseTextMode(const QString& mode) {
    for (const BaseTextMode& m : BaseTextModes()) {
        const bool crm = m.mode.startsWith(QLatin1String("CRM_"));
        // "crm_szerzodesalap" finds its mode, while "beallitform" finds none and gives null, which
        // the caller has to test for.
        if (m.mode.compare(mode, crm ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return &m;
    }
    return nullptr;
}

QString BaseTextLanguageName(int language) {
    if (language == 0) {
        // The base language can be named once per program language: language 1 reads the plain
        // key, the others read the key with their suffix. An empty setting falls back to the
        // built-in name.
        QString key = QStringLiteral("Nyelv0");
        if (CurrentLanguageNumber() != 1)
            key += CurrentLanguageSuffix();
        const QString name = ReadCompanySetting(key, QString());
        return name.isEmpty() ? Msg::rsNyelvekMagyar.text() : name;
    }
    // Document languages count from 0 here and the company's names from 1, so document language 1
    // asks for name 2.
    return CompanyLanguageName(language + 1);
}

// Both arguments are kept as references, so the connection and the mode must outlive this object.
BaseTextEditing::BaseTextEditing(DbConnection& db, const BaseTextMode& mode)
    : m_db(db)
    , m_mode(mode) {}

namespace {

// The condition of one text of the mode's table by the bound :kod and :nyelvkod (and :tipus).
QString keyCondition(const BaseTextMode& m) {
    QString where = QStringLiteral("kod = :kod AND nyelvkod = :nyelvkod");
    if (m.kind >= 0)
        where += QStringLiteral(" AND tipus = :tipus");
    return where;
}

// Binds tipus under the same test as keyCondition(), so that placeholders and values stay in step.
// The code goes through toInt(), which turns a null or non-numeric code into 0; callers that must
// not hit code 0 have to test for that first.
QVariantMap keyParams(const BaseTextMode& m, int language, const QVariant& code) {
    QVariantMap p{{QStringLiteral("kod"), code.toInt()}, {QStringLiteral("nyelvkod"), language}};
    if (m.kind >= 0)
        p.insert(QStringLiteral("tipus"), m.kind);
    return p;
}

} // namespace

bool BaseTextEditing::exists(int language, const QVariant& code) const {
    // SQL cannot bind a table name, so it is put into the statement from the mode; the code and
    // the language are bound as values.
    QSqlQuery q = m_db.execNamed(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)")
                                     .arg(m_mode.table.toLower(), keyCondition(m_mode)),
                                 keyParams(m_mode, language, code));
    return q.next() && q.value(0).toBool();
}

std::optional<BaseTextRecord> BaseTextEditing::read(int language, const QVariant& code) const {
    QSqlQuery q =
        m_db.execNamed(QStringLiteral("SELECT kod, megnevezes, felso, also, alapertelmezett FROM %1 WHERE %2")
                           .arg(m_mode.table.toLower(), keyCondition(m_mode)),
                       keyParams(m_mode, language, code));
    if (!q.next())
        return std::nullopt;
    BaseTextRecord r;
    r.code = q.value(0);
    // Both codes start equal. The user's edits change only the first, and the difference tells
    // Check() that the code was changed and lets write() still find the row.
    r.storedCode = q.value(0);
    r.name = q.value(1).toString();
    r.upper = q.value(2).toString();
    r.lower = q.value(3).toString();
    r.isDefault = q.value(4).toInt() != 0;
    r.stored = true;
    return r;
}

// Drops the records of every language, so edits from an earlier opening that were not saved are
// gone.
void BaseTextEditing::OpenNew(int language) {
    m_records.clear();
    m_language = language;
    m_records.insert(language, BaseTextRecord{});
}

bool BaseTextEditing::OpenStored(int language, const QVariant& code) {
    m_records.clear();
    m_language = language;
    std::optional<BaseTextRecord> r = read(language, code);
    // A missing row ends the opening for an ordinary text, with no record kept and the language
    // already set. The code-0 remarks go on with an empty record instead; its stored flag is
    // false, so Save() inserts the row.
    if (!r && !m_mode.zeroRow)
        return false;
    if (!r) {
        r = BaseTextRecord{};
        r->code = 0;
    }
    m_records.insert(language, *r);
    return true;
}

std::optional<BaseTextRefusal> BaseTextEditing::Check(const BaseTextRecord& r, int language) const {
    // The code-0 remarks have a fixed code and no name to fill in, so the checks below, which
    // refuse code 0 and an empty name, must not see them.
    if (m_mode.zeroRow)
        return std::nullopt;
    if (r.code.isNull() || r.code.toString().trimmed().isEmpty())
        return BaseTextRefusal{Msg::MSG_HIANYZIK_A_KOD, BaseTextRefusal::Code};
    // Code 0 belongs to the invoice remarks, which share a table with the ordinary invoice texts.
    // "0000" is refused here too, as only the number counts.
    if (r.code.toInt() == 0)
        return BaseTextRefusal{Msg::MSG_HIBAS_KOD, BaseTextRefusal::Code};
    if (r.name.trimmed().isEmpty())
        return BaseTextRefusal{Msg::MSG_HIANYZIK_A_MEGNEVEZES, BaseTextRefusal::Name};
    // A new text's code must be free in its language; a changed code of a stored one too.
    const bool codeChanged = !r.stored || r.code.toInt() != r.storedCode.toInt();
    // A stored text 12 changed to 15 looks for 15. Left at 12 it makes no query, because that
    // would find the text's own row and refuse it.
    if (codeChanged && exists(language, r.code))
        return BaseTextRefusal{Msg::MSG_LETEZO_KOD, BaseTextRefusal::Code};
    return std::nullopt;
}

std::optional<BaseTextRefusal> BaseTextEditing::SwitchLanguage(int language) {
    if (language == m_language)
        return std::nullopt;
    std::optional<BaseTextRefusal> refusal;
    // A copy, since the entry may be removed below while its code and name are still needed for
    // the new language.
    BaseTextRecord left = m_records.value(m_language);
    const bool empty = left.upper.trimmed().isEmpty() && left.lower.trimmed().isEmpty();
    // A new record without texts is forgotten without any check, even if it has a code or a name.
    if (empty && !left.stored) {
        m_records.remove(m_language);
    } else if (!empty || left.stored) {
        // A stored text is checked and kept even when both its texts were emptied, so that Save()
        // writes the empty texts. A refusal does not stop the switch: the record is dropped with
        // its edits, and the caller gets the refusal to show.
        refusal = Check(left, m_language);
        if (refusal)
            m_records.remove(m_language);
    }
    m_language = language;
    // A record kept from an earlier visit goes before the database row, as it may hold edits that
    // are not saved yet.
    if (m_records.contains(language))
        return refusal;
    const QVariant code = m_mode.zeroRow ? QVariant(0) : left.code;
    std::optional<BaseTextRecord> stored;
    // Without this test an empty code would be read as 0 and could bring up the code-0 row.
    if (!code.isNull() && !code.toString().trimmed().isEmpty())
        stored = read(language, code);
    if (stored) {
        m_records.insert(language, *stored);
        return refusal;
    }
    BaseTextRecord fresh;
    // Code 0 of an ordinary text is left empty, for the user to give one.
    if (m_mode.zeroRow || code.toInt() != 0)
        fresh.code = code;
    // The name is carried over as a starting point for the translation. The texts and the default
    // mark are not, and stored stays false until the record is saved.
    fresh.name = left.name;
    m_records.insert(language, fresh);
    return refusal;
}

void BaseTextEditing::write(int language, BaseTextRecord& r) {
    QVariantMap p{
        {QStringLiteral("kod"), r.code.toInt()}, {QStringLiteral("nyelvkod"), language},
        {QStringLiteral("megnevezes"), r.name},  {QStringLiteral("felso"), r.upper},
        {QStringLiteral("also"), r.lower},       {QStringLiteral("alapertelmezett"), r.isDefault ? 1 : 0}};
    const QString table = m_mode.table.toLower();
    if (m_mode.kind >= 0)
        p.insert(QStringLiteral("tipus"), m_mode.kind);
    // The row is found by its old code and given the new one: for a text moved from 12 to 15,
    // :regikod is 12 and :kod is 15. keyCondition() would not do here, as it looks for :kod, the
    // new code.
    if (r.stored) {
        p.insert(QStringLiteral("regikod"), r.storedCode.toInt());
        QString where = QStringLiteral("kod = :regikod AND nyelvkod = :nyelvkod");
        if (m_mode.kind >= 0)
            where += QStringLiteral(" AND tipus = :tipus");
        m_db.execNamed(QStringLiteral("UPDATE %1 SET kod = :kod, megnevezes = :megnevezes, felso = :felso, "
                                      "also = :also, alapertelmezett = :alapertelmezett WHERE %2")
                           .arg(table, where),
                       p);
    } else {
        // The column tipus and its value are added together or not at all, so both lists keep the
        // same length and order.
        m_db.execNamed(QStringLiteral("INSERT INTO %1 (%2kod, nyelvkod, megnevezes, felso, also, "
                                      "alapertelmezett) VALUES (%3:kod, :nyelvkod, :megnevezes, :felso, "
                                      ":also, :alapertelmezett)")
                           .arg(table, m_mode.kind >= 0 ? QStringLiteral("tipus, ") : QString(),
                                m_mode.kind >= 0 ? QStringLiteral(":tipus, ") : QString()),
                       p);
    }
    // Takes the mark from the other codes of this language; other languages keep theirs. The
    // condition needs no tipus, because the one mode with singleDefault has a table without it.
    if (m_mode.singleDefault && r.isDefault)
        m_db.execNamed(QStringLiteral("UPDATE %1 SET alapertelmezett = 0 WHERE nyelvkod = :nyelvkod AND "
                                      "kod <> :kod")
                           .arg(table),
                       {{QStringLiteral("nyelvkod"), language}, {QStringLiteral("kod"), r.code.toInt()}});
}

std::optional<BaseTextRefusal> BaseTextEditing::Save(const BaseTextEventLog& logEvent) {
    // Only the record on screen needs checking here: SwitchLanguage() has already checked the
    // others as they were left and dropped the refused ones.
    if (std::optional<BaseTextRefusal> refusal = Check(Current(), m_language))
        return refusal;
    struct Done {
        int event;
        QString code;
    };
    // Events are collected during the writes and reported after the transaction, so a rollback
    // leaves no event for a text that was not stored.
    QList<Done> done;
    RunInTransaction(m_db, [&] {
        for (auto it = m_records.begin(); it != m_records.end(); ++it) {
            BaseTextRecord& r = it.value();
            // A language visited without a text is not stored.
            if (!r.stored && it.key() != m_language && r.upper.trimmed().isEmpty() &&
                r.lower.trimmed().isEmpty())
                continue;
            write(it.key(), r);
            // write() leaves the stored flag alone, so it still tells a changed text from a new
            // one. Event 0 means the mode logs nothing.
            const int event = r.stored ? m_mode.eventModified : m_mode.eventNew;
            if (event)
                done.append({event, r.code.toString()});
        }
    });
    // This waits until the transaction is through. Set inside it, the flags would survive a
    // rollback, and the next try would update rows that were never inserted.
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        it.value().stored = true;
        it.value().storedCode = it.value().code;
    }
    if (logEvent)
        for (const Done& d : done)
            logEvent(d.event, d.code);
    return std::nullopt;
}

namespace {

// The one column list behind the SELECT, INSERT and UPDATE of stock texts. The names serve in
// upper case as keys of the row and in lower case in the SQL.
const QStringList& documentTextColumns() {
    static const QStringList columns = {QStringLiteral("MEGNEVEZES"),  QStringLiteral("MEGNEVEZES2"),
                                        QStringLiteral("MEGNEVEZES3"), QStringLiteral("MEGNEVEZES4"),
                                        QStringLiteral("MEGNEVEZES5"), QStringLiteral("MEGNEVEZES6"),
                                        QStringLiteral("SZOVEG")};
    return columns;
}

} // namespace

std::optional<DocumentBaseText> ReadDocumentBaseText(DbConnection& db, const QVariant& code) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM bizonylatalap WHERE kod = ?")
                              .arg(documentTextColumns().join(QStringLiteral(", ")).toLower()),
                          {code.toInt()});
    if (!q.next())
        return std::nullopt;
    DocumentBaseText t;
    // The code set here makes a later SaveDocumentBaseText() update this row instead of inserting
    // another.
    t.code = code.toInt();
    // Values are matched to names by position, which works because the SELECT was built from the
    // same list.
    for (int i = 0; i < documentTextColumns().size(); ++i)
        t.row.insert(documentTextColumns().at(i), q.value(i));
    return t;
}

std::optional<MessageText> SaveDocumentBaseText(DbConnection& db, DocumentBaseText& text,
                                                const BaseTextEventLog& logEvent) {
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    if (text.row.value(name).toString().trimmed().isEmpty())
        return MessageText(Msg::MSG_HIANYZIK_A_MEGNEVEZES);
    // Runs after the check, when there is a name to copy from, and before the parameters are
    // gathered, so that the filled names reach the statement. The caller's row is changed as well.
    FillEmptyTranslations(text.row, QStringLiteral("MEGNEVEZES"));
    QVariantMap params;
    QStringList sets;
    QStringList values;
    for (const QString& column : documentTextColumns()) {
        params.insert(column.toLower(), text.row.value(column));
        // For SZOVEG this gives "szoveg = :szoveg" for the UPDATE and the next line ":szoveg" for
        // the INSERT, both served by one parameter.
        sets << QStringLiteral("%1 = :%1").arg(column.toLower());
        values << QLatin1Char(':') + column.toLower();
    }
    // Noted before the INSERT, because the returned code fills text.code and the event below could
    // no longer tell a new text from a changed one.
    const bool isNew = text.code.isNull();
    if (isNew) {
        QSqlQuery q = db.execNamed(QStringLiteral("INSERT INTO bizonylatalap (%1) VALUES (%2) RETURNING kod")
                                       .arg(documentTextColumns().join(QStringLiteral(", ")).toLower(),
                                            values.join(QStringLiteral(", "))),
                                   params);
        if (q.next())
            text.code = q.value(0);
    } else {
        params.insert(QStringLiteral("kod"), text.code.toInt());
        db.execNamed(QStringLiteral("UPDATE bizonylatalap SET %1 WHERE kod = :kod")
                         .arg(sets.join(QStringLiteral(", "))),
                     params);
    }
    if (logEvent)
        logEvent(isNew ? 12084 : 12085, text.code.toString());
    return std::nullopt;
}

} // namespace cv
