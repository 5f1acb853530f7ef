// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/PrintTemplateStore.h"

#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Keeps print templates in NYOMTATASISABLONOK, turning caption and flag lists to and from the
// delimited texts of its columns. Save runs Check first, then writes the row and the kind's
// default-template setting inside one transaction, and records the event after that transaction
// has returned. Load goes the other way: captions are split first, because their number decides
// how many flags come out. Being the default is a company setting per kind and not a column of the
// row, so Load, Save and Delete each consult that setting. Event texts use the base language, or a
// message's default text where the base language has none.
QString baseLanguage(const MessageConstant& constant) {
    const QString text = GetBaseLanguageMessageText(constant.key());
    return text.isEmpty() ? constant.defaultText() : text;
}

// Added to a base event number: a new template is 12069 for an offer, 12070 for a confirmation and
// 12071 for a supplier order. Changes start at 12072 and deletes at 12075, so the ranges adjoin
// and an offset above 2 would run into the next one.
int kindOffset(OrderKind kind) {
    switch (kind) {
    case OrderKind::Confirmation:
        return 1;
    case OrderKind::SupplierOrder:
        return 2;
    case OrderKind::Offer:
        break;
    }
    return 0;
}

// Without a LogEvent callback in the session nothing is recorded and no error is raised. The
// callback takes the remark before the document, the reverse of the parameters here.
void logEvent(int id, const QString& document, const QString& remark) {
    if (Session().LogEvent)
        Session().LogEvent(id, 0, remark, document);
}

} // namespace

// The bar after the last caption keeps an empty last one alive: "A" and "" become "A||", which
// SplitCaptions turns back into two entries.
QString PrintTemplateStore::JoinCaptions(const QStringList& captions) {
    QString out;
    for (const QString& c : captions)
        out += c + QLatin1Char('|');
    return out;
}

QString PrintTemplateStore::JoinFlags(const QList<bool>& flags) {
    // The flag columns take no NULL: a list without entries has an empty flag text.
    QString out = QStringLiteral("");
    for (bool f : flags)
        out += f ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

QStringList PrintTemplateStore::SplitCaptions(const QString& text) {
    QStringList parts = text.split(QLatin1Char('|'));
    // Splitting leaves an empty part after a final bar, and one empty part for an empty text.
    // Dropping it makes "A|B|" and "A|B" both give two captions, and an empty text none.
    if (text.isEmpty() || text.endsWith(QLatin1Char('|')))
        parts.removeLast();
    return parts;
}

QList<bool> PrintTemplateStore::ApplyFlags(const QString& flags, int count) {
    QList<bool> out;
    // The result has exactly count entries, and surplus flag characters are ignored. With count 3
    // and a text of two characters, the first two entries follow their characters and the third is
    // on.
    for (int i = 0; i < count; ++i)
        out << (i >= flags.size() || FlagTextToBool(flags.mid(i, 1)));
    return out;
}

int PrintTemplateStore::DefaultTemplate(OrderKind kind) {
    // Text that is not a number becomes 0 in toInt, so such a setting counts as no default.
    return ReadCompanySetting(DefaultTemplateSetting(kind), QStringLiteral("0")).trimmed().toInt();
}

std::optional<PrintTemplateValues> PrintTemplateStore::Load(int number, OrderKind kind) {
    QSqlQuery q = m_company.exec(
        QStringLiteral("SELECT T.MEGNEVEZES, T.NYELVKOD, COALESCE(T.ALAPSZOVEGKOD, 0), T.BETUTIPUS, "
                       "T.FEJLECOSZLOPOK, T.FEJLECLATHATOSAG, T.TETELOSZLOPOK, T.TETELLATHATOSAG "
                       "FROM NYOMTATASISABLONOK T WHERE T.SORSZAM = ?"),
        {number});
    if (!q.next())
        return std::nullopt;
    // The row holds only the code of the base text, so baseTextName, baseUpper and baseLower stay
    // empty here. A caller that wants them in the event of a later Save has to fill them.
    PrintTemplateValues v;
    v.name = q.value(0).toString().trimmed();
    v.language = q.value(1).toInt();
    v.baseTextCode = q.value(2).toInt();
    v.font = q.value(3).toString().trimmed();
    v.headerCaptions = SplitCaptions(q.value(4).toString());
    v.headerFlags = ApplyFlags(q.value(5).toString(), int(v.headerCaptions.size()));
    v.itemCaptions = SplitCaptions(q.value(6).toString());
    v.itemFlags = ApplyFlags(q.value(7).toString(), int(v.itemCaptions.size()));
    // The kind plays no part in finding the row; it only selects the setting that the number is
    // compared with.
    v.isDefault = DefaultTemplate(kind) == number;
    return v;
}

// The catalog is searched by lower-case names, hence toLower. A column without a declared length,
// or one not found, ends as 0, which Check takes as no limit.
int PrintTemplateStore::columnSize(const QString& column) {
    return m_company
        .scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns WHERE "
                               "table_schema = current_schema() AND table_name = 'nyomtatasisablonok' AND "
                               "column_name = ?"),
                {column.toLower()})
        .toInt();
}

