#!/usr/bin/env python3
"""Runs the command blocks of README.md and docs/*.md as a reader would, from a scratch folder
holding a copy of examples/ and `build` pointing at the build under test, and fails on the first
command that does not do what the text says.

A block is a command block when its first line starts as a command does (`build/bin/`, `make`,
`cmake`, `cp`, ...). Every one runs, line by line in one bash, unless SKIPPED below says why it
cannot run here; a skipped block that is no longer in the documents fails the check too, so the
list stays true.

check_doc_commands.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

COMMAND_START = re.compile(
    r"^(build/bin/|build-\w+/|make( |$)|cmake |ctest |cpack|cd |cp |echo |export |mkdir |"
    r"python3 |run-clang-tidy|bash |\(|[A-Z_]+=\S* )")

# (document, first line of the block): why it does not run here.
SKIPPED = {
    ("README.md", "make run    # installs what is missing, builds, runs the host shell for qor on "
     "the shipped defaults and prints its state"):
        "builds the tree under test; CI runs both commands",
    ("docs/architecture.md", "build/bin/khostshell"): "a listing of the build tree, not commands",
    ("docs/building.md", "cmake --preset default && cmake --build --preset default -j6 && "
     "ctest --preset default -j6"): "builds every preset",
    ("docs/building.md", "make test                          # the default build"):
        "builds the tree under test and runs this check again",
    ("docs/building.md", "ctest --test-dir build -L unit -j6"): "runs the tests, this one among them",
    ("docs/building.md", "cmake --install build"):
        "installs as root into /opt; the install test installs the same into a folder of its own",
    ("docs/building.md", "cd build && cpack"): "the package test makes the packages",
    ("docs/building.md", "cmake --build build --target lupdate"):
        "rewrites the translation sources; the translations test runs lupdate on a copy",
    ("docs/building.md", "cmake --preset clang && cmake --build --preset clang -j6"):
        "builds the clang preset and runs clang-tidy over the tree (minutes)",
    ("docs/fuzzing.md", "CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKTALVO_FUZZ=ON"):
        "builds the fuzzers",
    ("docs/fuzzing.md", "cmake --preset fuzz && cmake --build --preset fuzz -j6"):
        "builds the fuzzers",
    ("docs/fuzzing.md", "export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \\"):
        "the ten-minute fuzzing runs",
    ("docs/fuzzing.md", "ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 "
     "LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp \\"): "needs the fuzzers' build",
    ("docs/fuzzing.md", "CC=clang CXX=clang++ cmake -S . -B build-cov -DCMAKE_BUILD_TYPE=Debug \\"):
        "builds the coverage build",
    ("docs/integration.md", 'cmake --install build --prefix "$PWD/sdk"'):
        "the sdk test runs the same commands in a folder of its own",
    ("docs/visibility.md", "cp build/bin/profiles/defaults/entry_qor.json online.json"):
        "rewrites the configuration 2 s after the shell starts, which a sanitizer build's start-up "
        "under load outlasts (it ran as written until then)",
    ("docs/mui.md", "cmake -S . -B build"): "configures the build under test again",
    ("docs/performance.md", "python3 scripts/measure-startup.py build --runs 60 --windows 1,8 "
     "--instructions"):
        "minutes of runs, and callgrind; the measurestartup test runs the script briefly",
    ("docs/performance.md", "cmake --preset release-bench && cmake --build --preset release-bench -j4"):
        "builds the benchmark preset",
    ("docs/performance.md", "KTALVO_BENCH_GLIBC_DEFAULTS=1 build-rel/bench/bench_entryconfig \\"):
        "needs the benchmark build",
    ("docs/testing.md", "make test                  # gcc, build/ (the default preset)"):
        "builds the tree under test and runs this check again",
    ("docs/testing.md", "cmake --preset tsan && cmake --build --preset tsan -j6 && ctest --preset tsan"):
        "builds the ThreadSanitizer preset",
    ("docs/testing.md", "(cd build-tsan && ctest --output-on-failure -R "
     "'clientlib|clientmodule|requestproxy|entryconfigretrieval|pluginservices')"):
        "needs the ThreadSanitizer build",
}

# Commands whose documented exit code is not 0: the line's start, the code.
EXIT_CODES = {
    "build/bin/ktalvoentry-config diff examples/published.json examples/my-entry-config.json": 1,
    "build/bin/ktalvoentry-config diff examples/writing.json examples/writing-next.json": 1,
}

def blocks(source):
    docs = ["README.md"] + sorted("docs/" + name for name in os.listdir(os.path.join(source, "docs"))
                                  if name.endswith(".md"))
    for doc in docs:
        with open(os.path.join(source, doc), encoding="utf-8") as f:
            lines = f.read().split("\n")
        body, fence = None, None
        for number, line in enumerate(lines, 1):
            stripped = line.strip()
            if body is None and stripped.startswith("```"):
                body, fence, indent, start = [], stripped[3:], len(line) - len(line.lstrip()), number
            elif body is not None and stripped == "```":
                if not fence and body and COMMAND_START.match(body[0]):
                    yield doc, start, body
                body = None
            elif body is not None:
                body.append(line[indent:])


def logical_lines(body):
    """The block's commands, continuation lines joined, comments and blank lines left out."""
    out, pending = [], ""
    for line in body:
        if line.endswith("\\"):
            pending += line[:-1]
            continue
        line = pending + line
        pending = ""
        if line.strip() and not line.strip().startswith("#"):
            out.append(line.strip())
    return out


def run_line(line, folder, env):
    for start, code in EXIT_CODES.items():
        if line.startswith(start):
            expected = code
            break
    else:
        expected = 0
    result = subprocess.run(["bash", "-c", line], cwd=folder, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=300)
    if result.returncode != expected:
        return "exit %d, not %d:\n%s%s" % (result.returncode, expected,
                                           result.stdout.decode()[-2000:],
                                           result.stderr.decode()[-2000:])
    return None


def main():
    source, build = sys.argv[1], sys.argv[2]
    failures, seen = [], set()
    # Headless: a run that would open a window for a person ends after start-up instead.
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for variable in ("KHOST_ADDONS_DIR", "KTALVO_BIN_DIR"):
        env.pop(variable, None)
    for doc, start, body in blocks(source):
        key = (doc, body[0].strip())
        if key in SKIPPED:
            seen.add(key)
            continue
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(os.path.join(source, "examples"), os.path.join(folder, "examples"))
            os.symlink(os.path.abspath(build), os.path.join(folder, "build"))
            # Copies, not links: the tools refuse to open a configuration through a link.
            shutil.copytree(os.path.join(source, "src", "resources", "cfgs"),
                            os.path.join(folder, "src", "resources", "cfgs"))
            # Background steps of a block (`(sleep 2; cp ...) &`) run with the line after them.
            lines, script = logical_lines(body), []
            for line in lines:
                script.append(line)
                if line.endswith("&"):
                    continue
                problem = run_line("\n".join(script), folder, env)
                script = []
                if problem:
                    failures.append("%s:%d: %s: %s" % (doc, start, line, problem))
                    break
    for key in sorted(set(SKIPPED) - seen):
        failures.append("%s: no block starts with %r any more: take it out of SKIPPED" % key)
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
