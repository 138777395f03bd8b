#pragma once

// First inputs of every target: files as the program and its tests write
// them, made here with the program's own writers so they follow the formats
// as they change. scripts/fuzz starts each corpus from them; the regression
// test feeds them to the entries as well.

#include <string>
#include <vector>

namespace swfuzz {

struct Seed
{
    std::string name;
    std::string bytes;
};

/** The seeds of a target, by the target's name ("settings", "viewpoints"...);
 *  `sourceDir` is the checkout, for the example files it keeps. */
std::vector<Seed> seedsFor(const std::string& target, const std::string& sourceDir);

/** Every target's name, in the order scripts/fuzz runs them. */
const std::vector<std::string>& targetNames();

} // namespace swfuzz
