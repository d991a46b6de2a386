#!/usr/bin/env python3
"""A small HTTP server on 127.0.0.1 for the internet tests.

    http_server.py ROUTES.json LOG

Prints its port on the first line of stdout, then serves until killed. ROUTES.json is
read afresh for every request, so a test changes the answers between steps:

    {"/x__c51/head2.txt": {"status": 200, "body": "News", "headers": {"X": "y"},
                           "mode": "normal", "date": "Sun, 06 Nov 1994 08:49:37 GMT"}}

"body" is text (sent as UTF-8) or "body_hex" bytes. Modes: normal; date_now (the time
now, as a date page writes it); hang (never answers);
cut (announces twice the body, sends it and closes); announced_big (announces a huge
body); streamed_big (sends bytes without a length until the client gives up). A path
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
print(server.server_address[1], flush=True)
server.serve_forever()
