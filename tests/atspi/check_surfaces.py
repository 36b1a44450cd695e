#!/usr/bin/env python3
"""Reads every surface of the four applications as a screen reader does, through AT-SPI
(tests/tools/atspi-tree): the AI tab, an open drop-down, the settings dialog (with the cloud
section, and in the intranet edition), a failed download's toast and the download dialog.
Each surface is a case of the table below; every case checks what all of them share:

- every push button, check box, link and text field has a name;
- no panel or filler says the name of a control inside it again (each control named once);
- a control named like the label beside it is labelled by it;
- descriptions are plain text, and no internal id is spoken;

and then what that surface must show.

Then it listens as a screen reader does, registered before the shell starts, for the events a
surface must send as it appears: the failed download's toast speaks its text as an alert that
becomes showing.

Usage: check_surfaces.py ATSPI_TREE KHOSTSHELL"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

CONTROLS = {"push button", "toggle button", "check box", "link", "text", "menu item",
            "check menu item", "page tab"}
CONTAINERS = {"panel", "filler"}
INTERNAL_IDS = ["kdektalvo", "ktalvoentry", "kqoraigc", "knumoaitoolbox", "kpdfaitoolbox"]
# A shell under a sanitizer starts slowly: a second, longer look before giving up.
WAITS = [6, 20]
AI_TABS = {
    "qor": {"buttons": ["AI Writing", "Continue Writing", "Rewrite", "Chat with Document",
                        "Summarize", "AI Settings"],
            "groups": ["Writing", "Document", "Tools"]},
    "dek": {"buttons": ["AI Slides", "Rewrite"], "groups": []},
    "numo": {"buttons": ["AI Formula", "Process Data"], "groups": []},
    "pdf": {"buttons": ["Chat with PDF", "Translate"], "groups": []},
}


def by_name(nodes, name, roles=None):
    return [n for n in nodes if n.get("name") == name and (roles is None or n.get("role") in roles)]


def subtree(nodes, index):
    """The nodes below nodes[index] (the printout is depth first)."""
    depth = nodes[index]["depth"]
    out = []
    for node in nodes[index + 1:]:
        if node["depth"] <= depth:
            break
        out.append(node)
    return out


def common_problems(nodes):
    problems = []
    applications = [n for n in nodes if n.get("depth") == 0]
    if len(applications) != 1:
        problems.append(f"{len(applications)} applications on the bus, not one")
    for index, node in enumerate(nodes):
        if "error" in node:
            continue
        role, name = node["role"], node.get("name", "")
        showing = "showing" in node.get("states", [])
        if role in CONTROLS and showing and not name:
            problems.append(f"an unnamed {role} at depth {node['depth']}")
        description = node.get("description", "")
        if "<" in description or "&lt;" in description or "&amp;" in description:
            problems.append(f"{name!r} has markup in its description: {description!r}")
        for text in (name, description, node.get("text", "")):
            for internal in INTERNAL_IDS:
                if internal in text:
                    problems.append(f"{role} {name!r} speaks the internal id {internal!r}")
        if role in CONTAINERS and name:
            for below in subtree(nodes, index):
                if below.get("role") in CONTROLS and below.get("name") == name:
                    problems.append(f"the {role} {name!r} repeats the name of its {below['role']}")
        if role in ("check box", "text") and showing and name:
            labels = [n for n in nodes if n.get("role") == "label" and n.get("name") == name]
            if labels and name not in node.get("labelledBy", []):
                problems.append(f"the {role} {name!r} is not labelled by its label")
    return problems


def ai_tab(app):
    expected = AI_TABS[app]

    def check(nodes):
        problems = []
        for name in expected["buttons"]:
            found = by_name(nodes, name, {"push button", "toggle button", "check box"})
            if not found:
                problems.append(f"the button {name!r} is not on the accessibility bus")
            elif not found[0].get("description"):
                problems.append(f"{name!r} has no description")
            if found:
                # Its key tip: the tip, then the keys from the window, Alt and the AI tab's A.
                binding = (found[0].get("keyBindings") or [""])[0]
                tip = binding.split(";")[0]
                if not tip or binding != f"{tip};Alt, A, {', '.join(tip)}":
                    problems.append(f"{name!r} has the key binding {binding!r}, not its key tip")
        for name in expected["groups"]:
            if not by_name(nodes, name, {"panel"}):
                problems.append(f"the group {name!r} is missing or not a panel")
        tabs = by_name(nodes, "AI", {"page tab"})
        if not tabs:
            problems.append("the AI tab's button is missing")
        elif (tabs[0].get("keyBindings") or [""])[0] != "A;Alt, A":
            problems.append(f"the AI tab's key binding is not its key tip: {tabs[0]}")
        if len(by_name(nodes, "AI")) > 1:
            problems.append("the AI tab's button and its page share the name 'AI'")
        if not by_name(nodes, "AI tab", {"page tab"}):
            problems.append("the AI tab's page is not named apart from its button")
        if not by_name(nodes, "Ribbon", {"tool bar"}):
            problems.append("the ribbon is not named")
        return problems
    return check


def drop_down(button, rows):
    def check(nodes):
        problems = []
        found = [i for i, n in enumerate(nodes)
                 if n.get("name") == button and n.get("role") == "push button"]
        if not found:
            return [f"the drop-down button {button!r} is missing"]
        node = nodes[found[0]]
        if "expanded" not in node["states"] or "expandable" not in node["states"]:
            problems.append(f"{button!r} is not expandable and expanded: {node['states']}")
        below = subtree(nodes, found[0])
        if not any(n.get("role") == "popup menu" for n in below):
            problems.append(f"the open drop-down of {button!r} is not under it")
        for row in rows:
            if not by_name(below, row, {"menu item", "check box", "check menu item"}):
                problems.append(f"the row {row!r} is not in the drop-down of {button!r}")
        return problems
    return check


def settings_dialog(shortcut, switches, links):
    def check(nodes):
        problems = []
        if not [n for n in nodes if n.get("role") == "dialog"]:
            return ["no dialog on the accessibility bus"]
        for name in switches:
            found = by_name(nodes, name, {"check box"})
            if not found:
                problems.append(f"the switch {name!r} is missing")
            elif name not in found[0].get("labelledBy", []):
                problems.append(f"the switch {name!r} is not labelled by its title")
        for name in links:
            if not by_name(nodes, name, {"link"}):
                problems.append(f"the link {name!r} is missing")
        fields = [n for n in nodes if n.get("role") == "text"]
        if shortcut:
            if not fields:
                problems.append("the shortcut field is missing")
            else:
                field = fields[0]
                if field.get("name") != "Invoke QOR AI shortcut keys":
                    problems.append(f"the shortcut field is named {field.get('name')!r}")
                if not {"Text", "Value"} <= set(field.get("interfaces", [])):
                    problems.append(f"the shortcut field offers {field.get('interfaces')}")
                if field.get("text") != "Ctrl + Ctrl":
                    problems.append(f"the shortcut field reads {field.get('text')!r}")
            if not by_name(nodes, "Clear shortcut keys", {"push button"}):
                problems.append("the clear button is not named")
        elif fields:
            problems.append("a shortcut field outside the word processor")
        return problems
    return check


def toast(text):
    def check_toast(nodes):
        if not by_name(nodes, text, {"alert"}):
            roles = [n.get("role") for n in nodes if n.get("name") == text]
            return [f"no alert {text!r} (as {roles})"]
        return []
    return check_toast


def download_dialog(nodes):
    problems = []
    if not by_name(nodes, "Plug-in download", {"dialog"}):
        problems.append("the download dialog is missing")
    if not by_name(nodes, "Download progress", {"progress bar"}):
        problems.append("the download's progress bar is not named")
    if not by_name(nodes, "Cancel", {"push button"}):
        problems.append("the download's Cancel button is missing")
    return problems


CLOUD = {"featureConfig": {"41553": [{"enable_guidance_upload": True}]}}
INTRANET = {"featureBits": 262144}
LINKS = ["Feedback", "QOR AI Guidance", "QOR AI Service Agreement", "QOR AI Privacy Policy"]
CLOUD_SWITCH = "Store local files to the cloud"
FAILED = [{"profile": {"remotePlugins": {"failAt": 40}}}, {"click": "dek_ai_reading"}]
# The toast shows for five seconds, from a time that start-up decides: looks at several times.
TOAST_WAITS = [4, 6, 9, 13, 18, 25]
HELD = [{"profile": {"remotePlugins": {"holdAt": 40}}}, {"click": "dek_ai_reading"}]

# name, application, shipped profile, profile changes, shell arguments, script, check
SURFACES = [
    *[(f"{app} AI tab", app, "default.json", {}, ["--tab", "ai"], None, ai_tab(app))
      for app in AI_TABS],
    ("qor drop-down", "qor", "default.json", {}, ["--open", "ai_rewrite"], None,
     drop_down("Rewrite", ["Polish", "Expand", "Shorten"])),
    ("numo drop-down", "numo", "default.json", {}, ["--open", "ai_process_data"], None,
     drop_down("Process Data", [])),
    ("qor settings, cloud", "qor", "default.json", CLOUD, ["--settings"], None,
     settings_dialog(True, ["Display the AI entrance guidance copy on the blank document",
                            CLOUD_SWITCH], LINKS + ["Restore default shortcut keys",
                                                    "My Cloud Document"])),
    ("numo settings, cloud", "numo", "default.json", CLOUD, ["--settings"], None,
     settings_dialog(False, ["Show cell shortcut entry",
                             "Triggered by entering the equal sign and pressing Enter",
                             CLOUD_SWITCH], LINKS)),
    ("dek settings, cloud", "dek", "default.json", CLOUD, ["--settings"], None,
     settings_dialog(False, [CLOUD_SWITCH], LINKS)),
    ("pdf settings", "pdf", "default.json", {}, ["--settings"], None,
     settings_dialog(False, [], LINKS)),
    ("qor settings, intranet", "qor", "default.json", INTRANET, ["--settings"], None,
     settings_dialog(True, ["Display the AI entrance guidance copy on the blank document"], [])),
    ("numo settings, intranet", "numo", "default.json", INTRANET, ["--settings"], None,
     settings_dialog(False, ["Trigger AI NUMO Assistant Shortcut", "Show cell shortcut entry"],
                     [])),
    ("dek failed download's toast", "dek", "dek-download.json", {}, [], FAILED,
     toast("The AI plug-in could not be downloaded.")),
    ("dek download dialog", "dek", "dek-download.json", {}, [], HELD, download_dialog),
]


# name, application, shipped profile, profile changes, shell arguments, script, the event a
# screen reader must hear: its type, its source's role and name, its first detail.
EVENTS = [
    ("dek failed download's toast, announced", "dek", "dek-download.json", {}, [], FAILED,
     {"type": "object:state-changed:showing", "role": "alert",
      "name": "The AI plug-in could not be downloaded.", "detail1": 1}),
    ("dek failed download's toast, announced in Chinese", "dek", "dek-download.json",
     {"language": "zh_CN"}, [], FAILED,
     {"type": "object:state-changed:showing", "role": "alert", "name": "AI 插件下载失败。",
      "detail1": 1}),
]
# Listening ends as soon as the event is heard: the bound only stops a run that never sends it,
# generous for a sanitizer build under load.
EVENT_BOUND = 150


def shipped(shell, name, changes):
    profiles = os.path.join(os.path.dirname(shell), "profiles")
    with open(os.path.join(profiles, name), encoding="utf-8") as file:
        profile = json.load(file)
    for settings in profile.get("assistant", {}).values():
        if "defaultConfig" in settings:
            settings["defaultConfig"] = os.path.join(profiles, settings["defaultConfig"])
    remote = profile.get("remotePlugins", {})
    if "folder" in remote:
        remote["folder"] = os.path.join(profiles, remote["folder"])
    profile.update(changes)
    return profile, remote


def run_tool(tool, options, shell, case, bound):
    """Runs the tool with its options on the case's shell; its exit code, lines and errors."""
    _, app, profile_name, changes, arguments, script, _ = case
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    with tempfile.TemporaryDirectory() as work:
        env["XDG_CONFIG_HOME"] = work
        profile, remote = shipped(shell, profile_name, changes)
        profile["settingsDir"] = work
        profile_path = os.path.join(work, "profile.json")
        with open(profile_path, "w", encoding="utf-8") as file:
            json.dump(profile, file)
        command = [tool, *options, shell, "--app", app, "--profile", profile_path] + arguments
        if script:
            steps = json.loads(json.dumps(script))
            for step in steps:
                if "profile" in step:
                    step["profile"]["remotePlugins"] = {**remote,
                                                        **step["profile"]["remotePlugins"]}
            script_path = os.path.join(work, "script.json")
            with open(script_path, "w", encoding="utf-8") as file:
                json.dump(steps, file)
            command += ["--script", script_path]
        result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True, timeout=bound + 60)
    lines = []
    for line in result.stdout.splitlines():
        try:
            lines.append(json.loads(line))
        except json.JSONDecodeError:
            pass
    return result.returncode, lines, result.stderr


