#!/usr/bin/env python3
"""Makes the packages from the build and checks them as Debian and docs/building.md expect: three
.debs (the module alone, the suite's stand-ins and tools, the SDK) and a tarball with the README
and the licence; every binary stripped, without a .comment section; the changelog dated by
SOURCE_DATE_EPOCH or the last commit; each package's Depends naming the package of every library
its binaries need; lintian --pedantic finding nothing but the /opt layout.

check_packages.py BUILD_DIR OUT_DIR SOURCE_DIR PREFIX
"""
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tarfile
import time

PACKAGES = ("ktalvoentry", "ktalvoentry-suite", "ktalvoentry-dev")
problems = []


def run(*command, **options):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            universal_newlines=True, **options)
    if result.returncode != 0:
        sys.exit("%s failed (%d):\n%s%s" % (" ".join(command), result.returncode, result.stdout,
                                           result.stderr))
    return result.stdout


def is_elf(path):
    if os.path.islink(path) or not os.path.isfile(path):
        return False
    with open(path, "rb") as f:
        return f.read(4) == b"\x7fELF"


def files_under(root):
    for folder, _, names in os.walk(root):
        for name in names:
            yield os.path.join(folder, name)


def expect(listing, what, paths):
    for path in paths:
        if path not in listing:
            problems.append("%s has no %s" % (what, path))


def depends_names(field):
    """The package names a Depends field allows, alternatives included."""
    names = set()
    for clause in field.split(","):
        for alternative in clause.split("|"):
            if alternative.strip():
                names.add(alternative.split()[0])
    return names


def system_library_package(name, cache):
    if name not in cache:
        paths = re.findall(r"\s%s \(libc6,x86-64[^)]*\) => (\S+)" % re.escape(name),
                           run("ldconfig", "-p"))
        owner = None
        for path in paths:
            for candidate in (path, os.path.realpath(path)):
                result = subprocess.run(["dpkg", "-S", candidate], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, universal_newlines=True)
                if result.returncode == 0:
                    owner = result.stdout.split(":")[0].strip()
                    break
            if owner:
                break
        cache[name] = owner
    return cache[name]


