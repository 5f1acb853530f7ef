// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/TlsRefusal.h"

#include "platform/Errors.h"
#include "platform/ServerConfig.h"

#include <QDateTime>

#include <cerrno>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace cv {

namespace {

// Whether the server answered a connection attempt in `sslmode`. No password goes: libpq would send
// one of $PGPASSWORD or of a password file instead of none, so no file is read and a stand-in goes
// while the variable is set. The login and the database name belong to no account. Without the
// trusted roots, TLS goes unchecked: libpq checks a "require" against the roots it finds.
bool answers(const ServerEndpoint& server, const char* sslmode, int timeoutSeconds, bool withRoots = true) {
    const QByteArray host = server.host.toUtf8();
    const QByteArray port = QByteArray::number(server.port);
    const QByteArray timeout = QByteArray::number(qMax(1, timeoutSeconds));
    const char* const nowhere = "/nonexistent/cv_tls_probe";
    std::vector<const char*> keys{"host",    "port",       "dbname",          "user",
                                  "sslmode", "gssencmode", "connect_timeout", "passfile"};
    std::vector<const char*> values{host.constData(), port.constData(), "cv_tls_probe",      "cv_tls_probe",
                                    sslmode,          "disable",        timeout.constData(), nowhere};
    if (!withRoots) {
        keys.push_back("sslrootcert");
        values.push_back(nowhere);
    }
    if (qEnvironmentVariableIsSet("PGPASSWORD")) {
        keys.push_back("password");
        values.push_back("-");
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    const PGPing ping = PQpingParams(keys.data(), values.data(), 0);
    return ping == PQPING_OK || ping == PQPING_REJECT;
}

enum class TlsOffer { NoAnswer, Offered, NotOffered };

// Waits for the socket to be ready for `events`, at most until `deadline` (ms since the epoch).
bool ready(int fd, short events, qint64 deadline) {
    for (;;) {
        const qint64 left = deadline - QDateTime::currentMSecsSinceEpoch();
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, int(qMin<qint64>(left, 1000)));
        if (n > 0)
            return (p.revents & events) != 0;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

// The server's answer to the request for TLS that opens every encrypted session, asked on an
// address of the host: 'S' for yes, 'N' for no. Nothing else is sent, no login and no data.
TlsOffer askForTls(const addrinfo& address, qint64 deadline) {
    const int fd =
        ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address.ai_protocol);
    if (fd < 0)
        return TlsOffer::NoAnswer;
    TlsOffer offer = TlsOffer::NoAnswer;
    int error = 0;
    socklen_t size = sizeof error;
    const bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0 ||
                           (errno == EINPROGRESS && ready(fd, POLLOUT, deadline) &&
                            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0);
    // Length 8, then the request code 1234.5679.
    static const unsigned char request[8] = {0, 0, 0, 8, 0x04, 0xd2, 0x16, 0x2f};
    char answer = 0;
    if (connected && ::send(fd, request, sizeof request, MSG_NOSIGNAL) == ssize_t(sizeof request) &&
        ready(fd, POLLIN, deadline) && ::recv(fd, &answer, 1, 0) == 1)
        offer = answer == 'S' ? TlsOffer::Offered : answer == 'N' ? TlsOffer::NotOffered : TlsOffer::NoAnswer;
    ::close(fd);
    return offer;
}

TlsOffer askForTls(const ServerEndpoint& server, int timeoutSeconds) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(server.host.toUtf8().constData(), QByteArray::number(server.port).constData(), &hints,
                      &found) != 0)
        return TlsOffer::NoAnswer;
    // A server out of reach already cost the user the connection's own wait: this one is short.
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + qint64(qBound(1, timeoutSeconds, 5)) * 1000;
    TlsOffer offer = TlsOffer::NoAnswer;
    for (const addrinfo* a = found; a && offer == TlsOffer::NoAnswer; a = a->ai_next)
        offer = askForTls(*a, deadline);
    ::freeaddrinfo(found);
    return offer;
}

} // namespace

TlsRefusal ExplainTlsRefusal(const ServerEndpoint& server, const QString& tlsMode, int timeoutSeconds) {
    const bool full = tlsMode == QLatin1String("verify-full");
    if ((!full && tlsMode != QLatin1String("require")) || server.host.isEmpty() ||
        server.host.startsWith(QLatin1Char('/')))
        return TlsRefusal::None;
    // Nothing goes to a server without TLS but the request for it.
    switch (askForTls(server, timeoutSeconds)) {
    case TlsOffer::NoAnswer:
        return TlsRefusal::None;
    case TlsOffer::NotOffered:
        return TlsRefusal::ServerWithoutTls;
    case TlsOffer::Offered:
        break;
    }
    // A server that answers in the asked mode, or in no TLS at all, refused for another reason.
    if (answers(server, full ? "verify-full" : "require", timeoutSeconds) ||
        !answers(server, "require", timeoutSeconds, false))
        return TlsRefusal::None;
    if (!answers(server, "verify-ca", timeoutSeconds))
        return TlsRefusal::UntrustedCertificate;
    return full ? TlsRefusal::NameMismatch : TlsRefusal::None;
}

bool IsTlsRefusal(const std::exception& error) {
    const auto* refused = dynamic_cast<const EConnectError*>(&error);
    if (!refused || !refused->messageText().isKeyed())
        return false;
    for (const TlsRefusal r :
         {TlsRefusal::NameMismatch, TlsRefusal::UntrustedCertificate, TlsRefusal::ServerWithoutTls})
        if (refused->messageText().key() == TlsRefusalMessageKey(r))
            return true;
    return false;
}

QString TlsRefusalMessageKey(TlsRefusal refusal) {
    switch (refusal) {
    case TlsRefusal::NameMismatch:
        return QStringLiteral("MSG_TLS_NEV_ELTER");
    case TlsRefusal::UntrustedCertificate:
        return QStringLiteral("MSG_TLS_ISMERETLEN_KIADO");
    case TlsRefusal::ServerWithoutTls:
        return QStringLiteral("MSG_TLS_NINCS_A_KISZOLGALON");
    case TlsRefusal::None:
        break;
    }
    return {};
}

} // namespace cv
