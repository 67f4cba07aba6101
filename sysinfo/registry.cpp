#include "sysinfo/registry.h"

#include <algorithm>

#include "core/utf8.h"

namespace pelko::sysinfo {

std::string ValueAsGiven(std::uint32_t type, std::span<const std::uint8_t> stored) {
    if (type != kRegSz && type != kRegExpandSz && type != kRegMultiSz) {
        return {stored.begin(), stored.end()};
    }
    std::u16string units;
    for (std::size_t i = 0; i + 1 < stored.size(); i += 2) {
        units += static_cast<char16_t>(stored[i] | (stored[i + 1] << 8));
    }
    return Utf16ToUtf8(units);
}

RegResult HandOut(const std::string& value, char* data, std::uint32_t& size) {
    const std::uint32_t capacity = size;
    size = static_cast<std::uint32_t>(value.size());
    if (data == nullptr) {
        return kErrorSuccess;
    }
    if (value.size() > capacity) {
        return kErrorMoreData;
    }
    std::copy(value.begin(), value.end(), data);
    return kErrorSuccess;
}

}  // namespace pelko::sysinfo
