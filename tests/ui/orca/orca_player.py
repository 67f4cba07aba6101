#!/usr/bin/python3
"""A blind player's way through Pelko, heard through Orca itself.

Starts Orca (its debug log records every utterance as "SPEECH OUTPUT"), then Pelko in the
player's language, in a window manager, and presses keys with xdotool as a keyboard does. Each
step passes when what Orca says after the key holds what the window shows: the status after a
load, F5, a correction while typing at 8 keys a second, a save with and without the question and
either answer, the fill button and a restore; the field that gets the focus with its name and
its whole value; the backup list's row, the drive list's drive and the folder tree's folder.

    orca_player.py PELKO FOLDER de|en ORCA_LOG

FOLDER holds the savegames "beispiel.sav" and "zweites.sav"; Pelko starts in it. Run it inside
an X server and a D-Bus session (tests/ui/orca/run.sh).
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))
from walk import Failure, Find, Main  # noqa: E402

STEP_TIMEOUT = 20.0  # seconds Orca may take to speak on a busy machine
TYPING_DELAY_MS = 125  # 8 keys a second

# What the window says, in each language: the player's texts, never Orca's own words (Orca
# itself runs in English whatever Pelko speaks).
TEXTS = {
    "de": {
        "locale": "de_DE.UTF-8",
        "exit": "Beenden",
        "savegames": "Spielstände",
        "help": "Kurzhilfe",
        "help_start": "Danke, dass du meinen Savegame-Editor",
        "first": "Bier",
        "second": "Bogen",
        "loaded": "Bytes gelesen ( Ich habe fertig!)",
        "unsaved": "Noch nicht gespeichert!",
        "cut": "Bogen: höchstens",
        "saved": "Spielstand wurde gespeichert.",
        "file_menu": "d",
        "restore_item": "z",
        "before_saving": "vor dem Speichern",
        "no": "Nein",
        "yes": "Ja",
        "restored": ("Sicherung vom ", " zurückgeholt."),
        "capacity": "Kapazität",
        "cut_question": "Die Kapazität 20 kürzt",
        "declined": "Nicht gespeichert.",
        "fill": "Bestand auf Kapazität setzen",
        "differ": "Werte anders",
        "drive": "Laufwerk",
        "level": "Ebene",
    },
    "en": {
        "locale": "en_US.UTF-8",
        "exit": "Exit",
        "savegames": "Savegames",
        "help": "Short help",
        "help_start": "Thank you for using my savegame editor",
        "first": "Beer",
        "second": "Bow",
        "loaded": "bytes read. Done!",
        "unsaved": "Not saved yet!",
        "cut": "Bow: at most",
        "saved": "Savegame saved.",
        "file_menu": "f",
        "restore_item": "r",
        "before_saving": "before saving",
        "no": "No",
        "yes": "Yes",
        "restored": ("Backup from ", " restored."),
        "capacity": "Capacity",
        "cut_question": "A capacity of 20 will reduce",
        "declined": "Not saved.",
        "fill": "Set stock to capacity",
        "differ": "values differ",
        "drive": "Drive",
        "level": "Level",
    },
}

# Orca's own launcher, with two changes: its debug log is written line by line, since the test
# reads it while Orca runs (Orca opens it with the default buffering, which holds back the last
# lines); and it minds no other Orca of the same user (it looks for them machine-wide): a
# player's own screen reader or the other language's test may run meanwhile, each on a display
# and a session of its own.
ORCA_LAUNCHER = """
import builtins, runpy, sys
log = sys.argv[1]
real_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        kwargs["buffering"] = 1
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["/usr/bin/orca", "--debug-file", log]
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
launcher["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())
"""

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")


class Ear:
    """What Orca has said, read from its debug log."""

    def __init__(self, log):
        self.log = log
        self.said = []
        self._read = 0

    def _catch_up(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                f.seek(self._read)
                text = f.read()
        except FileNotFoundError:
            return
        end = text.rfind("\n") + 1  # whole lines only
        self._read += len(text[:end].encode("utf-8", errors="replace"))
        for line in text[:end].splitlines():
            found = SPOKEN.search(line)
            if found:
                self.said.append(" ".join(found.group(1).split()))

    def mark(self):
        self._catch_up()
        return len(self.said)

    def wait(self, what, expected, since, field=None):
        """Waits until Orca's speech since `since` holds every text of `expected` and, for a
        `field` (name, value), reads it whole (ReadWhole)."""
        deadline = time.monotonic() + STEP_TIMEOUT
        expected = [" ".join(text.split()) for text in expected]
        while True:
            self._catch_up()
            heard = " | ".join(self.said[since:])
            missing = [text for text in expected if text not in heard]
            wrong = ReadWhole(heard, *field) if field else None
            if not missing and not wrong:
                return heard
            if time.monotonic() > deadline:
                raise Failure(
                    f"{what}: Orca did not say {missing} {wrong or ''}\n  Orca said: {heard!r}"
                )
            time.sleep(0.05)

    def hear(self, what, action, expected, field=None):
        """Does `action` and waits until Orca said every text of `expected`; then, for a
        `field()` (name, value) asked once those were said, until it read the field whole."""
        since = self.mark()
        action()
        heard = self.wait(what, expected, since)
        if field:
            heard = self.wait(what, expected, since, field=field())
        print(f"{what}: {heard}", flush=True)  # shown when a later step fails


def Keys(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)


def Type(text):
    subprocess.run(["xdotool", "type", "--delay", str(TYPING_DELAY_MS), text], check=True)


def Held(modifier, *keys):
    """`keys` pressed while `modifier` is held a moment, as a hand holds it. (Pressed at once,
    Qt's AT-SPI bridge, which holds each key for Orca's answer, delivers Alt+D as D alone.)"""
    subprocess.run(["xdotool", "keydown", modifier], check=True)
    time.sleep(0.3)
    Keys(*keys)
    time.sleep(0.3)
    subprocess.run(["xdotool", "keyup", modifier], check=True)


def ClickOnLabel(pid, name):
    """Clicks the goods label `name` (it takes no focus): the window gets the keyboard, as a
    window manager would give it."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while time.monotonic() < deadline:
        try:
            label = lambda o: o.get_role() == Atspi.Role.LABEL and o.get_name() == name  # noqa
            found = Find(Application(pid), label)
        except Failure:
            found = []  # not on the bus yet
        if found:
            box = found[0].get_extents(Atspi.CoordType.SCREEN)
            x, y = box.x + box.width // 2, box.y + box.height // 2
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
            return
        time.sleep(0.1)
    raise Failure(f"the label {name} never appeared")


def Application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    raise Failure("Pelko is not on the accessibility bus")


def FieldValue(pid, name):
    """The text of the field named `name`, as the window holds it."""
    found = Find(
        Application(pid), lambda o: o.get_role() == Atspi.Role.TEXT and o.get_name() == name
    )
    if len(found) != 1:
        raise Failure(f"{len(found)} fields named {name}")
    return Atspi.Text.get_text(found[0], 0, Atspi.Text.get_character_count(found[0])).strip()


def WaitForValue(pid, name, value):
    """Waits until the field named `name` holds `value`: keys typed reach the window one by one
    (Qt's bridge holds each until Orca has seen it), and a busy machine is slow with them."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while FieldValue(pid, name) != value:
        if time.monotonic() > deadline:
            raise Failure(f"{name} never held {value!r}")
        time.sleep(0.05)


def ReadWhole(heard, name, value):
    """What is wrong with how Orca read the field `name` holding `value`: it is to say the name
    and then the whole value (not "3" for "35"), the value not before the name. None when
    nothing is."""

    def Words(text):
        return [word.strip(".,|") for word in text.split()]

    if name not in heard:
        return f"the name {name!r}"
    if value in Words(heard[: heard.find(name)]):
        return f"{name}: the value {value!r} before the name"
    if value not in Words(heard[heard.rfind(name) + len(name) :]):
        return f"{name}: the whole value {value!r} after the name"
    return None


def Walk(pelko, folder, language, log):
    texts = TEXTS[language]
    ear = Ear(log)
    orca_env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    orca_env.pop("LANGUAGE", None)
    orca = subprocess.Popen(
        [sys.executable, "-c", ORCA_LAUNCHER, log],
        env=orca_env,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    program = None
    # A window manager, as every desktop has: it gives the window the keyboard back when a
    # dialog closes (without one, X leaves it with no window and Orca hears no more keys).
    manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        ear.wait("Orca starting", ["Screen reader on."], 0)
        environment = dict(
            os.environ,
            LANG=texts["locale"],
            LC_ALL=texts["locale"],
            LANGUAGE=language,
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            QT_QPA_PLATFORM="xcb",
        )
        since = ear.mark()
        program = subprocess.Popen([pelko], cwd=folder, env=environment)
        ClickOnLabel(program.pid, texts["first"])
        ear.wait("the window", [texts["exit"]], since)
        WalkWith(ear, texts, program.pid)
    finally:
        if program is not None:
            program.kill()
            program.wait()
        orca.kill()
        orca.wait()
        manager.kill()
        manager.wait()


def WalkWith(ear, texts, pid):
    def Field(name):
        return lambda: (name, FieldValue(pid, name))

    steps = [
        # Ctrl+O, an arrow to the second savegame, Enter: the load's status, then the first
        # field with its name and its whole value.
        ("Ctrl+O: the list and its current savegame", lambda: Keys("ctrl+o"),
         [texts["savegames"], "beispiel.sav"], None),
        ("an arrow in the file list", lambda: Keys("Down"), ["zweites.sav"], None),
        ("the load", lambda: Keys("Return"), [texts["loaded"]], Field(texts["first"])),
        ("Tab to the second field", lambda: Keys("Tab"), [], Field(texts["second"])),
        # F1: the help's name and its first line; Escape: back to the field.
        ("F1", lambda: Keys("F1"), [texts["help"], texts["help_start"]], None),
        ("Escape from the help", lambda: Keys("Escape"), [texts["second"]], None),
        ("a digit typed", lambda: Keys("7"), [texts["unsaved"]], None),
        # Typed on at 8 keys a second past the capacity: the rules cut it back, and say so.
        ("typing past the capacity", lambda: Type("99999"), [texts["cut"]], None),
        ("the save", lambda: Keys("ctrl+s"), [texts["saved"]], None),
        # Orca's command that reads the status bar (Insert, the Orca key, with KP_Enter twice)
        # finds the last message, also once the label has been blanked.
        ("the status bar read again", lambda: Held("Insert", "KP_Enter", "KP_Enter"),
         [texts["saved"]], None),
        ("F5 without edits", lambda: Keys("F5"), [texts["loaded"]], None),
        # Back from the second field to the capacity, which a save with less room than the
        # stock asks about: No keeps the savegame, Yes saves.
        ("back to the capacity", lambda: Keys(*["shift+Tab"] * 5), [], Field(texts["capacity"])),
        ("a save that cuts",
         lambda: (Type("20"), WaitForValue(pid, texts["capacity"], "20"), Keys("ctrl+s")),
         [texts["cut_question"], texts["no"]], None),
        ("the answer no", lambda: Keys("Return"), [texts["declined"]], None),
        # (Orca read the question's text above; asked again, it may say only the default.)
        ("the question again", lambda: Keys("ctrl+s"), [texts["no"]], None),
        ("Tab to the answer yes", lambda: Keys("Tab"), [texts["yes"]], None),
        ("the answer yes", lambda: Keys("Return"), [texts["saved"]], None),
        ("the fill button", lambda: Keys("shift+Tab", "shift+Tab"), [texts["fill"]], None),
        ("the fill", lambda: Keys("space"), [texts["unsaved"]], None),
        ("the save after the fill", lambda: Keys("ctrl+s"), [texts["saved"]], None),
        # The backup put back from the menu: the list says its selected row (how many values
        # differ, not each of them), the question its default, and the restore, a load that
        # fills every field again, is heard.
        ("the list of backups",
         lambda: (Held("Alt_L", texts["file_menu"]), Keys(texts["restore_item"])),
         [texts["before_saving"], texts["differ"]], None),
        ("the question", lambda: Keys("Return"), [texts["no"]], None),
        ("Tab to the answer yes", lambda: Keys("Tab"), [texts["yes"]], None),
        ("the restore", lambda: Keys("Return"), list(texts["restored"]), None),
        # The file browser, last, since it leaves the savegames' folder. The drive list says
        # the drive it shows and each one arrowed to; the folder tree its folder with its level,
        # open or closed (Orca's own words, in English), and Enter opens a folder, which says so.
        # (The list's name was heard at the first Ctrl+O; Orca may leave it out now.)
        ("Ctrl+O again", lambda: Keys("ctrl+o"), ["zweites.sav"], None),
        ("the drive list", lambda: Keys("shift+Tab"), [texts["drive"], "/"], None),
        ("an arrow in the drive list", lambda: Keys("Down"), ["c: (Wine)"], None),
        ("Tab to the folders", lambda: Keys("Tab", "Tab"),
         ["drive_c", "expanded", texts["level"] + " 1"], None),
        ("an arrow to a folder", lambda: Keys("Down"),
         ["Spiele", "collapsed", texts["level"] + " 2"], None),
        ("Enter on the folder", lambda: Keys("Return"),
         ["Spiele", "expanded", texts["level"] + " 2"], None),
    ]
    for what, action, expected, field in steps:
        ear.hear(what, action, expected, field)


if __name__ == "__main__":
    sys.exit(Main(Walk, __doc__, "every step heard through Orca"))
