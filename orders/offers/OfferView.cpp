// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OfferView.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>
#include <QTextDocument>

namespace cv {

// Reads an offer's header for the view, builds the SQL for its items, and stores changes to
// department, job number and group. The two change methods measure against ReadHeader: they read
// the stored row again, return false when it is gone or already holds the new values, and
// otherwise write and then call logChange. In the struct 0 stands for no department, job or group;
// it is written as NULL, which the COALESCE calls of ReadHeader turn back into 0. ItemsSql only
// returns text and runs nothing itself.
OfferViewHeader OfferView::ReadHeader(int kod) {
    OfferViewHeader h;
    const int language = CurrentLanguageNumber();
    // The warehouse name has one column per language: language 3 reads R.MEGNEVEZES3, while 0 and
    // 1 read the plain R.MEGNEVEZES. The name goes into the statement as text because a column
    // cannot be a bound parameter.
    const QString warehouse =
        language > 1 ? QStringLiteral("R.MEGNEVEZES%1").arg(language) : QStringLiteral("R.MEGNEVEZES");
    QSqlQuery q = m_company.exec(
        QStringLiteral(
            "SELECT AA.KOD, AA.AZONOSITO, AA.EVSZAM, AA.KELT, AA.ERVENYES, AA.AKTIVALAS, "
            "COALESCE(AA.RESZLEGSZAM, 0), COALESCE(AA.MUNKASZAM, 0), COALESCE(AA.CSOPKOD, 0), AA.RONTOTT, "
            "COALESCE(AA.ATVEZETVE, 0), AA.EGYEDICIM, AA.FELSOSZOVEG, AA.ALSOSZOVEG, %1, "
            "V.AZONOSITO, V.EVSZAM FROM ARAJANLAT AA LEFT JOIN RAKTAR R ON R.KOD = AA.RAKTARKOD "
            "LEFT JOIN VMEGRENDELES V ON V.KOD = AA.MEGRENDELES AND COALESCE(AA.MEGRENDELES, 0) <> 0 "
            "WHERE AA.KOD = ?")
            .arg(warehouse),
        {kod});
    if (!q.next())
        return h;
    // Only the customer text passes through this helper. The upper and lower texts keep their
    // markup, so whoever shows them must be ready for rich text.
    auto plain = [](const QString& text) {
        if (!Qt::mightBeRichText(text))
            return text;
        QTextDocument d;
        d.setHtml(text);
        return d.toPlainText();
    };
    h.kod = q.value(0).toInt();
    h.azonosito = q.value(1).toString().trimmed();
    h.identifier = h.azonosito + QLatin1Char('/') + q.value(2).toString();
    h.issued = q.value(3).toDate();
    h.valid = q.value(4).toDate();
    h.activated = q.value(5).toDate();
    h.department = q.value(6).toInt();
    h.job = q.value(7).toInt();
    h.group = q.value(8).toInt();
    h.voided = q.value(9).toInt() != 0;
    h.carried = q.value(10).toInt();
    h.customer = plain(q.value(11).toString());
    h.upperText = q.value(12).toString();
    h.lowerText = q.value(13).toString();
    h.warehouse = q.value(14).toString().trimmed();
    // The join finds no row when MEGRENDELES is NULL, 0 or points to a missing confirmation. The
    // identifier is then NULL, and the test keeps the result empty instead of a bare "/".
    if (!q.value(15).isNull())
        h.confirmation = q.value(15).toString().trimmed() + QLatin1Char('/') + q.value(16).toString();
    return h;
}

QString OfferView::ItemsSql() {
    return ItemsSql('J');
}

QString OfferView::ItemsSql(char movementCode) {
    // The code is pasted into the statement, not bound, so only these three letters may come in.
    // The assertion checks this in debug builds only.
    Q_ASSERT(movementCode == 'J' || movementCode == 'R' || movementCode == 'M');
    return QStringLiteral(
               "SELECT K.SORSZAM, CASE WHEN ARU1.HELY = 'A' THEN (SELECT A3.CIKKSZAM FROM ARU3 A3 WHERE "
               "A3.KOD = "
               "ARU1.KOD) "
               "WHEN ARU1.HELY = 'B' THEN (SELECT A3P.CIKKSZAM FROM ARU3P A3P WHERE A3P.KOD = ARU1.KOD LIMIT "
               "1) END "
               "AS "
               "CIKKSZAM, K.ARUKOD, ARU1.ARUKOD AS TERMEKKOD, K.VALUTAKOD, V.VALUTANEM, K2.ARUMEGNEVEZES, "
               "K2.VTSZ, "
               "K2.GYARISZAM, K2.MEGJEGYZES, K.MENNYISEG, K.MEE, K.EGYSEGAR AS FTEGYSEGAR, K.NETTO AS "
               "FTNETTO, "
               "K.AFAERTEK AS FTAFAERTEK, K.NETTO + K.AFAERTEK AS FTBRUTTO, K.VALUTAEGYSEGAR AS EGYSEGAR, "
               "K.VALUTAERTEK AS NETTO, ROUND(CAST(K.VALUTAERTEK * (K.AFAKULCS / 100.0) AS numeric), K.KAFA) "
               "AS "
               "AFAERTEK, "
               "ROUND(CAST(K.VALUTAERTEK * (1 + (K.AFAKULCS / 100.0)) AS numeric), K.KBRUTTO) AS BRUTTO, "
               "K.AFAKOD, "
               "K.AFAKULCS, AK.MEGNEVEZES AS AFANEV, K.KNETTO, K.KEGYSEGAR, K.KAFA, K.KBRUTTO, K.KMENNYISEG "
               "FROM KONYV K JOIN KONYV2 K2 ON K.SORSZAM = K2.SORSZAM LEFT JOIN ARU1 ON K.ARUKOD = ARU1.KOD "
               "LEFT JOIN VALUTA V ON V.VALUTAKOD = K.VALUTAKOD LEFT JOIN AFAKULCS AK ON AK.KOD = K.AFAKOD "
               "WHERE K.MOZGASKOD = '%1' AND K2.REJTETT = 0 AND K.BIZONYLATSZAM = :ParamIktatoszam ORDER BY "
               "K.SORSZAM")
        .arg(QLatin1Char(movementCode));
}

void OfferView::logChange(const OfferViewHeader& header) {
    // The log text uses the base language, not the user's, so that entries read alike whoever made
    // the change. A missing translation falls back to the built-in text.
    const QString word = [] {
        const QString t = GetBaseLanguageMessageText(Msg::rsIktatoSzam.key());
        return t.isEmpty() ? Msg::rsIktatoSzam.defaultText() : t;
    }();
    if (Session().LogEvent)
        Session().LogEvent(11015, 0, word + QLatin1Char(' ') + QString::number(header.kod), header.azonosito);
}

bool OfferView::ChangeDepartmentAndJob(const OfferViewHeader& header, int department, int job) {
    // The comparison uses the stored row, not the header passed in, which may be out of date by
    // the time the user saves.
    const OfferViewHeader stored = ReadHeader(header.kod);
    if (stored.kod == 0 || (stored.department == department && stored.job == job))
        return false;
    // A typed null QVariant binds as SQL NULL, so choosing 0 clears the column.
    const QVariant d = department != 0 ? QVariant(department) : QVariant(QMetaType(QMetaType::Int));
    const QVariant j = job != 0 ? QVariant(job) : QVariant(QMetaType(QMetaType::Int));
    // The item rows repeat both values in KONYV2, so header and items must change together; a
    // failure between the two updates would leave them different. KONYV links the rows to the
    // offer by movement code and by the KOD as text, hence QString::number in the second
    // statement.
    RunInTransaction(m_company, [&] {
        m_company.exec(QStringLiteral("UPDATE ARAJANLAT SET RESZLEGSZAM = ?, MUNKASZAM = ? WHERE KOD = ?"),
                       {d, j, header.kod});
        m_company.exec(
            QStringLiteral("UPDATE KONYV2 SET RESZLEGSZAM = ?, MUNKASZAM = ? WHERE SORSZAM IN (SELECT "
                           "SORSZAM FROM KONYV WHERE MOZGASKOD = 'J' AND BIZONYLATSZAM = ?)"),
            {d, j, QString::number(header.kod)});
    });
    logChange(header);
    return true;
}

bool OfferView::ChangeGroup(const OfferViewHeader& header, int group) {
    const OfferViewHeader stored = ReadHeader(header.kod);
    if (stored.kod == 0 || stored.group == group)
        return false;
    // The group is stored in the header row only, so one statement is enough and no transaction is
    // opened.
    m_company.exec(QStringLiteral("UPDATE ARAJANLAT SET CSOPKOD = ? WHERE KOD = ?"),
                   {group != 0 ? QVariant(group) : QVariant(QMetaType(QMetaType::Int)), header.kod});
    logChange(header);
    return true;
}

} // namespace cv
