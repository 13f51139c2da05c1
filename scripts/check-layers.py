#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks every #include of every C and C++ file (source, header, inline or
template part, module unit) of the product, its tests, the test support,
the fuzzer and the benchmarks against the folder table of
docs/ARCHITECTURE.md: a file may include headers of its own folder and of
what the "May use" column of its folder's row names, nothing else. The
table is read, not repeated here, so the map and the check cannot drift.

Every library's include root is the project root, so the compiler alone
would let worksheet/ include a board/ header; this is what stops it.

A file's row is the longest folder of the table its path starts with
(board/tests/ before board/). The column names folders (worksheet, board,
lesson, app, testsupport: the folder, not its tests/) and libraries from
the list below; the C++ standard library is open to every file. A quoted
include without a folder must be a file beside the includer; one that
climbs out with ".." fails. An angle include whose first folder is one of
the table's (<board/Board.h>) is the project's as well, checked as the
quoted form; it is never a file beside the includer.

usage: scripts/check-layers.py [--root DIR] [--qt-include DIR]
       scripts/check-layers.py --self-test
"""
import argparse
import re
import sys
import tempfile
from pathlib import Path

# Compared in lower case, so .C and .H are in too. A file of these that is
# left out would be a way round the rule, so the list is every ending
# compilers and build tools take for C or C++.
SOURCES = {
    ".h", ".hh", ".hp", ".hpp", ".hxx", ".h++",
    ".c", ".cc", ".cp", ".cpp", ".cxx", ".c++",
    ".ipp", ".inl", ".inc", ".tcc", ".tpp", ".txx",
    ".ixx", ".cppm", ".ccm", ".cxxm", ".c++m", ".mpp",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
TABLE_HEAD = re.compile(r"^\|\s*Folder\s*\|.*\|\s*May use\s*\|", re.IGNORECASE)
STANDARD = "the C++ standard library"
# The libraries a row may name besides the project's folders. A Qt module
# brings the modules it is built on: a Qt Test test is a QObject, a widget
# is painted with Qt Gui.
QT_MODULES = {
    "Qt Widgets": {"QtWidgets", "QtGui", "QtCore"},
    "Qt Test": {"QtTest", "QtCore"},
}
LIBRARIES = set(QT_MODULES) | {"emscripten", "Google Benchmark", "POSIX"}
POSIX_HEADERS = {"unistd.h", "fcntl.h", "signal.h", "poll.h", "dirent.h"}


class Map:
    """The folder table: folder -> the names its files may use."""

    def __init__(self, text):
        self.rows = {}
        self.problems = []
        lines = text.splitlines()
        start = next((i for i, line in enumerate(lines) if TABLE_HEAD.match(line)), None)
        if start is None:
            self.problems.append("no table with the columns Folder and May use")
            return
        head = [cell.strip() for cell in lines[start].strip().strip("|").split("|")]
        column = head.index("May use")
        for line in lines[start + 2:]:
            if not line.startswith("|"):
                break
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            folder = cells[0].strip("`").rstrip("/")
            names = [name.strip() for name in re.split(r"[,;]", cells[column]) if name.strip()]
            self.rows[folder] = set()
            for name in names:
                if name == STANDARD:
                    continue
                self.rows[folder].add(name)
        folders = set(self.rows)
        for folder, names in self.rows.items():
            for name in sorted(names - folders - LIBRARIES):
                self.problems.append(f"the row of {folder}/ names '{name}', which is no folder of "
                                     f"the table and no library this check knows ({', '.join(sorted(LIBRARIES))})")

    def is_project(self, header):
        """True where an include names one of the table's folders first."""
        first = header.split("/", 1)[0]
        return "/" in header and any(folder.split("/", 1)[0] == first for folder in self.rows)

    def row_of(self, path):
        """The folder whose row applies to `path` (relative, with slashes)."""
        best = None
        for folder in self.rows:
            if (path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
                best = folder
        return best


def qt_module(header, qt_include):
    """The Qt module (QtCore, QtWidgets...) a header of Qt belongs to."""
    if "/" in header:
        return header.split("/", 1)[0]
    for module in sorted(qt_include.iterdir()) if qt_include else []:
        if (module / header).is_file():
            return module.name
    return None


def library_of(header, qt_include):
    """What an angle include is of: (name, module) or None if unknown."""
    first = header.split("/", 1)[0]
    if header.startswith("Q"):
        return "Qt", qt_module(header, qt_include)
    if header == "emscripten.h" or first == "emscripten":
        return "emscripten", None
    if first == "benchmark":
        return "Google Benchmark", None
    if first == "sys" or header in POSIX_HEADERS:
        return "POSIX", None
    if "." not in header and "/" not in header:
        return STANDARD, None
    return None


def check_project_include(root, where, header, folder, the_map):
    """A problem with an include of a project header, or None."""
    allowed = the_map.rows[folder]
    if ".." in Path(header).parts:
        return f"{where} climbs out of its folder; name the folder instead"
    target = the_map.row_of(header)
    if target is None:
        return f"{where} is no header of a folder of the map's table, nor beside the file"
    if target != folder and target not in allowed:
        return (f"{where}: {folder}/ may not use {target}/ (May use: "
                f"{', '.join(sorted(allowed)) or 'nothing but the standard library'})")
    if not (root / header).is_file():
        return f"{where} names no file of the project"
    return None


def check_file(root, path, the_map, qt_include):
    relative = path.relative_to(root).as_posix()
    folder = the_map.row_of(relative)
    if folder is None:
        return [f"{relative}: its folder has no row in the map's table"]
    allowed = the_map.rows[folder]
    problems = []
    text = path.read_text(encoding="utf-8")
    for match in INCLUDE.finditer(text):
        kind, header = match.groups()
        line = text.count("\n", 0, match.start()) + 1
        where = f"{relative}:{line}: {kind}{header}{'>' if kind == '<' else kind}"
        beside = "/" not in header and (header.endswith(".moc") or (path.parent / header).is_file())
        if kind == '"' and beside:
            continue  # beside the includer (moc's output is generated there)
        if kind == '"' or the_map.is_project(header):
            problem = check_project_include(root, where, header, folder, the_map)
            if problem:
                problems.append(problem)
            continue
        library = library_of(header, qt_include)
        if library is None:
            problems.append(f"{where} is of no library the map's table can grant (the table's folders, "
                            f"{', '.join(sorted(LIBRARIES))} and the C++ standard library)")
            continue
        name, module = library
        if name == STANDARD:
            continue
        if name == "Qt":
            if module is None:
                problems.append(f"{where} is in no module of Qt found in {qt_include}")
                continue
            if not any(module in QT_MODULES[granted] for granted in allowed if granted in QT_MODULES):
                problems.append(f"{where}: {folder}/ may not use {module} of Qt (May use: "
                                f"{', '.join(sorted(allowed)) or 'nothing but the standard library'})")
        elif name not in allowed:
            problems.append(f"{where}: {folder}/ may not use {name}")
    return problems


def check(root, qt_include):
    map_file = root / "docs" / "ARCHITECTURE.md"
    the_map = Map(map_file.read_text(encoding="utf-8"))
    problems = [f"docs/ARCHITECTURE.md: {problem}" for problem in the_map.problems]
    # Every folder but the build trees and the hidden ones, so that a file
    # in a folder the table does not know is reported too.
    tops = [top for top in root.iterdir() if top.is_dir() and not top.name.startswith((".", "build"))]
    files = sorted(path for top in tops for path in top.rglob("*")
                   if path.suffix.lower() in SOURCES and path.is_file() and "node_modules" not in path.parts)
    for path in files:
        problems += check_file(root, path, the_map, qt_include)
    return problems, len(files)


def find_qt_include():
    for candidate in sorted(Path("/usr/include").glob("*/qt6")) + [Path("/usr/include/qt6")]:
        if (candidate / "QtCore").is_dir():
            return candidate
    return None


def self_test(qt_include):
    """A small tree with a map, one allowed include of each kind, and one
    forbidden include of each kind planted: each must be found, for its own
    reason, and nothing else."""
    table = """
| Folder | Library | May use | Holds |
|---|---|---|---|
| `low/` | `low` | the C++ standard library | |
| `mid/` | `mid` | low | |
| `mid/tests/` | | mid, low, Qt Test | |
| `top/` | `top` | mid, low, Qt Widgets | |
"""
    files = {
        "low/Low.h": '#include <vector>\n#include "Other.h"\n',
        "low/Other.h": "",
        "mid/Mid.h": '#include "low/Low.h"\n#include "mid/Mid2.h"\n',
        "mid/Mid2.h": "",
        "mid/tests/MidTest.cpp": '#include "mid/Mid.h"\n#include <QTest>\n#include "MidTest.moc"\n',
        "mid/tests/Fixture.h": "",
        "top/Top.cpp": '#include "mid/Mid.h"\n#include <QWidget>\n#include <QtCore/QString>\n',
        "top/Angle.hpp": "#include <mid/Mid.h>\n#include <low/Low.h>\n",
        # Planted: each of these must be reported, on its line.
        "low/Up.h": '#include <string>\n#include "mid/Mid.h"\n',
        "low/Up.hpp": '#include "mid/Mid.h"\n',
        "low/Up.c++": '#include "mid/Mid.h"\n',
        "low/AngleUp.h": "#include <mid/Mid.h>\n",
        "top/AngleTests.cpp": "#include <mid/tests/Fixture.h>\n",
        "top/AngleGone.cpp": "#include <mid/Gone.h>\n",
        "low/Beside.h": '#include "../mid/Mid.h"\n',
        "mid/Qt.h": "#include <QString>\n",
        "mid/Widgets.cpp": "#include <QtWidgets/QLabel>\n",
        "mid/tests/Gui.cpp": "#include <QWidget>\n",
        "top/Tests.cpp": '#include "mid/tests/Fixture.h"\n',
        "top/Unknown.cpp": "#include <boost/any.hpp>\n",
        "top/Gone.cpp": '#include "mid/Gone.h"\n',
        "elsewhere/Stray.cpp": "",
    }
    # Where each must be reported, and what its message must say.
    expected = {
        "low/Up.h:2": "low/ may not use mid/",
        "low/Up.hpp:1": "low/ may not use mid/",
        "low/Up.c++:1": "low/ may not use mid/",
        "low/AngleUp.h:1": "low/ may not use mid/",
        "low/Beside.h:1": "climbs out of its folder",
        "mid/Qt.h:1": "mid/ may not use QtCore of Qt",
        "mid/Widgets.cpp:1": "mid/ may not use QtWidgets of Qt",
        "mid/tests/Gui.cpp:1": "mid/tests/ may not use QtWidgets of Qt",
        "top/Tests.cpp:1": "top/ may not use mid/tests/",
        "top/AngleTests.cpp:1": "top/ may not use mid/tests/",
        "top/Unknown.cpp:1": "is of no library the map's table can grant",
        "top/Gone.cpp:1": "names no file of the project",
        "top/AngleGone.cpp:1": "names no file of the project",
    }
    unmapped = "elsewhere/Stray.cpp"
    with tempfile.TemporaryDirectory() as directory:
        root = Path(directory)
        (root / "docs").mkdir()
        (root / "docs" / "ARCHITECTURE.md").write_text(table, encoding="utf-8")
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        problems, _ = check(root, qt_include)
        found = {}
        for problem in problems:
            found.setdefault(problem.split(": ", 1)[0], []).append(problem)
        bad_map = Map(table.replace("mid, low, Qt Test", "mid, low, Qt Tset"))
    failures = []
    for where, reason in sorted(expected.items()):
        if where not in found:
            failures.append(f"planted include not reported: {where}")
        elif not any(reason in problem for problem in found[where]):
            failures.append(f"planted include reported without '{reason}': {'; '.join(found[where])}")
    if not any(problem.startswith(unmapped + ":") for problem in problems):
        failures.append(f"a file in a folder the table lacks was not reported: {unmapped}")
    for problem in problems:
        if not any(problem.startswith(where + ":") for where in set(expected) | {unmapped}):
            failures.append(f"reported an allowed include: {problem}")
        # A finding says what is wrong; the way out is the map, never
        # silencing the check.
        if "check-layers" in problem:
            failures.append(f"a finding points at the check itself: {problem}")
    if not any("Qt Tset" in problem for problem in bad_map.problems):
        failures.append("a name the check does not know in the table was not reported")
    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print(f"layers self-test: {len(expected)} planted includes found, nothing else")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--qt-include", type=Path, default=None, help="Qt's include folder (…/qt6)")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    qt_include = args.qt_include or find_qt_include()
    if qt_include is None:
        print("FAIL: Qt's include folder not found (--qt-include)")
        return 1
    if args.self_test:
        return self_test(qt_include)
    problems, count = check(args.root.resolve(), qt_include)
    for problem in problems:
        print(f"FAIL: {problem}")
    if problems:
        print("FAIL: the layer rule of docs/ARCHITECTURE.md, the folder table's May use column")
        return 1
    print(f"layers: the includes of {count} files keep to the map's table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
