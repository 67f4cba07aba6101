"""What the walks through Pelko share: finding accessible objects, failing a step, and running
a walk from the command line."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402


class Failure(Exception):
    """A step of the walk not heard as it should be."""


def Find(root, test, depth=0):
    """The accessible objects below `root` that pass `test`, in tree order."""
    found = []
    if depth > 40:
        return found
    try:
        count = root.get_child_count()
    except GLib.Error:
        return found
    for i in range(count):
        try:
            child = root.get_child_at_index(i)
        except GLib.Error:
            continue
        if child is None:
            continue
        if test(child):
            found.append(child)
        found.extend(Find(child, test, depth + 1))
    return found


def Main(walk, usage, done):
    """Runs walk(*arguments) with the command line's arguments, as many as `walk` takes; the
    exit status: 0 when every step was heard (`done` said), 1 when one was not, 64 for a wrong
    call (`usage` said)."""
    if len(sys.argv) - 1 != walk.__code__.co_argcount:
        print(usage, file=sys.stderr)
        return 64
    try:
        walk(*sys.argv[1:])
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print(done)
    return 0
