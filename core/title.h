#pragma once

#include <string>
#include <string_view>

namespace pelko {

// The savegame title as the player reads it. The game writes it in the Windows-1252 code page,
// padded with zero bytes: the text ends at the first zero byte, and other control characters
// (and the few codes Windows-1252 leaves undefined) show as blanks. Returns UTF-8.
std::string TitleText(std::string_view raw);

}  // namespace pelko
