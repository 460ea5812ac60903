#!/usr/bin/env python3
"""Checking an organizer's paste in the page, in headless Chromium: a thread of 200 sign-ups (one
in ten with a value edited after copying), each in a post with its header and signature, pasted
into the check window; timed from the press of "核对" to the list holding a line per sign-up.
The goal is at most 200 ms (the median of the runs). Then a whole thread, as much as the box
takes, pasted into it: the page must answer again within a second.

    python3 bench/web/check_thread.py build-web/web [--runs N] [--sign-ups N]
"""
import argparse
import http.server
import os
import statistics
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

GOAL_MS = 200
ABILITIES = ("统率", "武力", "智力", "政治", "魅力")
SURNAMES = "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨"


def report(number):
    """The form as it opens, its pages passed; every tenth has 武力 edited from 30 to 95."""
    acquired = [30] * 5
    if number % 10 == 9:
        acquired[1] = 95
    lines = ["基本情况", "姓：" + SURNAMES[number % len(SURNAMES)], f"名：{number}", "字：", "音：",
             "头像：0", "性别：男", "年龄：20", "类型：平凡", "信念：大志", "性格：小心", "关心：武艺",
             "饮酒：苦手", "物欲：无欲", "", "先天五维"]
    lines += [f"{a}：30" for a in ABILITIES]
    lines += ["", "加成", "发帖数：100", "精华数：0", "身份：普通坛友",
              "附加后天能力+150 特技点+15 上限85", "", "最终能力"]
    lines += [f"{a}：{v}" for a, v in zip(ABILITIES, acquired)]
    lines += [f"五维总和：{sum(acquired)}", "", "技能", "", "列传：", "少有大志"]
    return "\r\n".join(lines) + "\r\n"


def thread(sign_ups):
    posts = ["【点兵】武将报名帖\r\n\r\n"]
    for k in range(sign_ups):
        posts.append(f"会员{k}\r\n发表于 2008-3-1 12:30 | 只看该作者\r\n{k + 1}#\r\n")
        posts.append(report(k))
        posts.append("__________________\r\n签名\r\n\r\n")
    return "".join(posts)


# Presses the button and resolves with the milliseconds until the list holds `lines` lines.
TIMED_CHECK = """
const [lines, done] = [arguments[0], arguments[arguments.length - 1]];
const list = document.querySelector('[data-name="List_SignUps"]');
const button = document.querySelector('[data-name="Btn_Check"]');
list.replaceChildren();
const start = performance.now();
const observer = new MutationObserver(() => {
  if (list.options.length !== lines) return;
  observer.disconnect();
  done(performance.now() - start);
});
observer.observe(list, { childList: true });
button.click();
"""


# From the paste's arrival in the box to the frame after it: the time the page answers nothing
# else. The box shows only the head of so long a text.
TIMED_PASTE = """
const box = arguments[0];
delete window.dbbPasted;
box.addEventListener('beforeinput', () => {
  const start = performance.now();
  requestAnimationFrame(() => setTimeout(() => { window.dbbPasted = performance.now() - start; }));
}, { capture: true, once: true });
"""
PASTE_RUNS = 5
PASTE_GOAL_MS = 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_dir")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--sign-ups", type=int, default=200)
    args = parser.parse_args()

    page_dir = os.path.abspath(args.page_dir)

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=page_dir, **k)

        def log_message(self, *a):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900",
                     "--disable-dev-shm-usage"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.set_script_timeout(30)
        driver.get(f"http://127.0.0.1:{server.server_address[1]}/")
        wait = WebDriverWait(driver, 20)
        wait.until(lambda d: d.execute_script(
            "return performance.getEntriesByName('dbb-ready').length > 0"))
        help_form = driver.find_element(By.CSS_SELECTOR, '[data-name="Form_Help"]')
        ActionChains(driver).move_to_element_with_offset(help_form, -210, 105).click().perform()
        wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, ".commands button"))
        driver.find_element(By.CSS_SELECTOR, ".commands button").click()
        wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, '[data-name="Memo_Paste"]'))
        # The thread as a paste brings it: through the box's filter, at once.
        text = thread(args.sign_ups)
        # As many sign-ups as the box takes: 1 MB in the forum's code page.
        per_post = len(thread(1).encode("gbk")) - len(thread(0).encode("gbk"))
        posts = 1024 * 1024 // per_post
        while len(thread(posts).encode("gbk")) > 1024 * 1024:
            posts -= 10
        whole = thread(posts)
        box = driver.find_element(By.CSS_SELECTOR, '[data-name="Memo_Paste"]')
        box.click()
        driver.execute_cdp_cmd("Input.insertText", {"text": text})
        # A thread too long to show whole shows its head.
        wait.until(lambda d: len(d.execute_script("return arguments[0].value", box)) > 0)
        times = [driver.execute_async_script(TIMED_CHECK, args.sign_ups) for _ in range(args.runs)]
        pastes = []
        for _ in range(PASTE_RUNS):
            # Emptied as the member would: all of it selected and deleted.
            driver.execute_script(
                "arguments[0].focus(); arguments[0].select(); document.execCommand('delete');", box)
            driver.execute_script(TIMED_PASTE, box)
            driver.execute_cdp_cmd("Input.insertText", {"text": whole})
            wait.until(lambda d: d.execute_script("return window.dbbPasted !== undefined"))
            pastes.append(driver.execute_script("return window.dbbPasted"))
    finally:
        driver.quit()
        server.shutdown()
    print(f"a whole thread ({len(whole.encode('gbk')) // 1024} KB in code page 936) pasted into "
          f"the box, until painted: median {statistics.median(pastes):.1f} ms, worst "
          f"{max(pastes):.1f} ms over {PASTE_RUNS} runs (goal {PASTE_GOAL_MS} ms): "
          f"{'met' if max(pastes) <= PASTE_GOAL_MS else 'MISSED'}")
    median = statistics.median(times)
    print(f"checking a thread of {args.sign_ups} sign-ups in the page ({len(text) // 1024} KB): "
          f"median {median:.1f} ms, best {min(times):.1f} ms, worst {max(times):.1f} ms "
          f"over {args.runs} runs (goal {GOAL_MS} ms): {'met' if median <= GOAL_MS else 'MISSED'}")
    return 0 if median <= GOAL_MS and max(pastes) <= PASTE_GOAL_MS else 1


if __name__ == "__main__":
    raise SystemExit(main())
