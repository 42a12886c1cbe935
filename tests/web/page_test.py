#!/usr/bin/python3
"""The built page in headless Chromium, opened from disk with the network out of reach, held
against kestrom-decode: every VIN gives exactly the lines that kestrom-decode prints for it, with
the shipped table and with tables the user chooses.

Usage: page_test.py PAGE KESTROM_DECODE SHIPPED_TABLE_FOLDER SOURCE_VINS AXE_SCRIPT
       [unittest options]
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import Browser  # noqa: E402

PAGE, DECODER, SHIPPED_TABLE_FOLDER, SOURCE_VINS, AXE_SCRIPT = (
    os.path.abspath(a) for a in sys.argv[1:6])

# Addresses that would leave the machine; the browser's own chrome: pages do not.
NETWORK_SCHEMES = ("http:", "https:", "ws:", "wss:", "ftp:")

# A table whose names, keys and meanings hold Polish letters, so that the field's upper-casing,
# the table's encoding and the way back to the page's text all show in the lines.
POLISH_TABLE = """\
[main]
il_sekcji=4
dlug_vin=6

[sekcja_1]
dlugosc=2
nazwa=Miasto (znaki 1–2)
ŁÓ=Łódź — „Żółć”
ZA=Zażółć gęślą jaźń

[sekcja_2]
dlugosc=1
nazwa=Źródło
Ą=Ąść
Ś=Świętokrzyskie

[sekcja_3]
dlugosc=2
nazwa=Reszta
__=brak znaków
12=dwanaście

[sekcja_4]
nazwa=Poza numerem
"""

POLISH_VINS = ["łóą12", "ZAś", "zaŚ__x", "", "ą", "łó ą", "ŁÓĄ12 reszta"]

# A field's text is typed into it as a user would; the field upper-cases it as it goes.
EDGE_VINS = ["", "kl1sf48dj9b399347", "ab ąę ß µ ŀ", "   ", "_", "A" * 40, "WPISZ VIN",
             "xwb 4a11", "ÿ ı ſ ǆ"]


# Real VINs, among them ones with the widest letters, which the field must show whole.
WIDE_VINS = ["KLATF08Y1VB123456", "SUPTF48DJ9W123456", "KL1SF48DJ9B399347", "XWB3D31UD7A123456",
             "VWZZZ1JZXW1234567"]

# What axe-core holds the page to: WCAG 2.1 at levels A and AA, and its best practices.
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"]


def source_vins():
    """The VINs of the shipped table's sources, read afresh since that file grows."""
    with open(SOURCE_VINS, encoding="utf-8") as cases:
        return [line.split("|")[0].strip() for line in cases
                if line.strip() and not line.startswith("#")]


def decode(vin, folder):
    """What kestrom-decode prints for `vin` with the table kestrom.ini in `folder`."""
    run = subprocess.run([DECODER, "--", vin], cwd=folder, capture_output=True, text=True,
                         check=False)
    return run.returncode, run.stdout, run.stderr


