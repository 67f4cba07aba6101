#pragma once
// Windows' FILETIME: 100 ns ticks from 1601.

#include <cstdint>

namespace pelko {

// The ticks before 1970, where Unix time starts.
inline constexpr std::int64_t kTicksBeforeUnixEpoch = 116'444'736'000'000'000;

}  // namespace pelko
