#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every source file git tracks names its licence on its first
line (after a #! line): `SPDX-License-Identifier: MIT` in the comment form of
its language. Data files (JSON, the fuzzer's corpus, images, fonts) carry no
comments and are left out; files of others keep their own licence line.

usage: scripts/check-spdx.py          fails on a file without the line
       scripts/check-spdx.py --fix    adds the line where it is missing
"""
import subprocess
import sys
from pathlib import Path

TAG = "SPDX-License-Identifier:"
COMMENTS = {
    ".h": "// {}", ".cpp": "// {}", ".js": "// {}", ".mjs": "// {}",
    ".sh": "# {}", ".py": "# {}", ".cmake": "# {}", "CMakeLists.txt": "# {}",
    ".css": "/* {} */", ".html": "<!-- {} -->", ".svg": "<!-- {} -->",
}


def comment_form(path: Path):
    return COMMENTS.get(path.name) or COMMENTS.get(path.suffix)


def main() -> int:
    fix = "--fix" in sys.argv[1:]
    root = Path(__file__).resolve().parent.parent
    files = subprocess.run(["git", "ls-files", "-z"], cwd=root, check=True,
                           capture_output=True).stdout.decode().split("\0")
    missing = []
    for name in filter(None, files):
        path = root / name
        form = comment_form(path)
        if form is None or not path.is_file():
            continue
        lines = path.read_text(encoding="utf-8").splitlines(keepends=True)
        at = 1 if lines and (lines[0].startswith("#!") or lines[0].startswith("<?xml")) else 0
        if at < len(lines) and TAG in lines[at]:
            continue
        missing.append(name)
        if fix:
            lines.insert(at, form.format(f"{TAG} MIT") + "\n")
            path.write_text("".join(lines), encoding="utf-8")
    if missing and not fix:
        print("FAIL: no SPDX licence line at the top of: " + " ".join(missing))
        print("FAIL: scripts/check-spdx.py --fix adds it")
        return 1
    print(f"SPDX: {'added to ' + str(len(missing)) + ' files' if fix else 'every source file names its licence'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
