#!/usr/bin/env python3
"""The browser's page as a member uses it, in headless Chromium through WebDriver: real clicks and
typed keys on the page served over HTTP, as a forum's server would serve it.

    python3 tests/web/page_test.py build-web/web [unittest arguments]

The sign-up it walks, the main window's rows, and what the member must see at the end of the
sign-up come from the headless face (build-web/tests/web/sign_up_reference.js, under node).
"""
import functools
import http.server
import json
import os
import subprocess
import sys
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

PAGE_DIR = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/web")
REFERENCE = os.path.join(os.path.dirname(PAGE_DIR), "tests", "web", "sign_up_reference.js")
FORUM_ADDRESS = "https://bbs.qiwuwenyuan.example"
# axe-core as tests/web/package-lock.json pins it, installed by tools/dev beside the build.
AXE = os.path.join(os.path.dirname(PAGE_DIR), "npm", "node_modules", "axe-core", "axe.min.js")
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]
# The desktop arrangement keeps the layout's own geometry (20-pixel buttons side by side, check
# boxes 13 pixels high) and, in the default scheme, its own colours (lime, red, teal and olive
# texts on the button face): exactly what axe calls too small a target and too little contrast.
DESKTOP_OWN = ("target-size", "color-contrast")


def reference(argument):
    out = subprocess.run(["node", REFERENCE, argument], check=True, capture_output=True)
    return out.stdout.decode("utf-8")


@functools.lru_cache(maxsize=None)
def rows():
    return json.loads(reference("--layout"))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # What a test may change in how the page comes: the program's late arrival, and the start
    # script as another build could have written it.
    wasm_delay = 0.0
    wasm_missing = False
    start_script = None  # a function of the start script's text

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=PAGE_DIR, **kwargs)

    def do_GET(self):
        name = self.path.split("?")[0]
        if name.endswith(".wasm") and QuietHandler.wasm_delay:
            time.sleep(QuietHandler.wasm_delay)
        if name.endswith(".wasm") and QuietHandler.wasm_missing:
            self.send_error(404)
            return
        if name.endswith("/start.js") and QuietHandler.start_script:
            with open(os.path.join(PAGE_DIR, "start.js"), encoding="utf-8") as f:
                body = QuietHandler.start_script(f.read()).encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/javascript; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, *args):
        pass