def run_case(tool, shell, case):
    problems = ["never read"]
    for wait in TOAST_WAITS if case[-1].__name__ == "check_toast" else WAITS:
        code, nodes, errors = run_tool(tool, [str(wait)], shell, case, wait)
        if code != 0:
            problems = [f"atspi-tree exited {code}: {errors}"]
            continue
        problems = common_problems(nodes) + case[-1](nodes)
        if not problems:
            return case[0], len(nodes), []
    return case[0], 0, problems


def hear_event(tool, shell, case):
    """Listens until the case's event is heard, or gives up after EVENT_BOUND seconds."""
    expected = case[-1]
    # The tool prints an event's type, role, name and detail1 first, in this order.
    until = re.escape(json.dumps(expected, ensure_ascii=False)[:-1])
    code, events, errors = run_tool(tool, ["--events", until, str(EVENT_BOUND)], shell, case,
                                    EVENT_BOUND)
    if code == 0:
        return case[0], len(events), []
    alike = [e for e in events if e.get("name") == expected["name"]
             or e.get("role") == expected["role"]]
    return case[0], 0, [f"never heard {expected} in {EVENT_BOUND} s; heard from alike sources: "
                        f"{alike}; exit {code}: {errors.strip()}"]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    tool, shell = sys.argv[1], sys.argv[2]
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        trees = pool.map(lambda c: run_case(tool, shell, c), SURFACES)
        heard = pool.map(lambda c: hear_event(tool, shell, c), EVENTS)
        for (name, count, problems), what in [*((r, "accessible nodes, all named once")
                                                for r in trees),
                                              *((r, "events until it was heard") for r in heard)]:
            if problems:
                failed = True
                for problem in problems:
                    print(f"{name}: {problem}", file=sys.stderr)
            else:
                print(f"{name}: {count} {what}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
