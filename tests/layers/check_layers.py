#!/usr/bin/env python3
"""Fails when a source of the module includes a header of a layer above its own.

Usage: check_layers.py [SRC_DIR]  (default: the tree's src/)

The layers, lowest first; folders of one layer may include each other:
  common  ->  config, client  ->  rules  ->  menu, report, setting  ->  entry
Headers at the top of SRC_DIR (ktalvoentryglobal.h) count as common. An include names a
header of the module as "folder/name.h" or, from the same folder, as "name.h"; every other
header (the host's, the client library's, Qt's) is outside the layers.

The rules ask the host only through common/ktalvohostquery.h, so that their tests hand them a
fake host: a quoted include in rules/ of anything but a header of the module fails too.
"""
import pathlib
import re
import sys

LAYERS = [["common"], ["config", "client"], ["rules"], ["menu", "report", "setting"], ["entry"]]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
# Folders that may include no header from outside the module (angle-bracket includes, Qt's and
# the standard library's, are not looked at).
HOST_FREE = {"rules"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = (".h", ".cpp")


def header_folder(src, own_folder, name):
    """The layer folder of an included header of the module, or None when it is not one."""
    parts = name.split("/")
    if len(parts) == 2 and parts[0] in RANK and (src / name).is_file():
        return parts[0]
    if len(parts) == 1:
        if (src / own_folder / name).is_file():
            return own_folder
        if (src / name).is_file():
            return "common"
    return None


def violations(src):
    found = []
    for folder in sorted(RANK):
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = header_folder(src, folder, match.group(1))
                if target is None and folder in HOST_FREE:
                    found.append('%s:%d includes "%s", a header from outside the module; %s/ '
                                 'reaches the host only through "common/ktalvohostquery.h"'
                                 % (path.relative_to(src).as_posix(), number, match.group(1),
                                    folder))
                elif target is not None and RANK[target] > RANK[folder]:
                    found.append('%s:%d includes "%s", a header of the %s layer above %s'
                                 % (path.relative_to(src).as_posix(), number, match.group(1),
                                    target, folder))
    return found


def main():
    default = pathlib.Path(__file__).resolve().parents[2] / "src"
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    if not src.is_dir():
        print("no source folder %s" % src)
        return 2
    found = violations(src)
    for line in found:
        print(line)
    if found:
        print("%d include(s) against the layer order" % len(found))
        return 1
    print("every include of %s keeps to the layer order" % src)
    return 0


if __name__ == "__main__":
    sys.exit(main())
