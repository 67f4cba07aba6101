#include "places/binary_key_values.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/utf8.h"

namespace pelko::places {
namespace {

enum Type : unsigned char {
    kBlock = 0x00,
    kText = 0x01,
    kInt32 = 0x02,
    kFloat32 = 0x03,
    kPointer = 0x04,
    kWideText = 0x05,
    kColour = 0x06,
    kUint64 = 0x07,
    kEnd = 0x08,
    kInt64 = 0x0A,
};

template <typename Number>
std::string Decimal(Number number) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, result.ptr);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // The entries up to the end mark of the block; at depth 0 the end mark must end the bytes.
    std::optional<std::vector<KeyValue>> block(int depth) {
        std::vector<KeyValue> entries;
        for (;;) {
            if (pos_ == bytes_.size()) {
                return std::nullopt;  // the end mark is missing
            }
            const auto type = static_cast<unsigned char>(bytes_[pos_++]);
            if (type == kEnd) {
                if (depth == 0 && pos_ != bytes_.size()) {
                    return std::nullopt;
                }
                return entries;
            }
            KeyValue entry;
            std::optional<std::string> key = text();
            if (!key) {
                return std::nullopt;
            }
            entry.key = std::move(*key);
            if (!value(type, depth, entry)) {
                return std::nullopt;
            }
            entries.push_back(std::move(entry));
        }
    }

private:
    bool value(unsigned char type, int depth, KeyValue& entry) {
        switch (type) {
            case kBlock: {
                if (depth + 1 >= kMaxKeyValueDepth) {
                    return false;
                }
                std::optional<std::vector<KeyValue>> inner = block(depth + 1);
                if (!inner) {
                    return false;
                }
                entry.block = std::move(*inner);
                entry.isBlock = true;
                return true;
            }
            case kText: {
                std::optional<std::string> found = text();
                if (found) {
                    entry.value = std::move(*found);
                }
                return found.has_value();
            }
            case kWideText: {
                std::optional<std::string> found = wideText();
                if (found) {
                    entry.value = std::move(*found);
                }
                return found.has_value();
            }
            case kInt32:
            case kPointer:
            case kColour:
                return number<std::uint32_t>(entry);
            case kFloat32:
                return number<float>(entry);
            case kUint64:
                return number<std::uint64_t>(entry);
            case kInt64:
                return number<std::int64_t>(entry);
            default:
                return false;
        }
    }

    // A text up to its zero byte.
    std::optional<std::string> text() {
        const std::size_t end = bytes_.find('\0', pos_);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        std::string found(bytes_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return found;
    }

    // UTF-16 units, least significant byte first, up to a zero unit.
    std::optional<std::string> wideText() {
        std::u16string units;
        for (; pos_ + 1 < bytes_.size(); pos_ += 2) {
            const auto unit =
                static_cast<char16_t>(static_cast<unsigned char>(bytes_[pos_]) |
                                      static_cast<unsigned char>(bytes_[pos_ + 1]) << 8);
            if (unit == 0) {
                pos_ += 2;
                return Utf16ToUtf8(units);
            }
            units.push_back(unit);
        }
        return std::nullopt;
    }

    // A number of sizeof(Number) bytes, least significant first, as its decimal text.
    template <typename Number>
    bool number(KeyValue& entry) {
        constexpr std::size_t kSize = sizeof(Number);
        if (bytes_.size() - pos_ < kSize) {
            return false;
        }
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < kSize; ++i) {
            bits |= std::uint64_t{static_cast<unsigned char>(bytes_[pos_ + i])} << (8 * i);
        }
        pos_ += kSize;
        if constexpr (std::is_same_v<Number, float>) {
            static_assert(sizeof(float) == sizeof(std::uint32_t));
            const auto narrow = static_cast<std::uint32_t>(bits);
            float value = 0;
            std::memcpy(&value, &narrow, sizeof value);
            entry.value = Decimal(value);
        } else {
            entry.value = Decimal(static_cast<Number>(bits));
        }
        return true;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<KeyValue>> ReadBinaryKeyValues(std::string_view bytes) {
    return Reader(bytes).block(0);
}

}  // namespace pelko::places
