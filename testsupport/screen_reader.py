#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reading over AT-SPI as a screen reader does, for the tests that hold a
view to screen_reader.json beside this file: the window's
(app/tests/atspi_reading_test.py imports it) and the page's in Firefox and
WebKit (web/tests/browser/accessibility.test.mjs runs it). Each runs it on
a D-Bus session bus of its own, whose accessibility bus it reads.

Run as a program, it reads a document a browser shows, or acts on it:

  screen_reader.py tree APP DOCUMENT
      prints the tree of the document named DOCUMENT that the application
      APP shows, as JSON: each node {role, name, description, text, states,
      children}, text being what its text interface holds (with an object
      replacement character where a child stands), states those of STATES;
  screen_reader.py act APP DOCUMENT ROLE NAME
      does the first action of the one node of the document with that role
      and name, as a screen reader's "activate" does, once it has one.

Each waits for what it needs for at most FIND_SECONDS, and fails (status
1, the reason on stderr) when it does not come.
"""

import json
import sys
import time
from pathlib import Path

import pyatspi
from gi.repository import GLib

FIND_SECONDS = 20

# What a view must read: the one table of both views.
TABLE = json.loads((Path(__file__).resolve().parent / "screen_reader.json").read_text("utf-8"))

# The states a reading tells, by AT-SPI's names.
STATES = {
    "checked": pyatspi.STATE_CHECKED,
    "focused": pyatspi.STATE_FOCUSED,
    "showing": pyatspi.STATE_SHOWING,
}


def nodes(accessible):
    """The tree below `accessible`, depth first, in the order AT-SPI gives.
    A child removed while the list is read comes back as None, and is left
    out."""
    found = []
    for child in accessible:
        if child is None:
            continue
        found.append(child)
        found.extend(nodes(child))
    return found


def find(match, seconds=FIND_SECONDS, app_name=None):
    """The first accessible, depth first through the applications on the
    bus (only the one named `app_name`, if given), for which match() holds,
    asked again until it appears or `seconds` have passed; None then."""
    deadline = time.monotonic() + seconds
    while True:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or (app_name is not None and app.name != app_name):
                continue
            for node in nodes(app):
                if match(node):
                    return node
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.1)


def pump(seconds):
    """Lets the events that have come in reach their listeners."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.02)


def act(accessible, name=None):
    """Does the action of that name, or the first one (what a screen
    reader's "activate" does); whether there was one to do."""
    action = accessible.queryAction()
    for i in range(action.nActions):
        if name is None or action.getName(i) == name:
            return action.doAction(i)
    return False


def has(accessible, state):
    return accessible.getState().contains(STATES[state])


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def as_data(accessible):
    return {
        "role": accessible.getRoleName(),
        "name": accessible.name,
        "description": accessible.description,
        "text": text_of(accessible),
        "states": [state for state in STATES if has(accessible, state)],
        "children": [as_data(child) for child in accessible if child is not None],
    }


def document(app_name, name):
    found = find(lambda node: node.getRoleName() == "document web" and node.name == name, app_name=app_name)
    if found is None:
        raise LookupError(f"{app_name} shows no document named {name!r} after {FIND_SECONDS} s")
    return found


def act_in(root, role, name):
    """Does the first action of the one node below `root` with that role
    and name, once it has one: a browser may tell a node's actions a moment
    after the node (Firefox's browser process asks the page for them when
    they are first asked for)."""
    deadline = time.monotonic() + FIND_SECONDS
    while True:
        found = [n for n in nodes(root) if n.getRoleName() == role and n.name == name]
        if len(found) > 1:
            raise LookupError(f"{len(found)} nodes {role} {name!r}, not one")
        if found and found[0].queryAction().nActions > 0:
            if not act(found[0]):
                raise LookupError(f"{role} {name!r} did not do its action")
            return
        if time.monotonic() >= deadline:
            raise LookupError(f"no {role} {name!r} with an action after {FIND_SECONDS} s")
        time.sleep(0.1)


def main(argv):
    if len(argv) == 4 and argv[1] == "tree":
        print(json.dumps(as_data(document(argv[2], argv[3])), ensure_ascii=False))
        return 0
    if len(argv) == 6 and argv[1] == "act":
        act_in(document(argv[2], argv[3]), argv[4], argv[5])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except LookupError as error:
        print(error, file=sys.stderr)
        sys.exit(1)
