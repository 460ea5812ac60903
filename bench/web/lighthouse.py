#!/usr/bin/env python3
"""Lighthouse on the page, on a phone and at a desk, in Debian's Chromium, with the page served
as the README tells a forum's server to serve it: compressed, the WebAssembly as
application/wasm, and kept by the browser for an hour.

    python3 bench/web/lighthouse.py build-web/web build-web/npm-bench [--runs N]

Lighthouse comes from npm as bench/web/package-lock.json pins it (tools/dev web bench installs it
into the folder named). Each form factor is run N times (3) and its median run by performance is
printed: the four scores and the paints. The goals: accessibility, best practices and SEO 100,
performance at least 98, the largest paint at most 1.5 s on the simulated phone. At a desk the
windows keep the layout's own colours (lime, red, teal and olive on the button face), which is
all the contrast audit finds there; that finding is named and not counted against the goal.
"""
import argparse
import gzip
import http.server
import json
import os
import statistics
import subprocess
import threading

GOALS = {"accessibility": 100, "best-practices": 100, "seo": 100, "performance": 98}
LARGEST_PAINT_GOAL_MS = 1500
DESKTOP_OWN = {"color-contrast"}
COMPRESSED = (".html", ".js", ".css", ".wasm")


def serve(page_dir):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=page_dir, **kwargs)

        def end_headers(self):
            self.send_header("Cache-Control", "max-age=3600")
            super().end_headers()

        def do_GET(self):
            path = self.translate_path(self.path)
            if os.path.isdir(path):
                path = os.path.join(path, "index.html")
            wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
            if not (wants_gzip and path.endswith(COMPRESSED) and os.path.isfile(path)):
                super().do_GET()
                return
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), 9)
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    Handler.extensions_map = dict(Handler.extensions_map, **{".wasm": "application/wasm"})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def lighthouse(tools, address, desktop):
    command = ["node", os.path.join(tools, "node_modules", "lighthouse", "cli", "index.js"),
               address, "--output=json", "--output-path=stdout", "--quiet",
               "--chrome-flags=--headless=new --no-sandbox --disable-gpu --lang=zh-CN"]
    if desktop:
        command.append("--preset=desktop")
    out = subprocess.run(command, check=True, capture_output=True,
                         env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"))
    return json.loads(out.stdout)


def summary(report):
    scores = {key: round(category["score"] * 100)
              for key, category in report["categories"].items()}
    audits = report["audits"]
    paints = {name: audits[name]["numericValue"]
              for name in ("first-contentful-paint", "largest-contentful-paint", "speed-index",
                           "total-blocking-time")}
    # What keeps a category below its goal: audit and category.
    missing = {ref["id"]: key
               for key, category in report["categories"].items()
               if scores[key] < GOALS.get(key, 0)
               for ref in category["auditRefs"]
               if ref["weight"] > 0 and (audits[ref["id"]]["score"] or 0) < 1}
    return scores, paints, missing


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_dir")
    parser.add_argument("tools")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    server = serve(os.path.abspath(args.page_dir))
    address = f"http://127.0.0.1:{server.server_address[1]}/"
    met = True
    try:
        for desktop in (False, True):
            runs = [summary(lighthouse(args.tools, address, desktop)) for _ in range(args.runs)]
            middle = statistics.median_low([run[0]["performance"] for run in runs])
            scores, paints, missing = next(run for run in runs if run[0]["performance"] == middle)
            largest = paints["largest-contentful-paint"]
            excepted = DESKTOP_OWN if desktop else set()
            below = {missing[audit] for audit in set(missing) - excepted}
            goals_met = not below and (desktop or largest <= LARGEST_PAINT_GOAL_MS)
            met = met and goals_met
            print(f"Lighthouse, {'desktop' if desktop else 'mobile (simulated phone)'}, "
                  f"median of {args.runs} runs by performance: "
                  f"{'goals met' if goals_met else 'goals MISSED'}")
            print("  " + ", ".join(f"{key} {score}" for key, score in scores.items()))
            print("  " + ", ".join(f"{name} {value:.0f} ms" for name, value in paints.items()))
            for audit in sorted(missing):
                why = " (the layout's own colours, kept at a desk)" if audit in excepted else ""
                print(f"  below the goal for {missing[audit]}: {audit}{why}")
    finally:
        server.shutdown()
    return 0 if met else 1


if __name__ == "__main__":
    raise SystemExit(main())