std::optional<PrintTemplateRefusal> PrintTemplateStore::Check(OrderKind kind, int number,
                                                              const PrintTemplateValues& values) {
    if (values.name.trimmed().isEmpty())
        return PrintTemplateRefusal{Msg::MSG_HIANYZO_SEMANEV, true};
    // The template's own number is excluded, so saving it again under its present name is not
    // refused. The name is trimmed just as Save stores it.
    const QVariant other = m_company.scalar(
        QStringLiteral("SELECT SORSZAM FROM NYOMTATASISABLONOK WHERE UPPER(MEGNEVEZES) = UPPER(?) AND "
                       "TRIM(TIPUS) = ? AND SORSZAM <> ? LIMIT 1"),
        {values.name.trimmed(), OrderMovementCode(kind), number});
    if (other.isValid() && !other.isNull())
        return PrintTemplateRefusal{Msg::MSG_LETEZO_SEMANEV, true};
    // The length compared is that of the joined text, one bar per caption included: 15 captions of
    // 30 characters need 15 × 31 = 465.
    const int itemSize = columnSize(QStringLiteral("TETELOSZLOPOK"));
    if (itemSize > 0 && JoinCaptions(values.itemCaptions).size() > itemSize)
        return PrintTemplateRefusal{Msg::MSG_HOSSZU_SABLONSZOVEGEK.arg(QStringLiteral("tételszövegek")),
                                    false};
    const int headerSize = columnSize(QStringLiteral("FEJLECOSZLOPOK"));
    if (headerSize > 0 && JoinCaptions(values.headerCaptions).size() > headerSize)
        return PrintTemplateRefusal{Msg::MSG_HOSSZU_SABLONSZOVEGEK.arg(QStringLiteral("fejlécszövegek")),
                                    false};
    return std::nullopt;
}

QString PrintTemplateStore::eventRemark(const PrintTemplateValues& v) const {
    const QString yes = baseLanguage(Msg::rsIgen);
    const QString no = baseLanguage(Msg::rsNem);
    QStringList lines;
    lines << baseLanguage(Msg::rsNyomtSemaNeve) + QLatin1Char(' ') + v.name << QString()
          << baseLanguage(Msg::rsNyomtSemaFejlecSzovegek);
    // Entry 0 of either list is left out of the remark. A caption without a flag reads as yes, the
    // same rule as in ApplyFlags.
    for (int i = 1; i < v.headerCaptions.size(); ++i)
        lines << v.headerCaptions[i] + QStringLiteral(": ") + (v.headerFlags.value(i, true) ? yes : no);
    lines << QString() << baseLanguage(Msg::rsNyomtSemaTetelSzovegek);
    for (int i = 1; i < v.itemCaptions.size(); ++i)
        lines << v.itemCaptions[i] + QStringLiteral(": ") + (v.itemFlags.value(i, true) ? yes : no);
    lines << baseLanguage(Msg::rsNyomtSemaBetutipus) + QLatin1Char(' ') + v.font
          << baseLanguage(Msg::rsNyomtSemaAlapertelmezett) + QLatin1Char(' ') + (v.isDefault ? yes : no)
          << baseLanguage(Msg::rsNyomtSemaAlapszoveg) + QLatin1Char(' ') + v.baseTextName << QString()
          << baseLanguage(Msg::rsNyomtSemaFelsoMemo) + QLatin1Char(' ') + v.baseUpper << QString()
          << baseLanguage(Msg::rsNyomtSemaAlsoMemo) + QLatin1Char(' ') + v.baseLower << QString();
    return lines.join(QStringLiteral("\r\n"));
}

