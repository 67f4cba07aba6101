// pelko-bench: loading and saving against the plain read of the same savegame.
//
//   pelko-bench [benchmark options] --cli PELKO_CLI --low-capacity SAVEGAME LABEL=SAVEGAME...
//
// For each LABEL=SAVEGAME: PlainRead (the file read into memory in one piece), Load
// (OeffneSpielstand, as a double-click, through the native file layer on the recording view),
// CliShow (a whole `pelko-cli show` process) and FindMarker (the search alone, in memory). Then
// Save, and the Counts of change handlings for a first and two kinds of later loads of the first
// savegame (the second one after a savegame of higher capacity, LOW-CAPACITY after the first).
// BackupCopy and Backup, for each savegame: the copy of the open savegame that saving makes
// before its first write, alone and as a whole backup (copy, syncs, renames, pruning).
// ContentCheck (the open savegame read whole and hashed, as saving does right before it
// writes), CopyAndSync (`cp` and `sync` of the savegame, in a shell), SaveWithBackup (a whole save:
// lock, backup, the content check and the write) and Restore (a backup put back after a save: the
// safety backup, the content checks, the new file and its rename), for each savegame.
// LookStamp and LookContent, for each savegame: the window's look at the savegame it shows
// after a change (PruefeSpielstand), without and with reading the whole content.
// ListBackups, CliBackups and CatBackups, for each savegame with 21 backups: the restore
// dialog's list, a whole `pelko-cli backups` process, and `cat` of the 21 copies.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/counting_view.h"
#include "bench/plain_read.h"
#include "command_line.h"
#include "core/content_hash.h"
#include "core/native_file_layer.h"
#include "core/record.h"
#include "editor/backup_list.h"
#include "editor/backup_store.h"
#include "editor/load.h"
#include "editor/on_disk.h"
#include "editor/restore.h"
#include "editor/save.h"

extern char** environ;

