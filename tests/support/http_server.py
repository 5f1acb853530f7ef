# SPDX-License-Identifier: LicenseRef-Corvantis
# The local HTTP server of the download tests: serves the files of the folder given, as
# "python3 -m http.server" does; a file named "lassu.bin" is sent in small parts with pauses, so that
# a test can cancel in the middle, and paths under /nincsmeret/ are sent without a length.
import http.server
import os
import socket
import sys
import time

folder = sys.argv[1]


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=folder, **kwargs)

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path.startswith("/nincsmeret/"):
            name = os.path.join(folder, self.path[len("/nincsmeret/"):])
            with open(name, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.end_headers()
            self.wfile.write(data)
            self.close_connection = True
            return
        if self.path == "/lassu.bin":
            data = open(os.path.join(folder, "lassu.bin"), "rb").read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            for i in range(0, len(data), 4096):
                self.wfile.write(data[i:i + 4096])
                self.wfile.flush()
                time.sleep(0.05)
            return
        super().do_GET()


probe = socket.socket()
probe.bind(("127.0.0.1", 0))
port = probe.getsockname()[1]
probe.close()
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
print("READY %d" % port, flush=True)
server.serve_forever()
