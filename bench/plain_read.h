#pragma once
// The yardstick for loading: what any program does to have a file in memory.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

namespace pelko::bench {

// One fresh buffer, one read of the whole file into it.
inline void PlainRead(benchmark::State& state, const std::string& path) {
    std::int64_t size = 0;
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            state.SkipWithError("cannot open");
            break;
        }
        size = info.st_size;
        auto buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
        std::size_t done = 0;
        while (done < static_cast<std::size_t>(size)) {
            const ssize_t got =
                ::read(fd, buffer.get() + done, static_cast<std::size_t>(size) - done);
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

}  // namespace pelko::bench
