#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with every control character (bytes below 0x20, and 0x7f) written
// as an escape ("\n", "\t", "\r", else "\x1b" ...), for quoting text that
// came from a file or a command line into the terminal or the log: such
// text can then neither start a line that looks like the log's own nor
// send the terminal an escape sequence. Other bytes, UTF-8 included, pass.
std::string Printable(std::string_view text);

} // namespace engine
