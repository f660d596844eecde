#pragma once

#include <memory>

namespace engine {

// Shared between an object and every handle to it; reads dead once the
// object has been destroyed, so handles never dangle.
struct LifeToken {
    bool alive = true;
};

// Base of scene objects and components: identity and liveness.
// Copies get an identity of their own (a template copy is a new object).
class Object {
public:
    Object() : token(std::make_shared<LifeToken>()) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { token->alive = false; }

    bool IsAlive() const { return token->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token; }

protected:
    void MarkDestroyed() { token->alive = false; }

private:
    friend class World;
    std::shared_ptr<LifeToken> token;
};

} // namespace engine
