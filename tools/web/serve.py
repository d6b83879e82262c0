#!/usr/bin/env python3
"""Serves the web build's folder over HTTP, as a plain static host would (no special
headers: the game needs none). Prints the address; --port 0 takes a free port."""

import argparse
import functools
import http.server
import subprocess
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        # The page and the worker are compared by their bytes, never by a time stamp of one
        # second's grain: a build made within the second of the last visit is still seen.
        if self.path.split("?")[0] in ("/", "/index.html", "/sw.js"):
            del self.headers["If-Modified-Since"]
        return super().send_head()

    def end_headers(self):
        # The service worker keeps the game offline; the browser must always ask for the
        # newest worker and page, which then swap the whole cache at once.
        if self.path.split("?")[0] in ("/", "/index.html", "/sw.js"):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--port-file", help="write the port taken to this file (for tests)")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    port = server.server_address[1]
    if args.port_file:
        with open(args.port_file, "w", encoding="utf-8") as f:
            f.write(str(port))
    if args.host == "0.0.0.0":
        try:
            addresses = subprocess.run(["hostname", "-I"], capture_output=True, text=True,
                                       check=False).stdout.split()
        except OSError:
            addresses = []
        print("Serving Kestro on the local network; on a phone on the same Wi-Fi open:")
        for a in addresses or ["<this computer's address>"]:
            if ":" not in a:
                print(f"  http://{a}:{port}/")
        print(f"and on this computer http://127.0.0.1:{port}/", flush=True)
    else:
        print(f"Serving Kestro on http://{args.host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
