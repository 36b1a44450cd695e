#!/usr/bin/env python3
"""Reads the word processor's AI tab as a screen reader does, through AT-SPI (tests/tools/
atspi-tree), and checks that its controls reach it as buttons and groups with plain-text
descriptions, and with their key tips as key bindings.

Usage: check_ai_tab.py ATSPI_TREE KHOSTSHELL"""
import json
import os
import subprocess
import sys
import tempfile

BUTTONS = ["AI Writing", "Continue Writing", "Rewrite", "Chat with Document", "Summarize",
           "AI Settings"]
GROUPS = ["Writing", "Document", "Tools"]
BUTTON_ROLES = {"push button", "toggle button", "check box"}
# A shell under a sanitizer starts slowly: a second, longer look before giving up.
WAITS = [6, 20]


def read_tree(tool, shell, wait):
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    with tempfile.TemporaryDirectory() as config:
        env["XDG_CONFIG_HOME"] = config
        result = subprocess.run([tool, str(wait), shell, "--app", "qor"], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                timeout=wait + 60)
    nodes = []
    for line in result.stdout.splitlines():
        try:
            nodes.append(json.loads(line))
        except json.JSONDecodeError:
            pass
    return result.returncode, nodes, result.stderr


def problems_of(nodes):
    problems = []
    by_name = {}
    for node in nodes:
        by_name.setdefault(node.get("name"), []).append(node)
    for name in BUTTONS:
        found = by_name.get(name, [])
        if not found:
            problems.append(f"{name!r} is not on the accessibility bus")
            continue
        node = found[0]
        if node["role"] not in BUTTON_ROLES:
            problems.append(f"{name!r} reaches the screen reader as {node['role']!r}")
        description = node.get("description", "")
        if not description:
            problems.append(f"{name!r} has no description")
        if "<" in description or "&lt;" in description or "&amp;" in description:
            problems.append(f"{name!r} has markup in its description: {description!r}")
        # Its key tip: typed after Alt and the AI tab's A, the tip and the keys from the window.
        binding = (node.get("keyBindings") or [""])[0]
        tip = binding.split(";")[0]
        if not tip or binding != f"{tip};Alt, A, {', '.join(tip)}":
            problems.append(f"{name!r} has the key binding {binding!r}, not its key tip")
    tabs = [node for node in by_name.get("AI", []) if node["role"] == "page tab"]
    if not tabs or (tabs[0].get("keyBindings") or [""])[0] != "A;Alt, A":
        problems.append(f"the AI tab's key binding is not its key tip: {tabs}")
    for name in GROUPS:
        roles = [node["role"] for node in by_name.get(name, [])]
        if not any(role in ("panel", "grouping") for role in roles):
            problems.append(f"the group {name!r} is missing or not a group: {roles}")
    fillers = [node for node in nodes if node.get("role") == "filler" and node.get("name")]
    for node in fillers:
        if node["name"] in BUTTONS:
            problems.append(f"{node['name']!r} is a filler")
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    tool, shell = sys.argv[1], sys.argv[2]
    problems = ["never read"]
    for wait in WAITS:
        code, nodes, errors = read_tree(tool, shell, wait)
        problems = problems_of(nodes) if code == 0 else [f"atspi-tree exited {code}: {errors}"]
        if not problems:
            print(f"{len(nodes)} accessible nodes; the AI tab's buttons and groups are right")
            return 0
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
