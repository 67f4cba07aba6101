#include <cstdlib>
#include <ctime>

#include "core/paths.h"
#include "core/platform.h"

namespace pelko {

const char kPathSeparator = '/';
const bool kFileNamesIgnoreCase = false;

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::string ProgramDataFolder() {
    std::string base;
    if (const auto data = Environment("XDG_DATA_HOME"); data && data->front() == '/') {
        base = *data;
    } else {
        base = JoinPath(JoinPath(Environment("HOME").value_or("."), ".local"), "share");
    }
    return JoinPath(base, "pelko");
}

LocalTime LocalTimeOf(std::int64_t timeMs) {
    const auto seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace pelko
