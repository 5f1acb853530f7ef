// SPDX-License-Identifier: LicenseRef-Corvantis
// The process's own count of its traffic with its database servers, kept apart from the connections
// so that the statement path below them counts without reaching up to them.
#pragma once

#include <QtGlobal>

namespace cv {

// What the whole process asked of its database servers since it started: the connections it opened
// (each one a handshake of its own, a password exchange on a server that asks for one) and the round
// trips of its statements (a statement, a pipeline of many statements, a deferred statement and a
// COPY each count one). Every library and plugin of the process counts into the same figures; the
// start-up benchmark reads them.
struct DbTraffic {
    qint64 connections = 0;
    qint64 roundTrips = 0;
};
DbTraffic ProcessDbTraffic();
// Counted by the connection when it opens and by the statement path for every round trip.
void NoteDbConnection();
void NoteDbRoundTrip();

} // namespace cv
