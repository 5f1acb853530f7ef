// SPDX-License-Identifier: LicenseRef-Corvantis
// The small company code lists of the settings window as data: one row per list names its table, its
// key and name columns, how the settings page lists it, what its editor checks and records, and how a
// row is deleted (the use checks, the question, the event, the failure message). The page, the editor
// and the delete routine walk this table; nothing of a list lives anywhere else.
#pragma once

#include "platform/MessageText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace cv {

class DbConnection;

// One "still in use" test of a delete: an EXISTS query over the bound values :kod (the row's key) and
// :csoport (the group number of the page) and the warning shown when it finds a row.
struct UseCheck {
    QString sql;
    QString message;
    QString argument; // a text of the window that fills the message's %s
};

struct DeleteRule {
    QList<UseCheck> checks;
    int event = 0;            // 0: no event
    QString failure;          // the warning of a failed delete
    QString countSql;         // products counted into the question (product groups)
    QString countQuestion;    // the key of that question's first line
    QStringList alsoDelete;   // statements run with the delete in one transaction (bound :kod)
    bool warehouse = false;   // the warehouse rules (at least one, postings, default)
    bool lastRowKept = false; // the last row of the list cannot be deleted (payment modes)
    QString lastRowMessage;
};

// The window that edits a row of the list.
enum class CodeListEditorKind {
    CodeList,     // the code-list editor (TIrszamEditForm)
    BaseText,     // the base-text editor of invoices, offers and orders (its mode in baseTextMode)
    DocumentText, // the editor of stock-document base texts
    FeeComponent  // the product-fee component editor
};

struct CodeListDef {
    QString pageKey; // the tree node ("UCSOPHELY" for the three customer-group nodes)
    QString table;
    QString keyColumn;        // empty: the list has no key of its own (price multipliers)
    QString nameBase;         // the name column of language 1
    bool multilingual = true; // name columns nameBase, nameBase2 .. nameBase6
    bool grouped = false;     // CSOPORT comes from the last character of the page key
    int fixedGroup = 0;       // CSOPORT written for every row (invoice groups: 1)
    QString typeColumn;       // a kind column that splits one table into lists (AAMRCSOP.TIPUS)
    int typeValue = 0;        // the list's value of it
    QString order;            // the list's ORDER BY
    QString where;            // a fixed condition of the list
    int keyLength = 4;
    bool keyDigits = true;
    int nameLength = 20;
    int eventNew = 0;
    int eventModified = 0;
    QString captionNew; // the editor's captions (texts of the editor window)
    QString captionModify;
    QString nameLabel; // the label of the name in the remark ("Megnevezés:")
    QString helpTopic;
    // The editor's messages of an empty key, of key 0, of an empty name and of a key already used.
    QString msgNoKey;
    QString msgZeroKey;
    QString msgNoName;
    QString msgDuplicate;
    DeleteRule del;
    bool canAdd = true;
    CodeListEditorKind editor = CodeListEditorKind::CodeList;
    QString baseTextMode;
    QString secondKeyColumn; // a second key column of the row (the base texts' language)
    QString listSql;         // the list's own query, when the table's rows are not listed as they are
};

// The lists the code-list page shows; FindCodeList also finds "UCSOPHELY2" by "UCSOPHELY".
const QList<CodeListDef>& CodeListDefs();
const CodeListDef* FindCodeList(const QString& pageKey);
// The group number of a grouped page key ("ACSOPHELY3" gives 3); 0 for the others.
int GroupOfPageKey(const QString& pageKey);
// The list's SQL with the bound :csoport.
QString CodeListSql(const CodeListDef& def);

// A message of the code lists: a window text of the settings window when it has one, else a
// catalogue message.
MessageText CodeListMessage(const QString& key, const QVariantList& args = {});

// The two-line warning of a row another workstation deleted meanwhile.
MessageText StaleRowMessage();

// The event recorder: event number, document number, remark.
using CodeListEventLog = std::function<void(int eventId, const QString& document, const QString& remark)>;

// What a code-list editor or delete needs besides the connection.
struct CodeListContext {
    DbConnection& db;
    QString pageKey;
    int group = 0;
    int defaultWarehouse = 0; // the warehouse chosen as default ("Raktar felajanlas")
    CodeListEventLog logEvent;
};

// The row of the list as it is stored now, by its key (and group); nothing when it was deleted
// meanwhile.
// secondKey: the value of the list's second key column, when it has one.
std::optional<QVariantMap> RereadCodeListRow(const CodeListDef& def, CodeListContext& c, const QVariant& key,
                                             const QVariant& secondKey = {});

// The remark of a change: label "old" -> "new".
QString ChangeRemark(const QString& label, const QString& oldValue, const QString& newValue);

} // namespace cv
