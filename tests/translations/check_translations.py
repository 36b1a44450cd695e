#!/usr/bin/env python3
"""Fails when the lupdate target would change a translation source, or when a message in it is
left untranslated, or when docs/mui.md's table of contexts names other contexts than the file.

lupdate runs as the target runs it, on a copy: the committed file must come back the same but for
its <location> lines (lupdate writes where each text stands; the file need not keep them).

check_translations.py --lupdate LUPDATE --configtexts CONFIGTEXTS_PY --workdir DIR --doc MUI_MD
    --ts TS... --sources SOURCE... --configs CONFIG...
"""
import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LOCATION = re.compile(r"^\s*<location [^>]*/>\s*$")


def without_locations(text):
    return [line for line in text.split("\n") if not LOCATION.match(line)]


def untranslated(path):
    out = []
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                continue
            if kind == "unfinished" or not (translation.text or "").strip():
                out.append("%s: \"%s\" has no translation" % (name, message.findtext("source")))
    return out


def contexts(path):
    return {context.findtext("name") for context in ET.parse(path).getroot().iter("context")}


def documented_contexts(doc):
    """The first column of the table under "## Translation" in docs/mui.md."""
    with open(doc, encoding="utf-8") as f:
        text = f.read()
    section = text.split("\n## Translation\n", 1)[1].split("\n## ", 1)[0]
    names = set()
    for line in section.split("\n"):
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if line.startswith("|") and cells[0] not in ("context", "") and not cells[0].startswith("-"):
            names.add(cells[0].strip("`"))
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--configtexts", required=True)
    parser.add_argument("--workdir", required=True)
    parser.add_argument("--doc", required=True)
    parser.add_argument("--ts", nargs="+", required=True)
    parser.add_argument("--sources", nargs="+", required=True)
    parser.add_argument("--configs", nargs="+", required=True)
    args = parser.parse_args()

    problems = []
    with tempfile.TemporaryDirectory() as folder:
        texts = os.path.join(folder, "configtexts.cpp")
        subprocess.run([sys.executable, args.configtexts, texts] + args.configs, check=True)
        copies = []
        for ts in args.ts:
            copy = os.path.join(folder, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            copies.append(copy)
        subprocess.run([args.lupdate, "-silent"] + args.sources + [texts, "-ts"] + copies,
                       cwd=args.workdir, check=True, stdout=subprocess.DEVNULL)
        for ts, copy in zip(args.ts, copies):
            with open(ts, encoding="utf-8") as f:
                before = without_locations(f.read())
            with open(copy, encoding="utf-8") as f:
                after = without_locations(f.read())
            if before != after:
                diff = "\n".join(difflib.unified_diff(before, after, ts, "after lupdate", lineterm=""))
                problems.append("lupdate changes %s; run the lupdate target, translate what it "
                                "adds and commit the file:\n%s" % (ts, diff))
            problems += ["%s: %s" % (ts, line) for line in untranslated(ts)]
            documented = documented_contexts(args.doc)
            actual = contexts(ts)
            if documented != actual:
                problems.append("%s's table of contexts lists %s; %s has %s" % (
                    args.doc, ", ".join(sorted(documented)), os.path.basename(ts),
                    ", ".join(sorted(actual))))
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
