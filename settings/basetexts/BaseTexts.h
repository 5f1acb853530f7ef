// SPDX-License-Identifier: LicenseRef-Corvantis
// The base texts of documents (an upper and a lower rich text under a code and a name, once per
// document language): invoice texts, the invoice's code-0 lower remarks, the offer and order texts
// and the CRM contract and inquiry texts. One row of BaseTextModes() per way the editor is opened
// names its table, kind, caption, help and events. BaseTextEditing holds the record of every
// language the user visited while the editor is open; nothing is written before OK, which checks and
// writes them all in one transaction, then records the events. Cancel writes nothing.
#pragma once

#include "platform/MessageText.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace cv {

class DbConnection;

struct BaseTextMode {
    QString mode;         // the caller's name of the mode ("BeallitForm", "AjanlatSzoveg0", ...)
    QString table;        // SZOALAP, AJANLATALAP, CRM_SZERZODESALAP, CRM_MEGKERESESALAP
    int kind = -1;        // AJANLATALAP.TIPUS; -1 for the tables without it
    bool zeroRow = false; // the code-0 invoice remarks: code and name are not edited
    QString captionKey;
    QString captionDefault;
    QString helpTopic;
    int eventNew = 0;
    int eventModified = 0;
    bool singleDefault = false; // one default text per language (invoice texts)
};

const QList<BaseTextMode>& BaseTextModes();
// The mode by its name; the CRM modes are found regardless of case.
const BaseTextMode* FindBaseTextMode(const QString& mode);

// The name of a document language (0 the base language, "Magyar" unless the company names it).
QString BaseTextLanguageName(int language);

struct BaseTextRecord {
    QVariant code; // null while a new text has no code yet
    QString name;
    QString upper; // stored rich text
    QString lower;
    bool isDefault = false;
    bool stored = false; // a row of the table (modified), else new
    QVariant storedCode; // the row's code as stored
};

struct BaseTextRefusal {
    MessageText message;
    enum Field { Code, Name } field;
};

using BaseTextEventLog = std::function<void(int eventId, const QString& document)>;

class BaseTextEditing {
public:
    BaseTextEditing(DbConnection& db, const BaseTextMode& mode);

    const BaseTextMode& Mode() const { return m_mode; }
    // Opens a new text, or the stored text of the code, in the language (0 the base language).
    void OpenNew(int language);
    bool OpenStored(int language, const QVariant& code);

    int Language() const { return m_language; }
    BaseTextRecord& Current() { return m_records[m_language]; }
    bool IsVisited(int language) const { return m_records.contains(language); }

    // The checks of the record on screen: code given, not 0, a name, a new code free in its language.
    std::optional<BaseTextRefusal> Check(const BaseTextRecord& r, int language) const;
    // Leaves the language on screen for another: the record left is kept when it has a text and passes
    // the checks (a refusal is returned and it is dropped), dropped when both texts are empty; the
    // record of the new language is the one kept earlier, the stored one of the same code, or a new one
    // with the code and name of the record left.
    std::optional<BaseTextRefusal> SwitchLanguage(int language);
    // OK: checks the record on screen, then writes every kept record in one transaction (a default
    // invoice text clears the default of the other texts of its language) and records the events.
    // A refusal is returned; a failed write rolls back and throws.
    std::optional<BaseTextRefusal> Save(const BaseTextEventLog& logEvent);

private:
    bool exists(int language, const QVariant& code) const;
    std::optional<BaseTextRecord> read(int language, const QVariant& code) const;
    void write(int language, BaseTextRecord& r);

    DbConnection& m_db;
    const BaseTextMode& m_mode;
    int m_language = 0;
    QMap<int, BaseTextRecord> m_records;
};

// A base text of stock documents (BIZONYLATALAP): a name in every language and one rich text; the
// server gives the code.
struct DocumentBaseText {
    QVariant code;   // null for a new text
    QVariantMap row; // MEGNEVEZES .. MEGNEVEZES6 and SZOVEG, upper-case
};

// The stored text of the code; nothing when it was deleted meanwhile.
std::optional<DocumentBaseText> ReadDocumentBaseText(DbConnection& db, const QVariant& code);
// Refuses an empty name of the current language (returned); else fills the empty translations from
// it, writes the row (a new one takes the server's code) and records 12084 or 12085. A failed write
// throws and stores nothing.
std::optional<MessageText> SaveDocumentBaseText(DbConnection& db, DocumentBaseText& text,
                                                const BaseTextEventLog& logEvent);

} // namespace cv
