/* SPDX-License-Identifier: LicenseRef-Corvantis */
/*
 * The login library's exports, bound by name (dlsym / QLibrary::resolve) by the programs that load
 * gatekeeper at run time and called directly by those that link it.
 *
 * Calling convention: the platform's C convention (System V AMD64 on this platform), extern "C"
 * names without decoration.
 *
 * Argument kinds:
 *   text          const char*: a zero-terminated UTF-8 text; NULL counts as empty.
 *   short text    const char*: the same, of at most 255 bytes (longer texts are cut).
 *   text buffer   char*: the caller's writable buffer of GK_TEXT_BUFFER_SIZE (256) bytes; it holds
 *                 a zero-terminated UTF-8 text on entry and receives one of at most 255 bytes (cut
 *                 between characters) when the export writes it.
 *   GUID          GkGuid*: 16 bytes in RFC 4122 order (the digits of the text form read left to
 *                 right).
 *   connection    GkConnection*: the caller's open connection to a company-year database. On this
 *                 platform it is the address of the host's cv::DbConnection (platform/DbConnection.h),
 *                 so host and library must be built by the same toolchain from the same sources. The
 *                 library runs one query on it and leaves it open.
 *   window handle GkWindowHandle: the address of the host's application window (a QWidget of the
 *                 same process), or NULL.
 *   Boolean       GkBool: one byte, 0 false, 1 true.
 *
 * No C++ exception leaves an export: an error the library cannot answer ends the call with 0
 * (after showing it, where the export shows its errors).
 */
#ifndef CORVANTIS_GATEKEEPER_H
#define CORVANTIS_GATEKEEPER_H

#ifdef __cplusplus
extern "C" {
#endif

#define GK_TEXT_BUFFER_SIZE 256

typedef unsigned char GkBool;
typedef struct GkGuid {
    unsigned char bytes[16];
} GkGuid;
typedef struct GkConnection GkConnection;
typedef void* GkWindowHandle;

/* Set-up, before the first window export. */
void ApplicationHandle(GkWindowHandle hostWindow);
void InitGatekeeper(const char* loginName, const char* password);
void InitGatekeeperRegKey(const char* registryRoot);

/* The shared password of ordinary users; 1 also when the installation has none of its own. */
GkBool GetUresJelszo(const char* programId, char* password);
/* The administrator's user name in the language; a constant text valid while the library is loaded. */
const char* GetRendszergazdaLoginNev(const char* language);

/* Login. On 1 userId holds the user's id and the buffers the user name and password. */
GkBool BejelentkezesAblakLanDefLanEx(const char* server, const char* prefix, const char* programId,
                                     char* userName, char* password, GkGuid* userId, const char* language,
                                     const char* defaultLanguage, const char* systemSuffix);
GkBool BejelentkezesAblakLanDefLan(const char* server, const char* prefix, const char* programId,
                                   char* userName, char* password, GkGuid* userId, const char* language,
                                   const char* defaultLanguage);
GkBool BejelentkezesAblakLan(const char* server, const char* prefix, const char* programId, char* userName,
                             char* password, GkGuid* userId, const char* language);
GkBool BejelentkezesAblak(const char* server, const char* prefix, const char* programId, char* userName,
                          char* password, GkGuid* userId);

/* Users and rights administration (administrator only); password receives the administrator's
   password after the window. */
GkBool BeallitasokAblakLanDefLanEx(const char* server, const char* prefix, const char* programId,
                                   const char* userName, const char* companyName, const char* companyDatabase,
                                   char* password, const char* language, const char* defaultLanguage,
                                   const char* systemSuffix);
GkBool BeallitasokAblakLanDefLan(const char* server, const char* prefix, const char* programId,
                                 const char* userName, const char* companyName, const char* companyDatabase,
                                 char* password, const char* language, const char* defaultLanguage);
GkBool BeallitasokAblakLan(const char* server, const char* prefix, const char* programId,
                           const char* userName, const char* companyName, const char* companyDatabase,
                           char* password, const char* language);
GkBool BeallitasokAblak(const char* server, const char* prefix, const char* programId, const char* userName,
                        const char* companyName, const char* companyDatabase, char* password);

/* Own password change; 1 when the password was changed. */
GkBool JelszoValtoztatasAblakLanDefLanEx(const char* server, const char* prefix, const char* programId,
                                         const char* userName, const char* language,
                                         const char* defaultLanguage, const char* systemSuffix);
/* The same; on a change newPassword (GK_TEXT_BUFFER_SIZE bytes) receives the new password, so that a
   host working under the administrator's server login can go on with it. */
GkBool JelszoValtoztatasAblakUjJelszoval(const char* server, const char* prefix, const char* programId,
                                         const char* userName, const char* language,
                                         const char* defaultLanguage, const char* systemSuffix,
                                         char* newPassword);
GkBool JelszoValtoztatasAblakLanDefLan(const char* server, const char* prefix, const char* programId,
                                       const char* userName, const char* language,
                                       const char* defaultLanguage);
GkBool JelszoValtoztatasAblakLan(const char* server, const char* prefix, const char* programId,
                                 const char* userName, const char* language);
GkBool JelszoValtoztatasAblak(const char* server, const char* prefix, const char* programId,
                              const char* userName);

/* Right checks: 1 when the right is held. The right text of VanEngedely may end in the character 255
   (the byte 0xFF, or U+00FF) and a cash-desk code. VanEngedely shows its error and denies;
   VanEngedelyEx denies silently (on a connection of its own under the ordinary-user login). */
GkBool VanEngedely(GkConnection* connection, const GkGuid* userId, const char* right);
GkBool VanEngedelyEx(const char* server, const char* prefix, const char* programId,
                     const char* companyDatabase, const char* right, const GkGuid* userId);

#ifdef __cplusplus
}
#endif

#endif
