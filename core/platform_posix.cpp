#include <algorithm>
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
    } else if (const auto home = Environment("HOME"); home && home->front() == '/') {
        base = JoinPath(JoinPath(*home, ".local"), "share");
    } else {
        return {};
    }
    return JoinPath(base, "pelko");
}

std::string_view ProgramDataVariable() {
    return "HOME";
}

std::vector<std::string> SystemLanguages() {
    std::vector<std::string> languages;
    if (const auto list = Environment("LANGUAGE")) {
        std::size_t start = 0;
        while (start <= list->size()) {
            const std::size_t end = std::min(list->find(':', start), list->size());
            if (end > start) {
                languages.push_back(list->substr(start, end - start));
            }
            start = end + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const auto locale = Environment(name)) {
            languages.push_back(*locale);
            break;
        }
    }
    return languages;
}

LocalTime LocalTimeOf(std::int64_t timeMs) {
    const auto seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace pelko
