#!/usr/bin/env python3
"""Serves the built page: python3 web/serve.py DIR [PORT [HOST]].

Only this machine can reach it by default (127.0.0.1); give HOST 0.0.0.0 to
let a phone on the same network open it. PORT 0 takes any free port; the
first line printed names the address."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile wasm while it downloads only when it comes as
    # application/wasm, and run a service worker only from a JavaScript type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".html": "text/html; charset=utf-8",
                      ".webmanifest": "application/manifest+json",
                      ".png": "image/png"}

    # The files that name a build are asked again at every visit, so a new
    # build is seen at once; the script and the wasm have the build in their
    # URLs and may be kept.
    revalidated = ("", "index.html", "sw.js", "manifest.webmanifest")

    def end_headers(self):
        if self.path.split("?", 1)[0].rsplit("/", 1)[-1] in self.revalidated:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: serve.py DIR [PORT [HOST]]")
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = functools.partial(Handler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        print(f"Jelly Run at http://{host}:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
