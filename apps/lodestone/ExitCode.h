#pragma once

namespace lodestone {

// Exit codes of the app.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitAssets = 3;

// Why a command or a run ends before it starts: the exit code to leave with.
// What went wrong (or the help that was asked for) is printed already.
struct EarlyExit {
    int exitCode = ExitFailure;
};

} // namespace lodestone
