#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Assembles the web site: the page, the module, the font subset with its
licence, the licence notice, the service worker with its file list, and the
self-contained fomiru.html (everything inlined, for file://)."""

import argparse
import base64
import hashlib
import json
import re
import shutil
import subprocess
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

FONT_NAME = "Fomiru Gothic"
FONT_FILE = "fomiru-gothic.woff2"
FONT_LICENSE = "fomiru-gothic-LICENSE.txt"
NOTICE = "NOTICE.txt"
TOUCH_ICON = "apple-touch-icon.png"
COMPILE_HINT = "//# allFunctionsCalledOnLoad\n"
# Name records that name the font (family, full, PostScript, unique and
# typographic names); the copyright and licence records stay as they are.
NAMING_IDS = {1, 3, 4, 6, 16, 17, 18, 20, 21, 22}

MIT = """Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
"""

LLVM_EXCEPTION = """---- LLVM Exceptions to the Apache 2.0 License ----

As an exception, if, as a result of your compiling your source code, portions
of this Software are embedded into an Object form of such source code, you
may redistribute such embedded portions in such Object form without complying
with the conditions of Sections 4(a), 4(b) and 4(d) of the License.

In addition, if you combine or link compiled forms of this Software with
software that is licensed under the GPLv2 ("Combined Software") and if a
court of competent jurisdiction determines that the patent provision (Section
3), the indemnity provision (Section 9) or other Section of the License
conflicts with the conditions of the GPLv2, you may retroactively and
prospectively choose to deem waived or otherwise exclude such Section(s) of
the License, but only in their entirety and only with respect to the Combined
Software.
"""


def board_text(sources: Path, page: Path) -> str:
    """Every character the page can show: printable ASCII, the full-width
    digits and point a pupil may type, and whatever the board's design and
    the page's own texts hold."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= set("０１２３４５６７８９．∞")
    files = [sources / "board" / "ElementDesign.h", page / "index.html"]
    for path in files:
        for literal in re.findall(r'"([^"\n]*)"', path.read_text(encoding="utf-8")):
            chars |= set(literal)
        chars |= {c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F}
    return "".join(sorted(chars))


def make_font(source: Path, text: str, out: Path) -> None:
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    font = TTFont(str(source))
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    # A derived font takes a name of its own (IPA Font License, Article 3).
    postscript = FONT_NAME.replace(" ", "")
    for record in font["name"].names:
        if record.nameID in NAMING_IDS:
            if record.nameID in (6, 20):
                record.string = postscript
            elif record.nameID in (2, 17):
                record.string = "Regular"
            elif record.nameID == 3:
                record.string = postscript + "-subset"
            else:
                record.string = FONT_NAME
    subset.save_font(font, str(out), options)


def font_licence(copyright_file: Path) -> str:
    """The IPA Font License Agreement v1.0 as Debian's copyright file holds it."""
    lines = copyright_file.read_text(encoding="utf-8").splitlines()
    start = next(i for i, line in enumerate(lines) if "IPA Font License Agreement v1.0" in line)
    body = []
    for line in lines[start:]:
        if body and line and not line.startswith(" "):
            break
        text = line[1:] if line.startswith(" ") else line
        body.append("" if text == "." else text)
    return "\n".join(body).strip() + "\n"


def notice(ipa: str) -> str:
    apache = Path("/usr/share/common-licenses/Apache-2.0").read_text(encoding="utf-8")
    return f"""ふぉみる (fomiru) in the browser: what this site ships and under which licences
==============================================================================

fomiru (index.html, fomiru.html, page.js, fomiru.css, fomiru.js, fomiru.wasm,
sw.js, manifest.webmanifest, icon.svg; page.js, fomiru.css, fomiru.js,
fomiru.wasm and {FONT_FILE} carry their content's hash in their names,
as page.1f2e3d4c5b6a7988.js)
Copyright (c) the fomiru authors. MIT License:

{MIT}
fomiru.js and fomiru.wasm hold parts of these, compiled with emscripten:

- The emscripten runtime. Copyright (c) 2010-2014 Emscripten authors, see
  AUTHORS in its source. MIT License (the text above).
- musl libc. Copyright (c) 2005-2020 Rich Felker, et al. MIT License (the
  text above).
- libc++ and libc++abi of the LLVM Project. Apache License v2.0 with LLVM
  Exceptions, the texts below.

{FONT_FILE}
A subset of IPAPGothic (ipagp.ttf, IPA Font version 003.03) holding only the
characters the board shows, renamed "{FONT_NAME}", a Derived Program under
the IPA Font License Agreement v1.0 (Article 3), licensed under the same
terms; the agreement is below and in {FONT_LICENSE}. The original font is
published by the Information-technology Promotion Agency, Japan (IPA) at
https://moji.or.jp/ipafont/ and in Debian as the package
fonts-ipafont-gothic. To use it instead, install it on the device: the page
asks for the device's own Japanese Gothic faces first and loads
{FONT_FILE} only where none is found; or replace {FONT_FILE} with a WOFF2
of the full font under the same file name.

------------------------------------------------------------------------------
Apache License 2.0
------------------------------------------------------------------------------
{apache}
{LLVM_EXCEPTION}
------------------------------------------------------------------------------
{ipa}"""


def page_script(page: Path, elements: Path) -> str:
    """page.js with the board's element table written in, checked to be the
    list of rows the page reads."""
    table = json.loads(elements.read_text(encoding="utf-8"))
    if not table or any(len(row) != 10 for row in table):
        raise SystemExit(f"{elements}: not a table of elements")
    rows = ",\n".join("  " + json.dumps(row, ensure_ascii=False) for row in table)
    return (page / "page.js").read_text(encoding="utf-8").replace("@ELEMENTS@", f"[\n{rows}\n]")


def module_script(module: Path) -> str:
    """The module's loader with Chromium's compile hint in front, as page.js
    has it: its functions are compiled with the script, off the main thread,
    instead of one by one as the module starts."""
    return COMPILE_HINT + module.read_text(encoding="utf-8")


def sha256(text: str) -> str:
    return "sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def single_file(page: Path, out: Path, single_js: Path) -> str:
    """fomiru.html: the page with its style, font and scripts inlined. The
    policy names the inline script and style by their hashes; the module's
    loader fetches its inlined code from a data: address first."""
    font = base64.b64encode((out / FONT_FILE).read_bytes()).decode()
    css = (page / "fomiru.css").read_text(encoding="utf-8")
    css = css.replace(f'url("{FONT_FILE}")', f'url("data:font/woff2;base64,{font}")')
    script = (out / "page.js").read_text(encoding="utf-8") + "\n" + module_script(single_js)
    script = script.replace("</script", "<\\/script")
    policy = (f"default-src 'none'; script-src '{sha256(script)}' 'wasm-unsafe-eval'; "
              f"style-src '{sha256(css)}'; font-src data:; img-src data:; connect-src data:; "
              "object-src 'none'; base-uri 'none'; form-action 'none'")
    html = (page / "index.html").read_text(encoding="utf-8")
    html = re.sub(r'<meta http-equiv="Content-Security-Policy" content="[^"]*">',
                  f'<meta http-equiv="Content-Security-Policy" content="{policy}">', html)
    html = re.sub(r'<link rel="manifest"[^>]*>\n', "", html)
    html = re.sub(r'<link rel="icon"[^>]*>\n', "", html)
    html = re.sub(r'<link rel="apple-touch-icon"[^>]*>\n', "", html)
    html = re.sub(r'<link rel="preload"[^>]*>\n', "", html)
    html = html.replace('<link rel="stylesheet" href="fomiru.css">', f"<style>{css}</style>")
    html = html.replace('<script src="page.js" defer></script>\n<script src="fomiru.js" defer></script>\n', "")
    # At the end of the body, where the board's container already exists.
    html = html.replace("</body>", f"<script>{script}</script>\n</body>")
    return html


# What the page loads, each named by its content's hash (page.1f2e3d4c5b6a7988.js)
# and the names written into the files that ask for them: a browser's HTTP
# cache can hold an older build's file under a name only that build uses, so
# a page never runs with a file of another build. Each file is renamed
# after the files it names.
HASHED = (
    (FONT_FILE, ()),
    ("fomiru.wasm", ()),
    ("fomiru.css", (FONT_FILE,)),
    ("fomiru.js", ("fomiru.wasm",)),
    ("page.js", ()),
)


def content_names(out: Path) -> dict:
    named = {}
    for name, refers in HASHED:
        path = out / name
        data = path.read_bytes()
        for other in refers:
            quoted = [f'"{other}"'.encode(), f"'{other}'".encode()]
            if not any(q in data for q in quoted):
                raise SystemExit(f"{name} does not name {other}")
            for q in quoted:
                data = data.replace(q, q[:1] + named[other].encode() + q[:1])
        stem, dot, ext = name.partition(".")
        named[name] = f"{stem}.{hashlib.sha256(data).hexdigest()[:16]}.{ext}"
        (out / named[name]).write_bytes(data)
        path.unlink()
    index = (out / "index.html").read_text(encoding="utf-8")
    for name in ("fomiru.css", "fomiru.js", "fomiru.wasm", "page.js"):
        if f'"{name}"' not in index:
            raise SystemExit(f"index.html does not name {name}")
        index = index.replace(f'"{name}"', f'"{named[name]}"')
    (out / "index.html").write_text(index, encoding="utf-8")
    return named


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("page", "module", "single", "elements", "sources", "font", "font-copyright", "out"):
        parser.add_argument("--" + name, required=True, type=Path)
    args = parser.parse_args()
    out: Path = args.out
    out.mkdir(parents=True, exist_ok=True)
    # An earlier build's renamed files would otherwise stay beside this one's.
    for name, _ in HASHED:
        stem, _, ext = name.partition(".")
        for stale in out.glob(f"{stem}.*.{ext}"):
            if re.fullmatch(rf"{re.escape(stem)}\.[0-9a-f]{{16}}\.{re.escape(ext)}", stale.name):
                stale.unlink()

    for name in ("index.html", "fomiru.css", "manifest.webmanifest"):
        shutil.copyfile(args.page / name, out / name)
    (out / "page.js").write_text(page_script(args.page, args.elements), encoding="utf-8")
    icon = args.sources / "packaging" / "icons" / "io.github.fomiru.Fomiru.svg"
    shutil.copyfile(icon, out / "icon.svg")
    # An iPad's home screen takes no SVG: the icon drawn at its size.
    subprocess.run(["rsvg-convert", "--width=180", "--height=180", "--format=png",
                    f"--output={out / TOUCH_ICON}", str(icon)], check=True)
    (out / "fomiru.js").write_text(module_script(args.module), encoding="utf-8")
    shutil.copyfile(args.module.with_suffix(".wasm"), out / "fomiru.wasm")
    make_font(args.font, board_text(args.sources, args.page), out / FONT_FILE)
    ipa = font_licence(args.font_copyright)
    # With a byte order mark a browser reads them as UTF-8 also from a host
    # that sends text/plain without a charset (Python's http.server does).
    (out / FONT_LICENSE).write_text("\ufeff" + ipa, encoding="utf-8")
    (out / NOTICE).write_text("\ufeff" + notice(ipa), encoding="utf-8")

    # Built from the files under their plain names, before they are renamed.
    (out / "fomiru.html").write_text(single_file(args.page, out, args.single), encoding="utf-8")
    named = content_names(out)

    files = ["./", "index.html", *named.values(), "manifest.webmanifest", "icon.svg", TOUCH_ICON, NOTICE,
             FONT_LICENSE]
    version = hashlib.sha256()
    for name in files[1:]:
        version.update((out / name).read_bytes())
    worker = (args.page / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@VERSION@", version.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    (out / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
