#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the window of fomiru_atspi_driver over AT-SPI, as a screen reader
does. The driver leaves 88.88 and 0.888 in the fields, the timing 順に; the
reader chooses 一度に through its AT-SPI action, as a screen-reader user
would, after which "次へ" is gone and the focus on "クリア" as after a
click, and presses "=" through its action. It reads the names of the
fields and buttons, the product, and the finished worksheet in reading
order, with nothing hidden in the tree. Then it presses "小数点" through
its AT-SPI action and reads the decimal-point arrows where they appear,
and "クリア", after which the digits and marks are gone; both times the
window must tell the screen reader which children came and went. What the
window tells as it shows is heard as a screen reader hears it, from the
notifications that show: in the lesson each row once, when its arrows are
done, and an entry typed in through AT-SPI that is refused.

Started by atspi_reading_test.sh inside a private X server and D-Bus
session, with testsupport/ on the module path.
"""

import sys
import time

import pyatspi
from screen_reader import TABLE, act, find, has, nodes, pump

APP_NAME = "fomiru_atspi_driver"
LESSON_SECONDS = 20

RIGHT, LEFT, _ = TABLE["hiddenUntilLesson"]


def words(lines):
    """The worksheet's lines as the window's children name them: one child a
    word, each carry a digit of its own (its description says it is one)."""
    found = []
    for line in lines:
        line_words = line.split(" ")
        found.extend(line_words[1:] if line_words[0] == TABLE["carry"] else line_words)
    return found


def carries(lines):
    """For each of words(lines), whether it is a carry."""
    found = []
    for line in lines:
        line_words = line.split(" ")
        carry = line_words[0] == TABLE["carry"]
        found.extend([carry] * (len(line_words) - 1 if carry else len(line_words)))
    return found


# The worksheet as the pupil sees it, top to bottom and left to right: the
# multiplicand with its point, the sign and the multiplier with its point,
# the rule, three carry rows each above its partial row (8888 x 8 = 71104,
# carries 7 7 6 from the left), the rule and the sum with its point.
FINISHED = words(TABLE["finished"])
# After the decimal-point lesson: an arrow after each decimal digit of the
# factors, and one after each of the product's five.
WITH_ARROWS = words(TABLE["withArrows"])

# Around the worksheet: the entry strip left to right, the worksheet's
# caption, and the control column top to bottom ("次へ" is hidden while the
# timing is all at once).
STRIP = TABLE["strip"]
COLUMN = TABLE["column"]

# Role and name of every control, and what its description must say (the
# product's is the number it shows).
CONTROLS = [
    (TABLE["roles"][c["role"]]["window"], c["name"], c.get("description", c.get("value")))
    for c in TABLE["controls"]
]

# Marks that must not be read until the lesson shows them.
HIDDEN_UNTIL_LESSON = set(TABLE["hiddenUntilLesson"])
NEXT = TABLE["next"]["name"]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def find_window():
    return find(lambda node: node.getRoleName() == "frame" and "ふぉみる" in node.name, app_name=APP_NAME)


def worksheet(window):
    """The names read between the worksheet's caption and the timing frame."""
    # A child removed while the list is read comes back as None, as in nodes().
    names = [child.name for child in window if child is not None]
    if "かけ算" not in names or "タイミング" not in names:
        return names
    return names[names.index("かけ算") + 1 : names.index("タイミング")]


def by_role_and_name(tree, role, name):
    return [n for n in tree if n.getRoleName() == role and n.name == name]


