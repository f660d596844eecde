#include "engine/json/JsonReader.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {
namespace {

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// The line and column of the byte at `offset` (clamped to the text).
TextPosition PositionOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t lastNewline = before.rfind('\n');
    TextPosition position;
    position.line = 1 + static_cast<std::size_t>(std::ranges::count(before, '\n'));
    position.column = lastNewline == std::string_view::npos ? offset + 1 : offset - lastNewline;
    return position;
}

// Offset of the first bracket that opens level `maxDepth + 1`, if any.
// Brackets inside strings do not count.
std::optional<std::size_t> TooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The library's explanation without the text it quotes ("last read: '...'").
std::string ProblemOf(const nlohmann::detail::exception& error) {
    const std::string message = error.what();
    const std::size_t start = message.find(": ");
    const std::size_t quote = message.find("; last read");
    if (error.id == 406) {
        return "a number is beyond the range of a double";
    }
    if (start == std::string::npos || quote == std::string::npos || quote < start) {
        return "syntax error";
    }
    std::string problem = message.substr(start + 2, quote - start - 2);
    const std::size_t expected = message.find("; expected", quote);
    if (expected != std::string::npos) {
        problem += message.substr(expected);
    }
    return problem;
}

// Walks the text for the parser and counts the bytes it has taken, so that
// an error the parser's events find (a repeated key) has a position too.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, std::size_t* taken) : at(at), taken(taken) {}
    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        ++at;
        ++*taken;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }

private:
    const char* at;
    std::size_t* taken;
};

// Builds the document from the parser's events and keeps the JSON pointer
// of the value being read, so an error can say where it happened.
class DocumentBuilder {
public:
    using Sax = nlohmann::json_sax<Json>;

    explicit DocumentBuilder(std::string_view text) : text(text) {}

    // Bytes the parser has taken from the text so far.
    std::size_t taken = 0;

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(Sax::number_integer_t value) { return Value(value); }
    bool number_unsigned(Sax::number_unsigned_t value) { return Value(value); }
    bool number_float(Sax::number_float_t value, const Sax::string_t&) { return Value(value); }
    bool string(Sax::string_t& value) { return Value(std::move(value)); }
    bool binary(Sax::binary_t& value) { return Value(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object(), false); }
    bool start_array(std::size_t) { return Open(Json::array(), true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Sax::string_t& name) {
        // The library would keep the last of two equal keys without a word; a file
        // that says two things at once is refused instead.
        if (frames.back().container->contains(name)) {
            const TextPosition position = PositionOf(text, taken > 0 ? taken - 1 : 0);
            frames.back().key = name;
            error =
                JsonReadError{position.line, position.column, Pointer(), "a key is repeated in one object"};
            return false;
        }
        frames.back().key = name;
        frames.back().element = &(*frames.back().container)[name];
        return true;
    }
    bool parse_error(std::size_t offset, const std::string&, const nlohmann::detail::exception& exception) {
        // The library counts the offending character as read.
        const TextPosition position = PositionOf(text, offset > 0 ? offset - 1 : 0);
        // Only a value out of range gets its pointer: for a syntax error the keys
        // read so far are the file's own text, and may be what went wrong.
        error = JsonReadError{position.line, position.column, exception.id == 406 ? Pointer() : "",
                              ProblemOf(exception)};
        return false;
    }

    Json document;
    std::optional<JsonReadError> error;

private:
    struct Frame {
        Json* container = nullptr;
        bool array = false;
        std::size_t index = 0;
        std::string key;
        Json* element = nullptr;
    };

    // Stores a finished value where the parser is; returns where it went.
    Json* Place(Json value) {
        if (frames.empty()) {
            document = std::move(value);
            return &document;
        }
        Frame& frame = frames.back();
        if (frame.array) {
            frame.container->push_back(std::move(value));
            return &frame.container->back();
        }
        *frame.element = std::move(value);
        return frame.element;
    }
    bool Value(Json value) {
        Place(std::move(value));
        Advance();
        return true;
    }
    // An array's element is done: the pointer moves to the next index.
    void Advance() {
        if (!frames.empty() && frames.back().array) {
            ++frames.back().index;
        }
    }
    bool Open(Json empty, bool array) {
        Json* container = Place(std::move(empty));
        frames.push_back(Frame{container, array, 0, {}, nullptr});
        return true;
    }
    bool Close() {
        frames.pop_back();
        Advance();
        return true;
    }
    std::string Pointer() const {
        std::string pointer;
        for (const Frame& frame : frames) {
            pointer += "/";
            if (frame.array) {
                pointer += std::to_string(frame.index);
                continue;
            }
            for (const char c : frame.key) {
                pointer += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
            }
        }
        return pointer;
    }

    std::string_view text;
    std::vector<Frame> frames;
};

} // namespace

std::string JsonReadError::Describe() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + problem;
}

Result<Json, JsonReadError> ReadJson(std::string_view text, int maxDepth) {
    if (const std::optional<std::size_t> deep = TooDeep(text, maxDepth)) {
        const TextPosition position = PositionOf(text, *deep);
        return JsonReadError{position.line, position.column, "",
                             "arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels"};
    }
    // The library takes a NUL byte for the end of the text, which would let
    // anything after it through; JSON text never holds one.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const TextPosition position = PositionOf(text, nul);
        return JsonReadError{position.line, position.column, "", "a NUL byte is not JSON text"};
    }
    DocumentBuilder builder(text);
    const CountingIterator begin(text.data(), &builder.taken);
    const CountingIterator end(text.data() + text.size(), &builder.taken);
    if (!Json::sax_parse(begin, end, &builder) || builder.error) {
        return builder.error.value_or(JsonReadError{1, 1, "", "syntax error"});
    }
    return std::move(builder.document);
}

} // namespace engine
