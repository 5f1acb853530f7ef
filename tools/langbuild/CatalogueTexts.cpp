// SPDX-License-Identifier: LicenseRef-Corvantis
// The message catalogues of the program and its modules, compiled in, so that an 'M' row of the
// language source can take the Hungarian text of its key as the catalogue has it.
#include "tools/langbuild/CatalogueTexts.h"
#include "common/LangSource.h"

namespace cv::lang {

namespace {

// Merges the message lists of the program and its modules into one hash from key to Hungarian
// text. The lists are .inc files of macro calls: the macros defined before an include decide which
// rows become KeyText entries, and they are undefined after it. CatalogueTexts() fills the hash on
// its first call through addMissing, so a key found in several tables keeps the text of the
// earliest one.
struct KeyText {
    const char* key;
    const char* hu;
};

#define CV_GROUP(kind)
// The key is a bare word here and #key makes it a string: CV_MSG(ABC, "x") becomes {"ABC", "x"}.
#define CV_MSG(key, hungarian) {#key, hungarian},
#define CV_STARTUP(key, hungarian, startHungarian, english, german) {#key, hungarian},
const KeyText kProgram[] = {
#include "FolderMessageParts.inc"
#include "common/MessageCatalog.inc"
};
#undef CV_STARTUP
#undef CV_MSG
#undef CV_GROUP

// No # here, unlike the program's list: the key must already be a string in the rows.
#define GK_BUILTIN(key, hu, en, de) {key, hu},
#define GK_TEXT(key, hu, en, de) {key, hu},
const KeyText kGatekeeper[] = {
#include "modules/gatekeeper/GatekeeperTexts.inc"
};
#undef GK_TEXT
#undef GK_BUILTIN

#define JOURNAL_MSG(key, hu) {key, hu},
// Empty on purpose: rows tied to a window yield no entry but still compile.
#define JOURNAL_FORM_TEXT(window, key, hu)
#define JOURNAL_CAPTION(window, component, hu)
const KeyText kJournal[] = {
#include "modules/journal/JournalTexts.inc"
};
#undef JOURNAL_CAPTION
#undef JOURNAL_FORM_TEXT
#undef JOURNAL_MSG

#define DUNNING_MSG(key, hu) {key, hu},
#define DUNNING_FORM_TEXT(window, key, hu)
const KeyText kDunning[] = {
#include "modules/dunning/DunningTexts.inc"
};
#undef DUNNING_FORM_TEXT
#undef DUNNING_MSG
#define FORMPRINT_MSG(key, hu) {key, hu},
#define FORMPRINT_FORM_TEXT(window, key, hu)
const KeyText kFormprint[] = {
#include "modules/formprint/FormprintTexts.inc"
};
#undef FORMPRINT_FORM_TEXT
#undef FORMPRINT_MSG
#define LEDGERPOST_MSG(key, hu) {key, hu},
const KeyText kLedgerPost[] = {
#include "modules/ledgerpost/LedgerPostTexts.inc"
};
#undef LEDGERPOST_MSG
#define CASHLINK_MSG(key, hu) {key, hu},
#define CASHLINK_FORM_TEXT(window, key, hu)
const KeyText kCashlink[] = {
#include "modules/cashlink/CashlinkTexts.inc"
};
#undef CASHLINK_FORM_TEXT
#undef CASHLINK_MSG

// Taking the array by reference lets N be deduced, so the loop covers the whole table without an
// end mark.
template <std::size_t N> void addMissing(QHash<QString, QString>& texts, const KeyText (&table)[N]) {
    for (const KeyText& t : table) {
        const QString key = QString::fromLatin1(t.key);
        if (!texts.contains(key))
            texts.insert(key, QString::fromUtf8(t.hu));
    }
}

} // namespace

// Built once; the reference stays valid until the program ends. A key that no table has is absent,
// so value() gives an empty text for it.
const QHash<QString, QString>& CatalogueTexts() {
    static const QHash<QString, QString> texts = [] {
        QHash<QString, QString> t;
        addMissing(t, kProgram);
        addMissing(t, kGatekeeper);
        addMissing(t, kJournal);
        addMissing(t, kDunning);
        addMissing(t, kFormprint);
        addMissing(t, kLedgerPost);
        addMissing(t, kCashlink);
        return t;
    }();
    return texts;
}

} // namespace cv::lang
