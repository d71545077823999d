"""Local servers for the HTTP client tests, all on 127.0.0.1 and free ports chosen by the system.

static: http.server's file handler over the folder given as the first argument.
silent: accepts connections and never answers.
fault:  /500 answers 500; /endless streams a body without end; /ranged serves 4096 bytes and
        honours "Range: bytes=N-" with 206.
Prints "static silent fault" ports on one line once all listen, and runs until stdin closes.
"""
import functools
import http.server
import socket
import sys
import threading

RANGED = bytes(range(256)) * 16


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Fault(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        try:
            if self.path.startswith("/endless"):
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Connection", "close")
                self.end_headers()
                chunk = b"x" * 65536
                while True:
                    self.wfile.write(chunk)
            elif self.path.startswith("/ranged"):
                start = 0
                header = self.headers.get("Range", "")
                if header.startswith("bytes=") and header.endswith("-"):
                    start = int(header[6:-1])
                body = RANGED[start:]
                self.send_response(206 if start else 200)
                if start:
                    self.send_header("Content-Range", "bytes %d-%d/%d" % (start, len(RANGED) - 1, len(RANGED)))
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            else:
                body = b"internal error"
                self.send_response(500)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # clients that hang up early are part of the tests


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


def hold(listener):
    held = []
    while True:
        conn, _ = listener.accept()
        held.append(conn)


def main():
    static = Server(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
    fault = Server(("127.0.0.1", 0), Fault)
    silent = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    silent.bind(("127.0.0.1", 0))
    silent.listen(64)
    serve(static)
    serve(fault)
    threading.Thread(target=hold, args=(silent,), daemon=True).start()
    print(static.server_address[1], silent.getsockname()[1], fault.server_address[1], flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
