#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The site built again from the same sources is the same bytes: each build
of one commit would otherwise get new file names and a new version, and
every device would download the whole site again. Builds twice more, at two
different clocks as a build reads them (SOURCE_DATE_EPOCH), and compares
both, file by file, with the site the build made.

usage: reproducible_test.py SITE -- BUILD_SITE_COMMAND... (without --out)
"""
import filecmp
import os
import subprocess
import sys
import tempfile
from pathlib import Path


def files(root: Path) -> dict:
    return {str(path.relative_to(root)): path for path in sorted(root.rglob("*")) if path.is_file()}


def main() -> int:
    at = sys.argv.index("--")
    site = Path(sys.argv[1])
    command = sys.argv[at + 1:]
    built = files(site)
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        # Far apart, so that a date written from the clock differs in any
        # unit it is written in.
        for epoch in ("315532800", "2000000000"):
            out = Path(scratch) / epoch
            subprocess.run(command + ["--out", str(out)], check=True,
                           env={**os.environ, "SOURCE_DATE_EPOCH": epoch})
            again = files(out)
            if set(again) != set(built):
                faults.append(f"at {epoch}: files {sorted(set(again) ^ set(built))} are in one build only")
            for name in sorted(set(again) & set(built)):
                if not filecmp.cmp(again[name], built[name], shallow=False):
                    faults.append(f"at {epoch}: {name} differs from the build's")
    for fault in faults:
        print(f"FAIL: {fault}")
    if not faults:
        print(f"the site built twice more is byte for byte the build's: {len(built)} files")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
