"""A static file server on 127.0.0.1 for the content loader tests.

Arguments: ROOT LOGFILE [RATE]. Serves ROOT (GET only), prints its port once it listens, and appends
every request path to LOGFILE, one per line. With RATE (bytes per second) the bodies of /files/
come in 8 KiB pieces at that rate, so a download spans many frames. A path whose base name is
listed in ROOT/../broken.txt (read at each request) answers half its body under a full
Content-Length and closes: a download cut in the middle. The server stops when stdin closes.
"""
import http.server
import os
import sys
import threading
import time

ROOT = os.path.abspath(sys.argv[1])
LOG = sys.argv[2]
RATE = int(sys.argv[3]) if len(sys.argv) > 3 else 0
lock = threading.Lock()


def broken_names():
    try:
        with open(os.path.join(os.path.dirname(ROOT), "broken.txt")) as f:
            return {line.strip() for line in f if line.strip()}
    except OSError:
        return set()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        try:
            self.answer()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up (a replaced download): nothing to report

    def answer(self):
        path = self.path.split("?", 1)[0]
        with lock, open(LOG, "a") as log:
            log.write(path + "\n")
        local = os.path.normpath(os.path.join(ROOT, path.lstrip("/")))
        if not local.startswith(ROOT) or not os.path.isfile(local):
            body = b"not found"
            self.send_response(404)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        with open(local, "rb") as f:
            data = f.read()
        cut = os.path.basename(local) in broken_names()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if cut:
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if RATE <= 0 or not path.startswith("/files/"):
            self.wfile.write(data)
            return
        piece = 8192
        for at in range(0, len(data), piece):
            self.wfile.write(data[at:at + piece])
            self.wfile.flush()
            time.sleep(piece / RATE)


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
