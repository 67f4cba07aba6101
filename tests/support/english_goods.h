#pragma once
// The goods as English players read them, in English alphabetical order, each with its German
// name: what the English window and pelko-cli must show.

#include <array>
#include <string_view>

#include "core/goods.h"

namespace pelko::testing {

struct EnglishGood {
    std::string_view english;
    std::string_view german;
};

inline constexpr std::array<EnglishGood, kGoodsCount> kEnglishGoods{{
    {"Beer", "Bier"},
    {"Bow", "Bogen"},
    {"Clay", "Lehmklumpen"},
    {"Crockery", "Geschirr"},
    {"Flour", "Mehl"},
    {"Food", "Nahrung"},
    {"Furniture", "Möbelstück"},
    {"Gold", "Gold"},
    {"Gold nuggets", "Goldnuggets"},
    {"Iron", "Eisen"},
    {"Iron armour", "Eisenrüstung"},
    {"Iron ore", "Eisenerz"},
    {"Iron tools", "Eisenwerkzeug"},
    {"Leather", "Leder"},
    {"Leather armour", "Lederrüstung"},
    {"Mushrooms", "Pilz"},
    {"Oil", "Öl"},
    {"Shoes", "Schuhe"},
    {"Spear", "Speer"},
    {"Stone", "Stein"},
    {"Sword", "Schwert"},
    {"Tunic", "Waffenrock"},
    {"Water", "Wasser"},
    {"Wheat", "Weizen"},
    {"Wood", "Holz"},
    {"Wooden tools", "Holzwerkzeug"},
    {"Wool", "Wolle"},
}};

// The index of the good at `place` in the English list, in the goods table (German order).
inline int GoodAtEnglishPlace(int place) {
    const std::string_view german = kEnglishGoods[static_cast<std::size_t>(place)].german;
    for (int i = 0; i < kGoodsCount; ++i) {
        if (kGoods[static_cast<std::size_t>(i)].name == german) {
            return i;
        }
    }
    return -1;
}

}  // namespace pelko::testing
