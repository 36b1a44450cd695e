#!/usr/bin/env python3
"""Whole-process start-up of the host shell with and without the AI entry module.

measure-startup.py BUILD_DIR [--runs N] [--windows 1,8] [--app qor] [--json FILE] [-- SHELL_ARGS]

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
"""
import argparse
import json
import os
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


def measure(shell, addons_absent, app, windows, runs, extra, scratch):
    rss_file = os.path.join(scratch, "rss")
    command = ["/usr/bin/time", "-f", "%M", "-o", rss_file, shell, "--app", app,
               "--windows", str(windows), "--exit-after-start"] + extra
    # A temporary folder of its own: the host looks through it at start-up for folders that
    # dead processes left, and a shared one holds whatever the machine's other programs left.
    base = dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=scratch,
                XDG_RUNTIME_DIR=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"))
    base.pop("KHOST_ADDONS_DIR", None)
    variants = {"present": base, "absent": dict(base, KHOST_ADDONS_DIR=addons_absent)}
    samples = {name: [] for name in variants}
    for round_ in range(runs + 2):
        for name, environment in variants.items():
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
            report["windows"][str(count)] = summary(
                measure(shell, absent, options.app, count, options.runs, options.shell_args,
                        scratch))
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
    if len(counts) > 1:
        first, last = str(counts[0]), str(counts[-1])
        extra = counts[-1] - counts[0]
        report["per_extra_window"] = {
            key: (report["windows"][last]["added"][key] - report["windows"][first]["added"][key]) /
            extra for key in ("wall_ms", "cpu_ms", "rss_mib")}
        per = report["per_extra_window"]
        print("module per extra window: %+.2f ms wall, %+.2f ms CPU, %+.2f MiB" %
              (per["wall_ms"], per["cpu_ms"], per["rss_mib"]))
    if options.json:
        with open(options.json, "w") as f:
            json.dump(report, f, indent=2)


if __name__ == "__main__":
    main()