namespace pelko::bench {
namespace {

struct Savegame {
    std::string label;
    std::string path;
    std::int64_t size = 0;
};

std::int64_t FileSize(const std::string& path) {
    return static_cast<std::int64_t>(std::filesystem::file_size(path));
}

// The full path, as the file browser would hand it over.
std::string FullPath(const std::string& path) {
    return std::filesystem::absolute(path).string();
}

// Writes out what earlier benchmarks left to be written: a sync in the one measured would
// otherwise write it too (ext4 commits every file's data with its journal).
void WriteOutEarlierWrites() {
    ::sync();
}

// A double-click on the savegame, closing the one loaded before: what the player waits for.
void Load(benchmark::State& state, const Savegame& game) {
    HeadlessView view;
    NativeFileLayer files;
    Editor editor(view, files, files);
    Form_Load(editor);
    const std::string path = FullPath(game.path);
    for (auto _ : state) {
        if (!OeffneSpielstand(editor, path)) {
            state.SkipWithError(view.status.c_str());
            break;
        }
    }
    files.closeAll();
    state.SetBytesProcessed(state.iterations() * game.size);
}

int Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole `pelko-cli show` process, from its start to its exit.
void CliShow(benchmark::State& state, const Savegame& game, const std::string& cli) {
    for (auto _ : state) {
        if (Spawn({cli, "show", game.path}) != 0) {
            state.SkipWithError("pelko-cli show failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * game.size);
}

// The search alone, in memory already.
void FindMarkerAlone(benchmark::State& state, const Savegame& game) {
    NativeFileLayer files;
    files.open(game.path);
    const auto view = files.read(game.size);
    const std::vector<Byte> bytes(view->begin(), view->end());
    files.closeAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindMarker(bytes));
    }
    state.SetBytesProcessed(state.iterations() * game.size);
}

// One changed value, saved: the rules, the check of the file and the 56 bytes with their flush.
void Save(benchmark::State& state, const Savegame& game) {
    const auto copy = std::filesystem::temp_directory_path() / "pelko-bench-save.sav";
    std::filesystem::copy_file(game.path, copy, std::filesystem::copy_options::overwrite_existing);
    HeadlessView view;
    NativeFileLayer files;
    Editor editor(view, files, files);
    editor.backups.enabled = false;  // measured on its own below
    Form_Load(editor);
    OeffneSpielstand(editor, FullPath(copy.string()));
    int round = 0;
    for (auto _ : state) {
        view.setQuantity(21, std::to_string(round++ % 2));
        if (!speichern_Click(editor)) {
            state.SkipWithError(view.status.c_str());
            break;
        }
    }
    files.closeAll();
    std::filesystem::remove(copy);
}

// The look at the savegame shown that the window takes after a change in its folder or of it:
// its stamp and record, or (`inhalt`) its whole content too, through the savegame held open.
void Look(benchmark::State& state, const Savegame& game, bool inhalt) {
    HeadlessView view;
    NativeFileLayer files;
    Editor editor(view, files, files);
    Form_Load(editor);
    if (!OeffneSpielstand(editor, FullPath(game.path))) {
        state.SkipWithError(view.status.c_str());
        return;
    }
    for (auto _ : state) {
        if (PruefeSpielstand(editor, inhalt) != OnDisk::Unchanged) {
            state.SkipWithError("the savegame changed while it was looked at");
            break;
        }
    }
    files.closeAll();
}

// The savegame copied into the backup folder while it is open, as saving does before its first
// write. `whole`: the complete backup, synced to the disk; otherwise the copy alone.
void Backup(benchmark::State& state, const Savegame& game, bool whole) {
    const auto folder = std::filesystem::temp_directory_path() / "pelko-bench-backups";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteOutEarlierWrites();
    NativeFileLayer files;
    if (!files.open(game.path)) {
        state.SkipWithError("cannot open");
        return;
    }
    const std::string copy = (folder / "copy.sav").string();
    for (auto _ : state) {
        // A fresh folder every time: no newest backup holds this state already.
        const bool done =
            whole ? SichereOffenenSpielstand(files, files, folder.string(), game.path, "",
                                             Anlass::Speichern, ContentHash{}, std::nullopt)
                        .has_value()
                  : files.copyOpenTo(copy);
        if (!done) {
            state.SkipWithError("no backup");
            break;
        }
        state.PauseTiming();
        // The next copy writes into fresh space, as a backup does.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        state.ResumeTiming();
    }
    files.closeAll();
    std::filesystem::remove_all(folder);
    state.SetBytesProcessed(state.iterations() * game.size);
}

// What saving with its backup is measured against: the savegame copied by `cp` and synced to
// the disk by `sync`, in one shell.
void CopyAndSync(benchmark::State& state, const Savegame& game) {
    const auto folder = std::filesystem::temp_directory_path() / "pelko-bench-cp";
    std::filesystem::create_directories(folder);
    const std::string copy = (folder / "copy.sav").string();
    const std::string command = "cp '" + game.path + "' '" + copy + "' && sync '" + copy + "'";
    WriteOutEarlierWrites();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("cp failed");
            break;
        }
        state.PauseTiming();
        std::filesystem::remove(copy);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    state.SetBytesProcessed(state.iterations() * game.size);
}

// The last look before a save writes: the open savegame read whole and hashed.
void ContentCheck(benchmark::State& state, const Savegame& game) {
    NativeFileLayer files;
    if (!files.open(game.path)) {
        state.SkipWithError("cannot open");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(HashOfOpen(files, game.size));
    }
    files.closeAll();
    state.SetBytesProcessed(state.iterations() * game.size);
}

// A copy of the savegame in a folder of its own, loaded into an editor whose backups go beside
// it; removed with everything in it at the end.
class LoadedCopy {
public:
    LoadedCopy(const Savegame& game, const char* name)
        : root_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        std::filesystem::copy_file(game.path, root_ / "spiel.sav");
        path = FullPath((root_ / "spiel.sav").string());
        // On the disk already, as a savegame the game wrote long ago: the first save's flush
        // must not write the whole copy out.
        files.syncFile(path);
        editor.backups.folder = (root_ / "Sicherungen").string();
        Form_Load(editor);
        OeffneSpielstand(editor, path);
        WriteOutEarlierWrites();
    }
    LoadedCopy(const LoadedCopy&) = delete;
    LoadedCopy& operator=(const LoadedCopy&) = delete;
    ~LoadedCopy() {
        files.closeAll();
        std::filesystem::remove_all(root_);
    }

private:
    std::filesystem::path root_;

public:
    std::string path;
    HeadlessView view;
    NativeFileLayer files;
    Editor editor{view, files, files};
};

// A whole save of one changed value with its backup, into a fresh backup folder each time: the
// lock, the check that the file is unchanged, the backup synced, the content compared with the
// load's and the 56 bytes with their flush.
void SaveWithBackup(benchmark::State& state, const Savegame& game) {
    LoadedCopy loaded(game, "pelko-bench-save");
    int round = 0;
    for (auto _ : state) {
        loaded.view.setQuantity(21, std::to_string(round++ % 2));
        if (!speichern_Click(loaded.editor)) {
            state.SkipWithError(loaded.view.status.c_str());
            break;
        }
        state.PauseTiming();
        std::filesystem::remove_all(loaded.editor.backups.folder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * game.size);
}

// A backup put back over the savegame, as `pelko-cli restore` does after a save: each round saves
// another value first (not timed), so that each restore keeps the state it replaces in a safety
// backup; then the first backup goes back: checked, copied beside the savegame and synced, the
// savegame looked at once more, the new file renamed over it, the history pruned, and the load.
void Restore(benchmark::State& state, const Savegame& game) {
    LoadedCopy loaded(game, "pelko-bench-restore");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.view.setQuantity(21, std::to_string(++round));
        const bool saved = speichern_Click(loaded.editor);
        const auto backups =
            SicherungenVon(loaded.files, loaded.editor.backups.folder, loaded.path);
        WriteOutEarlierWrites();
        state.ResumeTiming();
        if (!saved || !backups || backups->empty() ||
            HoleSicherungZurueck(loaded.editor, loaded.path, backups->back()) !=
                RestoreOutcome::Loaded) {
            state.SkipWithError(loaded.view.status.c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * game.size);
}

// A copy of the savegame with 21 backups, the first and the 20 kept, each of another state;
// made once for the whole run, since each backup is a durable copy of the whole savegame.
LoadedCopy* WithHistory(const Savegame& game) {
    static std::map<std::string, std::unique_ptr<LoadedCopy>> made;
    auto& copy = made[game.label];
    if (!copy) {
        copy = std::make_unique<LoadedCopy>(game, ("pelko-bench-history-" + game.label).c_str());
        for (int state = 1; state <= kKeptBackups + 1; ++state) {
            copy->view.setQuantity(21, std::to_string(state));
            if (!speichern_Click(copy->editor)) {
                return nullptr;
            }
        }
    }
    return copy.get();
}

enum class Listing { InProcess, PelkoCli, CatOfTheCopies };

// The restore dialog's list, `pelko-cli backups`, and beside them `cat` of every backup: what
// reading each backup whole, which listing them once did, costs at the least.
void ListBackups(benchmark::State& state, const Savegame& game, const std::string& cli,
                 Listing how) {
    LoadedCopy* history = WithHistory(game);
    const auto backups =
        history ? SicherungenVon(history->files, history->editor.backups.folder, history->path)
                : std::nullopt;
    if (!backups || backups->size() != kKeptBackups + 1u) {
        state.SkipWithError("no history of 21 backups");
        return;
    }
    std::vector<std::string> cat{"/bin/cat"};
    for (const Sicherung& backup : *backups) {
        cat.push_back(backup.path);
    }
    ::setenv("PELKO_BACKUP_DIR", history->editor.backups.folder.c_str(), 1);
    for (auto _ : state) {
        bool listed = false;
        if (how == Listing::InProcess) {
            NativeFileLayer reader;
            const auto rows = Sicherungsliste(reader, reader, history->editor.backups.folder,
                                              history->path, Translator());
            listed = rows && rows->size() == backups->size() && rows->back().werte.has_value();
        } else {
            listed = Spawn(how == Listing::PelkoCli
                               ? std::vector<std::string>{cli, "backups", history->path}
                               : cat) == 0;
        }
        if (!listed) {
            state.SkipWithError("not listed");
            break;
        }
    }
    ::unsetenv("PELKO_BACKUP_DIR");
}

// What the value rules cost one load: loads `before` (if any), then counts loading `path`.
void Counts(benchmark::State& state, const std::string& before, const std::string& path) {
    CountingView::Counts counts;
    for (auto _ : state) {
        CountingView view;
        NativeFileLayer files;
        Editor editor(view, files, files);
        view.countHandlingsOf(editor);
        Form_Load(editor);
        if (!before.empty()) {
            laden_Click(editor);
            OeffneSpielstand(editor, FullPath(before));
        }
        laden_Click(editor);
        view.resetCounts();
        OeffneSpielstand(editor, FullPath(path));
        counts = view.counts();
        if (!editor.state.Geladen) {
            state.SkipWithError(view.status.c_str());
            break;
        }
    }
    state.counters["change_handlings"] = static_cast<double>(counts.changeHandlings);
    state.counters["quantity_writes"] = static_cast<double>(counts.quantityWrites);
    state.counters["quantity_reads"] = static_cast<double>(counts.quantityReads);
    state.counters["beeps"] = static_cast<double>(counts.beeps);
}

int Usage(const std::string& why) {
    std::cerr << "pelko-bench: " << why
              << "\nusage: pelko-bench [benchmark options] --cli PELKO_CLI --low-capacity SAVEGAME "
                 "LABEL=SAVEGAME...\n";
    return 64;
}

}  // namespace
}  // namespace pelko::bench

int main(int argc, char** argv) {
    using namespace pelko::bench;
    benchmark::Initialize(&argc, argv);
    std::string cli;
    std::string lowCapacity;
    std::vector<Savegame> games;
    const pelko::command_line::Option options[] = {
        {"--cli", true,
         [&cli](std::string_view value) {
             cli = std::filesystem::absolute(value).string();
             return true;
         }},
        {"--low-capacity", true,
         [&lowCapacity](std::string_view value) {
             lowCapacity = value;
             return true;
         }},
    };
    const auto wrong = pelko::command_line::Parse(
        {argv + 1, argv + argc}, options,
        [&games](std::string_view operand) -> std::optional<std::string> {
            const auto game = pelko::command_line::SplitLabelled(operand);
            if (!game) {
                return "not LABEL=SAVEGAME: " + std::string(operand);
            }
            games.push_back({game->label, game->value, FileSize(game->value)});
            return std::nullopt;
        });
    if (wrong) {
        return Usage(*wrong);
    }
    if (cli.empty() || lowCapacity.empty() || games.empty()) {
        return Usage("--cli, --low-capacity and a savegame are needed");
    }

    for (const Savegame& game : games) {
        const auto name = [&](const char* what) { return std::string(what) + "/" + game.label; };
        benchmark::RegisterBenchmark(name("PlainRead").c_str(), PlainRead, game.path);
        benchmark::RegisterBenchmark(name("Load").c_str(), Load, game);
        benchmark::RegisterBenchmark(name("CliShow").c_str(), CliShow, game, cli)->UseRealTime();
        benchmark::RegisterBenchmark(name("FindMarker").c_str(), FindMarkerAlone, game);
        benchmark::RegisterBenchmark(name("BackupCopy").c_str(), Backup, game, false)
            ->UseRealTime();
        benchmark::RegisterBenchmark(name("Backup").c_str(), Backup, game, true)->UseRealTime();
        benchmark::RegisterBenchmark(name("ContentCheck").c_str(), ContentCheck, game);
        benchmark::RegisterBenchmark(name("CopyAndSync").c_str(), CopyAndSync, game)->UseRealTime();
        benchmark::RegisterBenchmark(name("SaveWithBackup").c_str(), SaveWithBackup, game)
            ->UseRealTime();
        benchmark::RegisterBenchmark(name("Restore").c_str(), Restore, game)->UseRealTime();
        benchmark::RegisterBenchmark(name("LookStamp").c_str(), Look, game, false)->UseRealTime();
        benchmark::RegisterBenchmark(name("LookContent").c_str(), Look, game, true)->UseRealTime();
    }
    const Savegame& first = games.front();
    benchmark::RegisterBenchmark("Save", Save, first)->UseRealTime();
    benchmark::RegisterBenchmark("Counts/first_load", Counts, std::string(), first.path)
        ->Iterations(1);
    benchmark::RegisterBenchmark("Counts/later_load_same_savegame", Counts, first.path, first.path)
        ->Iterations(1);
    benchmark::RegisterBenchmark("Counts/later_load_after_higher_capacity", Counts, first.path,
                                 lowCapacity)
        ->Iterations(1);
    // Last: making their histories writes 21 copies of each savegame, whose writing back to the
    // disk would slow the syncs of the benchmarks above.
    for (const Savegame& game : games) {
        const auto name = [&](const char* what) { return std::string(what) + "/" + game.label; };
        benchmark::RegisterBenchmark(name("ListBackups").c_str(), ListBackups, game, cli,
                                     Listing::InProcess)
            ->UseRealTime();
        benchmark::RegisterBenchmark(name("CliBackups").c_str(), ListBackups, game, cli,
                                     Listing::PelkoCli)
            ->UseRealTime();
        benchmark::RegisterBenchmark(name("CatBackups").c_str(), ListBackups, game, cli,
                                     Listing::CatOfTheCopies)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