# Reads what a control shows, as the member sees it: a box's text, a caption, a tab's caption.
SHOWN_TEXT = """
const el = document.querySelector(`[data-name="${arguments[0]}"]`);
if (!el) return null;
if (el.matches('input, textarea')) return el.value;
const caption = el.querySelector(':scope > .caption, :scope > span');
return (caption || el).textContent;
"""


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), QuietHandler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.address = f"http://127.0.0.1:{cls.server.server_address[1]}/"
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--lang=zh-CN",
                         "--window-size=1280,900", "--disable-dev-shm-usage"):
            options.add_argument(argument)
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": cls.address.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    # ---- The member's hands ----

    def setUp(self):
        self.driver.get(self.address)
        self.wait_for(lambda d: self.shown("Form_Help") and self.program_ready())
        self.errors_before = self.console_errors()

    def program_ready(self):
        """The program has loaded and waits for the member (the welcome dialog shows earlier)."""
        return self.driver.execute_script(
            "return performance.getEntriesByName('dbb-ready').length > 0")

    def load_page(self, wasm_delay=0.0, start_script=None, wasm_missing=False):
        """Loads the page afresh, from the server, as another build or a slow server gives it."""
        QuietHandler.wasm_delay, QuietHandler.start_script = wasm_delay, start_script
        QuietHandler.wasm_missing = wasm_missing
        self.addCleanup(setattr, QuietHandler, "wasm_delay", 0.0)
        self.addCleanup(setattr, QuietHandler, "wasm_missing", False)
        self.addCleanup(setattr, QuietHandler, "start_script", None)
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        self.addCleanup(self.driver.execute_cdp_cmd, "Network.disable", {})
        self.addCleanup(self.driver.execute_cdp_cmd, "Network.setCacheDisabled",
                        {"cacheDisabled": False})
        self.driver.get(self.address)

    def desk(self):
        """The windows on the page as markup, once the program waits for the member."""
        self.wait_for(lambda d: self.program_ready())
        return self.driver.execute_script("return document.getElementById('desk').innerHTML")

    def tearDown(self):
        # Nothing the page did went wrong in its own eyes.
        problems = [e for e in self.console_errors() if e["level"] == "SEVERE"
                    and "favicon" not in e["message"] and FORUM_ADDRESS[8:] not in e["message"]]
        self.assertEqual(problems, [])
        for handle in self.driver.window_handles[1:]:
            self.driver.switch_to.window(handle)
            self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[0])

    def console_errors(self):
        return self.driver.get_log("browser")

    def wait_for(self, condition, seconds=10):
        return WebDriverWait(self.driver, seconds).until(condition)

    def el(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-name="{name}"]')

    def shown(self, name):
        found = self.driver.find_elements(By.CSS_SELECTOR, f'[data-name="{name}"]')
        return bool(found) and found[0].is_displayed()

    def text(self, name):
        return self.driver.execute_script(SHOWN_TEXT, name)

    # A finger instead of the mouse, once hold_a_phone() has been called.
    touching = False

    def hold_a_phone(self, width=360, height=740):
        """The page on a phone from now on: a narrow screen under a finger."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})
        self.touching = True
        self.addCleanup(self.put_the_phone_down)

    def put_the_phone_down(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.touching = False

    def tap(self, target, hold=0.0, from_bottom=None):
        """A finger on the element's middle (or that far above its bottom), once in view."""
        x, y = self.driver.execute_script("""
            const [el, fromBottom] = arguments;
            window.dbbTapped = false;
            document.addEventListener('mouseup', () => { window.dbbTapped = true; },
                                      {capture: true, once: true});
            el.scrollIntoView({block: 'center'});
            const r = el.getBoundingClientRect();
            return [r.left + r.width / 2,
                    fromBottom === null ? r.top + r.height / 2 : r.bottom - fromBottom];""",
            target, from_bottom)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        time.sleep(hold)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchEnd", "touchPoints": []})
        # The browser makes a tap the mouse's press, release and click a moment later, all at
        # once; a long press makes none of them.
        if not hold:
            self.wait_for(lambda d: d.execute_script("return window.dbbTapped"))

    def press(self, element):
        """A click, or a tap on a phone."""
        if self.touching:
            self.tap(element)
        else:
            element.click()

    def open_wizard(self):
        if self.touching:
            # Low on the screen, far below the dialog's last line, where a thumb rests: the
            # dialog fills the screen, and all of it below the title is its background.
            frame = self.el("Form_Help").find_element(By.XPATH, "./..")
            self.tap(frame, from_bottom=60)
        else:
            ActionChains(self.driver).move_to_element_with_offset(
                self.el("Form_Help"), -210, 105).click().perform()
        self.wait_for(lambda d: self.shown("Form_Main"))

    def boxes(self):
        """The message boxes shown, each answered with OK, oldest first."""
        texts = []
        while True:
            found = self.driver.find_elements(By.CSS_SELECTOR, ".window.box")
            if not found:
                return texts
            box = found[-1]
            error = bool(box.find_elements(By.CSS_SELECTOR, ".erroricon"))
            message = box.find_element(By.CSS_SELECTOR, ".message").text
            texts.append(("error box: " if error else "message box: ") + message)
            self.press(box.find_element(By.CSS_SELECTOR, ".ok"))

    def click(self, name):
        target = self.el(name)
        box = target.find_elements(By.CSS_SELECTOR, "input[type=checkbox]")
        self.press(box[0] if box else target)

    def choose(self, name, index):
        if self.touching:
            # The phone's picker opens under the tap; headless, it is put away and its choice
            # made with the keys that move along the list.
            self.tap(self.el(name))
            self.keys(Keys.ESCAPE, Keys.HOME, *[Keys.ARROW_DOWN] * index)
        else:
            Select(self.el(name)).select_by_index(index)

    def type_text(self, name, text, at_end=True):
        box = self.el(name)
        self.press(box)
        if at_end:
            box.send_keys(Keys.CONTROL, Keys.END)
        for character in text:
            if ord(character) > 0xFFFF:
                # Beyond the keyboard's plane, a character comes as an input method sends it.
                self.driver.execute_cdp_cmd("Input.insertText", {"text": character})
            else:
                box.send_keys(character)

    def clear(self, name):
        """Selects the box's whole text and deletes it; returns the box."""
        box = self.el(name)
        self.press(box)
        if self.touching:
            # "全选" in the phone's own menu over the box.
            self.driver.execute_script("arguments[0].select()", box)
        else:
            box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.BACKSPACE)
        return box

    def paste(self, name, text):
        self.driver.execute_script("return navigator.clipboard.writeText(arguments[0])", text)
        box = self.el(name)
        box.click()
        box.send_keys(Keys.CONTROL, "v")

    def notice(self):
        found = self.driver.find_elements(By.CSS_SELECTOR, ".notice")
        return found[0].text if found and found[0].is_displayed() else ""

    def page_index(self, name="PageControl"):
        tabs = self.el(name).find_elements(By.CSS_SELECTOR, ".tab")
        return [t.get_attribute("aria-selected") for t in tabs].index("true")

    def choose_tab(self, index, name="PageControl"):
        self.press(self.el(name).find_elements(By.CSS_SELECTOR, ".tab")[index])

    # ---- The welcome dialog ----

    def test_a_click_on_the_welcome_dialog_closes_it_and_the_wizard_follows(self):
        self.open_wizard()
        self.assertFalse(self.shown("Form_Help"))
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".window")), 1)
        self.assertEqual(self.page_index(), 0)

    def test_a_typed_key_closes_the_welcome_dialog_but_ctrl_tab_does_not(self):
        actions = ActionChains(self.driver)
        actions.key_down(Keys.CONTROL).send_keys(Keys.TAB).key_up(Keys.CONTROL).perform()
        self.assertTrue(self.shown("Form_Help"))
        ActionChains(self.driver).send_keys("x").perform()
        self.wait_for(lambda d: self.shown("Form_Main"))
        self.assertFalse(self.shown("Form_Help"))

    def test_ctrl_with_a_symbol_types_a_control_character_and_closes_the_welcome_dialog(self):
        # Ctrl+@, Ctrl+\\, Ctrl+], Ctrl+^ and Ctrl+_ type a character, as Ctrl with a letter does.
        for symbol in "@\\]^_":
            self.driver.get(self.address)
            self.wait_for(lambda d: self.shown("Form_Help") and self.program_ready())
            actions = ActionChains(self.driver)
            actions.key_down(Keys.CONTROL).send_keys(symbol).key_up(Keys.CONTROL).perform()
            self.wait_for(lambda d: self.shown("Form_Main"))
            self.assertFalse(self.shown("Form_Help"), symbol)

    def test_the_link_opens_the_forum_in_a_new_tab_and_the_dialog_stays(self):
        link = self.el("Label13")
        ActionChains(self.driver).move_to_element(link).perform()
        self.assertIn("underline", link.value_of_css_property("text-decoration"))
        link.click()
        self.wait_for(lambda d: len(d.window_handles) == 2)
        self.assertTrue(self.shown("Form_Help"))
        # The new tab cannot reach back into the page.
        self.driver.switch_to.window(self.driver.window_handles[1])
        self.assertIsNone(self.driver.execute_script("return window.opener"))
        self.driver.switch_to.window(self.driver.window_handles[0])
        ActionChains(self.driver).move_to_element_with_offset(
            self.el("Form_Help"), -210, 105).perform()
        self.assertNotIn("underline", link.value_of_css_property("text-decoration"))

    # ---- The welcome dialog before the program has loaded ----

    def test_the_welcome_dialog_shows_before_the_program_has_loaded_and_a_click_then_counts(self):
        self.load_page(wasm_delay=1.5)
        self.wait_for(lambda d: self.shown("Form_Help"), seconds=1)
        self.assertFalse(self.program_ready())
        ActionChains(self.driver).move_to_element_with_offset(
            self.el("Form_Help"), -210, 105).click().perform()
        self.assertTrue(self.shown("Form_Help"))
        # The click waited for the program, which closes the dialog and opens the wizard.
        self.wait_for(lambda d: self.shown("Form_Main"))
        self.assertFalse(self.shown("Form_Help"))
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".window")), 1)
        self.assertEqual(self.page_index(), 0)

    def test_the_dialog_shown_ahead_is_the_dialog_the_program_builds(self):
        self.load_page(start_script=lambda text: text.replace("window.dbbAhead", "window.unused"))
        built = self.desk()
        self.load_page()
        self.assertEqual(self.desk(), built)

    def test_a_dialog_shown_ahead_that_the_program_does_not_build_gives_way_to_its_own(self):
        self.load_page(wasm_delay=1.0, start_script=lambda text: text.replace(
            "欢迎使用--作者：北辰散人", "另一个版本的欢迎"))
        self.wait_for(lambda d: self.shown("Form_Help"), seconds=1)
        def title():
            return self.driver.find_element(By.CSS_SELECTOR, ".window .title").text

        self.assertEqual(title(), "另一个版本的欢迎")
        # A click before the program comes is dropped with the dialog it was meant for.
        ActionChains(self.driver).move_to_element_with_offset(
            self.el("Form_Help"), -210, 105).click().perform()
        self.desk()
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".window")), 1)
        self.assertTrue(self.shown("Form_Help"))
        self.assertEqual(title(), "欢迎使用--作者：北辰散人")
        self.open_wizard()
        self.assertFalse(self.shown("Form_Help"))

    def test_a_program_that_cannot_be_loaded_leaves_no_dialog_that_seems_to_answer(self):
        self.load_page(wasm_missing=True)
        self.wait_for(lambda d: d.find_element(By.ID, "stopped").is_displayed())
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".window"), [])
        # The missing file and the stop were reported to the console, as they should be.
        self.assertTrue(self.console_errors())

    # ---- The wizard ----

    def test_the_tabs_do_not_move_the_wizard(self):
        self.open_wizard()
        for index in (4, 2, 1):
            self.choose_tab(index)
            self.assertEqual(self.page_index(), 0)
        self.assertEqual(self.boxes(), [])

    def test_a_number_that_is_none_shows_the_error_box_quoting_it_and_the_window_goes_on(self):
        self.open_wizard()
        self.clear("Edit_Age")
        self.type_text("Edit_Age", "<b>")
        self.click("Btn_Nex1")
        # The window behind the box takes nothing, not even a click that reaches its button.
        self.driver.execute_script("arguments[0].click()", self.el("Btn_Nex1"))
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".window.box")), 1)
        self.assertEqual(self.boxes(), ["error box: '<b>' is not a valid integer value."])
        self.assertEqual(self.page_index(), 0)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "b"), [])

    def focused(self):
        """The focused element's control name, "OK" for a box's button, else its tag."""
        return self.driver.execute_script("""
            const el = document.activeElement;
            if (!el) return null;
            if (el.matches('.box .ok')) return 'OK';
            const named = el.closest('[data-name]');
            return named ? named.dataset.name : el.tagName;""")

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def test_a_box_keeps_the_keyboard_and_gives_the_focus_back_when_it_closes(self):
        self.open_wizard()
        self.clear("Edit_Age")
        self.click("Btn_Nex1")
        self.wait_for(lambda d: self.focused() == "OK")
        # Tab and Shift+Tab go round the box's one stop; a click beside the box changes nothing.
        for keys in ((Keys.TAB,), (Keys.SHIFT, Keys.TAB), (Keys.TAB, Keys.TAB, Keys.TAB)):
            self.keys(*keys)
            self.assertEqual(self.focused(), "OK", keys)
        ActionChains(self.driver).move_to_element_with_offset(
            self.el("Form_Main"), -200, -100).click().perform()
        self.assertEqual(self.focused(), "OK")
        # A click on the box's text may select it; the keyboard stays with the box.
        self.driver.find_element(By.CSS_SELECTOR, ".box .message").click()
        self.wait_for(lambda d: self.focused() == "OK")
        self.keys(Keys.ENTER)
        self.wait_for(lambda d: not d.find_elements(By.CSS_SELECTOR, ".window.box"))
        # The error box puts the focus nowhere of its own: it is back on the button pressed.
        self.assertEqual(self.focused(), "Btn_Nex1")
        # Escape answers as well, and the button pressed by the keyboard gets the focus back.
        self.keys(Keys.SPACE)
        self.wait_for(lambda d: self.focused() == "OK")
        self.keys(Keys.ESCAPE)
        self.wait_for(lambda d: not d.find_elements(By.CSS_SELECTOR, ".window.box"))
        self.assertEqual(self.focused(), "Btn_Nex1")
        # Where a refusal names the box at fault, the focus goes there after the box.
        self.type_text("Edit_Age", "0")
        self.click("Btn_Nex1")
        self.wait_for(lambda d: self.focused() == "OK")
        self.keys(Keys.ENTER)
        self.wait_for(lambda d: self.focused() == "Edit_Age")

    def test_a_refused_skill_leaves_the_focus_on_its_box(self):
        self.walk_to_abilities()
        self.click("Btn_Next2")
        self.click("CB_S00")
        self.wait_for(lambda d: self.focused() == "OK")
        self.keys(Keys.ESCAPE)
        self.wait_for(lambda d: not d.find_elements(By.CSS_SELECTOR, ".window.box"))
        self.assertEqual(self.focused(), "CB_S00")
        self.assertFalse(self.el("CB_S00").find_element(By.CSS_SELECTOR, "input").is_selected())

    def test_the_wizard_and_its_pages_are_in_the_button_face_colour(self):
        # The welcome dialog's background is the button face.
        button_face = self.el("Form_Help").value_of_css_property("background-color")
        self.assertNotEqual(button_face, "rgba(255, 255, 255, 1)")
        self.open_wizard()
        colour = self.driver.execute_script("""
            const seen = (el) => getComputedStyle(el).backgroundColor;
            const client = document.querySelector('[data-name="Form_Main"]');
            return [seen(client),
                    seen(document.querySelector('[data-name="TSheet_Base"]')),
                    seen(document.querySelector('[data-name="PageControl"] [aria-selected="true"]'))];""")
        self.assertEqual(colour, [button_face.replace("rgba", "rgb").replace(", 1)", ")")] * 3)

    def test_every_guidance_memo_shows_all_its_lines_or_scrolls_to_them(self):
        self.open_wizard()
        for memo, page in (("Memo1", 0), ("Memo2", 1), ("Memo3", 2), ("Memo4", 3)):
            self.driver.execute_script(
                "document.querySelectorAll('[data-name=\"PageControl\"] .page')"
                ".forEach((p, i) => { p.hidden = i !== arguments[0]; })", page)
            fits = self.driver.execute_script("""
                const el = document.querySelector(`[data-name="${arguments[0]}"]`);
                const style = getComputedStyle(el);
                return {shows: el.clientHeight, needs: el.scrollHeight,
                        scrolls: style.overflowY === 'scroll' || style.overflowY === 'auto'};""",
                memo)
            self.assertTrue(fits["needs"] <= fits["shows"] or fits["scrolls"], (memo, fits))
            # On the layout's own line height of a 12-pixel font, as on the desktop.
            self.assertEqual(self.el(memo).value_of_css_property("line-height"), "12px", memo)

    def signed_up(self):
        """The sign-up's script played from the welcome dialog on: the boxes it brought and what
        the member sees at its end, as the headless face writes them; and that expected."""
        self.open_wizard()
        seen = []
        for step in json.loads(reference("--steps")):
            seen += self.play(step)
        transcript = "".join(line + "\n" for line in seen)
        expected = reference("-")
        shown_names = [line[5:] for line in expected.splitlines() if line.startswith("---- ")]
        for name in shown_names:
            transcript += f"---- {name}\n{self.text(name)}\n"
        names = ["GroupBox_XT", "GroupBox_HT", "Label_Left_SP", "Edit_Xing", "Memo_Story",
                 "Memo_Result"]
        self.assertTrue(set(shown_names) >= set(names))
        return transcript, expected

    def test_a_whole_sign_up_shows_what_the_headless_face_shows(self):
        transcript, expected = self.signed_up()
        self.assertEqual(transcript, expected)

        # The report goes to the clipboard whole from its box's menu.
        self.driver.execute_script("return navigator.clipboard.writeText('')")
        ActionChains(self.driver).context_click(self.el("Memo_Result")).perform()
        next(b for b in self.driver.find_elements(By.CSS_SELECTOR, ".menu button")
             if b.text == "复制全部").click()
        copied = self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0])")
        self.assertEqual(copied.replace("\r\n", "\n"), self.text("Memo_Result"))
        self.assertTrue(copied.startswith("基本情况"))

    def test_names_with_less_common_characters_are_kept_whole(self):
        self.walk_to_profile()
        for name, text in (("Edit_Ming", "镕喆"), ("Edit_Zi", "·—"), ("Edit_Xing", "王")):
            self.type_text(name, text)
            self.assertEqual(self.text(name), text)
        self.assertEqual(self.notice(), "")

    def test_an_emoji_is_refused_with_its_notice_and_the_box_keeps_its_text(self):
        self.walk_to_profile()
        self.type_text("Edit_Ming", "亮😀")
        self.assertEqual(self.text("Edit_Ming"), "亮")
        self.assertIn("U+1F600", self.notice())
        self.assertIn("无法输入", self.notice())

    def test_a_huge_paste_is_cut_at_the_limit_and_the_page_answers_at_once(self):
        self.walk_to_profile()
        for name, text in (("Memo_Story", "字" * 50000), ("Edit_Xing", "9" * 100000)):
            start = time.monotonic()
            self.paste(name, text)
            shown = self.text(name)
            self.assertLess(time.monotonic() - start, 5)
            limit = next(r["byteLimit"] for r in rows() if r["name"] == name)
            self.assertTrue(shown and set(shown) == {text[0]}, name)
            self.assertLessEqual(len(shown.encode("gbk")), limit, name)

    def test_every_way_to_paste_and_an_input_method_keep_the_limit_and_the_code_page(self):
        self.walk_to_profile()
        limit = next(r["byteLimit"] for r in rows() if r["name"] == "Edit_Xing")
        self.assertEqual(limit, 7)

        self.driver.execute_script("return navigator.clipboard.writeText(arguments[0])", "诸葛亮孔明")
        for keys in ((Keys.CONTROL, "v"), (Keys.SHIFT, Keys.INSERT)):
            self.clear("Edit_Xing").send_keys(*keys)
            self.assertEqual(self.text("Edit_Xing"), "诸葛亮", keys)
        # An input method: the composition shows whole while it lasts, the commit is judged.
        for composed, kept in (("诸葛亮孔明", "诸葛亮"), ("王😀", "王")):
            self.clear("Edit_Xing")
            self.driver.execute_cdp_cmd("Input.imeSetComposition", {
                "text": composed, "selectionStart": len(composed), "selectionEnd": len(composed)})
            self.driver.execute_cdp_cmd("Input.insertText", {"text": composed})
            self.assertEqual(self.text("Edit_Xing"), kept, composed)
        self.assertIn("U+1F600", self.notice())
        # Markup is text like any other, and an empty clipboard pastes nothing.
        self.clear("Memo_Story")
        self.paste("Memo_Story", "<b>卧龙</b>")
        self.assertEqual(self.text("Memo_Story"), "<b>卧龙</b>")
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "b"), [])
        self.paste("Memo_Story", "")
        self.assertEqual(self.text("Memo_Story"), "<b>卧龙</b>")

    def test_every_brought_text_keeps_what_fits_and_names_a_character_without_a_code(self):
        """The table every face runs, by the clipboard, an input method's commit and the keys."""
        self.walk_to_profile()
        for case in json.loads(reference("--byte-filter-cases")):
            routes = ("pasted", "input method") + (("typed",) if case["typeable"] else ())
            for route in routes:
                with self.subTest(box=case["box"], brought=case["brought"], route=route):
                    box = self.clear(case["box"])
                    if case["before"]:
                        self.paste(case["box"], case["before"])
                        WebDriverWait(self.driver, 5).until(
                            lambda _: self.text(case["box"]) == case["before"])
                    self.driver.execute_script(
                        "arguments[0].setSelectionRange(arguments[1], arguments[2])", box,
                        case["start"], case["start"] + case["length"])
                    if route == "pasted":
                        self.driver.execute_script(
                            "return navigator.clipboard.writeText(arguments[0])", case["brought"])
                        box.send_keys(Keys.CONTROL, "v")
                    elif route == "input method":
                        self.driver.execute_cdp_cmd("Input.insertText", {"text": case["brought"]})
                    else:
                        for character in case["brought"]:
                            if ord(character) > 0xFFFF:
                                self.driver.execute_cdp_cmd("Input.insertText", {"text": character})
                            else:
                                box.send_keys(character)
                    self.assertEqual(self.text(case["box"]), case["kept"])
                    notice = self.notice()
                    self.assertEqual(bool(notice), bool(case["refused"]), notice)
                    # Typed, the word at the box is about the last character refused.
                    if case["refused"] and route != "typed":
                        self.assertIn("“%s”" % case["refused"], notice)

    def test_a_burst_of_clicks_stops_where_the_button_does(self):
        self.walk_to_abilities()
        lower = next(r["name"] for r in rows() if r["name"].startswith("Btn_XT_")
                     and r["text"] == "-" and self.el(r["name"]).is_enabled())
        # The ability's box stands just before its buttons.
        at = [r["name"] for r in rows()].index(lower)
        edit = next(r["name"] for r in reversed(rows()[:at]) if r["kind"] == 5)
        before = int(self.text(edit))
        # Clicks queued faster than the page hands them on, then real clicks in one burst.
        self.driver.execute_script(
            "const b = arguments[0]; for (let i = 0; i < 200; ++i) b.click();", self.el(lower))
        ActionChains(self.driver).click(self.el(lower)).click(self.el(lower)).perform()
        self.assertEqual(self.boxes(), [])
        self.assertFalse(self.el(lower).is_enabled())
        self.assertTrue(1 <= int(self.text(edit)) < before, self.text(edit))
        # No number the page shows went below nothing on the way.
        for row in rows():
            if row["form"] == "Form_Main" and row["kind"] in (4, 5) and self.shown(row["name"]):
                value = self.text(row["name"]).strip()
                if value.lstrip("-").isdigit():
                    self.assertGreaterEqual(int(value), 0, row["name"])

    # ---- The page ----

    def test_every_control_stands_at_its_rows_box_and_every_caption_fits(self):
        self.open_wizard()
        measure = """
            const out = {};
            for (const el of document.querySelectorAll('[data-name]')) {
              const r = el.getBoundingClientRect();
              const parent = el.parentElement.closest('[data-name], .page');
              const p = parent ? parent.getBoundingClientRect() : r;
              const inner = parent && parent.classList.contains('page') ? parent.clientLeft : 0;
              out[el.dataset.name] = {x: r.left - p.left - inner, y: r.top - p.top - inner,
                w: r.width, h: r.height, shown: el.offsetParent !== null,
                fits: el.scrollWidth <= el.clientWidth + 1};
            }
            return out;"""
        misplaced, cut = [], []
        for page in range(5):
            self.driver.execute_script(
                "DbbFace.setPageIndex(DbbFace.topmost(), arguments[0], arguments[1])",
                rows_index("Form_Main", "PageControl"), page)
            boxes = self.driver.execute_script(measure)
            for row in rows():
                if row["form"] != "Form_Main" or row["kind"] in (0, 2):
                    continue
                got = boxes.get(row["name"])
                if not got or not got["shown"]:
                    continue
                x, y, w, h = row["box"]
                if w > 0 and h > 0 and row["kind"] != 4:
                    if (round(got["x"]), round(got["y"]), round(got["w"]), round(got["h"])) != (x, y, w, h):
                        misplaced.append((row["name"], (x, y, w, h), got))
                if row["kind"] in (4, 8, 9) and not got["fits"]:
                    cut.append(row["name"])
        self.assertEqual(misplaced, [])
        self.assertEqual(sorted(set(cut)), [])

    def test_a_screen_reader_names_every_control_as_the_desktop_does(self):
        self.open_wizard()
        unnamed = []
        for row in rows():
            if row["form"] == "Form_Main" and row["accessibleName"]:
                named = self.driver.execute_script(
                    "const el = document.querySelector(`[data-name='${arguments[0]}']`);"
                    "return (el.querySelector('input') || el).getAttribute('aria-label')",
                    row["name"])
                if named != row["accessibleName"]:
                    unnamed.append((row["name"], named))
        self.assertEqual(unnamed, [])

    # ---- The check window ----

    PLAIN_REPORT = "\r\n".join(
        ["基本情况", "姓：", "名：", "字：", "音：", "头像：0", "性别：男", "年龄：20", "类型：平凡",
         "信念：大志", "性格：小心 ", "关心：武艺", "饮酒：苦手", "物欲：无欲", "", "先天五维"]
        + [f"{a}：30" for a in ("统率", "武力", "智力", "政治", "魅力")]
        + ["", "加成", "发帖数：100", "精华数：0", "身份：普通坛友",
           "附加后天能力+150 特技点+15 上限85", "", "最终能力"]
        + [f"{a}：30" for a in ("统率", "武力", "智力", "政治", "魅力")]
        + ["五维总和：150", "", "技能", "", "列传：", ""])

    def command_buttons(self):
        return self.driver.find_elements(By.CSS_SELECTOR, ".commands button")

    def test_a_button_beside_the_wizard_opens_the_check_window_and_says_what_it_does(self):
        self.assertEqual(self.command_buttons(), [])  # the welcome dialog has none
        self.open_wizard()
        buttons = self.command_buttons()
        self.assertEqual(len(buttons), 1)
        button = buttons[0]
        self.assertTrue(button.is_displayed())
        self.assertEqual(button.text, "核对报名表…")
        self.assertIn("逐份核对", button.get_attribute("title"))
        # On the page beside the window: outside its frame, below it.
        inside = self.driver.execute_script(
            "return arguments[0].closest('.window') !== null", button)
        self.assertFalse(inside)
        frame = self.el("Form_Main").find_element(By.XPATH, "./..")
        self.assertGreaterEqual(button.rect["y"], frame.rect["y"] + frame.rect["height"])
        button.click()
        self.wait_for(lambda d: self.shown("Form_Check"))
        # Ctrl+K brings the same window forward rather than a second one.
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("k").key_up(Keys.CONTROL).perform()
        time.sleep(0.2)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '[data-name="Form_Check"]')), 1)

    def test_a_pasted_report_is_checked_and_the_wizard_carries_on_from_it(self):
        self.open_wizard()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("k").key_up(Keys.CONTROL).perform()
        self.wait_for(lambda d: self.shown("Form_Check"))
        self.paste("Memo_Paste", "楼主 发表于 2004-8-2\r\n" + self.PLAIN_REPORT
                   + "本帖最后由 张飞 于 2004-8-3 12:00 编辑\r\n" + self.PLAIN_REPORT)
        self.click("Btn_Check")
        self.wait_for(lambda d: len(Select(self.el("List_SignUps")).options) == 2)
        lines = [o.text for o in Select(self.el("List_SignUps")).options]
        self.assertEqual(lines, ["第1份 （未填姓名） 合规", "第2份 （未填姓名） 合规"])
        self.assertIn("找到2份报名表", self.text("Label_Verdict"))
        Select(self.el("List_SignUps")).select_by_index(1)
        self.wait_for(lambda d: "合规" in self.text("Memo_Findings"))
        self.click("Btn_Continue")
        self.wait_for(lambda d: not self.shown("Form_Check"))
        self.wait_for(lambda d: self.page_index() == 4)
        self.assertEqual(self.text("Memo_Result"), self.PLAIN_REPORT.replace("\r\n", "\n"))

    def test_junk_pasted_into_the_check_window_gets_a_clear_verdict_and_stays_text(self):
        self.open_wizard()
        self.command_buttons()[0].click()
        self.wait_for(lambda d: self.shown("Form_Check"))
        junk = "<b>基本情况</b><img src=x onerror=alert(1)>\x01\x02" + "".join(
            chr(c) for c in range(0x20, 0x3000, 7))
        self.paste("Memo_Paste", junk * 20)
        start = time.monotonic()
        self.click("Btn_Check")
        self.wait_for(lambda d: self.text("Label_Verdict"))
        self.assertLess(time.monotonic() - start, 2)
        self.assertIn("没有找到报名表", self.text("Label_Verdict"))
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".client b, .client img"), [])

    def test_a_thread_too_long_to_show_is_held_whole_and_only_replaced_whole(self):
        self.open_wizard()
        self.command_buttons()[0].click()
        self.wait_for(lambda d: self.shown("Form_Check"))
        self.paste("Memo_Paste", self.PLAIN_REPORT * 400)
        shown = self.el("Memo_Paste").get_attribute("value")
        self.assertLessEqual(len(shown.encode("utf-16-le")) // 2, 64 * 1024)
        self.assertIn("也已收下", shown)
        self.click("Btn_Check")
        self.wait_for(lambda d: len(Select(self.el("List_SignUps")).options) == 400)
        # Typing and a deletion inside the head are put back, and the member is told why.
        box = self.el("Memo_Paste")
        box.send_keys(Keys.CONTROL, Keys.HOME)
        box.send_keys("x")
        self.wait_for(lambda d: "不能在框里修改" in self.notice())
        box.send_keys(Keys.DELETE)
        self.assertEqual(box.get_attribute("value"), shown)
        # All of it selected, a deletion empties it and a paste fills it anew.
        self.clear("Memo_Paste")
        self.assertEqual(box.get_attribute("value"), "")
        self.paste("Memo_Paste", self.PLAIN_REPORT)
        self.click("Btn_Check")
        self.wait_for(lambda d: len(Select(self.el("List_SignUps")).options) == 1)
        self.assertEqual(box.get_attribute("value"), self.PLAIN_REPORT.replace("\r\n", "\n"))

    def test_closing_the_wizard_leaves_only_the_offer_to_start_again(self):
        self.open_wizard()
        self.driver.find_element(By.CSS_SELECTOR, ".window .close").click()
        self.wait_for(lambda d: d.find_element(By.ID, "finished").is_displayed())
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".window"), [])
        self.driver.find_element(By.ID, "again").click()
        self.wait_for(lambda d: self.shown("Form_Help"))

    # ---- Ways into the wizard ----

    def walk_to_profile(self):
        """Through the first pages with the sign-up's own steps, to the profile page."""
        self.open_wizard()
        for step in json.loads(reference("--steps")):
            if step["control"] == "Btn_Next3":
                self.click("Btn_Next3")
                self.boxes()
                return
            self.play(step)

    def walk_to_abilities(self):
        self.open_wizard()
        for step in json.loads(reference("--steps")):
            self.play(step)
            if step["control"] == "Btn_Nex1":
                return

    def play(self, step):
        """One step of the sign-up's script; returns the boxes it brought, answered with OK."""
        act, name = step["act"], step["control"]
        seen = []
        if act == "choose":
            self.choose(name, step["number"])
        elif act == "retype":
            self.clear(name)
            self.type_text(name, step["text"], at_end=False)
        elif act == "type":
            self.type_text(name, step["text"])
        elif act == "click":
            for _ in range(step["number"]):
                self.click(name)
                seen += self.boxes()
        elif act == "tab":
            self.choose_tab(step["number"], name)
        return seen + self.boxes()

    # ---- Accessibility ----

    def axe(self):
        """axe's findings on the page as it stands, rule by rule."""
        if not self.driver.execute_script("return typeof axe === 'object'"):
            with open(AXE, encoding="utf-8") as f:
                # In the page's own scope, as a script of its own would run.
                self.driver.execute_cdp_cmd("Runtime.evaluate", {"expression": f.read()})
        found = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: {type: 'tag', values: arguments[0]},
                               resultTypes: ['violations']})
              .then((r) => done(r.violations.map((v) => [v.id, v.nodes.map((n) => n.target.join(' '))])),
                    (e) => done([['axe stopped', [String(e)]]]));""", AXE_TAGS)
        return dict(found)

    def emulate(self, *features):
        """The member's system asks for these (name, value) pairs, e.g. more contrast."""
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "media": "", "features": [{"name": n, "value": v} for n, v in features]})

    def axe_in_every_scheme(self, scene, found):
        """axe in the layout's own colours, with more contrast asked for and in forced colours."""
        for features, excepted in (((), DESKTOP_OWN),
                                   ((("prefers-contrast", "more"),), ("target-size",)),
                                   ((("forced-colors", "active"),), ("target-size",))):
            self.emulate(*features)
            for rule, nodes in self.axe().items():
                mark = "own: " if rule in excepted else ""
                found.setdefault(f"{mark}{scene} {features}: {rule}", nodes)
        self.emulate()

    def every_screen(self):
        """Walks the welcome dialog, a message box, every page of the wizard, the report's menu
        and the check window, naming each while it shows."""
        yield "welcome dialog"
        self.open_wizard()
        self.clear("Edit_Age")
        self.click("Btn_Nex1")
        self.wait_for(lambda d: d.find_elements(By.CSS_SELECTOR, ".window.box"))
        yield "message box"
        self.boxes()
        self.type_text("Edit_Age", "20")
        for page, forward in enumerate(("Btn_Nex1", "Btn_Next2", "Btn_Next3", "Btn_Next4", None)):
            self.wait_for(lambda d, page=page: self.page_index() == page)
            yield f"page {page}"
            if forward:
                self.click(forward)
        self.assertEqual(self.boxes(), [])
        self.open_report_menu()
        yield "report's menu"
        self.keys(Keys.ESCAPE)
        self.press(self.command_buttons()[0])
        self.wait_for(lambda d: self.shown("Form_Check"))
        yield "check window"

    def open_report_menu(self):
        if self.touching:
            self.tap(self.el("Memo_Result"), hold=1.0)  # a long press
        else:
            ActionChains(self.driver).context_click(self.el("Memo_Result")).perform()
        self.wait_for(lambda d: d.find_elements(By.CSS_SELECTOR, ".menu"))

    def test_axe_finds_nothing_on_any_screen_of_the_desktop_arrangement(self):
        self.maxDiff = None
        found = {}
        for scene in self.every_screen():
            self.axe_in_every_scheme(scene, found)
        # The wizard is a part of the page, where the keys mean what they mean in any page.
        self.assertEqual(self.driver.execute_script(
            "return document.querySelectorAll('[role=application]').length"), 0)
        self.assertEqual({k: v for k, v in found.items() if not k.startswith("own:")}, {})
        # What is excepted is there indeed, and nothing more is.
        self.assertEqual({k.split(": ")[-1] for k in found}, set(DESKTOP_OWN))

    def stops_on(self, page):
        """The wizard's enabled tab stops on that page, in the keyboard's order of the layout."""
        holder = {r["name"]: r["parent"] for r in rows() if r["form"] == "Form_Main"}
        def on_page(name):
            while name and name not in ("TSheet_Base", "TSheet_Ability", "TSheet_Skill",
                                        "TSheet_Personal", "TSheet_Result"):
                name = holder[name]
            return name == PAGES[page]
        stops = sorted((r["stop"], r["name"]) for r in rows()
                       if r["form"] == "Form_Main" and r["stop"] >= 0 and on_page(r["name"]))
        return [name for _, name in stops
                if "disabled" not in self.el(name).get_attribute("class").split()]

    def test_tab_walks_each_page_in_the_layouts_keyboard_order_and_shift_tab_back(self):
        self.open_wizard()
        self.assertEqual(self.driver.execute_script(
            "return Array.from(document.querySelectorAll('[tabindex]')).filter((e) => e.tabIndex > 0).length"), 0)
        for page, forward in ((0, "Btn_Nex1"), (1, "Btn_Next2"), (2, None)):
            self.wait_for(lambda d, page=page: self.page_index() == page)
            stops = self.stops_on(page)
            self.el("PageControl").find_elements(By.CSS_SELECTOR, ".tab")[page].click()
            walked = []
            for _ in stops:
                self.keys(Keys.TAB)
                walked.append(self.focused())
            self.assertEqual(walked, stops, page)
            # Past the window: the command below it, then back round the same way.
            self.keys(Keys.TAB)
            self.assertEqual(self.driver.execute_script(
                "return document.activeElement.dataset.command"), "0")
            back = []
            for _ in stops:
                ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
                    Keys.SHIFT).perform()
                back.append(self.focused())
            self.assertEqual(back, stops[::-1], page)
            if forward:
                self.click(forward)

    def test_the_tabs_are_a_tab_list_whose_arrow_keys_the_lock_undoes(self):
        self.open_wizard()
        tabs = self.el("PageControl").find_elements(By.CSS_SELECTOR, ".tab")
        def state():
            return self.driver.execute_script("""
                return Array.from(document.querySelectorAll('[data-name="PageControl"] [role=tab]'))
                  .map((t) => [t.getAttribute('aria-selected'), t.tabIndex,
                               !document.getElementById(t.getAttribute('aria-controls')).hidden,
                               document.getElementById(t.getAttribute('aria-controls'))
                                 .getAttribute('role'),
                               t === document.activeElement]);""")
        at_first = [["true", 0, True, "tabpanel", True]] + [["false", -1, False, "tabpanel", False]] * 4
        tabs[0].click()
        self.assertEqual(state(), at_first)
        # Each key chooses another page, which the wizard takes back at once: the focus stays on
        # the page it is at.
        for key in (Keys.ARROW_RIGHT, Keys.ARROW_LEFT, Keys.END, Keys.HOME):
            self.keys(key)
            self.wait_for(lambda d: state() == at_first)
        self.click("Btn_Nex1")
        self.wait_for(lambda d: self.page_index() == 1)
        tabs[1].click()
        self.keys(Keys.ARROW_RIGHT)
        self.wait_for(lambda d: state()[1] == ["true", 0, True, "tabpanel", True])
        self.assertEqual(self.boxes(), [])

    def test_each_group_box_is_named_by_its_caption_as_the_caption_changes(self):
        self.walk_to_abilities()
        for name in ("GroupBox_XT", "GroupBox_HT"):
            named = self.driver.execute_script("""
                const group = document.querySelector(`[data-name="${arguments[0]}"]`);
                return [group.getAttribute('role'),
                        document.getElementById(group.getAttribute('aria-labelledby')).textContent];""",
                name)
            self.assertEqual(named, ["group", self.text(name)])
        self.click("Btn_XT_TSM")
        labelled = self.driver.execute_script("""
            const group = document.querySelector('[data-name="GroupBox_XT"]');
            return document.getElementById(group.getAttribute('aria-labelledby')).textContent;""")
        self.assertEqual(labelled, "先天：剩余点数1")

    def test_a_refused_character_is_said_once_and_the_report_menu_goes_by_arrow_keys(self):
        self.walk_to_profile()
        self.type_text("Edit_Ming", "亮😀")
        live = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('[aria-live], [role=status], [role=alert], [role=log]'))
              .map((e) => e.textContent);""")
        self.assertEqual(len(live), 1)
        self.assertIn("U+1F600", live[0])
        self.click("Btn_Next4")
        self.wait_for(lambda d: self.page_index() == 4)
        self.open_report_menu()
        def item():
            return self.driver.execute_script("return document.activeElement.textContent")
        # 复制 is off with nothing selected: the keys go round 全选 and 复制全部.
        self.assertEqual(item(), "全选")
        walked = []
        for key in (Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_UP, Keys.END, Keys.HOME):
            self.keys(key)
            walked.append(item())
        self.assertEqual(walked, ["复制全部", "全选", "复制全部", "复制全部", "全选"])
        self.driver.execute_script("return navigator.clipboard.writeText('')")
        self.keys(Keys.END, Keys.ENTER)
        copied = self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0])")
        self.assertEqual(copied.replace("\r\n", "\n"), self.text("Memo_Result"))
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".menu"), [])
        self.assertEqual(self.focused(), "Memo_Result")

    def test_more_contrast_darkens_the_layouts_colours_and_keeps_their_hue(self):
        colour = """return getComputedStyle(document.querySelector('[data-name="Label6"]')).color"""
        self.assertEqual(self.driver.execute_script(colour), "rgb(0, 255, 0)")
        self.emulate(("prefers-contrast", "more"))
        self.addCleanup(self.emulate)
        red, green, blue = map(int, self.driver.execute_script(colour)[4:-1].split(", "))
        self.assertEqual((red, blue), (0, 0))
        self.assertLess(green, 128)

    def test_nothing_moves_when_the_member_asks_for_less_motion(self):
        self.emulate(("prefers-reduced-motion", "reduce"))
        self.addCleanup(self.emulate)
        self.open_wizard()
        moving = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('*')).filter((e) => {
              const s = getComputedStyle(e);
              return s.animationName !== 'none' || parseFloat(s.transitionDuration) > 0 ||
                     s.scrollBehavior === 'smooth';
            }).map((e) => e.dataset.name || e.className);""")
        self.assertEqual(moving, [])

    # ---- The touch arrangement ----

    def test_a_whole_sign_up_by_taps_on_a_phone_writes_the_report_a_desk_writes(self):
        self.hold_a_phone(360, 740)
        transcript, expected = self.signed_up()
        self.assertEqual(transcript, expected)
        # The report's menu opens under a long press and copies it whole.
        self.driver.execute_script("return navigator.clipboard.writeText('')")
        self.open_report_menu()
        self.tap(next(b for b in self.driver.find_elements(By.CSS_SELECTOR, ".menu button")
                      if b.text == "复制全部"))
        copied = self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0])")
        self.assertEqual(copied.replace("\r\n", "\n"), self.text("Memo_Result"))

    def test_on_a_phone_every_screen_fits_a_finger_and_axe_finds_nothing_excepted(self):
        self.maxDiff = None
        self.hold_a_phone(320, 640)
        self.driver.get(self.address)
        self.wait_for(lambda d: self.shown("Form_Help") and self.program_ready())
        found = {}
        for scene in self.every_screen():
            for rule, nodes in self.axe().items():
                found[f"{scene}: {rule}"] = nodes
            for what, measured in self.driver.execute_script(TOO_SMALL_OR_WIDE).items():
                found[f"{scene}: {what}"] = measured
        self.assertEqual(found, {})

    def test_on_a_phone_the_next_page_opens_at_its_top(self):
        self.hold_a_phone(360, 740)
        self.open_wizard()
        self.press(self.el("Btn_Nex1"))  # far down the profile page: the window scrolls to it
        self.wait_for(lambda d: self.page_index() == 1)
        frame = self.el("Form_Main").find_element(By.XPATH, "./..")
        self.assertEqual(self.driver.execute_script("return arguments[0].scrollTop", frame), 0)

    def test_on_a_phone_a_groups_caption_stays_in_view_while_its_last_row_is_worked(self):
        self.hold_a_phone(360, 740)
        self.walk_to_abilities()
        for group, button in (("GroupBox_XT", "Btn_XT_MLM"), ("GroupBox_HT", "Btn_HT_MLA")):
            before = self.text(group)
            self.click(button)
            self.wait_for(lambda d, group=group, before=before: self.text(group) != before)
            caption = self.el(group).find_element(By.CSS_SELECTOR, ".caption")
            on_top = self.driver.execute_script("""
                const r = arguments[0].getBoundingClientRect();
                const at = document.elementFromPoint(r.left + 4, r.top + r.height / 2);
                return r.top >= 0 && r.bottom <= innerHeight && arguments[0].contains(at);""",
                caption)
            self.assertTrue(on_top, group)

    def test_turning_the_phone_switches_the_arrangement_and_keeps_values_focus_and_box(self):
        self.open_wizard()
        self.choose("ComboBox_Type", 2)
        self.type_text("Edit_Age", "1")
        desk = self.el("Btn_Nex1").rect
        self.hold_a_phone(360, 740)
        self.wait_for(lambda d: self.el("Btn_Nex1").rect["height"] >= 44)
        self.assertEqual((self.focused(), self.text("Edit_Age")), ("Edit_Age", "201"))
        self.assertEqual(Select(self.el("ComboBox_Type")).first_selected_option.text, "识者")
        self.clear("Edit_Age")
        self.click("Btn_Nex1")
        self.wait_for(lambda d: d.find_elements(By.CSS_SELECTOR, ".window.box"))
        # Back at the desk with the box open: the box stays, the window is the layout's again.
        self.put_the_phone_down()
        self.wait_for(lambda d: self.el("Btn_Nex1").rect == desk)
        self.assertEqual(self.boxes(), ["error box: '' is not a valid integer value."])
        self.assertEqual(self.page_index(), 0)