def encoded(text, encoding):
    text = text.replace("\n", "\r\n")
    if encoding == "utf-16le":
        return "\ufeff".encode("utf-16le") + text.encode("utf-16le")
    return text.encode(encoding)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()
        cls.driver = cls.browser.driver
        cls.folder = tempfile.TemporaryDirectory(prefix="kestrom-page-test-")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.folder.cleanup()

    def setUp(self):
        self.browser.open(PAGE)

    def tearDown(self):
        foreign = [address for address in self.browser.requested_addresses()
                   if address.startswith(NETWORK_SCHEMES)]
        self.assertEqual(foreign, [], "the page asked the network for something")
        self.assertEqual(self.browser.console_errors(), [])

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def result_text(self):
        return self.element("mWynik").get_property("value")

    def problem_text(self):
        return self.element("komunikat").text

    def type_vin(self, vin):
        field = self.element("eVin")
        field.clear()
        field.send_keys(vin)

    def checks_shown(self):
        """How many checks the page has shown the outcome of, as it counts them itself."""
        return int(self.driver.execute_script("return document.body.dataset.sprawdzenia"))

    def press_and_wait(self, press):
        shown = self.checks_shown()
        press()
        WebDriverWait(self.driver, 10).until(lambda _: self.checks_shown() > shown)
        self.assertEqual(self.checks_shown(), shown + 1, "one press, one check")

    def check(self, vin):
        """Types `vin`, presses the button and waits until the check has shown its outcome."""
        self.type_vin(vin)
        self.press_and_wait(self.element("bSprawdz").click)

    def choose_table(self, name, content):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as table:
            table.write(content)
        self.element("plikTabeli").send_keys(path)
        return path

    def assert_page_matches_decoder(self, vins, table_folder):
        for vin in vins:
            with self.subTest(vin=vin):
                self.check(vin)
                code, expected, _ = decode(vin, table_folder)
                self.assertEqual(code, 0)
                self.assertEqual(self.result_text(), expected)
                self.assertEqual(self.problem_text(), "")

    def test_page_opens_as_the_window_does(self):
        self.assertEqual(self.driver.title, "ZUNTAR - Kestrom Decoder")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "pl")
        field = self.element("eVin")
        self.assertEqual(self.driver.switch_to.active_element, field)
        self.assertEqual(field.get_property("value"), "WPISZ VIN")
        self.assertEqual(
            self.driver.execute_script("const f = arguments[0]; "
                                       "return [f.selectionStart, f.selectionEnd]", field), [0, 9])
        note = self.result_text().split("\n")
        self.assertEqual(len(note), 14, "13 lines, each followed by a line break")
        self.assertEqual(note[0], "Numer VIN (Vehicle Identification Number)")
        self.assertEqual(note[5], "Klubu Zuvive: " + self.element("Label2").get_attribute("href"))
        self.assertEqual(self.element("bSprawdz").text, "Sprawdź")
        picture = self.element("Image1")
        self.assertEqual(self.driver.execute_script("return arguments[0].naturalWidth", picture),
                         300)
        icon = self.driver.find_element(By.CSS_SELECTOR, "link[rel=icon]")
        self.assertTrue(icon.get_attribute("href").startswith("data:image/png;base64,"))

    def test_shipped_table_gives_the_lines_of_kestrom_decode(self):
        vins = source_vins()
        self.assertGreater(len(vins), 0, f"no VIN found in {SOURCE_VINS}")
        # Every second one typed in lower case: the field upper-cases as kestrom-decode does.
        typed = [vin.lower() if number % 2 else vin for number, vin in enumerate(vins)]
        self.assert_page_matches_decoder(typed + EDGE_VINS, SHIPPED_TABLE_FOLDER)

    def test_untouched_field_is_checked_as_it_stands(self):
        # With the shipped table the lines stand in the page as soon as the press is handled,
        # for a script that presses and reads at once.
        lines = self.driver.execute_script("document.getElementById('bSprawdz').click(); "
                                           "return document.getElementById('mWynik').value")
        self.assertEqual(lines, decode("WPISZ VIN", SHIPPED_TABLE_FOLDER)[1])

    def test_field_upper_cases_where_the_caret_stands(self):
        field = self.element("eVin")
        field.send_keys("aż", Keys.LEFT, "ó")
        self.assertEqual(field.get_property("value"), "AÓŻ")
        field.send_keys("ł")
        self.assertEqual(field.get_property("value"), "AÓŁŻ")

    def paste(self, text):
        """Pastes `text` into the field as the browser hands a paste to the page."""
        self.driver.execute_script(
            "const data = new DataTransfer(); data.setData('text/plain', arguments[1]); "
            "arguments[0].dispatchEvent(new ClipboardEvent('paste', "
            "{clipboardData: data, bubbles: true, cancelable: true}))",
            self.element("eVin"), text)

    def test_paste_takes_the_first_line_with_more_than_blanks(self):
        # The field's text before, its selection, the pasted text, and what the pasted VIN is in
        # the core's upper case as kestrom-decode's header shows it; the selection is replaced.
        cases = [
            ("WPISZ VIN", (0, 9), "kſıµ", "", "kſıµ", ""),
            ("WPISZ VIN", (0, 9), " \n  ząb żółw\t \nxyz", "", "ząb żółw", ""),
            ("ABCDEF", (2, 4), "\u00a0x1\u00a0\r\nrest", "AB", "x1", "EF"),
            ("ABC", (3, 3), "\u2029\u2028\v\f\u0085 kl1\u2029", "ABC", "kl1", ""),
            ("ABC", (1, 1), "straße", "A", "straße", "BC"),
        ]
        field = self.element("eVin")
        for before, selection, pasted, head, vin, tail in cases:
            with self.subTest(pasted=pasted):
                self.driver.execute_script(
                    "arguments[0].value = arguments[1]; "
                    "arguments[0].setSelectionRange(arguments[2], arguments[3])",
                    field, before, *selection)
                self.paste(pasted)
                header = decode(vin, SHIPPED_TABLE_FOLDER)[1].split("\n")[0]
                upper = re.fullmatch(r"VIN:(.*?)_* \(dlug\.\d+ sek\.\d+\)", header).group(1)
                self.assertEqual(field.get_property("value"), head + upper + tail)
                caret = len(head + upper)
                self.assertEqual(self.driver.execute_script(
                    "return [arguments[0].selectionStart, arguments[0].selectionEnd]", field),
                    [caret, caret])

    def test_paste_of_blanks_alone_changes_nothing(self):
        field = self.element("eVin")
        for pasted in ["", " \t\u00a0", "\r\n \n\u2028"]:
            with self.subTest(pasted=pasted):
                self.driver.execute_script(
                    "arguments[0].value = 'ABCD'; arguments[0].setSelectionRange(1, 3)", field)
                self.paste(pasted)
                self.assertEqual(field.get_property("value"), "ABCD")
                self.assertEqual(self.driver.execute_script(
                    "return [arguments[0].selectionStart, arguments[0].selectionEnd]", field),
                    [1, 3])

    def test_chosen_tables_in_each_encoding_give_the_lines_of_kestrom_decode(self):
        for encoding in ["cp1250", "utf-8", "utf-8-sig", "utf-16le"]:
            with self.subTest(encoding=encoding):
                content = encoded(POLISH_TABLE, encoding)
                self.choose_table(f"polska-{encoding}.ini", content)
                self.assertEqual(self.element("nazwaTabeli").text,
                                 f"Tabela: polska-{encoding}.ini")
                with tempfile.TemporaryDirectory() as folder:
                    with open(os.path.join(folder, "kestrom.ini"), "wb") as table:
                        table.write(content)
                    self.assert_page_matches_decoder(POLISH_VINS, folder)

    def test_chosen_table_is_read_afresh_at_every_check(self):
        before = encoded(POLISH_TABLE, "cp1250")
        after = encoded(POLISH_TABLE.replace("Łódź", "Gdańsk"), "cp1250")
        path = self.choose_table("zmieniana.ini", before)
        self.check("łó")
        shown = self.result_text()
        self.assertIn("Łódź", shown)
        # Edited behind the page's back: either the edit shows at the next check, or the browser
        # refuses the changed file and the page says so. Never the old contents without a word.
        with open(path, "wb") as table:
            table.write(after)
        os.utime(path, (0, 0))
        self.check("łó")
        if self.problem_text():
            self.assertIn("„zmieniana.ini”", self.problem_text())
            self.assertIn("Wybierz go ponownie", self.problem_text())
            self.assertEqual(self.result_text(), "", "nothing of the earlier check stays")
            self.element("plikTabeli").send_keys(path)
            self.check("łó")
        self.assertEqual(self.problem_text(), "")
        self.assertIn("Gdańsk", self.result_text())
        os.remove(path)
        self.check("łó")
        self.assertIn("„zmieniana.ini”", self.problem_text())
        self.assertEqual(self.result_text(), "", "nothing of the earlier table stays")

    def test_file_handle_gives_the_file_as_it_is_at_each_check(self):
        # The browser's file picker stands in for the user: it hands over a handle whose file
        # is whatever the test last put there, as an edited file on disk would be.
        self.driver.execute_script("""
            window.kestromFile = null;
            window.showOpenFilePicker = async () => [{
                name: 'uchwyt.ini',
                getFile: async () => {
                    if (window.kestromFile === null) {
                        throw new DOMException('gone', 'NotFoundError');
                    }
                    return new File([new Uint8Array(window.kestromFile)], 'uchwyt.ini');
                },
            }];""")
        put_file = "window.kestromFile = arguments[0]"
        self.driver.execute_script(put_file, list(encoded(POLISH_TABLE, "cp1250")))
        self.element("wyborTabeli").click()
        WebDriverWait(self.driver, 10).until(
            lambda _: self.element("nazwaTabeli").text == "Tabela: uchwyt.ini")
        for meaning in ["Łódź", "Gdańsk"]:
            with self.subTest(meaning=meaning):
                table = encoded(POLISH_TABLE.replace("Łódź", meaning), "cp1250")
                self.driver.execute_script(put_file, list(table))
                with tempfile.TemporaryDirectory() as folder:
                    with open(os.path.join(folder, "kestrom.ini"), "wb") as file:
                        file.write(table)
                    self.assert_page_matches_decoder(["łó"], folder)
        self.driver.execute_script("window.kestromFile = null")
        self.check("łó")
        self.assertIn("„uchwyt.ini”", self.problem_text())
        self.assertEqual(self.result_text(), "", "nothing of the earlier table stays")

    def test_same_file_chosen_again_after_an_edit_is_read_at_once(self):
        path = self.choose_table("wybrana-znowu.ini", encoded(POLISH_TABLE, "cp1250"))
        self.check("łó")
        self.assertIn("Łódź", self.result_text())
        with open(path, "wb") as table:
            table.write(encoded(POLISH_TABLE.replace("Łódź", "Gdańsk"), "cp1250"))
        os.utime(path, (0, 0))
        self.element("plikTabeli").send_keys(path)
        self.check("łó")
        self.assertEqual(self.problem_text(), "")
        self.assertIn("Gdańsk", self.result_text())

    def test_table_over_the_limits_gives_the_core_message(self):
        cases = {
            "il_sekcji": "[main]\nil_sekcji=100001\ndlug_vin=17\n",
            "dlug_vin": "[main]\nil_sekcji=1\ndlug_vin=1000001\n",
        }
        for key, table in cases.items():
            with self.subTest(key=key):
                self.check("KL1")
                shown = self.result_text()
                self.choose_table(f"{key}.ini", encoded(table, "cp1250"))
                self.check("KL1")
                message = self.problem_text()
                with tempfile.TemporaryDirectory() as folder:
                    with open(os.path.join(folder, "kestrom.ini"), "wb") as file:
                        file.write(encoded(table, "cp1250"))
                    code, _, error = decode("KL1", folder)
                self.assertEqual(code, 1)
                self.assertIn(key, message)
                self.assertIn(message, error)
                self.assertNotEqual(shown, "")
                self.assertEqual(self.result_text(), "", "nothing of the earlier check stays")
                self.element("tabelaWbudowana").click()
                self.assertEqual(self.element("nazwaTabeli").text, "Tabela: wbudowana")

    def test_file_that_is_no_table_says_so_and_shows_no_earlier_result(self):
        picture = bytes.fromhex("89504e470d0a1a0a0000000d49484452") + bytes(range(256)) * 4
        cases = {
            "zdjecie.png": picture,
            "notatki.txt": "Lanos 1.5\nMatiz 0.8\n".encode("cp1250"),
            "bez-main.ini": encoded(POLISH_TABLE.replace("[main]", "[glowna]"), "cp1250"),
            "puste.ini": b"",
        }
        for name, content in cases.items():
            with self.subTest(name=name):
                if self.element("tabelaWbudowana").is_displayed():
                    self.element("tabelaWbudowana").click()
                self.check("KL1SF48DJ9B399347")
                self.assertIn("Aveo", self.result_text())
                self.choose_table(name, content)
                self.check("KL1SF48DJ9B399347")
                self.assertEqual(self.problem_text(),
                                 f"Plik „{name}” nie jest tabelą dekodowania: brak w nim sekcji "
                                 "[main] z kluczami il_sekcji i dlug_vin. Wybierz plik kestrom.ini "
                                 "albo wróć do tabeli wbudowanej.")
                self.assertEqual(self.result_text(), "", "nothing of the earlier table stays")
        # A table that gives only one of the two keys is a table, if a poor one.
        self.choose_table("tylko-dlugosc.ini", b"[main]\r\ndlug_vin=3\r\n")
        self.check("KL1")
        self.assertEqual(self.problem_text(), "")
        self.assertEqual(self.result_text(), "VIN:KL1 (dlug.3 sek.0)\n")

    def test_table_file_above_the_size_limit_is_refused_unread(self):
        path = os.path.join(self.folder.name, "ogromna.ini")
        with open(path, "wb") as table:
            table.truncate(256 * 1024 * 1024 + 1)  # sparse: no disk and no memory spent
        self.check("KL1")
        self.element("plikTabeli").send_keys(path)
        self.check("KL1")
        self.assertIn("ogromna.ini", self.problem_text())
        self.assertEqual(self.result_text(), "", "nothing of the earlier check stays")
        self.assertIn("plik ma 256,1 MiB, więcej niż dopuszczalne 256 MiB", self.problem_text())
        self.element("tabelaWbudowana").click()
        self.check("KL1")
        self.assertEqual(self.problem_text(), "")
        self.assertEqual(self.result_text(), decode("KL1", SHIPPED_TABLE_FOLDER)[1])

    def test_keys_run_the_check_and_leave_the_focus_in_the_field(self):
        vin = "KL1SF48DJ9B399347"
        expected = decode(vin, SHIPPED_TABLE_FOLDER)[1]
        for keys in ["alt+s", "enter"]:
            with self.subTest(keys=keys):
                self.browser.open(PAGE)
                self.type_vin(vin)
                if keys == "alt+s":
                    self.press_and_wait(ActionChains(self.driver).key_down(Keys.ALT)
                                        .send_keys("s").key_up(Keys.ALT).perform)
                else:
                    self.press_and_wait(lambda: self.element("eVin").send_keys(Keys.ENTER))
                self.assertEqual(self.result_text(), expected)
                self.assertEqual(self.driver.switch_to.active_element, self.element("eVin"))
                self.assertEqual(self.element("eVin").get_property("value"), vin)

    def test_links_open_their_sites_in_a_new_tab(self):
        for link_id, caption in [("Label1", "ZUNTAR"), ("Label2", "Klub Zuvive")]:
            with self.subTest(link=link_id):
                link = self.element(link_id)
                self.assertEqual(link.text, caption)
                self.assertEqual(link.get_attribute("target"), "_blank")
                address = link.get_attribute("href")
                self.assertTrue(address.startswith("http"))
                tabs = self.driver.window_handles
                link.click()
                WebDriverWait(self.driver, 10).until(
                    lambda driver: len(driver.window_handles) == len(tabs) + 1)
                page_tab = self.driver.current_window_handle
                self.driver.switch_to.window(
                    next(tab for tab in self.driver.window_handles if tab not in tabs))
                # The site cannot load here; the tab shows what it was sent to.
                self.assertEqual(self.driver.current_url, address)
                self.driver.close()
                self.driver.switch_to.window(page_tab)
                # The new tab's request for the site may show in the page's log; nothing else.
                self.assertLessEqual({a for a in self.browser.requested_addresses()
                                      if a.startswith(NETWORK_SCHEMES)}, {address})

    def test_links_turn_blue_and_underlined_under_the_pointer(self):
        def look(link_id):
            return self.driver.execute_script(
                "const style = getComputedStyle(document.getElementById(arguments[0])); "
                "return [style.color, style.textDecorationLine]", link_id)

        plain = ["rgb(0, 0, 0)", "none"]
        for link_id in ["Label1", "Label2"]:
            with self.subTest(link=link_id):
                other = "Label2" if link_id == "Label1" else "Label1"
                ActionChains(self.driver).move_to_element(self.element(link_id)).perform()
                self.assertEqual(look(link_id), ["rgb(0, 0, 255)", "underline"])
                self.assertEqual(look(other), plain)
                ActionChains(self.driver).move_to_element(self.element("Image1")).perform()
                self.assertEqual(look(link_id), plain)

    def test_screen_reader_finds_names_and_a_live_result(self):
        names = {"eVin": "Numer VIN", "bSprawdz": "Sprawdź", "plikTabeli":
                 "Wybierz własną tabelę…", "Image1":
                 "Ciemny czterodrzwiowy sedan Daewoo widziany z przodu"}
        for element_id, name in names.items():
            with self.subTest(element=element_id):
                self.assertEqual(self.element(element_id).accessible_name, name)
        self.assertEqual(self.element("mWynik").aria_role, "status")
        self.assertEqual(self.element("komunikat").aria_role, "alert")

    def test_page_names_its_version_and_licences(self):
        version = subprocess.run([DECODER, "--version"], capture_output=True, text=True,
                                 check=True).stdout.split()[-1]
        footer = self.element("stopka").text
        self.assertIn(f"Kestrom Decoder {version} ", footer)
        for licence in ["GNU GPL 3.0", "CC BY 4.0"]:
            with self.subTest(licence=licence):
                self.assertIn(licence, footer)
        self.assertIn("(?) = źródła nie są pewne", footer)
        with open(PAGE, encoding="utf-8") as page:
            source = page.read()
        note = source[source.index("<!--"):source.index("-->")]
        for identifier in [f"ZUNTAR - Kestrom Decoder {version}", "GPL-3.0-or-later",
                           "CC-BY-4.0"]:
            with self.subTest(identifier=identifier):
                self.assertIn(identifier, note)

    def test_accessibility_checker_finds_nothing(self):
        with open(AXE_SCRIPT, encoding="utf-8") as script:
            self.driver.execute_script(script.read())
        # The table's controls shown as well, so that they are checked too.
        self.choose_table("dostepnosc.ini", encoded(POLISH_TABLE, "cp1250"))
        self.check("łó")
        for width in [320, 800]:
            with self.subTest(width=width):
                self.driver.set_window_size(width, 700)
                violations = self.driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}})
                        .then((results) => done(results.violations.map((violation) =>
                            violation.id + ': ' +
                            violation.nodes.map((node) => node.target.join(' ')).join(', '))),
                              (failure) => done(['axe-core failed: ' + failure]));""",
                                                              AXE_TAGS)
                self.assertEqual(violations, [])
        self.driver.set_window_size(800, 600)

    def test_field_shows_a_whole_vin_at_every_width(self):
        vins = WIDE_VINS + source_vins()
        for width, mobile in [(320, True), (360, True), (320, False), (480, False), (800, False),
                              (1280, False), (1920, False)]:
            with self.subTest(width=width, mobile=mobile):
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": 640, "deviceScaleFactor": 1, "mobile": mobile})
                try:
                    self.browser.open(PAGE)
                    cut = self.driver.execute_script("""
                        const field = document.getElementById('eVin');
                        return arguments[0].filter((vin) => {
                            field.value = vin;
                            field.setSelectionRange(0, 0);
                            return field.scrollWidth > field.clientWidth;
                        });""", vins)
                    self.assertEqual(cut, [], "VINs that the field shows only in part")
                finally:
                    self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_phone_screen_shows_everything_and_wraps_the_result(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 360, "height": 640, "deviceScaleFactor": 2, "mobile": True})
        try:
            self.browser.open(PAGE)
            self.check(source_vins()[0])
            layout = self.driver.execute_script("""
                const page = document.documentElement;
                const inside = (id) => {
                    const box = document.getElementById(id).getBoundingClientRect();
                    return box.left >= 0 && box.right <= page.clientWidth && box.width > 0;
                };
                const result = document.getElementById('mWynik');
                return {
                    pageWidth: page.clientWidth,
                    pageScrollsSideways: page.scrollWidth > page.clientWidth,
                    outside: ['eVin', 'bSprawdz', 'Label1', 'Label2', 'Image1', 'wyborTabeli',
                              'mWynik'].filter((id) => !inside(id)),
                    resultFits: result.scrollWidth <= result.clientWidth,
                    resultScrolls: getComputedStyle(result).overflowY === 'auto',
                    fieldHeight: document.getElementById('eVin').getBoundingClientRect().height,
                };""")
            self.assertEqual(layout["pageWidth"], 360)
            self.assertFalse(layout["pageScrollsSideways"])
            self.assertEqual(layout["outside"], [])
            self.assertTrue(layout["resultFits"], "long result lines wrap, none is cut")
            self.assertTrue(layout["resultScrolls"])
            self.assertGreaterEqual(layout["fieldHeight"], 44, "a finger can hit the field")
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[6:], verbosity=2)
