#!/usr/bin/env python3
"""What the README and pelko-cli's manual pages say about pelko-cli, against the program: its
commands and each command's options, the options explained, the exit statuses and the JSON keys.
The program's side is `pelko-cli --help` (made from its command table) in German and English and
the JSON Schema of its output; a command, option, status or key that one of them has and a page
lacks, or the other way round, fails.

  cli_docs.py PELKO_CLI SOURCE_DIR
"""
import json
import os
import re
import subprocess
import sys

pelko_cli, source = sys.argv[1], sys.argv[2]
failures = []


def shown(said):
    if isinstance(said, dict):
        return {key: sorted(value) for key, value in sorted(said.items())}
    return sorted(said)


def check(what, doc, program):
    if doc != program:
        failures.append(f"{what}: the page says {shown(doc)}, the program {shown(program)}")


def help_text(lang):
    env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    env["LANG"] = lang
    done = subprocess.run([pelko_cli, "--help"], capture_output=True, text=True, env=env)
    if done.returncode != 0:
        sys.exit(f"pelko-cli --help ended with {done.returncode}: {done.stderr}")
    return done.stdout


def usage(text):
    """Each command of the usage lines with its options."""
    commands = {}
    for command, rest in re.findall(r"^(?:\S+: |\s+)pelko-cli (\w+)(.*)$", text, re.M):
        commands[command] = set(re.findall(r"--[a-z-]+", rest))
    return commands


def exit_statuses(text):
    paragraph = re.search(r"^Exit[- ][Ss]tatus: (.*?)(?:\n\n|\Z)", text, re.M | re.S).group(1)
    return set(re.findall(r"(?:^|; )(\d+) ", paragraph.replace("\n", " ")))


# The program: the usage and the option list of --help, the same in both languages.
program = None
for lang in ("C.UTF-8", "en_US.UTF-8"):
    text = help_text(lang)
    said = (usage(text), set(re.findall(r"^  (--[a-z-]*) ", text, re.M)), exit_statuses(text))
    if not said[0] or not said[1] or not said[2]:
        sys.exit(f"no usage, options or exit statuses found in the help under {lang}:\n{text}")
    if program is not None and said != program:
        failures.append(f"--help says other things under {lang} than in German: {said}")
    program = program or said
commands, options, statuses = program
options_of_commands = set().union(*commands.values())
if not options_of_commands <= options:
    failures.append(f"--help's usage names {options_of_commands - options}, its option list not")

schema = json.load(open(os.path.join(source, "cli", "storehouse.schema.json"), encoding="utf-8"))
defs = schema["$defs"]
savegame_keys = set(defs["savegame"]["properties"])
backup_keys = set(defs["backups"]["items"]["properties"])
storehouse_keys = set(defs["storehouse"]["properties"])


def plain(roff):
    """Roff's escapes and font changes taken out."""
    roff = re.sub(r"\\f[BIRP]|\\&|\\\||\\e", "", roff)
    return roff.replace("\\-", "-").replace("\\ ", " ")


def sections(page):
    found = {}
    for part in re.split(r"^\.SH ", page, flags=re.M)[1:]:
        name, _, body = part.partition("\n")
        found[name.strip('"')] = body
    return found


def tagged(body):
    """The words a .TP paragraph starts with (its tag line)."""
    return [plain(tag).split()[0] for tag in re.findall(r"^\.TP\n\.[BI]+R? ([^\n]+)", body, re.M)]


for name, names in (("pelko-cli.1.in", ("SYNOPSIS", "COMMANDS", "OPTIONS", "EXIT STATUS", "OUTPUT")),
                    ("pelko-cli.de.1.in", ("ÜBERSICHT", "BEFEHLE", "OPTIONEN", "EXIT-STATUS",
                                           "AUSGABE"))):
    page = open(os.path.join(source, "cli", name), encoding="utf-8").read()
    found = sections(page)
    missing = [n for n in names if n not in found]
    if missing:
        failures.append(f"{name}: no section {missing} (it has {list(found)})")
        continue
    synopsis, commands_section, options_section, status_section, output = (found[n] for n in names)
    synopsis_commands = {}
    for entry in plain(synopsis).split(".br"):
        match = re.search(r"pelko-cli (\w+)", entry)
        if match:
            synopsis_commands[match.group(1)] = set(re.findall(r"--[a-z-]+", entry))
    check(f"{name}, the synopsis", synopsis_commands, commands)
    check(f"{name}, the commands", set(tagged(commands_section)), set(commands))
    check(f"{name}, the options", set(tagged(options_section)), options)
    check(f"{name}, the exit statuses", set(tagged(status_section)), statuses)
    # The keys of show's JSON are the tags of the output section; those of a backup and of a
    # storehouse are named in bold in the text about them.
    check(f"{name}, the JSON keys of a savegame", set(tagged(output)), savegame_keys)
    backups_text = commands_section[commands_section.index("backups"):]
    backups_text = backups_text[:backups_text.index(".TP", 1)]
    bold = set(re.findall(r"^\.B[R]? ([a-z_]+)", backups_text, re.M))
    check(f"{name}, the JSON keys of a backup", bold & backup_keys, backup_keys)
    storehouse_text = output[output.index("storehouse"):]
    bold = set(re.findall(r"^\.B[R]? ([a-z_]+)", storehouse_text, re.M))
    check(f"{name}, the JSON keys of a storehouse", bold & storehouse_keys, storehouse_keys)

# The README: every command of its pelko-cli examples and every option it names exists.
readme = open(os.path.join(source, "README.md"), encoding="utf-8").read()
section = readme[readme.index("## pelko-cli"):]
section = section[:section.index("\n## ")]
readme_commands = set(re.findall(r"^pelko-cli (\w+)", section, re.M))
check("README.md, the commands", readme_commands, set(commands))
unknown = set(re.findall(r"--[a-z-]+", section)) - options
if unknown:
    failures.append(f"README.md names options pelko-cli does not have: {sorted(unknown)}")

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
