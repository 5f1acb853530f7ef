// SPDX-License-Identifier: LicenseRef-Corvantis
// Why a shared server refused a connection that the TLS mode asked to encrypt. libpq reports such a
// refusal without a SQLSTATE and in the words of the client's locale, so the reason is found by
// asking the server for TLS (the protocol's first request, nothing else is sent in the clear) and
// trying it again over TLS in weaker modes, without a password and under a login of no account: a
// server that answers at all (even with a refusal of that login) was reached.
#pragma once

#include <QString>
#include <exception>

namespace cv {

struct ServerEndpoint;

enum class TlsRefusal {
    None,                 // TLS was not the reason (or the server was not reached at all)
    NameMismatch,         // the certificate is valid but made out to another name
    UntrustedCertificate, // no trusted root signed the certificate
    ServerWithoutTls,     // the server takes no TLS connections
};

// Tried only for a server reached over TCP under "require" or "verify-full".
TlsRefusal ExplainTlsRefusal(const ServerEndpoint& server, const QString& tlsMode, int timeoutSeconds);
// The user's sentence of a refusal (None: an empty key), naming the server.
QString TlsRefusalMessageKey(TlsRefusal refusal);
// Whether the error is a connection refused over its encryption (raised with one of those sentences).
bool IsTlsRefusal(const std::exception& error);

} // namespace cv
