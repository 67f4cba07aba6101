#!/usr/bin/python3
"""A blind player's way through Pelko, heard as a screen reader hears it.

Runs the real program on an X display with its accessibility bridge on, presses keys through
AT-SPI and checks every step in the accessible tree and in the events that reach an AT-SPI
client, never in the widgets themselves: start, Ctrl+O, an arrow to a savegame, Enter, the
status heard, Tab to a field, typing, Ctrl+S, the status heard, F1, Escape, the backup put back
from the menu by keyboard, the status heard.

    blind_player.py PELKO FOLDER

FOLDER holds the savegames "beispiel.sav" and "zweites.sav"; Pelko starts in it. Run it inside
an X server and a D-Bus session (tests/ui/atspi/run.sh).
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
from walk import Failure, Find, Main  # noqa: E402

STEP_TIMEOUT = 20.0  # seconds one step may take on a busy machine

CTRL = 1 << 2  # X modifier masks
ALT = 1 << 3
KEYS = {
    "Tab": 0xFF09,
    "Return": 0xFF0D,
    "Escape": 0xFF1B,
    "Down": 0xFF54,
    "F1": 0xFFBE,
}


class Heard:
    """One event, with its source's name and role as they were when it came."""

    def __init__(self, event):
        self.type = event.type
        self.detail1 = event.detail1
        self.source = event.source
        self.data = event.any_data if isinstance(event.any_data, str) else None
        try:
            self.name = event.source.get_name()
            self.role = event.source.get_role()
        except GLib.Error:
            self.name, self.role = None, None

    def __repr__(self):
        role = self.role.value_nick if self.role is not None else "?"
        return f"{self.type}({self.detail1}) {role} {self.name!r} {self.data!r}"


class Ear:
    """The events a screen reader acts on, from the moment it listens."""

    KINDS = (
        "object:state-changed:showing",
        "object:state-changed:focused",
        "object:property-change:accessible-name",
        "object:text-changed",
    )

    def __init__(self):
        self.heard = []
        self._listener = Atspi.EventListener.new(lambda event: self.heard.append(Heard(event)))
        for kind in self.KINDS:
            self._listener.register(kind)

    def mark(self):
        return len(self.heard)

    def wait(self, what, test, since=0, timeout=STEP_TIMEOUT):
        """The first event after `since` that passes `test`; fails after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        checked = since
        while True:
            while checked < len(self.heard):
                if test(self.heard[checked]):
                    return self.heard[checked]
                checked += 1
            if time.monotonic() > deadline:
                recent = "\n  ".join(map(repr, self.heard[since:][-25:]))
                raise Failure(f"not heard: {what}\n  heard since:\n  {recent}")
            Pump()


def Pump():
    context = GLib.MainContext.default()
    if not context.iteration(False):
        time.sleep(0.01)  # nothing pending: wait a moment for the bus, then look again


def Drain():
    """Takes every event that has reached us: after a call answered by Pelko, all it sent
    before the answer."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def CheckFewWrites(what, heard, most):
    """No field's text written more than `most` times in one action: each write is an event that
    a screen reader works through, and in a flood of them it drops the status."""
    counts = {}
    for event in heard:
        if event.type.startswith("object:text-changed"):
            counts[event.name] = counts.get(event.name, 0) + 1
    flooded = {name: count for name, count in counts.items() if count > most}
    Check(not flooded, f"{what}: text events beyond {most} from {flooded}")


def Eventually(what, test, timeout=STEP_TIMEOUT):
    """Waits until `test()` gives something true (the tree catches up with its events)."""
    deadline = time.monotonic() + timeout
    while True:
        result = test()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"never: {what}")
        Pump()


def Press(key, modifiers=0):
    keysym = KEYS[key] if key in KEYS else ord(key)
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.LOCKMODIFIERS)
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.UNLOCKMODIFIERS)


def One(root, role, name):
    found = Find(root, lambda o: o.get_role() == role and o.get_name() == name)
    if len(found) != 1:
        raise Failure(f"{len(found)} objects {role.value_nick} {name!r}, not one")
    return found[0]


def States(obj):
    return obj.get_state_set()


def Text(obj):
    return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))


