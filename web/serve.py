#!/usr/bin/env python3
"""Serves the built page (build-web/) on 127.0.0.1 and prints its address; Ctrl-C ends."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webpage  # noqa: E402

folder = sys.argv[1] if len(sys.argv) > 1 else "build-web"
port = int(os.environ.get("PORT", "8640"))
server = webpage.PageServer(folder, port)
print(f"Kesto II in a web page: {server.url}  (Ctrl-C ends)", flush=True)
try:
    while True:
        time.sleep(3600)
except KeyboardInterrupt:
    server.close()
