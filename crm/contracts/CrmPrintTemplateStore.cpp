// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/CrmPrintTemplateStore.h"

#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "crm/CrmMessages.h"
#include "orders/offers/PrintTemplateStore.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

// The CRM folder's own part of the catalogue (crm/CrmMessages.h).
#define CV_FOLDER_MESSAGES "crm/CrmMessages.inc"
#include "common/FolderMessageDefinitions.inc"

namespace cv {

// Reads, checks, writes and deletes rows of NYOMTATASISABLONOK, and applies a loaded template to a
// print. Kind supplies the letter, document table and setting key that the other methods work
// with, so a caller gets a kind first. The row does not say whether it is the default: a company
// setting holds that number, which Load compares and Save and Delete update in the same
// RunInTransaction call as the row. ApplyTemplateLook leaves the caller's font or size alone when
// the template gives no usable one, but overwrites the rules flag in every case, as a bool has no
// unset state.
void ApplyTemplateLook(const CrmTemplateValues& values, QString& fontName, int& fontSize, bool& rules) {
    if (!values.font.isEmpty())
        fontName = values.font;
    if (values.fontSize > 9)
        fontSize = values.fontSize;
    rules = values.lines;
}

// Delete puts documentTable into its SQL as plain text, because a table name cannot be a bound
// parameter. The names therefore have to stay fixed literals like these.
std::optional<CrmTemplateKind> CrmPrintTemplateStore::Kind(int number) {
    if (number == 0)
        return CrmTemplateKind{0, QStringLiteral("F"), QStringLiteral("crm_megkeresesalap"),
                               QStringLiteral("crm_megkereses"),
                               QStringLiteral("Alapertelmezett megkereses sablon")};
    if (number == 1)
        return CrmTemplateKind{1, QStringLiteral("C"), QStringLiteral("crm_szerzodesalap"),
                               QStringLiteral("crm_szerzodes"),
                               QStringLiteral("Alapertelmezett szerzodes sablon")};
    return std::nullopt;
}

// Save and Delete clear the default by writing an empty text. That fails the conversion and reads
// as 0, the same as a setting never written; " 12 " is trimmed and gives 12.
int CrmPrintTemplateStore::DefaultTemplate(const CrmTemplateKind& kind) {
    bool ok = false;
    const int n = ReadCompanySetting(kind.defaultSetting, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The key serves as its own fallback: code 2 without a setting gives "Nyelv2", which is then
// passed to the translation like a stored name.
QString CrmPrintTemplateStore::LanguageName(int code) {
    const QString key = QStringLiteral("Nyelv") + QString::number(code);
    return TranslateBaseLanguageText(ReadCompanySetting(key, key));
}

QList<CrmTemplateChoice> CrmPrintTemplateStore::Choices(const CrmTemplateKind& kind) {
    QList<CrmTemplateChoice> out;
    // The query lives in the loop header, and the first q.next() moves it onto the first row, so a
    // kind without templates gives an empty list. The trim keeps blanks around a stored tipus from
    // hiding a row; sorszam fixes the order of equal names.
    for (QSqlQuery q = m_company.exec(
             QStringLiteral("SELECT sorszam, megnevezes, coalesce(nyelvkod, 0), coalesce(alapszovegkod, 0) "
                            "FROM nyomtatasisablonok WHERE trim(tipus) = ? ORDER BY megnevezes, sorszam"),
             {kind.letter});
         q.next();) {
        const int language = q.value(2).toInt();
        out.append({q.value(0).toInt(),
                    q.value(1).toString() + QStringLiteral(" \\ ") + LanguageName(language), language,
                    q.value(3).toInt()});
    }
    return out;
}

// Number and kind must both match: the number of a contract template asked for under the inquiry
// kind gives nothing, as a deleted one does.
std::optional<CrmTemplateValues> CrmPrintTemplateStore::Load(const CrmTemplateKind& kind, int number) {
    QSqlQuery q = m_company.exec(
        QStringLiteral("SELECT MEGNEVEZES, NYELVKOD, COALESCE(ALAPSZOVEGKOD, 0), BETUTIPUS, BETUMERET, "
                       "FEJLECOSZLOPOK, FEJLECLATHATOSAG, TETELOSZLOPOK, TETELLATHATOSAG, VONALAK, ARNYEKOK "
                       "FROM NYOMTATASISABLONOK WHERE SORSZAM = ? AND TRIM(TIPUS) = ?"),
        {number, kind.letter});
    if (!q.next())
        return std::nullopt;
    CrmTemplateValues v;
    v.name = q.value(0).toString().trimmed();
    v.language = q.value(1).toInt();
    v.baseTextCode = q.value(2).toInt();
    v.font = q.value(3).toString().trimmed();
    // Only a NULL size becomes 10. A stored 0 stays 0 here, and ApplyTemplateLook later passes
    // over it.
    v.fontSize = q.value(4).isNull() ? 10 : q.value(4).toInt();
    v.headerCaptions = PrintTemplateStore::SplitCaptions(q.value(5).toString());
    for (QString& c : v.headerCaptions)
        c = c.trimmed();
    v.itemCaptions = PrintTemplateStore::SplitCaptions(q.value(7).toString());
    for (QString& c : v.itemCaptions)
        c = c.trimmed();
    // A caption without its flag character does not print.
    const auto flags = [](const QString& text, qsizetype count) {
        // The list gets one entry per caption: four captions with a flag text of two characters
        // leave the last two false, and surplus flag characters are dropped. A caption and its
        // flag can therefore be read by the same index.
        QList<bool> out;
        for (qsizetype i = 0; i < count; ++i)
            out << (i < text.size() && FlagTextToBool(text.mid(i, 1)));
        return out;
    };
    v.headerFlags = flags(q.value(6).toString(), v.headerCaptions.size());
    v.itemFlags = flags(q.value(8).toString(), v.itemCaptions.size());
    v.lines = q.value(9).toInt() != 0;
    v.shading = q.value(10).toInt() != 0;
    v.isDefault = DefaultTemplate(kind) == number;
    return v;
}

// Reports the first failure only, and queries the database only after the name and the vertical
// bars have passed. Of two caption lists that are both too long, the item captions are named.
std::optional<CrmTemplateRefusal> CrmPrintTemplateStore::Check(const CrmTemplateKind& kind, int number,
                                                               const CrmTemplateValues& values) {
    const QString name = values.name.trimmed();
    if (name.isEmpty())
        return CrmTemplateRefusal{Msg::MSG_HIANYZO_SEMANEV, true};
    bool bar = name.contains(QLatin1Char('|'));
    for (const QStringList* captions : {&values.headerCaptions, &values.itemCaptions})
        for (const QString& c : *captions)
            bar = bar || c.contains(QLatin1Char('|'));
    // The second value is focusName: true when the name itself holds a bar, even if a caption does
    // too, and false when only captions do.
    if (bar)
        return CrmTemplateRefusal{Msg::MSG_SABLON_FUGGOLEGES_VONAL, name.contains(QLatin1Char('|'))};
    // Leaving out the template's own number lets it be saved again under its unchanged name. A new
    // template comes with number 0.
    const QVariant other = m_company.scalar(
        QStringLiteral("SELECT SORSZAM FROM NYOMTATASISABLONOK WHERE UPPER(MEGNEVEZES) = UPPER(?) AND "
                       "TRIM(TIPUS) = ? AND SORSZAM <> ? LIMIT 1"),
        {name, kind.letter, number});
    if (other.isValid() && !other.isNull())
        return CrmTemplateRefusal{Msg::MSG_LETEZO_SEMANEV, true};
    // The limit applies to the joined text, not to a single caption: 1000 characters pass, 1001
    // are refused.
    if (PrintTemplateStore::JoinCaptions(values.itemCaptions).size() > 1000)
        return CrmTemplateRefusal{Msg::MSG_HOSSZU_SABLONSZOVEGEK.arg(QStringLiteral("tételszövegek")), false};
    if (PrintTemplateStore::JoinCaptions(values.headerCaptions).size() > 1000)
        return CrmTemplateRefusal{Msg::MSG_HOSSZU_SABLONSZOVEGEK.arg(QStringLiteral("fejlécszövegek")),
                                  false};
    return std::nullopt;
}

// The check runs before the transaction opens, so a refused template writes neither the row nor
// the setting.
int CrmPrintTemplateStore::Save(const CrmTemplateKind& kind, int number, const CrmTemplateValues& values) {
    if (const auto refusal = Check(kind, number, values))
        throw ECorvantis(refusal->message);
    // The order must match the placeholders of both statements below. The INSERT takes these 12
    // values as they are; the UPDATE takes a copy with the number added as the 13th, for its
    // WHERE.
    const QVariantList columns{values.name.trimmed(),
                               values.language,
                               values.baseTextCode,
                               kind.letter,
                               values.font,
                               values.fontSize,
                               PrintTemplateStore::JoinCaptions(values.headerCaptions),
                               PrintTemplateStore::JoinFlags(values.headerFlags),
                               PrintTemplateStore::JoinCaptions(values.itemCaptions),
                               PrintTemplateStore::JoinFlags(values.itemFlags),
                               values.lines ? 1 : 0,
                               values.shading ? 1 : 0};
    int saved = number;
    // Read before anything is written, to tell a template that gives up being the default from one
    // that never was.
    const bool wasDefault = number > 0 && DefaultTemplate(kind) == number;
    RunInTransaction(m_company, [&] {
        if (number > 0) {
            QVariantList params = columns;
            params << number;
            QSqlQuery q = m_company.exec(
                QStringLiteral(
                    "UPDATE NYOMTATASISABLONOK SET MEGNEVEZES = ?, NYELVKOD = ?, ALAPSZOVEGKOD = ?, "
                    "TIPUS = ?, BETUTIPUS = ?, BETUMERET = ?, FEJLECOSZLOPOK = ?, FEJLECLATHATOSAG = ?, "
                    "TETELOSZLOPOK = ?, TETELLATHATOSAG = ?, VONALAK = ?, ARNYEKOK = ? "
                    "WHERE SORSZAM = ? RETURNING SORSZAM"),
                params);
            // No returned row means that the template no longer exists. Throwing here leaves the
            // block before the default setting is touched.
            if (!q.next())
                throw ECorvantis(Msg::MSG_ADATOK_MAS2);
        } else {
            // The new row's number comes from RETURNING, since the default setting below may have
            // to store it.
            saved = m_company
                        .scalar(QStringLiteral(
                                    "INSERT INTO NYOMTATASISABLONOK (MEGNEVEZES, NYELVKOD, ALAPSZOVEGKOD, "
                                    "TIPUS, BETUTIPUS, BETUMERET, FEJLECOSZLOPOK, FEJLECLATHATOSAG, "
                                    "TETELOSZLOPOK, TETELLATHATOSAG, VONALAK, ARNYEKOK) VALUES (?, ?, "
                                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING SORSZAM"),
                                columns)
                        .toInt();
        }
        // With 7 as the default, saving 7 with isDefault off clears the setting, while saving 8
        // with it off leaves 7 in place. Saving 8 with it on replaces 7, so a kind has at most one
        // default.
        if (values.isDefault)
            WriteCompanySetting(kind.defaultSetting, QString::number(saved));
        else if (wasDefault)
            WriteCompanySetting(kind.defaultSetting, QString());
    });
    return saved;
}

// Documents are detached first, so that none still refers to the number when the row goes. The
// setting is cleared only if it names this template; another default stays.
void CrmPrintTemplateStore::Delete(const CrmTemplateKind& kind, int number) {
    RunInTransaction(m_company, [&] {
        m_company.exec(
            QStringLiteral("UPDATE %1 SET sablonkod = NULL WHERE sablonkod = ?").arg(kind.documentTable),
            {number});
        if (DefaultTemplate(kind) == number)
            WriteCompanySetting(kind.defaultSetting, QString());
        m_company.exec(QStringLiteral("DELETE FROM NYOMTATASISABLONOK WHERE SORSZAM = ?"), {number});
    });
}

} // namespace cv
