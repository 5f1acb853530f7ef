# SPDX-License-Identifier: LicenseRef-Corvantis
# The local SMTP server of the mail tests: aiosmtpd with plain AUTH (user "postas", password
# "titok") without TLS; a sender or recipient of the domain "elutasit.test" is refused; every message is written to the folder given as <n>.json (envelope sender,
# envelope recipients, whether the session logged in) and <n>.eml (the message as sent).
import email
import email.policy
import json
import os
import socket
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder = sys.argv[1]


class Recorder:
    def __init__(self):
        self.count = 0

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if address.lower().endswith("@elutasit.test"):
            return "553 5.7.1 Sender address rejected"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().endswith("@elutasit.test"):
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(folder, "%03d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        html = [part.get_content() for part in message.walk() if part.get_content_type() == "text/html"]
        files = [{"name": part.get_filename(), "size": len(part.get_payload(decode=True))}
                 for part in message.iter_attachments()]
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump({"from": envelope.mail_from, "rcpt": envelope.rcpt_tos,
                       "authenticated": bool(session.authenticated), "subject": str(message["Subject"]),
                       "to": str(message.get("To", "")), "fromHeader": str(message["From"]),
                       "bcc": message.get("Bcc") is not None, "priority": str(message.get("X-Priority", "")),
                       "html": html, "attachments": files}, f, ensure_ascii=False)
        return "250 OK"


def authenticate(server, session, envelope, mechanism, data):
    if isinstance(data, LoginPassword) and data.login == b"postas" and data.password == b"titok":
        return AuthResult(success=True)
    return AuthResult(success=False, handled=False)


probe = socket.socket()
probe.bind(("127.0.0.1", 0))
port = probe.getsockname()[1]
probe.close()
controller = Controller(Recorder(), hostname="127.0.0.1", port=port, authenticator=authenticate,
                        auth_require_tls=False, auth_required=False)
controller.start()
print("READY %d" % port, flush=True)
while True:
    time.sleep(3600)
