#!/usr/bin/env python3
"""A small HTTP server on 127.0.0.1 for the internet tests.

    http_server.py ROUTES.json LOG [--tls]

Prints its port on the first line of stdout, then serves until killed. ROUTES.json is
read afresh for every request, so a test changes the answers between steps:

    {"/x__c51/head2.txt": {"status": 200, "body": "News", "headers": {"X": "y"},
                           "mode": "normal", "date": "Sun, 06 Nov 1994 08:49:37 GMT"}}

"body" is text (sent as UTF-8) or "body_hex" bytes. Modes: normal; date_now (the time
now, as a date page writes it); hang (never answers);
cut (announces twice the body, sends it and closes); announced_big (announces a huge
body); streamed_big (sends bytes without a length until the client gives up); chunked
(the body in chunks of "chunk" bytes, then the terminator); chunked_cut (the first
"cut_at" bytes of that chunked stream, framing included, then closes); cut_then_whole
(chunked_cut for the first request of the path, chunked for the later ones); endless
(64 KiB chunks as fast as the client takes them, until it gives up); unmarked (the body
with neither a length nor chunks: its end is the connection's); head_flood (header lines
without end). A path
without a route gets a 404 page. Every request is logged to LOG as one JSON line:
{"method": "GET", "path": "/cgi-bin/date", "proxy": false, "host": "..."}.
"""
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

ROUTES, LOG = sys.argv[1], sys.argv[2]
log_lock = threading.Lock()
asked = {}  # requests so far per path


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    route = {}

    def log_message(self, *args):
        pass

    def date_time_string(self, timestamp=None):
        return self.route.get("date") or super().date_time_string(timestamp)

    def serve(self, head):
        proxy = self.path.startswith("http://") or self.path.startswith("https://")
        parts = urlsplit(self.path)
        path = parts.path if proxy else self.path.split("?")[0]
        host = parts.netloc if proxy else self.headers.get("Host", "")
        with log_lock, open(LOG, "a") as log:
            log.write(json.dumps({"method": self.command, "path": path, "proxy": proxy,
                                  "host": host}) + "\n")
            asked[path] = asked.get(path, 0) + 1
            first = asked[path] == 1
        try:
            with open(ROUTES) as f:
                routes = json.load(f)
        except (OSError, ValueError):
            routes = {}
        self.route = routes.get(path, {"status": 404, "body": "<html>404 Not Found</html>"})
        route = self.route
        mode = route.get("mode", "normal")
        if mode == "date_now":
            # A date page: this computer's time in the classic date command's layout.
            body = (time.strftime("%a %b %e %H:%M:%S UTC %Y", time.gmtime()) + "\n").encode()
        elif "body_hex" in route:
            body = bytes.fromhex(route["body_hex"])
        else:
            body = route.get("body", "").encode("utf-8")

        if mode == "hang":
            time.sleep(120)
            return
        self.send_response(route.get("status", 200))
        for name, value in route.get("headers", {}).items():
            self.send_header(name, value)
        if mode == "head_flood":
            try:
                self.flush_headers()  # the status line, then lines that never end the head
                for n in range(1000000):
                    self.wfile.write(b"X-Flood-%d: %s\r\n" % (n, b"f" * 64))
            except OSError:
                pass
            self.close_connection = True
            return
        if mode == "cut_then_whole":
            mode = "chunked_cut" if first else "chunked"
        if mode in ("chunked", "chunked_cut", "endless"):
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            if head:
                return
            try:
                if mode == "endless":
                    chunk = b"%x\r\n" % 65536 + b"e" * 65536 + b"\r\n"
                    while True:
                        self.wfile.write(chunk)
                size = max(1, route.get("chunk", 100))
                framed = b"".join(b"%x\r\n" % len(body[at:at + size]) + body[at:at + size] +
                                  b"\r\n" for at in range(0, len(body), size)) + b"0\r\n\r\n"
                # A cut counts the bytes of the chunked stream itself, framing included.
                self.wfile.write(framed if mode == "chunked" else framed[:route.get("cut_at", 0)])
                self.wfile.flush()
            except OSError:
                pass
            self.close_connection = mode != "chunked"
            return
        if mode == "unmarked":
            self.send_header("Connection", "close")
            self.end_headers()
            if not head:
                self.wfile.write(body)
            self.close_connection = True
            return
        if mode == "cut":
            self.send_header("Content-Length", str(2 * len(body) + 10))
            self.end_headers()
            if not head:
                self.wfile.write(body)
                self.wfile.flush()
            self.close_connection = True
            return
        if mode == "announced_big":
            self.send_header("Content-Length", str(500 * 1024 * 1024))
            self.end_headers()
            try:
                if not head:
                    for _ in range(1000):
                        self.wfile.write(b"x" * 65536)
                        time.sleep(0.01)
            except OSError:
                pass
            self.close_connection = True
            return
        if mode == "streamed_big":
            self.send_header("Connection", "close")
            self.end_headers()
            chunk = b"y" * 65536
            try:
                for _ in range(64):  # 4 MiB, past every cap but the program files'
                    self.wfile.write(chunk)
                    time.sleep(0.002)
            except OSError:
                pass
            self.close_connection = True
            return
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def do_GET(self):
        self.serve(False)

    def do_HEAD(self):
        self.serve(True)


class Server(ThreadingHTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
if "--tls" in sys.argv[3:]:
    # HTTPS with a certificate made here, signed by nobody a client trusts.
    import os
    import ssl
    import subprocess
    import tempfile
    folder = tempfile.mkdtemp()
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
