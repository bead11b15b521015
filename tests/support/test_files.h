// Whole-file reading and writing and the colour values that the view and GUI tests compare.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string ReadWholeFile(const std::filesystem::path &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline void WriteWholeFile(const std::filesystem::path &path, const std::string &content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
}

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return red | green << 8 | blue << 16;
}
constexpr uint32_t BLACK = Rgb(0, 0, 0);
constexpr uint32_t RED = Rgb(255, 0, 0);
constexpr uint32_t BLUE = Rgb(0, 0, 255);
constexpr uint32_t YELLOW = Rgb(255, 255, 0);
constexpr uint32_t GREEN = Rgb(0, 255, 0);
