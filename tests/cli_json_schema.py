#!/usr/bin/env python3
"""pelko-cli's JSON, as the real program prints it, against cli/storehouse.schema.json: show,
set (strict and --as-typed --yes), fill, restore and backups. Both kinds give one storehouse
shape with whole numbers, the backup of a savegame holds what show printed of it, and the JSON
is the same bytes for a German and an English player.

    cli_json_schema.py PELKO_CLI SCHEMA SAVEGAME
"""
import copy
import json
import os
import shutil
import subprocess
import sys
import tempfile

import jsonschema

pelko_cli, schema_path, sample = sys.argv[1:4]
with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
# Each kind of output by its own part of the schema, for errors that say where they are.
kinds = {kind: jsonschema.Draft202012Validator(
    {"$schema": schema["$schema"], "$defs": schema["$defs"], "$ref": f"#/$defs/{kind}"})
    for kind in ("savegame", "backups")}
failures = []


def whole_numbers_only(text):
    raise ValueError(f"a number with a fraction or exponent: {text}")


def run(language, *args):
    env = dict(os.environ, LANG=language, LANGUAGE="", LC_ALL="", LC_MESSAGES="")
    done = subprocess.run([pelko_cli, *args], env=env, capture_output=True, check=False)
    if done.returncode != 0:
        sys.exit(f"pelko-cli {' '.join(args)} ended with {done.returncode}: "
                 f"{done.stderr.decode()}")
    return done.stdout


def checked(label, out, kind="savegame"):
    """The output parsed, with whole numbers only, and valid against the schema as a whole and
    against its part for `kind`."""
    try:
        document = json.loads(out, parse_float=whole_numbers_only,
                              parse_constant=whole_numbers_only)
    except ValueError as error:
        failures.append(f"{label}: {error}")
        return None
    for error in kinds[kind].iter_errors(document):
        failures.append(f"{label}: {error.message[:200]} at {list(error.absolute_path)}")
    if not validator.is_valid(document):
        failures.append(f"{label}: not valid against the whole schema")
    return document


with tempfile.TemporaryDirectory() as work:
    os.environ["PELKO_BACKUP_DIR"] = os.path.join(work, "Sicherungen")
    savegame = os.path.join(work, "spiel.sav")
    shutil.copyfile(sample, savegame)
    german, english = "de_DE.UTF-8", "en_US.UTF-8"

    shown = checked("show", run(german, "show", "--json", savegame))
    checked("set", run(german, "set", "--json", savegame, "Stein=5"))
    # What the window's fields can hold and the savegame cannot: 12.5 is saved as 12.
    typed = checked("set --as-typed --yes",
                    run(german, "set", "--as-typed", "--yes", "--json", savegame, "Holz=12.5",
                        "Kapazität=30"))
    if typed:
        if typed["storehouse"]["goods"]["Holz"] != 12 or typed["texts"]["goods"]["Holz"] != " 12.5":
            failures.append(f"set --as-typed: Holz {typed['storehouse']['goods']['Holz']}, "
                            f"text {typed['texts']['goods']['Holz']!r}")
        if typed["storehouse"]["capacity"] != 30 or max(typed["storehouse"]["goods"].values()) > 30:
            failures.append(f"set --as-typed --yes did not cut to 30: {typed['storehouse']}")
    checked("fill", run(german, "fill", "--json", savegame))
    checked("restore", run(german, "restore", "--json", savegame))

    listed = {}
    for language in (german, english):
        listed[language] = run(language, "backups", "--json", savegame)
        if run(language, "show", "--json", savegame) != run(german, "show", "--json", savegame):
            failures.append(f"show --json differs in {language}")
    if listed[german] != listed[english]:
        failures.append("backups --json differs between German and English")
    backups = checked("backups", listed[german], "backups")
    if backups and shown:
        # The oldest backup was made by the first set, of the savegame show printed.
        if backups[-1]["storehouse"] != shown["storehouse"]:
            failures.append(f"the first backup's storehouse {backups[-1]['storehouse']} is not "
                            f"what show printed: {shown['storehouse']}")
        if len(backups) != 4:
            failures.append(f"{len(backups)} backups, expected 4 (set, set, fill, restore)")

    # The schema holds what it says: the shapes each command had before are refused.
    if shown and backups:
        wrong = {
            "capacity as text": ("storehouse", "capacity", " 400"),
            "goods as a list": ("storehouse", "goods", [{"name": "Bier", "value": 35}]),
            "goods without Stein": ("storehouse", "goods",
                                    {k: v for k, v in shown["storehouse"]["goods"].items()
                                     if k != "Stein"}),
            "an unknown good": ("storehouse", "goods",
                                dict(shown["storehouse"]["goods"], Gummibaum=1)),
            "a value above 65535": ("storehouse", "capacity", 65536),
            "a text as number": ("texts", "capacity", 400),
        }
        for label, (part, key, value) in wrong.items():
            document = copy.deepcopy(shown)
            document[part][key] = value
            if validator.is_valid(document):
                failures.append(f"the schema takes a savegame with {label}")
        old_backup = copy.deepcopy(backups)
        old_backup[0]["capacity"] = old_backup[0].pop("storehouse")["capacity"]
        if validator.is_valid(old_backup):
            failures.append("the schema takes a backup with its capacity beside the storehouse")

for failure in failures:
    print("FAIL", failure)
if failures:
    sys.exit(1)
print("show, set, fill, restore and backups print JSON as cli/storehouse.schema.json says")