def read_finished(window):
    tree = nodes(window)
    for role, name, description in CONTROLS:
        found = by_role_and_name(tree, role, name)
        if check(len(found) == 1, f"{role} {name!r}: found {len(found)}") and description:
            check(
                found[0].description == description,
                f"{role} {name!r}: description {found[0].description!r}, not {description!r}",
            )
    multiplicand = by_role_and_name(tree, "text", "かけられる数")
    if multiplicand:
        text = multiplicand[0].queryText()
        check(text.getText(0, -1) == "88.88", "the multiplicand field does not read 88.88")
    at_once = by_role_and_name(tree, "radio button", "一度に")
    if at_once:
        check(at_once[0].getState().contains(pyatspi.STATE_CHECKED), "一度に is not checked")

    for node in tree:
        what = f"{node.getRoleName()} {node.name!r}"
        check(node.getState().contains(pyatspi.STATE_SHOWING), f"{what} is in the tree but hidden")
        check(node.name != "" or node.getRoleName() != "label", "an unnamed label is read")
        check(node.name not in HIDDEN_UNTIL_LESSON, f"{what} is read before the lesson")
    check(not by_role_and_name(tree, "push button", NEXT), f"the hidden {NEXT} button is read")

    reading = [child.name for child in window]
    expected = STRIP + FINISHED + COLUMN
    check(reading == expected, "the window reads\n  " + " ".join(reading) + "\nnot\n  " + " ".join(expected))
    if reading == expected:
        # Each carry says it is one, and nothing else does.
        children = [child for child in window][len(STRIP) : len(STRIP) + len(FINISHED)]
        told = [child.description == TABLE["carry"] for child in children]
        check(told == carries(TABLE["finished"]), f"the carries are told as {TABLE['carry']} at {told}")


class ChildrenChanges:
    """The children the window says it gained and lost while listening.

    A screen reader keeps its own picture of the tree and renews it from
    these events."""

    def __init__(self):
        self.added = []
        self.removed = []
        # Like a screen reader, listening to state changes as well: Qt's
        # bridge sends lost children only to such listeners.
        pyatspi.Registry.registerEventListener(self.changed, "object:children-changed", "object:state-changed")
        # Qt learns of a new listener through the registry.
        pump(0.5)

    def changed(self, event):
        if event.source is None or "ふぉみる" not in event.source.name:
            return
        child = event.any_data.name if event.any_data is not None else None
        if event.type.endswith(":add"):
            self.added.append(child)
        elif event.type.endswith(":remove"):
            self.removed.append(child)

    def stop(self):
        pump(0.2)
        pyatspi.Registry.deregisterEventListener(self.changed, "object:children-changed", "object:state-changed")


def press_and_read(window, button, expected, seconds):
    """Presses a button of the window and reads the worksheet until it reads
    as expected, or the time is up. Returns what was read."""
    found = [c for c in nodes(window) if c.getRoleName() == "push button" and c.name == button]
    if not check(len(found) == 1, f"no {button} button to press"):
        return None
    check(act(found[0], "Press"), f"{button} could not be pressed")
    deadline = time.monotonic() + seconds
    reading = worksheet(window)
    while reading != expected and time.monotonic() < deadline:
        pump(0.2)
        reading = worksheet(window)
    check(
        reading == expected,
        f"after {button} the worksheet reads\n  " + " ".join(reading) + "\nnot\n  " + " ".join(expected),
    )
    return reading


def choose_at_once(window):
    """Chooses 一度に through its action, as a screen-reader user does: the
    worksheet is then written at once, "次へ" goes, and the focus goes on to
    "クリア", all as after a click."""
    tree = nodes(window)
    check(by_role_and_name(tree, "push button", NEXT), f"{NEXT} is not read while the timing is 順に")
    at_once = by_role_and_name(tree, "radio button", "一度に")
    if not check(len(at_once) == 1, f"found {len(at_once)} radio buttons 一度に"):
        return
    check(act(at_once[0]), "一度に has no action")

    def chosen():
        window_tree = nodes(window)
        clear = by_role_and_name(window_tree, "push button", "クリア")
        return not by_role_and_name(window_tree, "push button", NEXT) and clear and has(clear[0], "focused")

    deadline = time.monotonic() + LESSON_SECONDS
    while not chosen() and time.monotonic() < deadline:
        pump(0.1)
    tree = nodes(window)
    check(has(at_once[0], "checked"), "一度に is not checked after its action")
    check(
        not by_role_and_name(tree, "push button", NEXT),
        f"after 一度に was chosen through its action, the hidden {NEXT} button is still read",
    )
    focused = [f"{n.getRoleName()} {n.name!r}" for n in tree if has(n, "focused")]
    check(focused == ["push button 'クリア'"], f"after 一度に was chosen through its action, the focus is on {focused}")


