#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// Reading helpers shared by the recipe readers and the sprite composer.

// The whitespace-separated words of a line.
std::vector<std::string> words(const std::string& line);
// Throws std::runtime_error as "<where>: <what>".
[[noreturn]] void fail(const std::string& where, const std::string& what);
// The whole of s as a number; anything else fails naming where.
int toInt(const std::string& s, const std::string& where);
// The whole file as text; throws std::runtime_error naming it when it cannot be read.
std::string readTextFile(const std::filesystem::path& file);

}  // namespace artgen
