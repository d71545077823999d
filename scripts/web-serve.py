#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1: the page folder at /, a content pack at /pack/ and, for
tests, one more folder at /extra/. Range requests are answered (206), as the catalog resumes
downloads with them; .wasm has its MIME type; the cross-origin isolation headers (COOP/COEP) are
sent, so the browser gives the page shared memory and the page runs its threads build; without them
(--no-isolation) it runs the inline build.

  web-serve.py PAGE_DIR PACK_DIR [--extra DIR] [--port N] [--no-isolation]   (port 0: any free one)
               [--fault KIND:PATTERN ...] [--log-requests]

For tests of the page's downloads, --fault spoils the first whole GET of a path matching PATTERN (a
shell pattern over the address's path, e.g. '/pack/files/*.ogg'), once per fault:
  cut    the full length is announced, half the body is sent, the connection is closed
  stall  the headers and a tenth of the body are sent, then nothing more while the client waits
  flip   the whole body with one byte changed (the download no longer matches its digest)
Each spoiled answer prints "fault: KIND PATH (N of M bytes)"; --log-requests prints each GET.

Prints "serving http://127.0.0.1:PORT/" once it listens."""
import argparse
import fnmatch
import http.server
import mimetypes
import os
import re
import select
import sys
import threading
import time
import urllib.parse

mimetypes.add_type("application/wasm", ".wasm")
mimetypes.add_type("application/octet-stream", ".data")


class Handler(http.server.BaseHTTPRequestHandler):
    roots = {}  # URL prefix -> folder
    isolation = True  # send COOP/COEP
    faults = []  # [kind, pattern, used]
    log_requests = False
    lock = threading.Lock()

    def take_fault(self, path):
        with self.lock:
            for f in self.faults:
                if not f[2] and fnmatch.fnmatchcase(path, f[1]):
                    f[2] = True
                    return f[0]
        return None

    def log_message(self, fmt, *args):  # quiet: one line per error only
        pass

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        for prefix, folder in sorted(self.roots.items(), key=lambda kv: -len(kv[0])):
            if path == prefix.rstrip("/") or path.startswith(prefix):
                rest = path[len(prefix):] if path.startswith(prefix) else ""
                full = os.path.realpath(os.path.join(folder, rest))
                base = os.path.realpath(folder)
                if full != base and not full.startswith(base + os.sep):
                    return None  # outside the folder
                if os.path.isdir(full):
                    full = os.path.join(full, "beatbout.html" if prefix == "/" else "index.html")
                return full
        return None

    def do_HEAD(self):
        self.answer(head=True)

    def do_GET(self):
        self.answer(head=False)

    def answer(self, head):
        file = self.resolve()
        if not file or not os.path.isfile(file):
            self.send_error(404)
            return
        size = os.path.getsize(file)
        start, end, status = 0, size - 1, 200
        match = re.fullmatch(r"bytes=(\d*)-(\d*)", self.headers.get("Range", "").strip())
        if match and (match.group(1) or match.group(2)):
            if match.group(1):
                start = int(match.group(1))
                end = min(int(match.group(2)), size - 1) if match.group(2) else size - 1
            else:
                start = max(0, size - int(match.group(2)))
            if start >= size or start > end:
                self.send_response(416)
                self.send_header("Content-Range", f"bytes */{size}")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            status = 206
        self.send_response(status)
        self.send_header("Content-Type", mimetypes.guess_type(file)[0] or "application/octet-stream")
        self.send_header("Content-Length", str(end - start + 1))
        self.send_header("Accept-Ranges", "bytes")
        if status == 206:
            self.send_header("Content-Range", f"bytes {start}-{end}/{size}")
        if self.isolation:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if head:
            return
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        fault = self.take_fault(path) if status == 200 else None
        if self.log_requests:
            print(f"GET {path} {status} {end - start + 1}", flush=True)
        if fault:
            self.spoil(fault, path, file, size)
            return
        with open(file, "rb") as f:
            f.seek(start)
            left = end - start + 1
            while left > 0:
                chunk = f.read(min(left, 1 << 20))
                if not chunk:
                    break
                try:
                    self.wfile.write(chunk)
                except (BrokenPipeError, ConnectionResetError):
                    return
                left -= len(chunk)


    def spoil(self, kind, path, file, size):
        with open(file, "rb") as f:
            body = f.read()
        if kind == "flip":
            body = body[:size // 2] + bytes([body[size // 2] ^ 0xFF]) + body[size // 2 + 1:] if size else body
            sent = size
        else:
            sent = size // 2 if kind == "cut" else size // 10
            body = body[:sent]
        print(f"fault: {kind} {path} ({sent} of {size} bytes)", flush=True)
        try:
            self.wfile.write(body)
            self.wfile.flush()
            if kind == "stall":  # until the client gives up and closes, or a minute
                deadline = time.monotonic() + 60
                while time.monotonic() < deadline:
                    readable, _, _ = select.select([self.connection], [], [], 0.2)
                    if readable and not self.connection.recv(4096):
                        break
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True


def main():
    p = argparse.ArgumentParser()
    p.add_argument("page")
    p.add_argument("pack")
    p.add_argument("--extra")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--no-isolation", action="store_true", help="no COOP/COEP: the page runs its inline build")
    p.add_argument("--fault", action="append", default=[], help="KIND:PATTERN, KIND one of cut, stall, flip")
    p.add_argument("--log-requests", action="store_true")
    a = p.parse_args()
    for f in a.fault:
        kind, _, pattern = f.partition(":")
        if kind not in ("cut", "stall", "flip") or not pattern:
            p.error(f"--fault {f}: expected cut:PATTERN, stall:PATTERN or flip:PATTERN")
        Handler.faults.append([kind, pattern, False])
    Handler.log_requests = a.log_requests
    Handler.isolation = not a.no_isolation
    Handler.roots = {"/": a.page, "/pack/": a.pack}
    if a.extra:
        Handler.roots["/extra/"] = a.extra
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), Handler)
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
