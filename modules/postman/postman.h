// SPDX-License-Identifier: LicenseRef-Corvantis
// The exported functions of the e-mail library: each sends one e-mail over SMTP. Texts are UTF-8 and of any
// length; a list is an array of texts and its number of elements (0 for an empty list).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// priority: 0 lowest, 1 low, 2 normal, 3 high, 4 highest. authKind: 0 no login, 1 login with the user
// name and password, 2 login through the mechanisms the server offers. Returns 1 when the server took
// the message, 0 when the login was refused (after the message "A hitelesítés nem sikerült!") or any
// other error occurred.
uint8_t Postmanes(const char* host, int32_t port, const char* senderName, const char* senderAddress,
                  const char* const* to, int32_t toCount, const char* const* cc, int32_t ccCount,
                  const char* const* bcc, int32_t bccCount, const char* subject, const char* const* body,
                  int32_t bodyCount, const char* const* attachments, int32_t attachmentCount,
                  uint8_t priority, uint8_t authKind, const char* user, const char* password);

// The same send, showing nothing: the names of the To recipients by position (null: none) and the
// outcome as a number (0 sent, 1 login refused, 2 server not reached, 3 sender refused, 4 recipient
// refused, 5 time-out, 6 unusable address, 7 any other error, whose details are in the exception
// log). `refused` (refusedSize bytes, may be null) gets the refused or unusable address as UTF-8.
int32_t PostmanesEredmeny(const char* host, int32_t port, const char* senderName, const char* senderAddress,
                          const char* const* to, const char* const* toNames, int32_t toCount,
                          const char* const* cc, int32_t ccCount, const char* const* bcc, int32_t bccCount,
                          const char* subject, const char* const* body, int32_t bodyCount,
                          const char* const* attachments, int32_t attachmentCount, uint8_t priority,
                          uint8_t authKind, const char* user, const char* password, char* refused,
                          int32_t refusedSize);

#ifdef __cplusplus
}
#endif