def Check(condition, what):
    if not condition:
        raise Failure(what)


def Focused(role, name=None):
    """The focus moved to an object of `role` (named `name`, unless None)."""
    return lambda e: (
        e.type == "object:state-changed:focused"
        and e.detail1 == 1
        and (e.role in role if isinstance(role, tuple) else e.role == role)
        and (name is None or e.name == name)
    )


def StatusShown(test):
    """The status announced: a notification shown whose name is the message."""
    return lambda e: (
        e.type == "object:state-changed:showing"
        and e.detail1 == 1
        and e.role == Atspi.Role.NOTIFICATION
        and e.name is not None
        and test(e.name)
    )


def Walk(pelko, folder):
    ear = Ear()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([pelko], cwd=folder, env=environment)
    try:
        WalkWith(ear, program)
    finally:
        program.kill()
        program.wait()


def WalkWith(ear, program):
    desktop = Atspi.get_desktop(0)

    def Application():
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None or app.get_process_id() != program.pid:
                continue
            if app.get_child_count() > 0:
                return app
        return None

    app = Eventually("Pelko on the accessibility bus", Application)
    Role = Atspi.Role

    # Start: the window takes the keyboard once clicked (no window manager here to give it),
    # and the focus is on "Beenden".
    since = ear.mark()
    bier = lambda o: o.get_role() == Role.LABEL and o.get_name() == "Bier"  # noqa: E731
    label = Eventually("the goods label Bier", lambda: Find(app, bier))[0]
    box = label.get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(box.x + box.width // 2, box.y + box.height // 2, "b1c")
    ear.wait("focus on Beenden at start", Focused(Role.PUSH_BUTTON, "Beenden"), since)

    # What the window says without a key pressed: the status line is a notification, empty;
    # the path field is read-only, not disabled; the title says what it is; the menu items
    # name their shortcuts.
    status = One(app, Role.NOTIFICATION, "")
    path = One(app, Role.TEXT, "Geöffneter Spielstand")
    Check(States(path).contains(Atspi.StateType.ENABLED), "the path field is disabled")
    Check(States(path).contains(Atspi.StateType.FOCUSABLE), "the path field takes no focus")
    Check(States(path).contains(Atspi.StateType.READ_ONLY), "the path field can be typed into")
    Check(Text(path) == "Keine Datei geöffnet", f"path field: {Text(path)!r}")
    One(app, Role.LABEL, "Titel des Spielstands: unbekannt")
    # (As GTK's menus give them: mnemonic; path from the menu bar; shortcut.)
    for item, keys in (
        ("Laden", "l;<Alt>d:l;<Control>o"),
        ("Speichern", "s;<Alt>d:s;<Control>s"),
        ("Help", "h;<Alt>i:h;F1"),
    ):
        binding = Atspi.Action.get_key_binding(One(app, Role.MENU_ITEM, item), 0)
        Check(binding == keys, f"menu item {item}: key binding {binding!r}")

    # Ctrl+O: the focus on the file list's first savegame, selected; the drive list named.
    since = ear.mark()
    Press("o", CTRL)
    first = ear.wait("focus on the first savegame", Focused(Role.LIST_ITEM, "beispiel.sav"), since)
    Check(States(first.source).contains(Atspi.StateType.SELECTED), "beispiel.sav not selected")
    Check(first.source.get_parent().get_name() == "Spielstände", "the list is not Spielstände")
    drives = Find(app, lambda o: o.get_role() == Role.COMBO_BOX)
    Check(len(drives) == 1, f"{len(drives)} drive lists")
    labels = [
        relation.get_target(0).get_name()
        for relation in drives[0].get_relation_set()
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
    ]
    Check(labels == ["Laufwerk"], f"the drive list is labelled by {labels}")

    # An arrow to the other savegame, Enter: it loads, the status says so, the focus goes to
    # the first quantity field.
    since = ear.mark()
    Press("Down")
    ear.wait("focus on zweites.sav", Focused(Role.LIST_ITEM, "zweites.sav"), since)
    since = ear.mark()
    Press("Return")
    loaded = ear.wait(
        "the load announced",
        StatusShown(lambda name: name.endswith(" Bytes gelesen ( Ich habe fertig!)")),
        since,
    )
    ear.wait(
        "the status' new name",
        lambda e: e.type == "object:property-change:accessible-name" and e.source == status,
        since,
    )
    ear.wait("focus on the first field, Bier", Focused(Role.TEXT, "Bier"), since)
    Check(status.get_name() == loaded.name, f"status {status.get_name()!r}, said {loaded.name!r}")
    Check(Text(path).endswith("zweites.sav"), f"path field: {Text(path)!r}")
    Drain()
    # A text changed is a deletion and an insertion: one write.
    CheckFewWrites("the load", ear.heard[since:], 2)
    One(app, Role.LABEL, "Titel des Spielstands: Grüne Insel")

    # Tab to the next field, type a value (one the rules cut back too), Ctrl+S: the save is
    # announced.
    since = ear.mark()
    Press("Tab")
    bogen = ear.wait("focus on Bogen", Focused(Role.TEXT, "Bogen"), since).source
    before = Text(bogen)
    since = ear.mark()
    Press("7")
    Eventually("Bogen reads 7", lambda: Text(bogen).strip() == "7")
    # A value the rules cut back is heard as its new text, and the status says why.
    capacity = Text(One(app, Role.TEXT, "Kapazität")).strip()
    Drain()
    # The typed digit replaces the selection (two events), the rules write it once more.
    CheckFewWrites("one digit typed", ear.heard[since:], 4)
    since = ear.mark()
    for digit in "99999":
        Press(digit)
    ear.wait(
        "the field's value cut back to the capacity",
        lambda e: e.type == "object:text-changed:insert"
        and e.source == bogen
        and (e.data or "").strip() == capacity,
        since,
    )
    Eventually("Bogen reads the capacity", lambda: Text(bogen).strip() == capacity)
    ear.wait(
        "the cut explained",
        StatusShown(lambda name: name == f"Bogen: höchstens {capacity} (Kapazität)"),
        since,
    )

    since = ear.mark()
    Press("s", CTRL)
    saved = "Spielstand wurde gespeichert."
    ear.wait("the save announced", StatusShown(lambda name: name == saved), since)
    Check(status.get_name() == saved, f"status reads {status.get_name()!r}")
    Drain()
    CheckFewWrites("the save", ear.heard[since:], 2)

    # F1: the help takes the focus, read-only; Escape hides it and gives the focus back.
    since = ear.mark()
    Press("F1")
    help_event = ear.wait("focus in the help", Focused(Role.TEXT, "Kurzhilfe"), since)
    panel = help_event.source
    Check(States(panel).contains(Atspi.StateType.READ_ONLY), "the help can be typed into")
    Check(Text(panel).endswith("in dieses Hilfefenster klicken."), "the help's last words")
    since = ear.mark()
    Press("Escape")
    ear.wait("focus back on Bogen", Focused(Role.TEXT, "Bogen"), since)
    Eventually("the help hidden", lambda: not States(panel).contains(Atspi.StateType.SHOWING))

    # The backup put back from the menu by keyboard: Alt+D, Z, Enter on the newest backup,
    # J for "Ja" (the question's default is Nein), and the restore is announced.
    since = ear.mark()
    Press("d", ALT)
    ear.wait("the file menu open", Focused(Role.MENU_ITEM), since)
    since = ear.mark()
    Press("z")
    rows = (Role.TREE_ITEM, Role.TABLE_CELL, Role.LIST_ITEM, Role.TREE_TABLE, Role.TREE)
    ear.wait("the list of backups", Focused(rows), since)
    since = ear.mark()
    Press("Return")
    ear.wait("the question, on Nein", Focused(Role.PUSH_BUTTON, "Nein"), since)
    since = ear.mark()
    Press("j")
    restored = ear.wait(
        "the restore announced",
        StatusShown(lambda n: n.startswith("Sicherung vom ") and n.endswith(" zurückgeholt.")),
        since,
    )
    Check(status.get_name() == restored.name, f"status reads {status.get_name()!r}")
    Eventually("Bogen back at its value before the save", lambda: Text(bogen) == before)


if __name__ == "__main__":
    sys.exit(Main(Walk, __doc__, "the blind player's way: every step heard"))
