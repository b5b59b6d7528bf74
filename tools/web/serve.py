#!/usr/bin/env python3
"""Serves the built page (index.html, index.js, index.wasm, index.data) to a browser.

tools/web/serve.py FOLDER [--port N] [--lan]

Only files inside FOLDER are served, by GET or HEAD: no folder listings, nothing reached through a link that
leads outside it, and every file with its type (WebAssembly as application/wasm, which browsers need to
compile it while it downloads). Binds to 127.0.0.1; --lan binds to this machine's address on its network, so
a phone on the same network opens the printed address. --port 0 takes a free port. The address is printed on
one line of its own: "serving FOLDER at http://HOST:PORT/".
"""
import argparse
import http.server
import os
import socket
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.json': 'application/json',
    '.css': 'text/css; charset=utf-8',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
}


def network_address():
    # The address the machine would reach the network from; a datagram socket sends nothing to learn it.
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(('192.0.2.1', 9))
            return s.getsockname()[0]
        except OSError:
            return '127.0.0.1'


def make_handler(root):
    root = os.path.realpath(root)

    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = 'zumbara-serve'
        sys_version = ''

        def log_message(self, fmt, *args):
            if self.server.verbose:
                sys.stderr.write('%s %s\n' % (self.address_string(), fmt % args))

        def resolve(self):
            """The file a request names inside the root, or None."""
            path = urllib.parse.urlsplit(self.path).path
            path = urllib.parse.unquote(path, errors='strict')
            if '\0' in path or '\\' in path:
                return None
            parts = [p for p in path.split('/') if p not in ('', '.')]
            if any(p == '..' for p in parts):
                return None
            candidate = os.path.join(root, *parts) if parts else root
            if os.path.isdir(candidate):
                candidate = os.path.join(candidate, 'index.html')
            real = os.path.realpath(candidate)
            if real != root and not real.startswith(root + os.sep):
                return None
            return real if os.path.isfile(real) else None

        def serve(self, body):
            try:
                target = self.resolve()
            except (UnicodeDecodeError, ValueError):
                target = None
            if target is None:
                self.send_error(404, 'Not found')
                return
            size = os.path.getsize(target)
            self.send_response(200)
            ext = os.path.splitext(target)[1].lower()
            self.send_header('Content-Type', TYPES.get(ext, 'application/octet-stream'))
            self.send_header('Content-Length', str(size))
            self.send_header('Cache-Control', 'no-cache')
            self.send_header('X-Content-Type-Options', 'nosniff')
            self.end_headers()
            if not body:
                return
            with open(target, 'rb') as f:
                while True:
                    chunk = f.read(1 << 20)
                    if not chunk:
                        break
                    self.wfile.write(chunk)

        def do_GET(self):
            self.serve(True)

        def do_HEAD(self):
            self.serve(False)

        def refuse(self):
            self.send_error(405, 'Only GET and HEAD')

        do_POST = do_PUT = do_DELETE = do_PATCH = do_OPTIONS = refuse

    return Handler


def main():
    parser = argparse.ArgumentParser(description='Serves the built page.')
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8765)
    parser.add_argument('--lan', action='store_true', help="bind to this machine's network address")
    parser.add_argument('--verbose', action='store_true', help='log every request')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, 'index.html')):
        sys.exit('serve: %s has no index.html (build the web preset first)' % args.folder)
    host = network_address() if args.lan else '127.0.0.1'
    server = http.server.ThreadingHTTPServer((host, args.port), make_handler(args.folder))
    server.daemon_threads = True
    server.verbose = args.verbose
    print('serving %s at http://%s:%d/' % (args.folder, host, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
