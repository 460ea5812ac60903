#!/usr/bin/env python3
"""The page's start-up in headless Chromium, served over HTTP as a forum's server would serve it.

    python3 bench/web/startup.py build-web/web [--runs N] [--no-streaming] [--phone]

- Navigation to the welcome dialog painted, against a bare page that paints one line of Chinese
  in the same browser: warm cache, the two pages in alternating runs, the medians as a ratio.
  The dialog shows before the program has loaded (start.js carries it); when the program is
  loaded and waits for the member is given too: what he does before then waits for it.
- The welcome dialog's closing (a click) to the wizard painted.
- The page's files, plain and gzipped.

--no-streaming serves the WebAssembly as application/octet-stream, so that the browser compiles
it only once it has all of it, as a server without the wasm type makes it do. --phone measures
the touch arrangement: a 360 x 740 screen under a finger, the dialog closed by a tap.
"""
import argparse
import gzip
import http.server
import os
import statistics
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))


def serve(page_dir, streaming):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=page_dir, **kwargs)

        def translate_path(self, path):
            name = os.path.basename(path.split("?")[0])
            if name in ("bare.html", "bare.js"):
                return os.path.join(HERE, name)
            return super().translate_path(path)

        # As a forum's server would send the page's files: cached for a while, so that a warm
        # cache answers without asking the server again.
        def end_headers(self):
            self.send_header("Cache-Control", "max-age=3600")
            super().end_headers()

        def guess_type(self, path):
            if path.endswith(".wasm") and not streaming:
                return "application/octet-stream"
            return super().guess_type(path)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def mark_time(driver, name, seconds=20):
    return WebDriverWait(driver, seconds).until(lambda d: d.execute_script(
        "const m = performance.getEntriesByName(arguments[0]); return m.length ? m[0].startTime : null",
        name))


def close_by_tap(driver, dialog):
    """A finger on the dialog's background, below its last line."""
    x, y = driver.execute_script(
        "const r = arguments[0].getBoundingClientRect(); return [r.left + r.width / 2, r.bottom - 20]",
        dialog)
    driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                           {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def middle(values):
    q = statistics.quantiles(values, n=4)
    return f"median {statistics.median(values):7.1f} ms, middle half {q[0]:.1f}–{q[2]:.1f} ms"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_dir")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--no-streaming", action="store_true")
    parser.add_argument("--phone", action="store_true")
    args = parser.parse_args()

    server = serve(os.path.abspath(args.page_dir), not args.no_streaming)
    address = f"http://127.0.0.1:{server.server_address[1]}/"
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--lang=zh-CN",
                     "--window-size=1280,900", "--disable-dev-shm-usage"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    if args.phone:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
    try:
        bare, page, ready, wizard = [], [], [], []
        for run in range(args.runs + 1):  # the first run fills the cache and is not counted
            driver.get(address + "bare.html")
            bare_time = mark_time(driver, "dbb-painted-bare")
            driver.get(address)
            page_time = mark_time(driver, "dbb-painted-Form_Help")
            ready_time = mark_time(driver, "dbb-ready")
            dialog = driver.find_element(By.CSS_SELECTOR, '[data-name="Form_Help"]')
            if args.phone:
                close_by_tap(driver, dialog)
            else:
                ActionChains(driver).move_to_element_with_offset(dialog, -210, 105).click().perform()
            painted = mark_time(driver, "dbb-painted-Form_Main")
            closed = mark_time(driver, "dbb-closed-Form_Help")
            if run > 0:
                bare.append(bare_time)
                page.append(page_time)
                ready.append(ready_time)
                wizard.append(painted - closed)
    finally:
        driver.quit()
        server.shutdown()

    how = "streaming compilation" if not args.no_streaming else "compiled after the download"
    where = "on a phone (the touch arrangement)" if args.phone else "at a desk"
    print(f"web start-up in Chromium {where}, warm cache, {args.runs} alternating runs, {how}")
    print(f"  bare page, one Chinese line painted: {middle(bare)}")
    print(f"  welcome dialog painted:              {middle(page)}")
    print(f"  ratio of the medians:                {statistics.median(page) / statistics.median(bare):.2f} x")
    print(f"  program loaded, waiting for him:     {middle(ready)}")
    print(f"  dialog closed to the wizard painted: {middle(wizard)}")
    print("page files (plain / gzip -9):")
    total, total_gz = 0, 0
    for name in sorted(os.listdir(args.page_dir)):
        data = open(os.path.join(args.page_dir, name), "rb").read()
        packed = len(gzip.compress(data, 9))
        total, total_gz = total + len(data), total_gz + packed
        print(f"  {name:18} {len(data) / 1024:8.1f} KB {packed / 1024:8.1f} KB")
    print(f"  {'all':18} {total / 1024:8.1f} KB {total_gz / 1024:8.1f} KB")


if __name__ == "__main__":
    main()
