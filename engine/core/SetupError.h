#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A scene or template is missing a setting the code needs: names the object
// path and the setting. The app reports it and exits non-zero.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