class Told:
    """What the window tells while listening, as a screen reader hears it:
    the name of each notification as it shows."""

    def __init__(self):
        self.texts = []
        pyatspi.Registry.registerEventListener(self.shown, "object:state-changed:showing")
        pump(0.5)

    def shown(self, event):
        if event.detail1 == 1 and event.source is not None and event.source.getRoleName() == "notification":
            self.texts.append(event.source.name)

    def wait_for(self, count, seconds):
        deadline = time.monotonic() + seconds
        while len(self.texts) < count and time.monotonic() < deadline:
            pump(0.1)

    def stop(self):
        pump(0.2)
        pyatspi.Registry.deregisterEventListener(self.shown, "object:state-changed:showing")


def read_lesson(window):
    # The lesson shows its arrows one by one with pauses in between.
    changes = ChildrenChanges()
    told = Told()
    press_and_read(window, "小数点", WITH_ARROWS, LESSON_SECONDS)
    rows = [line for line in TABLE["withArrows"] if line not in TABLE["finished"]]
    told.wait_for(len(rows), LESSON_SECONDS)
    told.stop()
    changes.stop()
    check(told.texts == rows, f"the lesson told {told.texts}, not each row once: {rows}")
    check(RIGHT in changes.added and LEFT in changes.added, "the window did not tell that arrows came")
    check(
        set(changes.added) <= {RIGHT, LEFT} and not changes.removed,
        f"the lesson changed more children than its arrows: {changes.added} {changes.removed}",
    )


def read_cleared(window):
    cleared = words(TABLE["cleared"])
    changes = ChildrenChanges()
    press_and_read(window, "クリア", cleared, LESSON_SECONDS)
    changes.stop()
    # The lost cells are empty by the time their names are asked for, so
    # only their number tells.
    check(
        len(changes.removed) == len(WITH_ARROWS) - len(cleared) and not changes.added,
        f"clearing told {len(changes.removed)} children lost and {len(changes.added)} gained, "
        f"not {len(WITH_ARROWS) - len(cleared)} and none",
    )
    product = [c for c in window if c.getRoleName() == "label" and c.name == "答え"]
    if check(len(product) == 1, "no product after clearing"):
        check(product[0].description == "", f"the cleared product still reads {product[0].description!r}")


def read_refused(window):
    """Types a pair the entry refuses into the fields and presses "=", all
    through AT-SPI: the window says so."""
    tree = nodes(window)
    for name, text in (("かけられる数", "12345"), ("かける数", "3")):
        field = by_role_and_name(tree, "text", name)
        if check(len(field) == 1, f"no field {name!r}"):
            field[0].queryEditableText().setTextContents(text)
    told = Told()
    found = by_role_and_name(tree, "push button", "計算する（=）")
    if check(len(found) == 1, "no = button to press"):
        check(act(found[0], "Press"), "= could not be pressed")
    told.wait_for(1, LESSON_SECONDS)
    told.stop()
    check(told.texts == [TABLE["refused"]], f"a refused entry told {told.texts}, not {[TABLE['refused']]}")


def main():
    window = find_window()
    if window is None:
        print(f"{APP_NAME} did not appear on the accessibility bus", file=sys.stderr)
        return 1
    choose_at_once(window)
    if not failures:
        press_and_read(window, "計算する（=）", FINISHED, LESSON_SECONDS)
    if not failures:
        read_finished(window)
    if not failures:
        read_lesson(window)
    if not failures:
        read_cleared(window)
    if not failures:
        read_refused(window)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    print("read:", " ".join(worksheet(window)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
