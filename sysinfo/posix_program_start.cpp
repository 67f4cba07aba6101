#include "sysinfo/posix_program_start.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "sysinfo/wine_prefix.h"

extern char** environ;

namespace pelko::sysinfo {
namespace {

// A list of texts as the NULL-terminated array execve wants; built before forking, because
// the child may not allocate.
class CArgs {
public:
    explicit CArgs(std::vector<std::string> texts) : texts_(std::move(texts)) {
        for (std::string& text : texts_) {
            pointers_.push_back(text.data());
        }
        pointers_.push_back(nullptr);
    }
    char* const* get() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

void WriteErrno(int fd) {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(fd, &error, sizeof error);
}

// Runs the program as a grandchild, so that it is never our child to wait for, and reports
// whether its exec succeeded: the pipe closes on a successful exec and carries errno otherwise.
bool SpawnDetached(CArgs& argv, CArgs& envp) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        ::close(fds[0]);
        const pid_t grandchild = ::fork();
        if (grandchild > 0) {
            ::_exit(0);
        }
        if (grandchild == 0) {
            ::setsid();
            ::execve(argv.get()[0], argv.get(), envp.get());
        }
        WriteErrno(fds[1]);
        ::_exit(127);
    }
    ::close(fds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(fds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(fds[0]);
    return got == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> EnvironmentWith(const std::filesystem::path& prefix) {
    std::vector<std::string> env;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (!prefix.empty() && text.starts_with("WINEPREFIX=")) {
            continue;
        }
        env.emplace_back(text);
    }
    if (!prefix.empty()) {
        env.push_back("WINEPREFIX=" + prefix.string());
    }
    return env;
}

}  // namespace

std::optional<std::string> FindProgram(std::string_view name, std::string_view searchPath) {
    if (name.empty() || name.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos) {
            end = searchPath.size();
        }
        // An empty entry of the search path means the current directory.
        const std::string_view folder =
            end == start ? std::string_view(".") : searchPath.substr(start, end - start);
        std::string candidate(folder);
        candidate += '/';
        candidate += name;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool PosixProgramStarter::start(const std::string& path, int /*windowStyle*/) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        return false;
    }
    std::vector<std::string> argv;
    std::filesystem::path prefix;
    if (IsDrivePath(path)) {
        const std::optional<std::string> wine = FindProgram("wine", searchPath_);
        if (!wine) {
            return false;
        }
        argv = {*wine, path};
        prefix = prefix_;
    } else if (path.find('/') != std::string::npos) {
        argv = {path};
    } else {
        const std::optional<std::string> program = FindProgram(path, searchPath_);
        if (!program) {
            return false;
        }
        argv = {*program};
    }
    CArgs args(std::move(argv));
    CArgs env(EnvironmentWith(prefix));
    return SpawnDetached(args, env);
}

}  // namespace pelko::sysinfo
