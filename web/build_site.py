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
import string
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

# The texts the site's files are written from, kept beside this script.
TEMPLATES = Path(__file__).resolve().parent / "site-templates"
# The site's own licence is the project's: its LICENSE from the grant on.
LICENSE_GRANT = "Permission is hereby granted"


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


def mit_licence(sources: Path) -> str:
    """The permission and the disclaimer of the project's MIT licence, without
    its title and copyright line, which the notice words for the site."""
    text = (sources / "LICENSE").read_text(encoding="utf-8")
    at = text.find(LICENSE_GRANT)
    if at < 0:
        raise SystemExit(f"{sources / 'LICENSE'}: no MIT grant (\"{LICENSE_GRANT}\") in it")
    return text[at:]


def notice(sources: Path, ipa: str) -> str:
    apache = Path("/usr/share/common-licenses/Apache-2.0").read_text(encoding="utf-8")
    template = string.Template((TEMPLATES / "NOTICE.txt.in").read_text(encoding="utf-8"))
    # The template ends in a newline of its own, and so does the agreement.
    return template.substitute(mit=mit_licence(sources), apache=apache, ipa=ipa.removesuffix("\n"),
                               font_file=FONT_FILE, font_name=FONT_NAME, font_license=FONT_LICENSE)


def fill(text: str, placeholder: str, value: str, name: str) -> str:
    """text with the string literal '<placeholder>' replaced by value, which
    must be there once: a source that lost it would ship unfilled."""
    literal = f"'{placeholder}'"
    if text.count(literal) != 1:
        raise SystemExit(f"{name}: {literal} is not in it once")
    return text.replace(literal, value)


def check_contract(contract: dict, script: str, path: Path) -> None:
    """Fails the build where page.js and the C++ side disagree on a name:
    every element kind, event kind, state value, event value and column the
    module prints must be read by the page, and every kind the page names
    must be printed."""
    uses = {
        "kinds": ("Kind.", contract["kinds"]),
        "events": ("Event.", contract["events"]),
        "stateFields": ("state.", contract["stateFields"]),
        "columns": ("info.", contract["columns"]),
    }
    missing = []
    for group, (prefix, names) in uses.items():
        for name in names:
            if group == "kinds" and name == "Window":
                continue  # the page itself: never made as an element
            if not re.search(r"\b" + re.escape(prefix + name) + r"\b", script):
                missing.append(f"{group}: {prefix}{name}")
    for name in contract["eventFields"]:
        # textBytes is counted by the module's glue as it takes the event.
        if name in ("kind", "element", "index", "textBytes"):
            continue
        if not re.search(r"\b" + re.escape(name) + r":", script):
            missing.append(f"eventFields: {name}")
    for prefix, group in (("Kind.", "kinds"), ("Event.", "events")):
        for name in set(re.findall(r"\b" + re.escape(prefix) + r"(\w+)", script)):
            if name not in contract[group]:
                missing.append(f"{group}: {prefix}{name} is not printed by the module's side")
    if missing:
        raise SystemExit(f"{path}: page.js and the module disagree: " + "; ".join(missing))


IMPORT = re.compile(r"^import \{[^}]*\} from '(\./[\w/.-]+\.js)';\n", re.M)


def module_order(entry: Path) -> list:
    """The page's modules, each after those it imports (an import that comes
    round again is already on its way), the entry module last."""
    order = []
    seen = set()

    def visit(path: Path) -> None:
        if path in seen:
            return
        seen.add(path)
        for name in IMPORT.findall(path.read_text(encoding="utf-8")):
            visit((path.parent / name).resolve())
        order.append(path)

    visit(entry.resolve())
    return order


def joined_page(page: Path) -> str:
    """page.js and the modules it imports (js/) joined into the one classic
    script the page loads, as fast to start as a single file: their imports
    dropped, each export's declaration kept, all in one scope whose value is
    the entry module's default export (FomiruPage, what the module calls),
    then the settings emscripten's loader reads (module-settings.js). The
    entry module's leading comments, Chromium's compile hint among them,
    stay in front. Top-level names are unique across the modules."""
    entry = page / "page.js"
    text = entry.read_text(encoding="utf-8")
    lead = re.match(r"(?:(?://[^\n]*)?\n)*", text).group(0)
    parts = []
    for path in module_order(entry):
        body = path.read_text(encoding="utf-8")
        if path == entry.resolve():
            body = body[len(lead):]
        body = IMPORT.sub("", body)
        body = re.sub(r"^// SPDX-License-Identifier: MIT\n", "", body)
        body = re.sub(r"^export default ", "return ", body, flags=re.M)
        body = re.sub(r"^export (const|let|function|class) ", r"\1 ", body, flags=re.M)
        if re.search(r"^(import|export)\b", body, flags=re.M):
            raise SystemExit(f"{path}: an import or export the join does not know")
        parts.append(f"// {path.relative_to(page.resolve())}\n{body.strip()}\n")
    settings = (page / "module-settings.js").read_text(encoding="utf-8")
    return (lead + "'use strict';\n\nconst FomiruPage = (() => {\n" + "\n".join(parts) + "})();\n\n" + settings)


def page_script(page: Path, contract_file: Path) -> str:
    """The joined page.js with what the C++ side printed (the names of the values it
    hands over and the element table) written in, checked to be read by the
    page name by name."""
    contract = json.loads(contract_file.read_text(encoding="utf-8"))
    table = contract.get("elements", [])
    if not table or any(len(row) != len(contract["columns"]) for row in table):
        raise SystemExit(f"{contract_file}: not a table of elements")
    names = {row[contract["columns"].index("name")] for row in table}
    spoken = contract.get("spoken")
    if not spoken or any(name not in names or set(texts) != {"name", "description", "inLines", "value"}
                         for name, texts in spoken.items()):
        raise SystemExit(f"{contract_file}: not a table of spoken texts")
    reading = contract.get("reading")
    if not reading or set(reading) != {"before", "after"} or not set(reading["before"] + reading["after"]) <= names:
        raise SystemExit(f"{contract_file}: no reading order")
    design = contract.get("design")
    if not design or set(design) != {"width", "height"} or min(design.values()) <= 0:
        raise SystemExit(f"{contract_file}: no design size")
    script = joined_page(page)
    check_contract(contract, script, page / "page.js")
    rows = ",\n".join("    " + json.dumps(row, ensure_ascii=False) for row in table)
    head = {key: value for key, value in contract.items() if key != "elements"}
    text = json.dumps(head, ensure_ascii=False)[:-1] + f', "elements": [\n{rows}\n  ]}}'
    return fill(script, "@CONTRACT@", text, str(page / "page.js"))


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
    for name in ("page", "module", "single", "contract", "sources", "font", "font-copyright", "out"):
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
    (out / "page.js").write_text(page_script(args.page, args.contract), encoding="utf-8")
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
    (out / NOTICE).write_text("\ufeff" + notice(args.sources, ipa), encoding="utf-8")

    # Built from the files under their plain names, before they are renamed.
    (out / "fomiru.html").write_text(single_file(args.page, out, args.single), encoding="utf-8")
    named = content_names(out)

    files = ["./", "index.html", *named.values(), "manifest.webmanifest", "icon.svg", TOUCH_ICON, NOTICE,
             FONT_LICENSE]
    version = hashlib.sha256()
    for name in files[1:]:
        version.update((out / name).read_bytes())
    worker = (args.page / "sw.js").read_text(encoding="utf-8")
    worker = fill(worker.replace("@VERSION@", version.hexdigest()[:16]), "@FILES@", json.dumps(files), "sw.js")
    (out / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
