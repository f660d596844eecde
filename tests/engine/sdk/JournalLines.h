#pragma once

#include "engine/json/Json.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// Every line of an analytics journal, parsed; an empty list when the file is missing.
inline std::vector<engine::Json> JournalLines(const std::filesystem::path& file) {
    std::vector<engine::Json> lines;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(engine::Json::parse(line));
    }
    return lines;
}

// The "sdk.operation" of each line, for checking order at a glance.
inline std::vector<std::string> JournalOperations(const std::filesystem::path& file) {
    std::vector<std::string> operations;
    for (const engine::Json& line : JournalLines(file)) {
        operations.push_back(line["sdk"].get<std::string>() + "." + line["operation"].get<std::string>());
    }
    return operations;
}

// The whole file as text ("" when missing), for checking what must never appear in it.
inline std::string JournalText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

} // namespace testing_support
