#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Tarvel::Utils {

// Constants shared across the game: the progress file name, the analytics
// event names and their parameter key, and the number abbreviations.
class Consts {
public:
    Consts() = delete;

    // The progress file's name inside the persistent data directory.
    inline static std::string LevelDataFileName = "level.dat";

    // Number abbreviations, largest first; the number formatting walks them in this order.
    inline static const std::vector<std::pair<int, std::string>> NumberAbbrs{
        {1000000000, "B"}, {1000000, "M"}, {1000, "K"}};

    struct EventParameters {
        static constexpr const char* LEVEL = "level";
    };

    struct EventNames {
        static constexpr const char* LEVEL_START = "Level Started";
        static constexpr const char* LEVEL_COMPLETE = "Level Completed";
        static constexpr const char* LEVEL_FAILED = "Level Failed";
    };
};

} // namespace Tarvel::Utils
