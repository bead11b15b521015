// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reading and writing, the test data files, and the colour values that the view and GUI
// tests compare.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

inline std::string ReadWholeFile(const std::filesystem::path &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// A file of tests/data, whole; a file that cannot be read fails the test.
inline std::string DataFile(const char *name) {
    std::ifstream file(std::string(ZARVIK_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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
