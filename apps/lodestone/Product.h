#pragma once

namespace lodestone {

// The name the window shows, and the folder the player's data lives in when
// no --data-dir is given (see engine::DataDirectory::DefaultPath).
inline constexpr const char* ProductName = "Lodestone";
inline constexpr const char* DataFolderName = "lodestone";

} // namespace lodestone