int PrintTemplateStore::Save(OrderKind kind, int number, const PrintTemplateValues& values) {
    if (const auto refusal = Check(kind, number, values))
        throw ECorvantis(refusal->message);
    // The order must match the placeholders of both statements below; the update appends the
    // number as its tenth value.
    const QVariantList columns{values.name.trimmed(),
                               values.language,
                               values.baseTextCode,
                               OrderMovementCode(kind),
                               values.font,
                               JoinCaptions(values.itemCaptions),
                               JoinFlags(values.itemFlags),
                               JoinCaptions(values.headerCaptions),
                               JoinFlags(values.headerFlags)};
    // A positive number whose row is gone is inserted as a new template and takes the number the
    // insert returns, so a caller must go on with the returned number.
    const bool existing =
        number > 0 &&
        m_company.scalar(QStringLiteral("SELECT 1 FROM NYOMTATASISABLONOK WHERE SORSZAM = ?"), {number})
            .isValid();
    int saved = number;
    RunInTransaction(m_company, [&] {
        if (existing) {
            QVariantList params = columns;
            params << number;
            m_company.exec(QStringLiteral("UPDATE NYOMTATASISABLONOK SET MEGNEVEZES = ?, NYELVKOD = ?, "
                                          "ALAPSZOVEGKOD = ?, TIPUS = ?, BETUTIPUS = ?, TETELOSZLOPOK = ?, "
                                          "TETELLATHATOSAG = ?, FEJLECOSZLOPOK = ?, FEJLECLATHATOSAG = ? "
                                          "WHERE SORSZAM = ?"),
                           params);
        } else {
            saved = m_company
                        .scalar(QStringLiteral(
                                    "INSERT INTO NYOMTATASISABLONOK (MEGNEVEZES, NYELVKOD, "
                                    "ALAPSZOVEGKOD, TIPUS, BETUTIPUS, TETELOSZLOPOK, TETELLATHATOSAG, "
                                    "FEJLECOSZLOPOK, FEJLECLATHATOSAG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?) RETURNING SORSZAM"),
                                columns)
                        .toInt();
        }
        const QString setting = DefaultTemplateSetting(kind);
        // Comes after the row is written, because a new template has no number before that.
        // Clearing the flag resets the setting only if it points at this template, so another
        // template's default stays.
        if (values.isDefault)
            WriteCompanySetting(setting, QString::number(saved));
        else if (DefaultTemplate(kind) == saved)
            WriteCompanySetting(setting, QStringLiteral("0"));
    });
    logEvent((existing ? 12072 : 12069) + kindOffset(kind), values.name.trimmed(), eventRemark(values));
    return saved;
}

void PrintTemplateStore::Delete(OrderKind kind, int number) {
    // Read before the delete, since the event needs the name and the row is gone by then.
    const QString name =
        m_company
            .scalar(QStringLiteral("SELECT MEGNEVEZES FROM NYOMTATASISABLONOK WHERE SORSZAM = ?"), {number})
            .toString()
            .trimmed();
    RunInTransaction(m_company, [&] {
        if (DefaultTemplate(kind) == number)
            WriteCompanySetting(DefaultTemplateSetting(kind), QStringLiteral("0"));
        m_company.exec(QStringLiteral("DELETE FROM NYOMTATASISABLONOK WHERE SORSZAM = ?"), {number});
    });
    logEvent(12075 + kindOffset(kind), name, QString());
}

} // namespace cv
