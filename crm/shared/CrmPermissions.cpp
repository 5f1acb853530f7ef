// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/CrmPermissions.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "modules/gatekeeper/Installation.h"

namespace cv {

namespace {

// Decides whether a user may create, modify or delete an inquiry. The public checks gather the
// user code, the position and the inquiry's dimensions, and meet in CheckCrmPermission, which
// reads one rights row for the user and one for the position and needs both to allow. Rights,
// inquiries and clerks are read on the company connection, the user code on the system connection.
// Nothing is kept between calls, so a changed right counts at the next check.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The state of one rights row as read; the defaults describe a subject without a row, which
// rowAllows refuses.
struct RightRow {
    bool exists = false;
    QString create, modify, remove;
    bool excluded = false;
};

// A text that is no number gives 0, the same code that stands for no position.
int codeOf(const QString& text) {
    return text.trimmed().toInt();
}

// The row of the user (FELH_KOD) or of the position (CSOPORT_KOD), the first when there are several,
// with whether one of its lists excludes the inquiry.
RightRow readRow(bool user, const QString& subject, const CrmInquiryDimensions& d) {
    RightRow row;
    // The user's code is bound as text and the position's as a number, matching how each is passed
    // in; ORDER BY kod makes the choice among several rows stable.
    QSqlQuery q =
        user ? company().exec(QStringLiteral("SELECT kod, letrehozas, modositas, torles FROM crm_engedelyek "
                                             "WHERE felh_kod = ? ORDER BY kod LIMIT 1"),
                              {subject})
             : company().exec(QStringLiteral("SELECT kod, letrehozas, modositas, torles FROM crm_engedelyek "
                                             "WHERE csoport_kod = ? ORDER BY kod LIMIT 1"),
                              {codeOf(subject)});
    if (!q.next())
        return row;
    row.exists = true;
    const int kod = q.value(0).toInt();
    row.create = q.value(1).toString().trimmed();
    row.modify = q.value(2).toString().trimmed();
    row.remove = q.value(3).toString().trimmed();
    // An empty project or group would become code 0 in codeOf, so these flags switch its probe
    // off. A "0" given as text is not empty and is probed.
    const bool project = !d.project.trimmed().isEmpty();
    const bool group = !d.group.trimmed().isEmpty();
    // One hit in any of the five lists excludes the inquiry. The values are bound by position: the
    // project and group probes take three each (flag, row, code), the others two, twelve in all. A
    // new probe must add its values at the same place in the list.
    row.excluded =
        company()
            .scalar(QStringLiteral(
                        "SELECT EXISTS (SELECT 1 FROM crm_e_kapcs WHERE engedely_kod = ? AND "
                        "kapcsolattarto_kod = ?)"
                        " OR (? AND EXISTS (SELECT 1 FROM crm_e_projekt WHERE engedely_kod = ? AND "
                        "projekt_kod = ?))"
                        " OR (? AND EXISTS (SELECT 1 FROM crm_e_csoport WHERE engedely_kod = ? AND "
                        "csoport_kod = ?))"
                        " OR EXISTS (SELECT 1 FROM crm_e_irany WHERE engedely_kod = ? AND irany_kod = ?)"
                        " OR EXISTS (SELECT 1 FROM crm_e_kozeg WHERE engedely_kod = ? AND kozeg_kod = ?)"),
                    {kod, codeOf(d.clerk), project, kod, codeOf(d.project), group, kod, codeOf(d.group), kod,
                     codeOf(d.direction), kod, codeOf(d.medium)})
            .toBool();
    return row;
}

// A subject without a row has no right: the rights window stores every subject it gives rights to,
// and a position or user nobody gave any (a new one, or one a clerk's row names wrongly) may do
// nothing.
bool rowAllows(const RightRow& row, CrmOperation operation, bool own) {
    if (!row.exists)
        return false;
    switch (operation) {
    case CrmOperation::Create:
        // Creating ignores own; only the letter and the exclusions count.
        return row.create == QLatin1String("I") && !row.excluded;
    case CrmOperation::Modify:
    case CrmOperation::Delete: {
        const QString& f = operation == CrmOperation::Modify ? row.modify : row.remove;
        // An exclusion outweighs both letters. With "S" a colleague's inquiry is refused and the
        // user's own is allowed; a letter other than M or S refuses.
        return !row.excluded && (f == QLatin1String("M") || (f == QLatin1String("S") && own));
    }
    }
    return true;
}

bool checkStored(const QString& userCode, const QString& position, int inquiryCode, bool own,
                 CrmOperation operation) {
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT ugyintezo, projekt, tipus, irany, kozeg FROM crm_megkereses WHERE kod = ?"),
        {inquiryCode});
    CrmInquiryDimensions d;
    // For an inquiry that is not found the dimensions stay empty, so CheckCrmPermission shows its
    // message and refuses. The order of the selected columns must match the members of
    // CrmInquiryDimensions, with tipus as the group.
    if (q.next()) {
        auto text = [&](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
        d = {text(0), text(1), text(2), text(3), text(4)};
    }
    return CheckCrmPermission(userCode, position, d, operation, own);
}

} // namespace

// The name is matched without regard to case. An unknown user gives an empty code, which
// CheckCrmPermission refuses.
QString ReadSystemUserCode(const QString& userName) {
    const QVariant v = DataModule().SystemConnection().scalar(
        QStringLiteral("SELECT kod FROM felhasznalok WHERE upper(username) = upper(?)"), {userName});
    return v.isNull() ? QString() : v.toString();
}

QString ReadCrmClerkPosition(const QString& loginName) {
    const QVariant v = company().scalar(
        QStringLiteral(
            "SELECT beosztas FROM crm_ugyintezo WHERE upper(loginname_id) = upper(?) ORDER BY kod"),
        {loginName});
    return v.isNull() ? QString() : v.toString();
}

bool CheckCrmPermission(const QString& userCode, const QString& position, const CrmInquiryDimensions& inquiry,
                        CrmOperation operation, bool own) {
    // This comes before the administrator test, so incomplete parameters are refused for the
    // administrator too.
    if (userCode.trimmed().isEmpty() || inquiry.clerk.trimmed().isEmpty() ||
        inquiry.direction.trimmed().isEmpty() || inquiry.medium.trimmed().isEmpty()) {
        ShowError(Msg::MSG_ERR_GETRIGHT);
        return false;
    }
    // The administrator gives the CRM rights and is not held by them: a new office, whose users and
    // positions have no rows yet, can work with the CRM from its first login.
    if (gatekeeper::IsAdministratorName(DataModule().LoginUserName()))
        return true;
    const RightRow user = readRow(true, userCode.trimmed(), inquiry);
    // A user without a position is judged by the row of position 0, so that row must exist for
    // such users to get any right.
    const RightRow pos =
        readRow(false, position.trimmed().isEmpty() ? QStringLiteral("0") : position.trimmed(), inquiry);
    return rowAllows(user, operation, own) && rowAllows(pos, operation, own);
}

bool CheckCrmCreatePermission(const QString& userCode, const QString& position) {
    // "0" passes the test for empty parameters, where an empty text would be refused. All five
    // lists are then probed for code 0.
    const QString zero = QStringLiteral("0");
    return CheckCrmPermission(userCode, position, {zero, zero, zero, zero, zero}, CrmOperation::Create, true);
}

bool MayRecordInquiryFromList() {
    // The named right is tested first and has no exception for the administrator here; that
    // exception lies only in the CRM check below.
    if (!ListHasRight(QStringLiteral("MEGKER_KIALLITAS"))) {
        ShowNoRightMessage();
        return false;
    }
    const QString login = DataModule().LoginUserName();
    if (!CheckCrmCreatePermission(ReadSystemUserCode(login), ReadCrmClerkPosition(login))) {
        ShowWarning(Msg::MSG_NINCS_JOGA_MEGKERT_ROGZITENI);
        return false;
    }
    return true;
}

bool CheckCrmModifyPermission(const QString& userCode, const QString& position, int inquiryCode, bool own) {
    return checkStored(userCode, position, inquiryCode, own, CrmOperation::Modify);
}

bool CheckCrmDeletePermission(const QString& userCode, const QString& position, int inquiryCode, bool own) {
    return checkStored(userCode, position, inquiryCode, own, CrmOperation::Delete);
}

// Judges the dimensions as passed in, which may differ from the stored ones; the caller does the
// saving.
bool SaveCrmInquiryWithRightsCheck(const QString& userCode, const QString& position,
                                   const CrmInquiryDimensions& inquiry, CrmOperation operation, bool own) {
    return CheckCrmPermission(userCode, position, inquiry, operation, own);
}

bool CheckCrmInquiryPermission(int inquiryCode, CrmOperation operation) {
    const QString login = DataModule().LoginUserName();
    const QString recorder =
        company()
            .scalar(QStringLiteral("SELECT rogzito FROM crm_megkereses WHERE kod = ?"), {inquiryCode})
            .toString();
    // An inquiry without a recorder belongs to nobody, so the letter "S" does not open it, even to
    // an empty login name.
    const bool own = !recorder.isEmpty() && recorder.toCaseFolded() == login.toCaseFolded();
    const QString user = ReadSystemUserCode(login);
    const QString position = ReadCrmClerkPosition(login);
    // Any operation other than Delete is checked as Modify, Create included.
    return operation == CrmOperation::Delete ? CheckCrmDeletePermission(user, position, inquiryCode, own)
                                             : CheckCrmModifyPermission(user, position, inquiryCode, own);
}

} // namespace cv
