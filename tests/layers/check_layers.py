#!/usr/bin/env python3
"""Fails when a source includes a header of a layer above its own, in the module or the host.

Usage: check_layers.py [TREE]  (default: this tree; checks TREE/src and TREE/host, either may
be missing)

The module's layers (src/), lowest first; folders of one layer may include each other:
  common  ->  config, client  ->  rules  ->  menu, report, setting  ->  entry
Headers at the top of src/ (ktalvoentryglobal.h) count as common. An include names a header of
the module as "folder/name.h" or, from the same folder, as "name.h"; every other header (the
host's, the client library's, Qt's) is outside these layers. The rules ask the host only
through common/ktalvohostquery.h, so that their tests hand them a fake host: an include in
rules/ of a header from outside the module fails too, in quotes or in angle brackets (Qt's and
the standard library's excepted).

The host's areas (host/), lowest first; areas of one rank are independent, neither includes
the other:
  logger  ->  runtime  ->  account, usage, config, libraries, lite  ->  plugins, command
  ->  ribbon, taskpane  ->  assistant, window  ->  app
Headers at the top of host/ (khostglobal.h) are below every area. An include names a host
header by its area, "area/name.h"; a host header named alone hides its area and is refused.
host/addons/ (plug-ins of the suite) stands above the areas.
"""
import pathlib
import re
import sys

LAYERS = [["common"], ["config", "client"], ["rules"], ["menu", "report", "setting"], ["entry"]]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
# Folders that may include no header from outside the module, in quotes or angle brackets; of
# the latter only Qt's (<QString>, <QtCore/qglobal.h>) and the standard library's (<optional>).
HOST_FREE = {"rules"}
HOST_LAYERS = [["logger"], ["runtime"], ["account", "usage", "config", "libraries", "lite"],
               ["plugins", "command"], ["ribbon", "taskpane"], ["assistant", "window"], ["app"]]
HOST_RANK = {area: rank for rank, areas in enumerate(HOST_LAYERS) for area in areas}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLE_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+\.h)>')
SOURCES = (".h", ".cpp")


def includes(root, folders, pattern=INCLUDE):
    """(source path, line number, included name, own folder) of each include pattern matches."""
    for folder in sorted(folders):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = pattern.match(line)
                if match:
                    yield path, number, match.group(1), folder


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


def module_violations(src):
    found = []
    outside = '%s:%d includes %s, a header from outside the module: %s/ reaches the host only ' \
              'through "common/ktalvohostquery.h"'
    for path, number, name, folder in includes(src, RANK):
        target = header_folder(src, folder, name)
        if target is None and folder in HOST_FREE:
            found.append((path, number, outside % (path.relative_to(src).as_posix(), number,
                                                   '"%s"' % name, folder)))
        elif target is not None and RANK[target] > RANK[folder]:
            found.append((path, number, '%s:%d includes "%s", a header of the %s layer above %s'
                          % (path.relative_to(src).as_posix(), number, name, target, folder)))
    for path, number, name, folder in includes(src, HOST_FREE, ANGLE_INCLUDE):
        if not name.startswith("Q"):
            found.append((path, number, outside % (path.relative_to(src).as_posix(), number,
                                                   "<%s>" % name, folder)))
    return [line for _, _, line in sorted(found)]


def host_violations(host):
    areas_of = {}
    for area in HOST_RANK:
        for header in (host / area).glob("*.h"):
            areas_of.setdefault(header.name, []).append(area)
    found = []
    for path, number, name, area in includes(host, HOST_RANK):
        where = "%s:%d" % (path.relative_to(host).as_posix(), number)
        parts = name.split("/")
        if len(parts) == 1 and name in areas_of and not (host / name).is_file():
            found.append('%s includes "%s" without its area, "%s/%s"'
                         % (where, name, areas_of[name][0], name))
            continue
        if len(parts) != 2 or parts[0] not in HOST_RANK or not (host / name).is_file():
            continue
        target = parts[0]
        if HOST_RANK[target] > HOST_RANK[area]:
            found.append('%s includes "%s", a header of the host area %s above %s'
                         % (where, name, target, area))
        elif target != area and HOST_RANK[target] == HOST_RANK[area]:
            found.append('%s includes "%s", a header of the host area %s beside %s'
                         % (where, name, target, area))
    return found


def main():
    tree = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(
        __file__).resolve().parents[2]
    src, host = tree / "src", tree / "host"
    if not src.is_dir() and not host.is_dir():
        print("no src/ or host/ folder in %s" % tree)
        return 2
    found = []
    if src.is_dir():
        found += ["src/" + line for line in module_violations(src)]
    if host.is_dir():
        found += ["host/" + line for line in host_violations(host)]
    for line in found:
        print(line)
    if found:
        print("%d include(s) against the layer order" % len(found))
        return 1
    print("every include of %s keeps to the layer order" % tree)
    return 0


if __name__ == "__main__":
    sys.exit(main())
