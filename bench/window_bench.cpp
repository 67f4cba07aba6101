// pelko-bench-window: the window's start-up against an empty QMainWindow, and loading with
// the real window as the view. Run with QT_QPA_PLATFORM=offscreen.
//
//   pelko-bench-window [benchmark options] [LABEL=SAVEGAME...]
//
// For each LABEL=SAVEGAME: PlainRead (as in pelko-bench) and WindowLoad.
// Start-up is measured from just before the process is started until it reports, through a
// pipe, that its main window has been shown: this same program, started again with
// --show-and-report FD pelko|empty|label, builds the window as app/main.cpp does, shows it
// maximized and reports once the events of showing it have been handled. The window with one
// label is the empty one plus a single word of text: what any text at all costs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/plain_read.h"
#include "command_line.h"
#include "core/native_file_layer.h"
#include "core/number_text.h"
#include "editor/load.h"
#include "ui/Form1.h"

extern char** environ;

namespace {

std::string self;
// High enough to differ from the pipe's own descriptors.
constexpr int kReportFd = 100;

// The child: one window, shown, then one byte down the pipe and out.
int ShowAndReport(int argc, char** argv, int fd, const std::string& which) {
    QApplication app(argc, argv);
    std::unique_ptr<QMainWindow> window;
    if (which == "pelko") {
        window = std::make_unique<pelko::Form1>();
    } else {
        window = std::make_unique<QMainWindow>();
        if (which == "label") {
            window->setCentralWidget(new QLabel(QStringLiteral("Pelko")));
        }
    }
    window->showMaximized();
    QTimer::singleShot(0, [fd] {
        const char shown = 1;
        (void)!::write(fd, &shown, 1);
        QApplication::quit();
    });
    return QApplication::exec();
}

void StartUp(benchmark::State& state, const std::string& which) {
    for (auto _ : state) {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The write end under a fixed number, the only descriptor the child inherits.
        posix_spawn_file_actions_adddup2(&actions, pipe[1], kReportFd);
        std::vector<std::string> args = {self, "--show-and-report", std::to_string(kReportFd),
                                         which};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        char shown = 0;
        const bool reported = error == 0 && ::read(pipe[0], &shown, 1) == 1;
        const auto end = std::chrono::steady_clock::now();
        ::close(pipe[0]);
        int status = 0;
        if (error == 0) {
            ::waitpid(pid, &status, 0);
        }
        if (!reported) {
            state.SkipWithError("the window did not report being shown");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

// A double-click's worth of loading, with the real window as the view.
void WindowLoad(benchmark::State& state, const std::string& path) {
    pelko::Form1 window;
    pelko::NativeFileLayer files;
    pelko::Editor editor(window, files, files);
    pelko::Form_Load(editor);
    const std::string absolute = std::filesystem::absolute(path).string();
    // How often the fields' texts change: the rules write a field many times during a load, the
    // window once with what they leave, and not at all when that is what it shows already.
    double writes = 0;
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        QObject::connect(field, &QLineEdit::textChanged, [&writes] { ++writes; });
    }
    double firstWrites = -1;
    for (auto _ : state) {
        files.closeAll();
        window.setPath(absolute);
        if (!pelko::LadeSpielstand(editor)) {
            state.SkipWithError("not loaded");
            break;
        }
        // The window shows the fields once the handling has ended, from its event loop.
        QCoreApplication::processEvents();
        if (firstWrites < 0) {
            firstWrites = writes;
            writes = 0;
        }
    }
    files.closeAll();
    state.counters["first_load_field_writes"] = firstWrites;
    state.counters["later_load_field_writes"] =
        state.iterations() > 1 ? writes / static_cast<double>(state.iterations() - 1) : 0;
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

}  // namespace

int main(int argc, char** argv) {
    self = std::filesystem::canonical("/proc/self/exe").string();
    if (argc == 4 && std::string(argv[1]) == "--show-and-report") {
        const auto fd = pelko::WholeNumber(argv[2], std::numeric_limits<int>::max());
        return fd ? ShowAndReport(argc, argv, static_cast<int>(*fd), argv[3]) : 64;
    }
    benchmark::Initialize(&argc, argv);
    std::vector<pelko::command_line::Labelled> games;
    const auto wrong = pelko::command_line::Parse(
        {argv + 1, argv + argc}, {},
        [&games](std::string_view operand) -> std::optional<std::string> {
            auto game = pelko::command_line::SplitLabelled(operand);
            if (!game) {
                return "not LABEL=SAVEGAME: " + std::string(operand);
            }
            games.push_back(std::move(*game));
            return std::nullopt;
        });
    if (wrong) {
        std::cerr << "pelko-bench-window: " << *wrong
                  << "\nusage: pelko-bench-window [benchmark options] [LABEL=SAVEGAME...]\n";
        return 64;
    }
    benchmark::RegisterBenchmark("StartUp/empty_main_window", StartUp, std::string("empty"))
        ->UseManualTime();
    benchmark::RegisterBenchmark("StartUp/one_label_window", StartUp, std::string("label"))
        ->UseManualTime();
    benchmark::RegisterBenchmark("StartUp/pelko", StartUp, std::string("pelko"))->UseManualTime();

    std::unique_ptr<QApplication> app;
    if (!games.empty()) {
        app = std::make_unique<QApplication>(argc, argv);
    }
    for (const auto& [label, path] : games) {
        benchmark::RegisterBenchmark(("PlainRead/" + label).c_str(), pelko::bench::PlainRead, path);
        benchmark::RegisterBenchmark(("WindowLoad/" + label).c_str(), WindowLoad, path);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
