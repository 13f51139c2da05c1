#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reading over AT-SPI as a screen reader does, for the tests that hold a
view to screen_reader.json beside this file (app/tests/atspi_reading_test.py
imports it), on a D-Bus session bus of their own whose accessibility bus
they read."""

import json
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
