#!/usr/bin/python3
"""What the offline page costs in headless Chromium, opened from disk with the network out of
reach: the page's size, the time from opening it to the field being ready (the core started and
the field upper-casing), and the time of one check, with the shipped table and with a table the
user chose (read afresh from disk at every check).

Usage: page_bench.py PAGE USER_TABLE [LOADS] [CHECKS]
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from chromium_page import Browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

# Presses the button CHECKS times, each once the previous check has shown its outcome, and gives
# each check's time from the press to its outcome standing in the page.
TIME_CHECKS = """
const [checks, done] = [arguments[0], arguments[arguments.length - 1]];
const button = document.getElementById('bSprawdz');
const times = [];
let pressed = 0;
const shown = new MutationObserver(() => {
    times.push(performance.now() - pressed);
    if (times.length === checks) {
        shown.disconnect();
        done(times);
    } else {
        press();
    }
});
shown.observe(document.body, {attributes: true, attributeFilter: ['data-sprawdzenia']});
function press() {
    pressed = performance.now();
    button.click();
}
press();
"""


def ready_times(browser, page, loads):
    """Milliseconds from the start of navigation to the field shown and to the core ready."""
    shown, ready = [], []
    for _ in range(loads):
        browser.open(page)
        timing = browser.driver.execute_script("""
            return [performance.getEntriesByType('navigation')[0].domInteractive,
                    performance.getEntriesByName('kestrom-gotowa')[0].startTime];""")
        shown.append(timing[0])
        ready.append(timing[1])
    return shown, ready


def check_times(browser, checks, vin):
    field = browser.driver.find_element(By.ID, "eVin")
    field.clear()
    field.send_keys(vin)
    browser.driver.set_script_timeout(60)
    return browser.driver.execute_async_script(TIME_CHECKS, checks)


def summary(times):
    ordered = sorted(times)
    return (f"median {statistics.median(ordered):7.2f} ms, "
            f"95th percentile {ordered[int(0.95 * (len(ordered) - 1))]:7.2f} ms, "
            f"fastest {ordered[0]:7.2f} ms")


def main():
    page, user_table = sys.argv[1], os.path.abspath(sys.argv[2])
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    checks = int(sys.argv[4]) if len(sys.argv) > 4 else 201
    vin = "KL1SF48DJ9B399347"

    print(f"page: {os.path.getsize(page):,} bytes ({page})")
    browser = Browser()
    try:
        browser.open(page)  # the first load also warms Chromium up; it is not counted
        shown, ready = ready_times(browser, page, loads)
        print(f"field shown ({loads} loads):  {summary(shown)}")
        print(f"field ready ({loads} loads):  {summary(ready)}")
        print(f"check, shipped table ({checks}): {summary(check_times(browser, checks, vin))}")
        browser.driver.find_element(By.ID, "plikTabeli").send_keys(user_table)
        print(f"check, chosen table ({checks}):  {summary(check_times(browser, checks, vin))}")
    finally:
        browser.close()


if __name__ == "__main__":
    main()
