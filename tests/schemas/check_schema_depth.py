#!/usr/bin/env python3
"""Validates documents as deep as the entry reads (64 node levels) against the entry
configuration schema with `PYTHON -m jsonschema`, the validator the distribution ships (Debian's
python3-jsonschema 4.10). A schema whose validation time doubles per level takes longer than the
bound by many orders of magnitude, or exhausts the validator's stack; a linear one takes a
fraction of a second.
usage: check_schema_depth.py PYTHON"""
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCHEMA = ROOT / "schemas" / "entry-configuration.schema.json"
LEVELS = 64  # the entry's own bound
BOUND_S = 60  # generous on a loaded machine; an exponential schema needs years


def chain(levels, leaf):
    """A category holding a chain of drop-downs with a function at level `levels`."""
    node = {"type": "function", "visible": True, "title": "Polish", "ai_func_key": "ai_polish",
            "equity_types": ["public_test"]}
    node.update(leaf)
    for level in range(levels - 1, 0, -1):
        node = {"type": "category" if level == 1 else "directory", "visible": True,
                "title": f"Level {level}", "ai_func_key": f"level_{level}",
                "equity_types": ["public_test"], "child_list": [node]}
    return {"entry_info": {"child_list": [node]}}


def validate(python, document, folder):
    path = pathlib.Path(folder) / "deep.json"
    path.write_text(json.dumps(document))
    try:
        run = subprocess.run([python, "-m", "jsonschema", "-i", str(path), str(SCHEMA)],
                             capture_output=True, text=True, timeout=BOUND_S)
    except subprocess.TimeoutExpired:
        return None, f"no answer within {BOUND_S} s"
    return run.returncode, (run.stdout + run.stderr).strip()


def main():
    python = sys.argv[1]
    version = subprocess.run(
        [python, "-c", "import importlib.metadata as m; print(m.version('jsonschema'))"],
        capture_output=True, text=True)
    print(f"{python}: jsonschema {version.stdout.strip() or version.stderr.strip()}")
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, leaf, valid in (("valid", {}, True),
                                  ("a wrong type at the deepest level", {"visible": "yes"}, False)):
            code, output = validate(python, chain(LEVELS, leaf), folder)
            # A refusal must be the schema's verdict, not the validator's stack running out.
            verdict_ok = code == 0 if valid else (code not in (None, 0) and
                                                  "RecursionError" not in output)
            if not verdict_ok:
                failures += 1
                print(f"FAIL {LEVELS} levels, {name}: exit {code}: {output[-2000:]}")
            else:
                print(f"ok   {LEVELS} levels, {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
