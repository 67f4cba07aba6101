#!/usr/bin/env python3
"""Writes BENCHMARKS.md (to stdout) from what bench/run.sh measured in RESULTS_DIR."""

import json
import os
import platform
import re
import statistics
import subprocess
import sys

LABELS = ["1MiB", "32MiB", "256MiB"]
LOAD_LIMIT = 0.5  # of the plain read, at 256 MiB
MEMORY_HEADROOM = 40 * 1024 * 1024
STARTUP_LIMIT = 1.3  # of an empty main window
STARTUP_WINDOWS = [
    ("empty_main_window", "empty QMainWindow"),
    ("one_label_window", "QMainWindow with one label"),
    ("pelko", "Pelko's main window"),
]

RUN = "bash bench/run.sh"
BENCH = ("build-bench/bench/pelko-bench --benchmark_repetitions={reps} "
         "--benchmark_report_aggregates_only=true --benchmark_filter='{filter}' "
         "--cli build-bench/cli/pelko-cli "
         "--low-capacity build-bench/savegames/1MiB-capacity100.sav "
         "1MiB=build-bench/savegames/1MiB.sav 32MiB=build-bench/savegames/32MiB.sav "
         "256MiB=build-bench/savegames/256MiB.sav")


def shell(command):
    try:
        return subprocess.run(command, shell=True, capture_output=True, text=True,
                              check=False).stdout.strip()
    except OSError:
        return ""


def machine(out):
    cpu = shell("lscpu | sed -n 's/^Model name: *//p'") or platform.processor()
    cores = os.cpu_count()
    memory = shell("awk '/MemTotal/ {printf \"%.1f GiB\", $2 / 1048576}' /proc/meminfo")
    system = shell(". /etc/os-release && echo \"$PRETTY_NAME\"")
    compiler = shell("c++ --version | head -n 1")
    load = shell(f"cat {out}/loadavg.txt")
    storage = shell("df -T build-bench | awk 'NR == 2 {print $2}'")
    return [
        ("CPU", f"{cpu}, {cores} logical cores"),
        ("Memory", memory),
        ("System", f"{system}, kernel {platform.release()}"),
        ("Compiler", compiler + ", Release build (-O3)"),
        ("File system of the savegames", storage),
        ("Load average (1, 5, 15 min) when the measuring began", load),
    ]


def medians(path):
    with open(path, encoding="utf-8") as file:
        data = json.load(file)
    result = {}
    for bench in data["benchmarks"]:
        if bench.get("aggregate_name") != "median":
            continue
        name = bench["run_name"]
        for suffix in ("/real_time", "/manual_time", "/iterations:1"):
            name = name.replace(suffix, "")
        result[name] = bench
    return data.get("context", {}), result


def ms(bench):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench["time_unit"]]
    return bench["real_time"] * scale


def rows_of(bench, names, row):
    """For each savegame whose benchmarks `names` all ran, the table row `row` makes of their
    figures (in ms)."""
    rows = []
    for label in LABELS:
        found = [bench.get(f"{name}/{label}") for name in names]
        if all(found):
            rows.append(row(label, *[ms(figure) for figure in found]))
    return rows


def section(title, intro, header, rows, reproduce, notes=()):
    """One table with its title, what it measures, notes below it and how to reproduce it;
    nothing when the run measured none of its rows."""
    if not rows:
        return []
    columns = header.count("|") - 1
    lines = [f"## {title}", "", intro, "", header, "|---|" + "---:|" * (columns - 1)] + rows
    lines.append("")
    for note in notes:
        lines += [note, ""]
    return lines + [f"Reproduce: `{reproduce}`", ""]


def startup_table(window):
    """The start-up of each window, and how it compares with the empty one."""
    empty = ms(window["StartUp/empty_main_window"])
    rows = ["| Window | Start-up (ms) | / empty window |", "|---|---:|---:|"]
    for name, text in STARTUP_WINDOWS:
        row = window.get(f"StartUp/{name}")
        if row:
            rows.append(f"| {text} | {ms(row):.2f} | {ms(row) / empty:.3f} |")
    return rows


