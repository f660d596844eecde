#pragma once

#include "engine/core/Assert.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// Why an expected failure happened: the sentence a user reads, naming what
// failed (the file, the field) and the cause.
struct Error {
    std::string message;
};

// What an operation that may fail for reasons outside the program (a missing
// file, a full disk, bad input) gives back: its value or why there is none.
// The class is [[nodiscard]], so no caller drops a failure without a word.
// Reading the value of a failure, or the error of a success, is a programmer
// error and asserts. `E` carries more than a message where a caller needs it
// (a JSON error's line and column).
template <typename T, typename E = Error> class [[nodiscard]] Result {
    static_assert(!std::is_same_v<T, E>, "a value and an error of one type could not be told apart");

public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & {
        ENGINE_ASSERT(Ok(), "the value of a failed result was read");
        return *std::get_if<0>(&state);
    }
    const T& Value() const& {
        ENGINE_ASSERT(Ok(), "the value of a failed result was read");
        return *std::get_if<0>(&state);
    }
    T Value() && {
        ENGINE_ASSERT(Ok(), "the value of a failed result was read");
        return std::move(*std::get_if<0>(&state));
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    // A temporary's value moves out, so `*Read()` never refers into a result that is gone.
    T operator*() && { return std::move(*this).Value(); }

    const E& Error() const {
        ENGINE_ASSERT(!Ok(), "the error of a successful result was read");
        return *std::get_if<1>(&state);
    }

private:
    std::variant<T, E> state;
};

// "Done, or why not". A default-made result is a success, so `return {};`
// reports one.
template <typename E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : failure(std::move(error)) {}

    bool Ok() const { return !failure.has_value(); }
    explicit operator bool() const { return Ok(); }

    const E& Error() const {
        ENGINE_ASSERT(!Ok(), "the error of a successful result was read");
        return *failure;
    }

private:
    std::optional<E> failure;
};

} // namespace engine
