#include "savegen.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelko::savegen {
namespace {

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    std::uint32_t below(std::uint32_t bound) { return next() % bound; }

private:
    std::uint32_t state_;
};

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutSection(Bytes& out, std::string_view storedTag, const Bytes& data) {
    out.insert(out.end(), storedTag.begin(), storedTag.end());
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

Bytes Header(const std::string& title) {
    Bytes data(120, 0);
    const std::uint8_t version[] = {0x05, 0x01, 0x00, 0x00, 0x02, 0x00};
    std::copy(std::begin(version), std::end(version), data.begin());
    // File offset 51 is data offset 43: behind the 4-byte tag and the 4-byte length.
    std::copy_n(title.begin(), std::min<std::size_t>(title.size(), 21), data.begin() + 43);
    return data;
}

// Heights drift slowly; terrain comes in runs of one kind. Map bytes stay below 0x40.
Bytes HeightMap(std::uint64_t size, Random& random) {
    Bytes data(size);
    std::uint8_t height = 20;
    for (auto& byte : data) {
        const auto step = random.below(3);
        if (step == 0 && height > 0) {
            --height;
        } else if (step == 2 && height < 0x3F) {
            ++height;
        }
        byte = height;
    }
    return data;
}

Bytes TerrainMap(std::uint64_t size, Random& random) {
    Bytes data;
    data.reserve(size);
    while (data.size() < size) {
        const auto kind = static_cast<std::uint8_t>(random.below(16));
        const auto run = std::min<std::uint64_t>(1 + random.below(40), size - data.size());
        data.insert(data.end(), run, kind);
    }
    return data;
}

// Objects on the map: kind, x and y (small numbers) and a name.
Bytes Objects(std::uint64_t size, Random& random) {
    static constexpr std::string_view kNames[] = {"baum",  "stein", "busch", "haus",  "hof",
                                                  "coal",  "cart",  "mine",  "acker", "brunnen",
                                                  "coast", "scout", "post",  "cot",   "octopus"};
    Bytes data;
    data.reserve(size);
    while (data.size() < size) {
        PutU16(data, 1 + random.below(30));
        PutU16(data, random.below(0x40));
        PutU16(data, random.below(0x40));
        const auto name = kNames[random.below(std::size(kNames))];
        data.insert(data.end(), name.begin(), name.end());
        data.push_back(0);
    }
    data.resize(size);
    return data;
}

Bytes Players() {
    Bytes data;
    for (const std::string_view name : {"Spieler 1", "Spieler 2"}) {
        data.insert(data.end(), name.begin(), name.end());
        data.resize(data.size() + 32 - name.size(), 0);
    }
    return data;
}

// 28 bytes of stock header, then one 56-byte record per storehouse, the main one first.
Bytes Stock(const Options& options, int section, Random& random) {
    Bytes data;
    PutU32(data, 0x0103);
    PutU32(data, 3);  // storehouses
    data.resize(28, 0);
    PutU16(data, section == 0 ? options.capacity : 999);
    for (const auto quantity : options.slots) {
        PutU16(data, section == 0 ? quantity : 111);
    }
    for (int other = 0; other < 2; ++other) {
        PutU16(data, 120);
        for (int slot = 0; slot < 27; ++slot) {
            PutU16(data, random.below(121));
        }
    }
    return data;
}

std::int64_t CountMarkers(const Bytes& bytes) {
    static constexpr std::string_view kMarker = "cots";
    std::int64_t count = 0;
    auto at = bytes.begin();
    while ((at = std::search(at, bytes.end(), kMarker.begin(), kMarker.end())) != bytes.end()) {
        ++count;
        ++at;
    }
    return count;
}

// The savegame with `rest` bytes of map data in its three map sections.
Savegame Assemble(const Options& options, std::uint64_t rest) {
    Random random(options.seed);
    Savegame game;
    Bytes& out = game.bytes;
    PutSection(out, "nigs", Header(options.title));
    Bytes info;
    PutU32(info, 512);
    PutU32(info, 512);
    info.resize(64, 0);
    PutSection(out, "ofni", info);

    PutSection(out, "pamh", HeightMap(rest * 45 / 100, random));
    PutSection(out, "pamt", TerrainMap(rest * 45 / 100, random));
    PutSection(out, "sjbo", Objects(rest - 2 * (rest * 45 / 100), random));
    PutSection(out, "yalp", Players());
    for (int section = 0; section < options.stockSections; ++section) {
        if (section == 0) {
            game.recordOffset = static_cast<std::int64_t>(out.size()) + 36;
        }
        PutSection(out, "cots", Stock(options, section, random));
    }
    PutSection(out, "edne", {});

    if (CountMarkers(out) != options.stockSections) {
        throw std::logic_error("savegen: a section holds the marker by accident");
    }
    return game;
}

}  // namespace

std::uint64_t MinimumSize(const Options& options) {
    return Assemble(options, 0).bytes.size();
}

Savegame Make(const Options& options) {
    const std::uint64_t minimum = MinimumSize(options);
    if (options.size < minimum) {
        throw std::invalid_argument("a savegame needs at least " + std::to_string(minimum) +
                                    " bytes");
    }
    return Assemble(options, options.size - minimum);
}

Options SampleOptions() {
    Options options;
    options.slots = {120, 250, 80, 40, 15, 3,  60, 25, 300, 30, 12, 5, 8, 4,
                     2,   6,   10, 7,  9,  20, 11, 14, 13,  1,  45, 0, 35};
    return options;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace pelko::savegen