# Whatever on the page shown is too small for a finger or an eye, or wider than the screen: each
# target (button, check box, list, tab) under 44 x 44 pixels, a text under 14 pixels, a box's
# text under 16 (a phone zooms into such a box when it gets the focus), a scroll sideways.
TOO_SMALL_OR_WIDE = """
const out = {};
const seen = (el) => el.getClientRects().length > 0 && !el.closest('[hidden], .unseen, .voice, .mirror');
const name = (el) => (el.closest('[data-name]') || el).dataset.name || el.className || el.tagName;
for (const el of document.querySelectorAll('button, select, label.check, .list')) {
  const r = el.getBoundingClientRect();
  if (seen(el) && (r.width < 44 || r.height < 44))
    out['target ' + name(el) + ' ' + el.textContent.slice(0, 6)] = [r.width, r.height];
}
for (const el of document.querySelectorAll('body *')) {
  const box = el.matches('input:not([type=checkbox]), textarea, select');
  const text = Array.from(el.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim());
  const size = parseFloat(getComputedStyle(el).fontSize);
  if (seen(el) && (box || text) && size < (box ? 16 : 14)) out['text ' + name(el)] = size;
}
const scrollers = [document.scrollingElement, ...document.querySelectorAll('.window')];
for (const el of scrollers) {
  if (el.scrollWidth > el.clientWidth) out['sideways ' + name(el)] = [el.scrollWidth, el.clientWidth];
}
return out;
"""

PAGES = ("TSheet_Base", "TSheet_Ability", "TSheet_Skill", "TSheet_Personal", "TSheet_Result")


def rows_index(form, name):
    ids = [r["name"] for r in rows() if r["form"] == form]
    return ids.index(name)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
