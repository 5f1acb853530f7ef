// SPDX-License-Identifier: LicenseRef-Corvantis
// A login library that lacks one export (ApplicationHandle), for the test of the program's binding.
#include "modules/gatekeeper/gatekeeper.h"

#include <cstring>

extern "C" {

// The extern "C" block and default visibility keep these names unmangled and exported, so a lookup
// by plain name finds them even in a build that hides symbols by default.
__attribute__((visibility("default"))) void InitGatekeeper(const char*, const char*) {}
__attribute__((visibility("default"))) void InitGatekeeperRegKey(const char*) {}
// Writes a single terminator and reports 1, so the caller's buffer must have room for at least one
// char.
__attribute__((visibility("default"))) GkBool GetUresJelszo(const char*, char* password) {
    password[0] = '\0';
    return 1;
}
// Returns a literal with static storage: it outlives the call and must not be freed or changed.
__attribute__((visibility("default"))) const char* GetRendszergazdaLoginNev(const char*) {
    return "Rendszergazda";
}
// Answers 0 without touching the char buffers or the GkGuid, so after the call they still hold
// whatever the caller put there.
__attribute__((visibility("default"))) GkBool BejelentkezesAblakLanDefLanEx(const char*, const char*,
                                                                            const char*, char*, char*,
                                                                            GkGuid*, const char*, const char*,
                                                                            const char*) {
    return 0;
}
__attribute__((visibility("default"))) GkBool
BeallitasokAblakLanDefLanEx(const char*, const char*, const char*, const char*, const char*, const char*,
                            char*, const char*, const char*, const char*) {
    return 0;
}
__attribute__((visibility("default"))) GkBool JelszoValtoztatasAblakLanDefLanEx(const char*, const char*,
                                                                                const char*, const char*,
                                                                                const char*, const char*,
                                                                                const char*) {
    return 0;
}
__attribute__((visibility("default"))) GkBool VanEngedely(GkConnection*, const GkGuid*, const char*) {
    return 0;
}
}
