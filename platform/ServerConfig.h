// SPDX-License-Identifier: LicenseRef-Corvantis
// Where a server name leads: "(local)" is the embedded server; "host", "host:port" and "host,port"
// reach a shared server over TCP; a path (optionally ":port") names a Unix-socket folder.
#pragma once

#include <QString>

namespace cv {

struct ServerEndpoint {
    QString host; // host name, address or socket folder
    int port = 5432;
};

class ServerConfig {
public:
    // The PostgreSQL database that holds the installation's schemas: $CORVANTIS_PGDATABASE, else the
    // machine setting "PostgreSQL adatbázis" at the installation's root, else "corvantis".
    static QString databaseName();
    // How connections to a server over the network are encrypted: the machine setting
    // "PostgreSQL titkosítás" at the installation's root, "prefer" (TLS when the server offers it) when
    // not set, "require" (TLS or no connection) or "verify-full" (TLS with the server's certificate
    // checked against the trusted roots and its name). Any other value raises EConnectError: a
    // setting meant to protect the connection is never taken for a weaker one. Connections over a
    // Unix socket never use TLS.
    static QString tlsMode();
    // Starts the embedded server when the name is "(local)". Raises ELocalServerError or
    // EConnectError (a malformed name).
    static ServerEndpoint resolve(const QString& serverName);
    static bool parse(const QString& serverName, ServerEndpoint& endpoint);
};

} // namespace cv
