#pragma once
// The goods table: which of the 27 quantities of the storehouse record belongs to which goods.
// The window lists the goods alphabetically (display index 0 to 26, the index of the quantity
// field and its label); the record stores them in slot order 0 to 26.

#include <array>
#include <string_view>

namespace pelko {

inline constexpr int kGoodsCount = 27;
// Where a field is named by a number (a display index for a good's quantity): the capacity.
inline constexpr int kCapacityField = -1;

struct Goods {
    std::string_view name;  // caption of the label, UTF-8
    int slot;               // slot in the storehouse record
};

// Indexed by display index.
inline constexpr std::array<Goods, kGoodsCount> kGoods{{
    {"Bier", 26},         {"Bogen", 21},         {"Eisen", 19},        {"Eisenerz", 10},
    {"Eisenrüstung", 23}, {"Eisenwerkzeug", 13}, {"Geschirr", 18},     {"Gold", 11},
    {"Goldnuggets", 5},   {"Holz", 1},           {"Holzwerkzeug", 12}, {"Leder", 4},
    {"Lederrüstung", 14}, {"Lehmklumpen", 3},    {"Mehl", 7},          {"Möbelstück", 17},
    {"Nahrung", 2},       {"Pilz", 24},          {"Schuhe", 16},       {"Schwert", 22},
    {"Speer", 20},        {"Stein", 0},          {"Waffenrock", 15},   {"Wasser", 8},
    {"Weizen", 6},        {"Wolle", 9},          {"Öl", 25},
}};

constexpr int SlotOfDisplay(int displayIndex) {
    return kGoods[displayIndex].slot;
}

constexpr int DisplayOfSlot(int slot) {
    for (int i = 0; i < kGoodsCount; ++i) {
        if (kGoods[i].slot == slot) {
            return i;
        }
    }
    return -1;
}

}  // namespace pelko