def backup_section(bench, reps):
    """The backup that saving makes before its first write, against the plain read."""
    rows = rows_of(bench, ["PlainRead", "BackupCopy", "Backup"], lambda label, read, copy, whole: (
        f"| {label} | {read:.3f} | {copy:.3f} | {copy / read:.3f} | {whole:.3f} | "
        f"{whole / read:.3f} |"))
    return section(
        "Backups",
        "*Copy*: the open savegame copied into a new file by the native file layer "
        "(`copy_file_range`, the bytes stay in the kernel). *Whole backup*: "
        "`SichereOffenenSpielstand`, what saving does before its first write: the copy, its "
        "sync to the disk, the record beside it, both renames with the syncs of the folder, and "
        "the listing for pruning. The sync writes every byte of the copy to the disk, which the "
        "plain read from the page cache never does; the copy itself is what compares with "
        "reading the file once.",
        "| Savegame | Plain read (ms) | Copy (ms) | Copy / plain read | Whole backup (ms) "
        "| Whole backup / plain read |",
        rows, BENCH.format(reps=reps, filter='PlainRead|Backup'))


SAVE_LIMIT = 1.5
RESTORE_LIMIT = 2.5


def save_backup_section(bench, reps):
    """A whole save with its backup, and a restore, against cp and sync of the same savegame."""
    rows = rows_of(
        bench, ["CopyAndSync", "ContentCheck", "SaveWithBackup", "Restore"],
        lambda label, cp, check, save, restore: (
            f"| {label} | {cp:.3f} | {check:.3f} | {save:.3f} | {save / cp:.3f} | "
            f"{restore:.3f} | {restore / cp:.3f} |"))
    return section(
        "Saving with its backup",
        "*cp + sync*: `cp` of the savegame and `sync` of the copy, in one shell. *Content "
        "check*: the open savegame read whole and hashed, as a save does right before it writes "
        "(a game's save within the same second and of the same size changes no stamp). *Save*: "
        "a whole save of one changed value into a fresh backup folder: the lock, the backup "
        "synced with its record, the content check, the 56 bytes and their flush, pruning. "
        "*Restore*: after a save of another value (not timed), the first backup put back: the "
        "backup copied beside the savegame, synced and read back against its hash, the savegame "
        "backed up for safety (linked on this file system: the replaced file is the backup), "
        "the last look at its content, the rename over it, pruning and the load. Each begins "
        "once what the benchmarks before it wrote is on the disk.",
        "| Savegame | cp + sync (ms) | Content check (ms) | Save (ms) | Save / cp + sync "
        "| Restore (ms) | Restore / cp + sync |",
        rows, BENCH.format(reps=reps, filter='ContentCheck|CopyAndSync|SaveWithBackup|Restore'))


LIST_LIMIT_MS = 50  # 21 backups of a 256 MiB savegame


def backup_list_section(bench, reps):
    """The list of 21 backups, in-process and through pelko-cli, against cat of the copies."""
    rows = rows_of(bench, ["ListBackups", "CliBackups", "CatBackups"],
                   lambda label, listed, cli, cat: (
                       f"| {label} | {listed:.3f} | {cli:.3f} | {cat:.3f} | {cli / cat:.3f} |"))
    cli = bench.get("CliBackups/256MiB")
    verdict = (f"Goal: `pelko-cli backups` of 21 backups of a 256 MiB savegame in under "
               f"{LIST_LIMIT_MS} ms: {met(cli and ms(cli) < LIST_LIMIT_MS)}.")
    return section(
        "The list of backups",
        "A savegame with 21 backups (the first and the 20 kept, each of another state). "
        "*List*: the rows the restore dialog shows (`Sicherungsliste`), in the benchmark's "
        "process. *pelko-cli backups*: the whole process. *cat*: `cat` of the 21 copies, what "
        "reading every backup whole, which listing them once did, costs at the least. The "
        "values come from the backups' records and the savegame's own storehouse.",
        "| Savegame | List (ms) | pelko-cli backups (ms) | cat of the copies (ms) "
        "| pelko-cli / cat |",
        rows, BENCH.format(reps=reps, filter='Backups'), notes=[verdict])


def look_section(bench, reps):
    """The window's look at the savegame it shows after a change, against the plain read."""
    rows = rows_of(bench, ["PlainRead", "LookStamp", "LookContent"],
                   lambda label, read, stamp, content: (
                       f"| {label} | {read:.3f} | {stamp * 1000:.1f} | {content:.3f} | "
                       f"{content / read:.3f} |"))
    return section(
        "Watching the savegame shown",
        "*Look*: `PruefeSpielstand`, what the window does half a second after the game changed "
        "the savegame or its folder: the stamps of the file at its path and of the one held "
        "open, and the 56 bytes of the record. *Look with content*: the same and the whole "
        "content hashed through the savegame held open, which the window reads only when the "
        "savegame itself was written and its stamp and record are as they were (a save within "
        "the same second on a file system with coarse times).",
        "| Savegame | Plain read (ms) | Look (µs) | Look with content (ms) "
        "| with content / plain read |",
        rows, BENCH.format(reps=reps, filter='PlainRead|Look'))


