#pragma once

#include <string>
#include <string_view>

namespace pelko {

// Directory and file name joined with one separator, also when the directory already ends in
// one (the top of a drive). An empty directory gives the name alone.
std::string JoinPath(std::string_view directory, std::string_view name);

}  // namespace pelko
