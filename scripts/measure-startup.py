#!/usr/bin/env python3
"""Whole-process start-up of the host shell with and without the AI entry module.

measure-startup.py BUILD_DIR [--runs N] [--windows 1,8] [--app qor] [--instructions] [--json FILE]
                   [-- SHELL_ARGS]

Each run is `/usr/bin/time khostshell --app APP --windows W --exit-after-start SHELL_ARGS` on the
offscreen platform: the windows are shown and drawn, start-up settles, the shell exits.
"Absent" runs the same program with KHOST_ADDONS_DIR naming a folder that holds every addon
folder of BUILD_DIR/bin/addons but the module's own (ktalvoentry); "present" runs it as built.
The two alternate, run by run, so both see the machine in the same state; each is warmed up
first. Every run must exit 0, and only the absent runs may report that the module is missing.

Printed per window count: the medians (and quartiles) of wall time, CPU time (user + system)
and maximum resident set, present against absent, and the module's share (present divided by
absent). With more than one window count, the module's cost per extra window: how much its
wall and CPU time grow per window beyond the first.

With --instructions, each kind of run also runs once under valgrind's callgrind, whose count of
instructions does not depend on what else the machine is doing: the same figures on a busy
machine as on a quiet one, for comparing two trees.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

MODULE = "ktalvoentry"


def quartiles(values):
    ordered = sorted(values)
    if len(ordered) < 4:
        return ordered[0], statistics.median(ordered), ordered[-1]
    q = statistics.quantiles(ordered, n=4)
    return q[0], q[1], q[2]


def one_run(command, environment, rss_file):
    start = time.monotonic_ns()
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    err = process.stderr.read()
    _, status, usage = os.wait4(process.pid, 0)
    wall = (time.monotonic_ns() - start) / 1e6
    process.returncode = os.waitstatus_to_exitcode(status)
    with open(rss_file) as f:
        fields = f.read().split()
    if process.returncode != 0 or not fields:
        sys.exit("measure-startup: %s failed (%d): %s" %
                 (" ".join(command), process.returncode, err.decode(errors="replace")))
    # wait4 counts the shell, which /usr/bin/time waited for, in its own child's usage.
    cpu = (usage.ru_utime + usage.ru_stime) * 1e3
    return wall, cpu, int(fields[-1]) / 1024.0, err


def variants(addons_absent, scratch):
    # A temporary folder of its own: the host looks through it at start-up for folders that
    # dead processes left, and a shared one holds whatever the machine's other programs left.
    base = dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=scratch,
                XDG_RUNTIME_DIR=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"))
    base.pop("KHOST_ADDONS_DIR", None)
    return {"present": base, "absent": dict(base, KHOST_ADDONS_DIR=addons_absent)}


def shell_command(shell, app, windows, extra):
    return [shell, "--app", app, "--windows", str(windows), "--exit-after-start"] + extra


def instructions(shell, addons_absent, app, windows, extra, scratch):
    counts = {}
    for name, environment in variants(addons_absent, scratch).items():
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] +
                             shell_command(shell, app, windows, extra), env=environment,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        found = re.search(r"Collected : (\d+)", run.stderr)
        if run.returncode != 0 or not found:
            sys.exit("measure-startup: callgrind failed: " + run.stderr)
        counts[name] = int(found.group(1))
    counts["added"] = counts["present"] - counts["absent"]
    counts["share"] = counts["present"] / counts["absent"]
    return counts


def measure(shell, addons_absent, app, windows, runs, extra, scratch):
    rss_file = os.path.join(scratch, "rss")
    command = ["/usr/bin/time", "-f", "%M", "-o", rss_file] + shell_command(shell, app, windows,
                                                                           extra)
    kinds = variants(addons_absent, scratch)
    samples = {name: [] for name in kinds}
    for round_ in range(runs + 2):
        for name, environment in kinds.items():
            wall, cpu, rss, err = one_run(command, environment, rss_file)
            missing = b"cannot load the AI entry module" in err
            if missing != (name == "absent"):
                sys.exit("measure-startup: the %s run %s the module: %s" %
                         (name, "missed" if missing else "loaded", err.decode(errors="replace")))
            if round_ >= 2:
                samples[name].append((wall, cpu, rss))
    return samples


def summary(samples):
    result = {}
    for name, rows in samples.items():
        result[name] = {key: quartiles([row[i] for row in rows])
                        for i, key in enumerate(("wall_ms", "cpu_ms", "rss_mib"))}
    result["share"] = {key: result["present"][key][1] / result["absent"][key][1]
                       for key in ("wall_ms", "cpu_ms", "rss_mib")}
    result["added"] = {key: result["present"][key][1] - result["absent"][key][1]
                       for key in ("wall_ms", "cpu_ms", "rss_mib")}
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="the build folder (its bin/ holds khostshell)")
    parser.add_argument("--runs", type=int, default=60, help="runs of each kind (default 60)")
    parser.add_argument("--windows", default="1,8", help="window counts (default 1,8)")
    parser.add_argument("--app", default="qor")
    parser.add_argument("--instructions", action="store_true",
                        help="also count each kind's instructions once with callgrind")
    parser.add_argument("--json", help="also write the figures to FILE as JSON")
    parser.add_argument("shell_args", nargs="*", help="passed on to the shell, after --")
    options = parser.parse_args()

    bin_dir = os.path.abspath(os.path.join(options.build, "bin"))
    shell = os.path.join(bin_dir, "khostshell")
    addons = os.path.join(bin_dir, "addons")
    if not os.path.isfile(shell) or not os.path.isdir(os.path.join(addons, MODULE)):
        sys.exit("measure-startup: %s has no khostshell with the module's addon folder" % bin_dir)
    counts = [int(n) for n in options.windows.split(",")]

    report = {"app": options.app, "runs": options.runs, "shell_args": options.shell_args,
              "load_before": os.getloadavg(), "windows": {}}
    with tempfile.TemporaryDirectory(prefix="measure-startup-") as scratch:
        absent = os.path.join(scratch, "addons")
        os.mkdir(absent)
        for name in sorted(os.listdir(addons)):
            if name != MODULE:
                os.symlink(os.path.join(addons, name), os.path.join(absent, name))
        for count in counts:
            figures = summary(measure(shell, absent, options.app, count, options.runs,
                                      options.shell_args, scratch))
            if options.instructions:
                figures["instructions"] = instructions(shell, absent, options.app, count,
                                                       options.shell_args, scratch)
            report["windows"][str(count)] = figures
    report["load_after"] = os.getloadavg()

    print("app %s, %d runs of each, load average %.1f before, %.1f after; medians [quartiles]" %
          (options.app, options.runs, report["load_before"][0], report["load_after"][0]))
    for count in counts:
        figures = report["windows"][str(count)]
        print("%d window%s:" % (count, "" if count == 1 else "s"))
        for key, unit in (("wall_ms", "ms"), ("cpu_ms", "ms CPU"), ("rss_mib", "MiB")):
            line = "  %-8s" % key.split("_")[0]
            for name in ("absent", "present"):
                low, mid, high = figures[name][key]
                line += "  %s %7.1f [%.1f-%.1f]" % (name, mid, low, high)
            line += "  added %+6.1f %s, share %.3f" % (figures["added"][key], unit,
                                                       figures["share"][key])
            print(line)
        if "instructions" in figures:
            counted = figures["instructions"]
            print("  instructions  absent %.1f M  present %.1f M  added %+.1f M, share %.3f" %
                  (counted["absent"] / 1e6, counted["present"] / 1e6, counted["added"] / 1e6,
                   counted["share"]))
    if len(counts) > 1:
        first, last = str(counts[0]), str(counts[-1])
        extra = counts[-1] - counts[0]
        report["per_extra_window"] = {
            key: (report["windows"][last]["added"][key] - report["windows"][first]["added"][key]) /
            extra for key in ("wall_ms", "cpu_ms", "rss_mib")}
        per = report["per_extra_window"]
        if options.instructions:
            per["instructions"] = (report["windows"][last]["instructions"]["added"] -
                                   report["windows"][first]["instructions"]["added"]) / extra
        print("module per extra window: %+.2f ms wall, %+.2f ms CPU, %+.2f MiB" %
              (per["wall_ms"], per["cpu_ms"], per["rss_mib"]) +
              (", %+.2f M instructions" % (per["instructions"] / 1e6)
               if options.instructions else ""))
    if options.json:
        with open(options.json, "w") as f:
            json.dump(report, f, indent=2)


if __name__ == "__main__":
    main()
