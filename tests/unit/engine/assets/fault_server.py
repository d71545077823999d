"""A static file server on 127.0.0.1 that breaks on command, for the asset catalog's fault tests.

Serves the folder given as the first argument (GET only, "Range: bytes=N-" answered with 206).
Prints its port once it listens, then reads commands from stdin, one per line, answering each
with one line on stdout:
  fault MODE COUNT PREFIX   the next COUNT requests whose path starts with PREFIX break in MODE
                            (COUNT -1: until cleared); answers "ok"
  clear                     no more faults, forget the request log; answers "ok"
  log                       the requests seen since the last clear, as "path|range|mode;..."
Modes: 500, 503 (with Retry-After), 429, reset (half the body, then a TCP reset), truncate (half
the body of a full Content-Length, then close), corrupt (one byte flipped), drip (a byte every
half second), hang (never answers), endless (a body without end), norange (Range ignored: 200
with everything), 416 (any ranged request refused).
The server stops when stdin closes.
"""
import http.server
import os
import socket
import struct
import sys
import threading
import time

ROOT = sys.argv[1]
lock = threading.Lock()
faults = []      # [mode, count, prefix]
requests = []    # (path, range, mode)
stopping = threading.Event()


def take_fault(path):
    with lock:
        for f in faults:
            if path.startswith(f[2]) and f[1] != 0:
                if f[1] > 0:
                    f[1] -= 1
                return f[0]
    return ""


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        rng = self.headers.get("Range", "")
        mode = take_fault(path)
        with lock:
            requests.append((path, rng, mode))
        try:
            self.answer(path, rng, mode)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def simple(self, status, extra=()):
        body = b"fault"
        self.send_response(status)
        for k, v in extra:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def answer(self, path, rng, mode):
        if mode == "hang":
            stopping.wait(120)
            self.close_connection = True
            return
        if mode in ("500", "429"):
            return self.simple(int(mode))
        if mode == "503":
            return self.simple(503, [("Retry-After", "1")])
        if mode == "416" and rng:
            return self.simple(416)
        local = os.path.normpath(os.path.join(ROOT, path.lstrip("/")))
        if not local.startswith(os.path.normpath(ROOT)) or not os.path.isfile(local):
            return self.simple(404)
        with open(local, "rb") as f:
            data = f.read()
        start = 0
        if rng.startswith("bytes=") and rng.endswith("-") and mode != "norange":
            start = int(rng[6:-1])
            if start >= len(data):
                return self.simple(416)
        body = data[start:]
        if mode == "endless":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            chunk = b"\0" * 65536
            while not stopping.is_set():
                self.wfile.write(chunk)
            return
        self.send_response(206 if start else 200)
        if start:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, len(data) - 1, len(data)))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if mode == "corrupt":
            b = bytearray(body)
            b[len(b) // 2] ^= 0x01
            body = bytes(b)
        if mode in ("reset", "truncate"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            if mode == "reset":
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.close_connection = True
            self.connection.close()
            return
        if mode == "drip":
            for i in range(len(body)):
                if stopping.is_set():
                    return
                self.wfile.write(body[i:i + 1])
                self.wfile.flush()
                time.sleep(0.5)
            return
        self.wfile.write(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that hang up are part of the tests


def main():
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "fault" and len(words) == 4:
            with lock:
                faults.append([words[1], int(words[2]), words[3]])
            print("ok", flush=True)
        elif words[0] == "clear":
            with lock:
                faults.clear()
                requests.clear()
            print("ok", flush=True)
        elif words[0] == "log":
            with lock:
                print(";".join("%s|%s|%s" % r for r in requests), flush=True)
        else:
            print("unknown command", flush=True)
    stopping.set()


if __name__ == "__main__":
    main()
