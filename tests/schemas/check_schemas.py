#!/usr/bin/env python3
"""Checks the JSON Schemas in schemas/: every shipped entry configuration and host profile
validates, and each broken document of the tables below is rejected."""
import json
import pathlib
import sys

import jsonschema

ROOT = pathlib.Path(__file__).resolve().parents[2]


def grouped(*children):
    return {"entry_info": {"child_list": [{
        "type": "category", "visible": True, "title": "Group",
        "equity_types": ["public_test"], "child_list": list(children)}]}}


def function(**keys):
    node = {"type": "function", "visible": True, "title": "Polish", "ai_func_key": "ai_polish",
            "equity_types": ["public_test"]}
    node.update(keys)
    return node


BROKEN_CONFIGURATIONS = {
    "no entry_info": {"entryInfo": {"child_list": []}},
    "child_list not an array": {"entry_info": {"child_list": {}}},
    "function at the top level": {"entry_info": {"child_list": [function()]}},
    "directory at the top level": {"entry_info": {"child_list": [
        {"type": "directory", "title": "More", "child_list": [function()]}]}},
    "misspelt key": grouped(function(equity_type=["public_test"])),
    "key of another kind": grouped(function(have_separator=True)),
    "unknown exec_action": grouped(function(exec_action="open_pane")),
    "unknown button_type": grouped(function(button_type="big")),
    "unknown type": grouped(function(type="Function")),
    "unknown equity phase": grouped(function(equity_types=["gold"])),
    "no equity phase": grouped(function(equity_types=[])),
    "run_app without app_id": grouped(function(exec_action="run_app")),
    "trigger_cmd with an empty cmd_id": grouped(function(exec_action="trigger_cmd", cmd_id="")),
    "function without ai_func_key": grouped({"type": "function", "visible": True,
                                             "title": "Polish"}),
    "icon of another scheme": grouped(function(icon="https://example.org/polish.png")),
    "empty category": {"entry_info": {"child_list": [
        {"type": "category", "visible": True, "child_list": []}]}},
    "directory without title": grouped({"type": "directory", "child_list": [function()]}),
    "visible not a bool": grouped(function(visible="true")),
    "tips with an unknown key": grouped(function(tips={"title": "a", "text": "b"})),
    "visible an array": grouped(function(visible=[True])),
    "enable a string": grouped(function(enable="true")),
    "tips title a number": grouped(function(tips={"title": 1})),
    "icon null": grouped(function(icon=None)),
    "icon without a name": grouped(function(icon="pubclientIcon://")),
    "plugin_name a bool": grouped(function(plugin_name=True)),
    "directory without ai_func_key": grouped({"type": "directory", "title": "More",
                                              "child_list": [function()]}),
    "node without type": grouped({"visible": True, "title": "Polish"}),
}

BROKEN_PROFILES = {
    "unknown top-level key": {"featureBit": 1},
    "switch not a bool": {"switches": {"AiGlobalEntry": "yes"}},
    "featureBits not an integer": {"featureBits": "262144"},
    "negative featureBits": {"featureBits": -1},
    "featureBits of 2^64": {"featureBits": 18446744073709551616},
    "negative document id": {"documents": [{"id": -5}]},
    "plug-in state beyond int": {"plugins": [{"name": "a", "state": 3000000000}]},
    "plug-in without name": {"plugins": [{"host": "qor"}]},
    "plug-in with an unknown key": {"plugins": [{"name": "a", "hosts": "qor"}]},
    "unknown companion key": {"companion": {"equityStatu": 2}},
    "aiAccess not one of four": {"companion": {"aiAccess": "Refuse"}},
    "entryVisible not bools": {"companion": {"entryVisible": {"qor_tabbarAIEntry_visible": 0}}},
    "assistant without kind": {"assistant": {"qor": {"defaultConfig": "a.json"}}},
    "assistant of another kind": {"assistant": {"qor": {"kind": "svc"}}},
    "onlineConfig a number": {"onlineConfig": 3},
    "web view state unknown": {"taskPane": {"webViews": [{"document": 0, "state": "busy"}]}},
    "account with an unknown key": {"account": {"loggedin": True}},
    "entryControlHidden not strings": {"entryControlHidden": [1]},
}


def validator(name):
    schema = json.loads((ROOT / "schemas" / name).read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema)


def main():
    failures = []
    configuration = validator("entry-configuration.schema.json")
    profile = validator("host-profile.schema.json")

    shipped = [(configuration, path) for folder in ("src/resources/cfgs/xa",
                                                     "shell/profiles/defaults")
               for path in sorted((ROOT / folder).glob("*.json"))]
    shipped += [(profile, path) for path in sorted((ROOT / "shell/profiles").glob("*.json"))]
    if len(shipped) < 3:
        failures.append("no shipped documents found under %s" % ROOT)
    for schema, path in shipped:
        document = json.loads(path.read_text(encoding="utf-8"))
        for error in schema.iter_errors(document):
            failures.append("%s: %s at %s" % (path.relative_to(ROOT), error.message,
                                              "/".join(map(str, error.absolute_path))))

    for schema, table in ((configuration, BROKEN_CONFIGURATIONS), (profile, BROKEN_PROFILES)):
        for name, document in table.items():
            if schema.is_valid(document):
                failures.append("broken document accepted: %s: %s" % (name, json.dumps(document)))

    for failure in failures:
        print("FAIL: " + failure)
    print("%d shipped documents, %d broken ones, %d failures" % (
        len(shipped), len(BROKEN_CONFIGURATIONS) + len(BROKEN_PROFILES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
