/*
 * Keeps the lifetime counts as plain fields and ties each one to its stored key in a table of
 * member pointers. Loading, saving and looking up a counter all walk that table, so a new counter
 * needs a field, an entry and a larger array size.
 */
#pragma once

#include <array>

namespace ember {

// Lifetime counts of pieces grilled on this device, by kind and option.
struct LifetimeCounts {
    // Recomputed by saveMeat as the sum of the four kind totals, so 3 steaks and 2 burgers make it
    // 5.
    double totalMeat = 0;
    double totalSteaks = 0;
    double totalBurgers = 0;
    double totalChicken = 0;
    double totalPorkChops = 0;
    // A finished piece counts twice: a T-bone raises both this and totalSteaks.
    double totalSteakTBones = 0;
    double totalSteakStriploins = 0;
    double totalSteakRibeyes = 0;
    double totalSteakTenderloins = 0;
    double totalSteakTopSirloins = 0;
    double totalBurgers6oz = 0;
    double totalBurgers8oz = 0;
    double totalChickenBoneless = 0;
    double totalChickenBoneIn = 0;
    double totalPorkChopsBoneless = 0;
    double totalPorkChopsBoneIn = 0;
};

struct CounterKey {
    const char* key;
    // Used as counts.*k.field, which gives the counter itself to read or write.
    double LifetimeCounts::*field;
};

// The keys of the "MeatData" record, in the order they are written.
inline constexpr std::array<CounterKey, 16> kMeatDataKeys = {{
    {"totalmeat", &LifetimeCounts::totalMeat},
    {"steaks", &LifetimeCounts::totalSteaks},
    {"burgers", &LifetimeCounts::totalBurgers},
    {"chicken", &LifetimeCounts::totalChicken},
    {"porkchops", &LifetimeCounts::totalPorkChops},
    {"steaktbones", &LifetimeCounts::totalSteakTBones},
    {"steakstriploins", &LifetimeCounts::totalSteakStriploins},
    {"steakribeyes", &LifetimeCounts::totalSteakRibeyes},
    {"steaktenderloins", &LifetimeCounts::totalSteakTenderloins},
    {"steaktopsirloins", &LifetimeCounts::totalSteakTopSirloins},
    {"burgers6oz", &LifetimeCounts::totalBurgers6oz},
    {"burgers8oz", &LifetimeCounts::totalBurgers8oz},
    {"chickenboneless", &LifetimeCounts::totalChickenBoneless},
    {"chickenbonein", &LifetimeCounts::totalChickenBoneIn},
    {"porkchopsboneless", &LifetimeCounts::totalPorkChopsBoneless},
    {"porkchopsbonein", &LifetimeCounts::totalPorkChopsBoneIn},
}};

} // namespace ember