def main():
    build, out, source, prefix = sys.argv[1:5]
    shutil.rmtree(out, ignore_errors=True)
    run("cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out)
    debs = {}
    for package in PACKAGES:
        found = glob.glob(os.path.join(out, "%s_*_amd64.deb" % package))
        if len(found) != 1:
            sys.exit("cpack made no single %s .deb in %s: %s" % (package, out, os.listdir(out)))
        debs[package] = found[0]
    tarballs = glob.glob(os.path.join(out, "*.tar.gz"))
    if len(tarballs) != 1:
        sys.exit("cpack made no single tarball in %s" % out)

    # What each package holds.
    trees = {}
    for package, deb in debs.items():
        trees[package] = os.path.join(out, "tree", package)
        os.makedirs(trees[package])
        run("dpkg-deb", "-x", deb, trees[package])
    listing = {p: {"/" + os.path.relpath(f, trees[p]) for f in files_under(trees[p])} for p in debs}
    bin_dir = prefix + "/bin"
    expect(listing["ktalvoentry"], "ktalvoentry", [
        bin_dir + "/addons/ktalvoentry/libktalvoentry.so",
        bin_dir + "/addons/ktalvoentry/libktalvoentrycore.so.1.0.0",
        bin_dir + "/addons/ktalvoentry/mui/ktalvoentry.qm",
        "/usr/share/doc/ktalvoentry/copyright", "/usr/share/doc/ktalvoentry/changelog.gz"])
    outside = [f for f in listing["ktalvoentry"]
               if not f.startswith((bin_dir + "/addons/ktalvoentry/", "/usr/share/doc/ktalvoentry/"))]
    if outside:
        problems.append("ktalvoentry holds more than the module: %s" % sorted(outside))
    expect(listing["ktalvoentry-suite"], "ktalvoentry-suite", [
        bin_dir + "/khostshell", bin_dir + "/ktalvoentry-config", bin_dir + "/libkhost.so.1.0.0",
        bin_dir + "/addons/ktalvoentrylite/libktalvoentrylite.so",
        bin_dir + "/addons/ktalvosdk/libktalvoclient.so", bin_dir + "/profiles/default.json",
        "/usr/share/doc/ktalvoentry-suite/copyright"])
    expect(listing["ktalvoentry-dev"], "ktalvoentry-dev", [
        prefix + "/include/khost/window/kxmainwindow.h",
        prefix + "/include/ktalvoclient/ktalvorequestchannel.h",
        prefix + "/lib/cmake/KHost/KHostConfig.cmake",
        prefix + "/lib/cmake/KHost/KHostTargets.cmake",
        prefix + "/lib/cmake/KTalvoClient/KTalvoClientConfig.cmake",
        "/usr/share/doc/ktalvoentry-dev/copyright"])
    for package in ("ktalvoentry-suite", "ktalvoentry-dev"):
        if any("/addons/ktalvoentry/" in f for f in listing[package]):
            problems.append("%s holds files of the module" % package)
    if not os.path.islink(os.path.join(trees["ktalvoentry-dev"], prefix.lstrip("/"), "bin/libkhost.so")):
        problems.append("ktalvoentry-dev has no link libkhost.so")

    with tarfile.open(tarballs[0]) as tar:
        names = tar.getnames()
    top = os.path.basename(tarballs[0])[:-len(".tar.gz")]
    for path in ("bin/khostshell", "bin/addons/ktalvoentry/libktalvoentry.so",
                 "share/doc/ktalvoentry/README.md", "share/doc/ktalvoentry/copyright",
                 "share/doc/ktalvoentry/changelog.gz", "include/khost/window/kxmainwindow.h"):
        if "%s/%s" % (top, path) not in names:
            problems.append("the tarball has no %s/%s" % (top, path))

    # Binaries as Debian strips them, and their libraries in Depends.
    owners = {}
    for package, tree in trees.items():
        for path in files_under(tree):
            if path.endswith(".so") or ".so." in path or os.access(path, os.X_OK):
                owners.setdefault(os.path.basename(path), package)
    cache = {}
    for package, tree in trees.items():
        depends = depends_names(run("dpkg-deb", "-f", debs[package], "Depends"))
        for path in filter(is_elf, files_under(tree)):
            sections = run("readelf", "--section-headers", "--wide", path)
            for section in (".symtab", ".comment"):
                if re.search(r"\s%s\s" % re.escape(section), sections):
                    problems.append("%s: %s keeps its %s section" % (package, path, section))
            needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]",
                                run("readelf", "--dynamic", path))
            for name in needed:
                owner = owners.get(name) or system_library_package(name, cache)
                if owner is None:
                    problems.append("%s: no package provides %s, which %s needs" %
                                    (package, name, path))
                elif owner != package and owner not in depends:
                    problems.append("%s: Depends lacks %s, whose %s %s needs" %
                                    (package, owner, name, os.path.relpath(path, tree)))
        # Qt loads its SVG image plug-in at run time: no binary names it, the icons need it.
        if package != "ktalvoentry-dev" and "libqt5svg5" not in depends:
            problems.append("%s: Depends lacks libqt5svg5, which draws the icons" % package)

    # The changelog's date: SOURCE_DATE_EPOCH, else the last commit's time, else the template's;
    # never the build's.
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch and os.path.exists(os.path.join(source, ".git")):
        epoch = run("git", "log", "-1", "--format=%ct", cwd=source).strip()
    if not epoch:
        epoch = str(int(os.path.getmtime(os.path.join(source, "cmake/debian/changelog.in"))))
    expected = time.strftime("%a, %d %b %Y %H:%M:%S +0000", time.gmtime(int(epoch)))
    with gzip.open(os.path.join(trees["ktalvoentry"], "usr/share/doc/ktalvoentry/changelog.gz"),
                   "rt", encoding="utf-8") as f:
        changelog = f.read()
    if not re.search(r"^ -- .+  %s$" % re.escape(expected), changelog, re.M):
        problems.append("the changelog is not dated %s:\n%s" % (expected, changelog))

    lintian = shutil.which("lintian")
    if not lintian:
        problems.append("lintian is not installed (bash scripts/setup.sh test installs it): "
                        "the packages are not checked")
    else:
        result = subprocess.run([lintian, "--pedantic", "--suppress-tags", "dir-or-file-in-opt"] +
                                list(debs.values()), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, universal_newlines=True)
        tags = [line for line in result.stdout.splitlines() if re.match(r"^[A-Z]: ", line)]
        if tags:
            problems.append("lintian --pedantic:\n" + "\n".join(tags))

    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
