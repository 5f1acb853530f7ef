// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM's own rights on inquiries, on top of the named rights of the login library. A right row of
// CRM_ENGEDELYEK belongs to one system user (FELH_KOD, the user's FELHASZNALOK.KOD as text) or to one
// position (CSOPORT_KOD; 0 stands for the users in no position). It says whether inquiries may be
// created ("I") and whether all ("M"), only the user's own ("S") or no inquiries may be modified and
// deleted; its exclusion lists (CRM_E_KAPCS, CRM_E_PROJEKT, CRM_E_CSOPORT, CRM_E_IRANY, CRM_E_KOZEG)
// take the row's rights away for inquiries of the listed clerks, projects, groups, directions and
// media. The user's row and the position's row must both allow; a missing row allows.
#pragma once

#include <QString>

namespace cv {

enum class CrmOperation { Create = 0, Modify = 1, Delete = 2 };

// What one inquiry is judged by; the codes as texts, an empty project or group is not probed.
struct CrmInquiryDimensions {
    QString clerk, project, group, direction, medium;
};

// KOD of the system user (FELHASZNALOK, on the system connection) as text; empty without the user.
QString ReadSystemUserCode(const QString& userName);
// BEOSZTAS of the login's CRM clerk as text; empty when the login is no clerk's or has no position.
QString ReadCrmClerkPosition(const QString& loginName);

// The check. An empty user code, clerk, direction or medium shows "A hiányosak a paraméterek!"
// (MSG_ERR_GETRIGHT) and refuses. `own`: the current user recorded the inquiry.
bool CheckCrmPermission(const QString& userCode, const QString& position, const CrmInquiryDimensions& inquiry,
                        CrmOperation operation, bool own);
// Creating: every dimension "0", own.
bool CheckCrmCreatePermission(const QString& userCode, const QString& position);
// Whether the logged-in user may record a new inquiry from a list: the right MEGKER_KIALLITAS and the
// CRM create right; a refusal is told the user.
bool MayRecordInquiryFromList();
// Modifying and deleting a stored inquiry: its clerk, project, group, direction and medium.
bool CheckCrmModifyPermission(const QString& userCode, const QString& position, int inquiryCode, bool own);
bool CheckCrmDeletePermission(const QString& userCode, const QString& position, int inquiryCode, bool own);
// The inquiry editor's check before it saves (creating or modifying); it writes nothing.
bool SaveCrmInquiryWithRightsCheck(const QString& userCode, const QString& position,
                                   const CrmInquiryDimensions& inquiry, CrmOperation operation, bool own);
// The whole check of a stored inquiry for the logged-in user: the user's code and position, and own
// when the inquiry's ROGZITO equals the login name without regard to case.
bool CheckCrmInquiryPermission(int inquiryCode, CrmOperation operation);

} // namespace cv
