"""Drives the running kestrom (its process id is the argument) as a desktop user and a screen
reader do: through AT-SPI, the keyboard (xdotool) and the X clipboard (xclip). Exits with 1 and
says what it found at the first thing that is not as it should be."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

MAKER = "http://www.zuntar.pl/"
CLUB = "http://www.zuvive.pl/"
VIN = "KLATF08Y1VB123456"
HEADER = "VIN:" + VIN + " (dlug.17 sek.2)"
EDIT_ENTRIES = ["Cofnij", "Przywróć", "Wytnij", "Skopiuj", "Wklej", "Usuń", "Zaznacz wszystko"]
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def expect(condition, message):
    if not condition:
        fail(message)


def wait_for(probe, what, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree changes under the probe while the window builds itself
            found = None
        if found:
            return found
        time.sleep(0.05)
    fail("gave up waiting for " + what)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendant(root, name, role=None):
    return pyatspi.findDescendant(
        root, lambda node: node.name == name and (role is None or node.getRole() == role))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def action_names(node):
    action = node.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def do_action(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    fail(f"{node.name} has no action {name}")


def opened_addresses():
    try:
        with open(os.environ["KESTROM_OPENED_FILE"], encoding="utf-8") as opened:
            return opened.read().split()
    except FileNotFoundError:
        return []


def check_controls(window):
    controls = {
        "eVin": ("Numer VIN", (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)),
        "bSprawdz": ("Sprawdź", (pyatspi.ROLE_PUSH_BUTTON,)),
        "mWynik": ("Wynik sprawdzenia", (pyatspi.ROLE_TEXT,)),
        "Image1": ("Zdjęcie samochodu", (pyatspi.ROLE_IMAGE,)),
        "Label1": ("ZUNTAR", (pyatspi.ROLE_LINK,)),
        "Label2": ("Klub Zuvive", (pyatspi.ROLE_LINK,)),
    }
    found = {}
    for control, (name, roles) in controls.items():
        node = descendant(window, name)
        expect(node is not None, f"no control named \"{name}\" ({control})")
        expect(node.getRole() in roles,
               f"\"{name}\" has the role {node.getRoleName()}, not {roles}")
        expect(node.description, f"\"{name}\" has no description")
        found[control] = node
    for link, address in (("Label1", MAKER), ("Label2", CLUB)):
        node = found[link]
        expect(node.description == address,
               f"{node.name}'s description is \"{node.description}\", not {address}")
        expect(action_names(node) == ["Press"],
               f"{node.name}'s actions are {action_names(node)}, not [\"Press\"]")
    return found


def check_link_actions(controls):
    for link, address in (("Label1", MAKER), ("Label2", CLUB)):
        before = opened_addresses()
        do_action(controls[link], "Press")
        wait_for(lambda: opened_addresses() == before + [address],
                 f"the press action of {controls[link].name} to open {address}")


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def check_keys(controls):
    field, button, memo = controls["eVin"], controls["bSprawdz"], controls["mWynik"]
    wait_for(lambda: focused(field), "the focus in the VIN field at start")
    expect(text_of(field) == "WPISZ VIN", f"the field holds \"{text_of(field)}\" at start")
    introduction = text_of(memo)

    xdotool("type", "--delay", "5", VIN.lower())
    wait_for(lambda: text_of(field) == VIN, "the typed VIN in upper case")
    for key in ("Return", "KP_Enter"):
        xdotool("key", key)
    time.sleep(0.3)
    expect(text_of(memo) == introduction, "Enter in the VIN field ran the check")

    for key in ("Return", "KP_Enter", "space"):
        memo.queryEditableText().setTextContents("")
        xdotool("key", "Tab")
        wait_for(lambda: focused(button), "the focus on the button after Tab")
        xdotool("key", key)
        wait_for(lambda: text_of(memo).startswith(HEADER + "\n"),
                 f"the check after {key} on the button")
        xdotool("key", "shift+Tab")
        wait_for(lambda: focused(field), "the focus back in the field after Shift+Tab")


def middle_click(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "2")


def check_paste(controls):
    field = controls["eVin"]
    copied = b" \t" + VIN.lower().encode() + b"\xc2\xa0\nline 2\n"
    ways = (("clipboard", "Ctrl+V", lambda: xdotool("key", "ctrl+v")),
            ("clipboard", "Shift+Insert", lambda: xdotool("key", "shift+Insert")),
            ("primary", "the middle button", lambda: middle_click(field)))
    for selection, way, paste in ways:
        field.queryEditableText().setTextContents("")
        subprocess.run(["xclip", "-selection", selection], input=copied, check=True)
        paste()
        wait_for(lambda: text_of(field) == VIN,
                 f"the pasted VIN alone after {way} (the field holds \"{text_of(field)}\")")
    xdotool("mousemove", "790", "590")


# Qt leaves popup menus out of the application's tree; a screen reader meets them through the
# focus events of their entries.
focused_nodes = []


def note_focus(event):
    if event.detail1:
        focused_nodes.append(event.source)


def handle_pending_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def focused_menu_entries():
    handle_pending_events()
    for node in reversed(focused_nodes):
        if node.getRole() == pyatspi.ROLE_MENU_ITEM:
            menu = node.parent
            # Qt names an entry by its text, the shortcut after a tab included.
            return [item.name.split("\t")[0] for item in menu
                    if item.getRole() != pyatspi.ROLE_SEPARATOR]
    return None


# Down moves the focus to the menu's first entry, once the menu is open.
def menu_entries_after_down():
    xdotool("key", "Down")
    time.sleep(0.1)
    return focused_menu_entries()


def check_context_menus(controls):
    pyatspi.Registry.registerEventListener(note_focus, "object:state-changed:focused")
    for control in ("eVin", "mWynik"):
        node = controls[control]
        x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        focused_nodes.clear()
        xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "3")
        entries = wait_for(menu_entries_after_down, f"the context menu of {node.name}")
        xdotool("key", "Escape")
        expect(entries == EDIT_ENTRIES, f"the context menu of {node.name} reads {entries}")
    pyatspi.Registry.deregisterEventListener(note_focus, "object:state-changed:focused")
    xdotool("mousemove", "790", "590")


def check_icon_sizes():
    window = subprocess.run(["xdotool", "search", "--name", " - Sprawdzanie VIN w Daewoo"],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    icon = subprocess.run(
        ["xprop", "-len", "16777216", "-id", window, "-notype", "32c", "_NET_WM_ICON"],
        capture_output=True, text=True, check=True).stdout
    values = [int(value) for value in icon.split("=", 1)[1].replace(",", " ").split()]
    sizes = []
    while values:
        width, height = values[0], values[1]
        sizes.append(width)
        expect(width == height, f"the window offers a {width} x {height} icon")
        values = values[2 + width * height:]
    expect(sorted(sizes) == ICON_SIZES, f"the window offers the icon in {sorted(sizes)}")


def main():
    pid = int(sys.argv[1])
    app = wait_for(lambda: application(pid), "kestrom on the accessibility bus")
    window = wait_for(lambda: app.childCount > 0 and app[0], "kestrom's window")
    expect(window.getRole() == pyatspi.ROLE_FRAME, f"the window is a {window.getRoleName()}")
    expect(window.name == "www.zuntar.pl - Sprawdzanie VIN w Daewoo",
           f"the window's name is \"{window.name}\"")
    controls = check_controls(window)
    check_keys(controls)
    check_paste(controls)
    check_context_menus(controls)
    check_link_actions(controls)
    check_icon_sizes()
    print("desktop test: names, roles, link actions, keys, paste, menus and icon sizes as expected")


main()
