#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Assembles the web site: the page, the module, the practice's page and
module, the font subset with its licence, the licence notice, the service
worker with its file list, and the self-contained fomiru.html and
fomiru-renshuu.html (everything inlined, for file://)."""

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
SOURCE_MAP = "page.js.map"
PRACTICE_PAGE = "practice.html"
PRACTICE_TITLE = "ふぉみる れんしゅう"
PRACTICE_SINGLE = "fomiru-renshuu.html"
# The practice's own module, beside its page in the worker's second group.
PRACTICE_MODULE = ("practice.js", "practice.wasm")
# Name records that name the font (family, full, PostScript, unique and
# typographic names); the copyright and licence records stay as they are.
NAMING_IDS = {1, 3, 4, 6, 16, 17, 18, 20, 21, 22}

# The texts the site's files are written from, kept beside this script, and
# the page's bundler.
TEMPLATES = Path(__file__).resolve().parent / "site-templates"
BUNDLER = Path(__file__).resolve().parent / "bundle.mjs"
# The site's own licence is the project's: its LICENSE from the grant on.
LICENSE_GRANT = "Permission is hereby granted"


def board_text(contract: dict, page: Path) -> str:
    """Every character the page can show: printable ASCII, whatever the
    board can show (its design texts and the characters beyond ASCII the
    worksheet's rules read and write, as the C++ side printed them), and the
    pages' own texts, the practice's among them."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= set(contract["characters"])
    index = (page / "index.html").read_text(encoding="utf-8")
    chars |= {c for c in index + practice_page(index) if ord(c) > 0x7F}
    return "".join(sorted(chars))


def make_font(source: Path, text: str, out: Path) -> None:
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    # The source font's own dates, not the time of the build: the same
    # sources build the same bytes, and so the same names and version, which
    # no device downloads again.
    font = TTFont(str(source), recalcTimestamp=False)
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
    """Fails the build where the page's modules and the C++ side disagree on
    a name: every element kind, event kind, state value, event value and
    column the module prints must be read by the page, and every kind the
    page names must be printed. (The page's checks under Node, web/tests/page/,
    apply the values themselves.)"""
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
        raise SystemExit(f"{path}: the page's modules and the module disagree: " + "; ".join(missing))


# The top-level members of the printed contract, each checked for its form.
CONTRACT_KEYS = {"kinds", "events", "enterKey", "fieldLengthLimit", "stateFields", "eventFields", "columns",
                 "elements", "spoken", "reading", "design", "field", "print", "characters", "practiceExtras"}


def read_contract(contract_file: Path) -> dict:
    """What the C++ side printed, checked to be whole."""
    contract = json.loads(contract_file.read_text(encoding="utf-8"))
    if set(contract) != CONTRACT_KEYS:
        raise SystemExit(f"{contract_file}: members {sorted(set(contract) ^ CONTRACT_KEYS)} are not the contract's")
    table = contract["elements"]
    if not table or any(len(row) != len(contract["columns"]) for row in table):
        raise SystemExit(f"{contract_file}: not a table of elements")
    names = {row[contract["columns"].index("name")] for row in table}
    spoken = contract["spoken"]
    if not spoken or any(name not in names or set(texts) != {"name", "description", "inLines", "value"}
                         for name, texts in spoken.items()):
        raise SystemExit(f"{contract_file}: not a table of spoken texts")
    reading = contract["reading"]
    if set(reading) != {"before", "after", "hints"} or not set(sum(reading.values(), [])) <= names:
        raise SystemExit(f"{contract_file}: no reading order")
    for key, members in (("design", {"width", "height"}), ("field", {"border", "padding", "caret"}),
                         ("print", {"widthMm", "heightMm", "marginMm", "width", "height"})):
        if set(contract[key]) != members or min(contract[key].values()) < 0:
            raise SystemExit(f"{contract_file}: no {key} of {sorted(members)}")
    return contract


def page_sources(page: Path) -> str:
    """The text of every module of the page, for the name check."""
    return "\n".join(path.read_text(encoding="utf-8") for path in [page / "page.js", *sorted(page.glob("js/*.js"))])


def bundle(node: Path, page: Path, contract_file: Path, out: Path) -> tuple:
    """The page's script and its source map, by web/bundle.mjs (esbuild)."""
    script = out / "page.js"
    command = [node, BUNDLER, "--page", page, "--contract", contract_file, "--out", script]
    subprocess.run([str(part) for part in command], check=True)
    code = script.read_text(encoding="utf-8")
    source_map = script.with_name("page.js.map")
    map_text = source_map.read_text(encoding="utf-8")
    source_map.unlink()
    return code, map_text


def page_style(page: Path, contract: dict) -> str:
    """fomiru.css with what the C++ side's frame of a field and its printed
    page say, written in after it."""
    field = contract["field"]
    sheet = contract["print"]
    return ((page / "fomiru.css").read_text(encoding="utf-8") +
            "\n/* Written in by the build from the C++ side (web/PageContract.h). */\n"
            f":root {{\n  --field-border: {field['border']}px;\n  --field-padding: {field['padding']}px;\n}}\n\n"
            f"@page {{\n  size: {sheet['widthMm']}mm {sheet['heightMm']}mm;\n  margin: {sheet['marginMm']}mm;\n}}\n")


def module_script(module: Path) -> str:
    """The module's loader with Chromium's compile hint in front, as the
    page's script has it: its functions are compiled with the script, off the
    main thread, instead of one by one as the module starts."""
    return COMPILE_HINT + module.read_text(encoding="utf-8")


def sha256(text: str) -> str:
    return "sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def single_file(page: Path, out: Path, page_js: str, single_js: Path, html: str, module: str) -> str:
    """fomiru.html (and fomiru-renshuu.html, the practice's `html` and
    `module`): the page with its style, font and scripts inlined (the
    page's script without its map, which a copy on a USB stick has not
    beside it). The policy names the inline script and style by their
    hashes; the module's loader fetches its inlined code from a data:
    address first."""
    font = base64.b64encode((out / FONT_FILE).read_bytes()).decode()
    css = (out / "fomiru.css").read_text(encoding="utf-8")
    css = css.replace(f'url("{FONT_FILE}")', f'url("data:font/woff2;base64,{font}")')
    script = page_js + "\n" + module_script(single_js)
    script = script.replace("</script", "<\\/script")
    policy = (f"default-src 'none'; script-src '{sha256(script)}' 'wasm-unsafe-eval'; "
              f"style-src '{sha256(css)}'; font-src data:; img-src data:; connect-src data:; "
              "object-src 'none'; base-uri 'none'; form-action 'none'")
    html = re.sub(r'<meta http-equiv="Content-Security-Policy" content="[^"]*">',
                  f'<meta http-equiv="Content-Security-Policy" content="{policy}">', html)
    html = re.sub(r'<link rel="manifest"[^>]*>\n', "", html)
    html = re.sub(r'<link rel="icon"[^>]*>\n', "", html)
    html = re.sub(r'<link rel="apple-touch-icon"[^>]*>\n', "", html)
    html = re.sub(r'<link rel="preload"[^>]*>\n', "", html)
    html = html.replace('<link rel="stylesheet" href="fomiru.css">', f"<style>{css}</style>")
    scripts = f'<script src="page.js" defer></script>\n<script src="{module}" defer></script>\n'
    if html.count(scripts) != 1:
        raise SystemExit(f"the page does not load page.js and {module} as its scripts")
    html = html.replace(scripts, "")
    # At the end of the body, where the board's container already exists.
    html = html.replace("</body>", f"<script>{script}</script>\n</body>")
    return html


# What the page loads, each named by its content's hash (page.1f2e3d4c5b6a7988.js)
# and the names written into the files that ask for them: a browser's HTTP
# cache can hold an older build's file under a name only that build uses, so
# a page never runs with a file of another build. Each file is renamed
# after the files it names. (The page script's source map is for a
# developer's tools: named the same way, but no file the page needs.)
HASHED = (
    (FONT_FILE, ()),
    ("fomiru.wasm", ()),
    ("fomiru.css", (FONT_FILE,)),
    ("fomiru.js", ("fomiru.wasm",)),
    ("practice.wasm", ()),
    ("practice.js", ("practice.wasm",)),
    (SOURCE_MAP, ()),
    ("page.js", (SOURCE_MAP,)),
)
# How a file names another: in quotes, or as its source map.
NAMING = (('"', '"'), ("'", "'"), ("sourceMappingURL=", "\n"))


def content_names(out: Path) -> dict:
    named = {}
    for name, refers in HASHED:
        path = out / name
        data = path.read_bytes()
        for other in refers:
            forms = [(before + other + after, before + named[other] + after) for before, after in NAMING]
            if not any(plain.encode() in data for plain, _ in forms):
                raise SystemExit(f"{name} does not name {other}")
            for plain, hashed in forms:
                data = data.replace(plain.encode(), hashed.encode())
        stem, dot, ext = name.partition(".")
        named[name] = f"{stem}.{hashlib.sha256(data).hexdigest()[:16]}.{ext}"
        (out / named[name]).write_bytes(data)
        path.unlink()
    # The module is named by its loader alone: WebKit fetched it twice, for a
    # preload and for the loader, and the other engines start no sooner with
    # one. The face is preloaded, so that its download starts with the style
    # sheet's rather than once the first text is laid out.
    for html, module in (("index.html", "fomiru.js"), (PRACTICE_PAGE, "practice.js")):
        index = (out / html).read_text(encoding="utf-8")
        for name in ("fomiru.css", module, "page.js", FONT_FILE):
            if f'"{name}"' not in index:
                raise SystemExit(f"{html} does not name {name}")
            index = index.replace(f'"{name}"', f'"{named[name]}"')
        (out / html).write_text(index, encoding="utf-8")
    return named


def practice_page(index: str) -> str:
    """practice.html: the demonstration's page with the practice's title and
    module; the page's script, style and face are the same files."""
    for old, new in (("<title>ふぉみる</title>", f"<title>{PRACTICE_TITLE}</title>"),
                     ("<p>ふぉみるを終了しました。</p>", f"<p>{PRACTICE_TITLE}を終了しました。</p>"),
                     ("<p>ふぉみるを使うには", f"<p>{PRACTICE_TITLE}を使うには"),
                     ('href="fomiru.js"', 'href="practice.js"'), ('src="fomiru.js"', 'src="practice.js"')):
        if index.count(old) != 1:
            raise SystemExit(f"index.html: {old} is not in it once")
        index = index.replace(old, new)
    return index


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("page", "module", "single", "practice", "practice-single", "contract", "sources", "font",
                 "font-copyright", "node", "out"):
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

    contract = read_contract(args.contract)
    check_contract(contract, page_sources(args.page), args.page)
    for name in ("index.html", "manifest.webmanifest"):
        shutil.copyfile(args.page / name, out / name)
    (out / PRACTICE_PAGE).write_text(practice_page((args.page / "index.html").read_text(encoding="utf-8")),
                                     encoding="utf-8")
    (out / "fomiru.css").write_text(page_style(args.page, contract), encoding="utf-8")
    page_js, source_map = bundle(args.node, args.page, args.contract, out)
    (out / "page.js").write_text(f"{page_js.rstrip()}\n//# sourceMappingURL={SOURCE_MAP}\n", encoding="utf-8")
    (out / SOURCE_MAP).write_text(source_map, encoding="utf-8")
    icon = args.sources / "packaging" / "icons" / "io.github.fomiru.Fomiru.svg"
    shutil.copyfile(icon, out / "icon.svg")
    # An iPad's home screen takes no SVG: the icon drawn at its size, its
    # colours then brought down to a palette (a few tints of the icon's
    # own, its edges' smoothing among them, to the eye the same), which
    # takes its file from 9.6 to 4.1 KB of every first visit.
    drawn = out / "apple-touch-icon.drawn.png"
    subprocess.run(["rsvg-convert", "--width=180", "--height=180", "--format=png", f"--output={drawn}", str(icon)],
                   check=True)
    subprocess.run(["pngquant", "--quality=90-100", "--speed=1", "--strip", "--force", f"--output={out / TOUCH_ICON}",
                    str(drawn)], check=True)
    drawn.unlink()
    (out / "fomiru.js").write_text(module_script(args.module), encoding="utf-8")
    shutil.copyfile(args.module.with_suffix(".wasm"), out / "fomiru.wasm")
    (out / "practice.js").write_text(module_script(args.practice), encoding="utf-8")
    shutil.copyfile(args.practice.with_suffix(".wasm"), out / "practice.wasm")
    make_font(args.font, board_text(contract, args.page), out / FONT_FILE)
    ipa = font_licence(args.font_copyright)
    # With a byte order mark a browser reads them as UTF-8 also from a host
    # that sends text/plain without a charset (Python's http.server does).
    (out / FONT_LICENSE).write_text("\ufeff" + ipa, encoding="utf-8")
    (out / NOTICE).write_text("\ufeff" + notice(args.sources, ipa), encoding="utf-8")

    # Built from the files under their plain names, before they are renamed.
    index = (args.page / "index.html").read_text(encoding="utf-8")
    (out / "fomiru.html").write_text(single_file(args.page, out, page_js, args.single, index, "fomiru.js"),
                                     encoding="utf-8")
    (out / PRACTICE_SINGLE).write_text(
        single_file(args.page, out, page_js, args.practice_single, practice_page(index), "practice.js"),
        encoding="utf-8")
    named = content_names(out)

    # Two groups, each kept whole or not at all: fomiru's own files, which a
    # first visit fetches, and the practice's, which only a device that has
    # opened practice.html keeps (fomiru's first visit stays its own size).
    practice = [PRACTICE_PAGE, *(named[name] for name in PRACTICE_MODULE)]
    files = ["./", "index.html",
             *(named[name] for name, _ in HASHED if name != SOURCE_MAP and name not in PRACTICE_MODULE),
             "manifest.webmanifest", "icon.svg", TOUCH_ICON, NOTICE, FONT_LICENSE]
    # The worker's own code is in the version too: a changed worker over the
    # same files is a new cache, never the one the running worker answers from.
    version = hashlib.sha256((args.page / "sw.js").read_bytes())
    for name in files[1:] + practice:
        version.update((out / name).read_bytes())
    # The worker checks each file it keeps: a hashed name against its hash,
    # every other file against its digest here.
    digests = {name: hashlib.sha256((out / ("index.html" if name == "./" else name)).read_bytes()).hexdigest()
               for name in files + practice if not re.search(r"\.[0-9a-f]{16}\.", name)}
    worker = (args.page / "sw.js").read_text(encoding="utf-8")
    worker = fill(worker.replace("@VERSION@", version.hexdigest()[:16]), "@FILES@", json.dumps(files), "sw.js")
    worker = fill(worker, "@PRACTICE@", json.dumps(practice), "sw.js")
    worker = fill(worker, "@DIGESTS@", json.dumps(digests), "sw.js")
    (out / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
