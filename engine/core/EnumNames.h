#pragma once

namespace engine {

// Names of an enum's values for JSON; specialise with a `names` array of
// {value, "Name"} pairs. Enums are read from a name or an integer. Apart from
// the codecs, so that headers naming their enums' values need no JSON.
template <typename E> struct EnumNames;

} // namespace engine