def met(ok):
    return "**met**" if ok else "**not met**"


def save_writes(trace_path):
    """pwrite64/write calls on the savegame, from the strace log of one save."""
    fds = set()
    calls = []
    syncs = 0
    with open(trace_path, encoding="utf-8", errors="replace") as file:
        for line in file:
            opened = re.search(r'openat\(.*"[^"]*save\.sav".*\) = (\d+)', line)
            if opened:
                fds.add(opened.group(1))
                continue
            call = re.search(r"\b(pwrite64|write|fsync)\((\d+)(.*)\)\s+=\s+(-?\d+)", line)
            if call and call.group(2) in fds:
                if call.group(1) == "fsync":
                    syncs += 1
                else:
                    offset = call.group(3).rsplit(",", 1)[-1].strip()
                    calls.append((call.group(1), call.group(4),
                                  offset if call.group(1) == "pwrite64" else ""))
    return calls, syncs


def main():
    out, reps, big_size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    context, bench = medians(os.path.join(out, "pelko-bench.json"))
    lines = []
    add = lines.append
    add("# Benchmarks")
    add("")
    add(f"Written by `{RUN}` (which builds, makes the savegames with "
        "`build-bench/examples/pelko-savegen --size BYTES`, runs every measurement and writes "
        f"this file). Every time is the median of {reps} runs; the page cache holds the "
        "savegame for every run, the plain read's included. The savegames are written afresh "
        "by every run, as a game writes them: a file read back in after the kernel dropped it "
        "from the cache sits there in smaller pieces and takes longer to map (Load at 32 MiB "
        "was 9.9 ms instead of 2.7 ms on 2026-12-12), still far below the plain read. The "
        "figures are as measured on "
        "this machine, shared with other work while it ran; they are not tuned or rounded "
        "in our favour.")
    add("")
    add("| Machine | |")
    add("|---|---|")
    for key, value in machine(out):
        add(f"| {key} | {value} |")
    if context.get("date"):
        add(f"| Measured | {context['date']} |")
    add("")

    add("## Loading against the plain read")
    add("")
    add("*Plain read*: the file read into a fresh buffer in one piece (`open`, one `read` of "
        "its length, `close`). *Load*: `File1_dblClick` through the native file layer on the "
        "recording view: the search for the marker, the title, the 28 values and all change "
        "handlings of the value rules, and the unmapping of the file at the next load. "
        "*pelko-cli show*: the whole process, from its start to its exit. *Search alone*: "
        "`FindMarker` over the savegame already in memory.")
    add("")
    add("| Savegame | Plain read (ms) | Load (ms) | Load / plain read | pelko-cli show (ms) "
        "| show / plain read | Search alone (ms) |")
    add("|---|---:|---:|---:|---:|---:|---:|")
    ratios = {}
    for label in LABELS:
        read = bench.get(f"PlainRead/{label}")
        load = bench.get(f"Load/{label}")
        show = bench.get(f"CliShow/{label}")
        search = bench.get(f"FindMarker/{label}")
        if not (read and load and show and search):
            continue
        ratios[label] = (ms(load) / ms(read), ms(show) / ms(read))
        add(f"| {label} | {ms(read):.3f} | {ms(load):.3f} | {ratios[label][0]:.3f} "
            f"| {ms(show):.3f} | {ratios[label][1]:.3f} | {ms(search):.3f} |")
    add("")
    add("At 1 MiB loading takes longer than the plain read: it maps and unmaps the file and "
        "runs the change handlings of the value rules (counted below), costs that do not "
        "grow with the file; the plain read of a small file gets a buffer that the allocator "
        "hands out again from the run before. The targets are set for 256 MiB, where "
        "copying the file is what costs.")
    add("")
    add(f"Reproduce: `{BENCH.format(reps=reps, filter='PlainRead|Load|CliShow|FindMarker')}`")
    add("")

    peaks = []
    with open(os.path.join(out, "peak-memory.txt"), encoding="utf-8") as file:
        peaks = [int(line) for line in file if line.strip()]
    peak_kib = statistics.median(peaks) if peaks else 0
    limit_kib = (big_size + MEMORY_HEADROOM) / 1024
    add("## Peak memory")
    add("")
    add(f"`pelko-cli show` on the 256 MiB savegame ({big_size} bytes): maximum resident set "
        f"size {peak_kib / 1024:.1f} MiB (median of {len(peaks)} runs; the file's pages that "
        "the search touched count in it, as they are mapped), against the limit of the file "
        f"size plus 40 MiB = {limit_kib / 1024:.1f} MiB.")
    add("")
    add("Reproduce: `/usr/bin/time -v build-bench/cli/pelko-cli show "
        "build-bench/savegames/256MiB.sav` (line \"Maximum resident set size\")")
    add("")

    lines.extend(backup_section(bench, reps))
    lines.extend(save_backup_section(bench, reps))
    lines.extend(backup_list_section(bench, reps))
    lines.extend(look_section(bench, reps))

    calls, syncs = save_writes(os.path.join(out, "strace.txt"))
    add("## Saving")
    add("")
    save = bench.get("Save")
    if save:
        add(f"One changed value saved (rules, the check that the file is unchanged, the write "
            f"and its flush) takes {ms(save):.3f} ms, most of it the flush to the disk "
            f"(`{BENCH.format(reps=reps, filter='^Save$')}`).")
        add("")
    add("The system calls that reach the savegame during `pelko-cli set FILE Stein=6` "
        "(from `strace -f -e trace=openat,write,pwrite64,fsync`):")
    add("")
    add("| Call | Bytes | File offset |")
    add("|---|---:|---:|")
    for name, size, offset in calls:
        add(f"| {name} | {size} | {offset} |")
    add(f"| fsync | | |" if syncs else "| (no fsync) | | |")
    add("")
    add("`strace -f -c -e trace=write,pwrite64 build-bench/cli/pelko-cli set FILE Stein=5 "
        ">/dev/null` counts all writes of the process; the one `write` is the report that "
        "pelko-cli prints to its standard output:")
    add("")
    add("```")
    with open(os.path.join(out, "strace-c.txt"), encoding="utf-8") as file:
        add(file.read().rstrip())
    add("```")
    add("")
    one_write = len(calls) == 1 and calls[0][0] == "pwrite64" and calls[0][1] == "56"
    add("The test `Save.WritesOneRecordInPlaceAndFlushes` counts the same through the file "
        "layer: one seek, one write of 56 bytes, one flush.")
    add("")

    add("## Check runs and change handlings per load")
    add("")
    add("Counted by a recording view that counts (`bench/counting_view.h`), loading the 1 MiB "
        "savegame (capacity 400). Every change handling runs exactly one check run; loading "
        "itself starts none, so for a load the two numbers are the same.")
    add("")
    add("| Load | Change handlings = check runs | Quantity field writes | Quantity field reads "
        "| Beeps |")
    add("|---|---:|---:|---:|---:|")
    rows = [("Counts/first_load", "first load of a run"),
            ("Counts/later_load_same_savegame", "later load, the same savegame again"),
            ("Counts/later_load_after_higher_capacity",
             "later load of a savegame with capacity 100 (five quantities above it), "
             "after the one with 400")]
    for key, text in rows:
        row = bench.get(key)
        if row:
            add(f"| {text} | {row['change_handlings']:.0f} | {row['quantity_writes']:.0f} "
                f"| {row['quantity_reads']:.0f} | {row['beeps']:.0f} |")
    add("")
    add(f"Reproduce: `{BENCH.format(reps=1, filter='Counts')}`")
    add("")

    window_path = os.path.join(out, "window.json")
    startup = None
    window_ratio = None
    if os.path.exists(window_path):
        _, window = medians(window_path)
        x11_path = os.path.join(out, "window-x11.json")
        window_x11 = medians(x11_path)[1] if os.path.exists(x11_path) else {}
        add("## The window")
        add("")
        add("Loading with Pelko's main window (`Form1`, offscreen) as the view, against the "
            "plain read measured by the same program in the same run:")
        add("")
        add("| Savegame | Plain read (ms) | Load with the window (ms) | Load / plain read |")
        add("|---|---:|---:|---:|")
        for label in LABELS:
            read = window.get(f"PlainRead/{label}")
            load = window.get(f"WindowLoad/{label}")
            if read and load:
                ratio = ms(load) / ms(read)
                if label == "256MiB":
                    window_ratio = ratio
                add(f"| {label} | {ms(read):.3f} | {ms(load):.3f} | {ratio:.3f} |")
        add("")
        writes = window.get("WindowLoad/1MiB")
        if writes and "first_load_field_writes" in writes:
            add("The rules write the quantity fields many times during a load (the counts "
                "above); the window writes each of its 28 fields at most once, when the load's "
                "handling has ended, and not at all when its text stays. Text changes of the "
                f"window's fields: {writes['first_load_field_writes']:.0f} in the first load "
                "into the empty window, "
                f"{writes['later_load_field_writes']:.0f} in each load of the same savegame again "
                "(all of the window's line edits counted, the path field among them).")
            add("")
        pelko = window.get("StartUp/pelko")
        empty = window.get("StartUp/empty_main_window")
        if pelko and empty:
            startup = ms(pelko) / ms(empty)
            add("Start-up: from just before the process is started until it reports that its "
                "main window has been shown (maximized, `QT_QPA_PLATFORM=offscreen`) and the "
                "events of showing it have been handled. All windows are started by the same "
                "program, which links the same libraries, in the same run. The window with one "
                "label is the empty one with a single word of text in the default font: what "
                "showing any text at all costs.")
            add("")
            lines.extend(startup_table(window))
            add("")
            add("An empty window shows no text, and offscreen Qt reads the system's font "
                "configuration only for the first font a window asks for: the empty window "
                "never does before it is shown (it does on exit, after the measurement). Any "
                "window with text pays for it first: fontconfig parsing its configuration files, "
                "Qt's font database, loading the first face and laying out the first text. "
                "That is the difference between the first two rows. Pelko's window has the names "
                "and fields of 27 goods, buttons, labels and menus in two fonts (its own and, in "
                "the menu bar, the system's), loads the tree picture, and empties its 27 "
                "quantity fields with the checks that go with them before it is shown.")
            add("")
            if window_x11.get("StartUp/empty_main_window"):
                add("The same start-up on an X server (Xvfb, `QT_QPA_PLATFORM=xcb`), where the "
                    "window is mapped and painted as a player would see it:")
                add("")
                lines.extend(startup_table(window_x11))
                add("")
                add("Reproduce: `QT_QPA_PLATFORM=xcb xvfb-run -a -s \"-screen 0 1280x1024x24\" "
                    "build-bench/bench/pelko-bench-window --benchmark_filter=StartUp "
                    f"--benchmark_repetitions={reps} --benchmark_report_aggregates_only=true`")
                add("")
        add("Reproduce: `QT_QPA_PLATFORM=offscreen build-bench/bench/pelko-bench-window "
            f"--benchmark_repetitions={reps} --benchmark_report_aggregates_only=true "
            "1MiB=build-bench/savegames/1MiB.sav 32MiB=build-bench/savegames/32MiB.sav "
            "256MiB=build-bench/savegames/256MiB.sav`")
        add("")

    add("## Targets")
    add("")
    add("| Target | Measured | |")
    add("|---|---|---|")
    if "256MiB" in ratios:
        load_ratio, show_ratio = ratios["256MiB"]
        add(f"| Load at 256 MiB at most {LOAD_LIMIT} of the plain read | {load_ratio:.3f} "
            f"| {met(load_ratio <= LOAD_LIMIT)} |")
        add(f"| `pelko-cli show` at 256 MiB at most {LOAD_LIMIT} of the plain read "
            f"| {show_ratio:.3f} | {met(show_ratio <= LOAD_LIMIT)} |")
    if window_ratio is not None:
        add(f"| Load with the window at 256 MiB at most {LOAD_LIMIT} of the plain read "
            f"| {window_ratio:.3f} | {met(window_ratio <= LOAD_LIMIT)} |")
    else:
        add("| Load with the window at 256 MiB at most 0.5 of the plain read | not measured: "
            "no window in this build | |")
    add(f"| Peak memory of `pelko-cli show` (256 MiB) at most the file size + 40 MiB "
        f"| {peak_kib / 1024:.1f} MiB of {limit_kib / 1024:.1f} MiB "
        f"| {met(0 < peak_kib <= limit_kib)} |")
    add(f"| Saving: one write of 56 bytes at the record, plus the flush "
        f"| {len(calls)} write(s), {syncs} fsync | {met(one_write and syncs == 1)} |")
    cp, save = bench.get("CopyAndSync/256MiB"), bench.get("SaveWithBackup/256MiB")
    if cp and save:
        ratio = ms(save) / ms(cp)
        add(f"| Save with its backup at 256 MiB at most {SAVE_LIMIT} times cp + sync "
            f"| {ratio:.3f} | {met(ratio <= SAVE_LIMIT)} |")
    restore = bench.get("Restore/256MiB")
    if cp and restore:
        ratio = ms(restore) / ms(cp)
        add(f"| Restore at 256 MiB at most {RESTORE_LIMIT} times cp + sync "
            f"| {ratio:.3f} | {met(ratio <= RESTORE_LIMIT)} |")
    if startup is not None:
        add(f"| Start-up at most {STARTUP_LIMIT} times an empty main window (offscreen) "
            f"| {startup:.3f} | {met(startup <= STARTUP_LIMIT)} |")
    else:
        add("| Start-up at most 1.3 times an empty main window | not measured: no window "
            "in this build | |")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
