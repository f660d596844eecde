#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every handle to it; reads dead once the
// object has been destroyed, so handles never dangle.
class LifeToken {
public:
    bool Alive() const { return alive; }
    void End() {
        if (alive) {
            alive = false;
            endings.fetch_add(1, std::memory_order_relaxed);
        }
    }
    // How many tokens have ended so far. Code that keeps many tokens can skip
    // checking them while this is unchanged: no token can have ended meanwhile.
    static std::uint64_t Endings() { return endings.load(std::memory_order_relaxed); }

private:
    bool alive = true;
    static inline std::atomic<std::uint64_t> endings{0};
};

// A new live token. Tokens come from a pool: every scene object and
// component has one, and placing a template would otherwise cost one heap
// allocation per token.
std::shared_ptr<LifeToken> MakeLifeToken();

// Base of scene objects and components: identity and liveness.
// Copies get an identity of their own (a template copy is a new object).
class Object {
public:
    Object() : token(MakeLifeToken()) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { token->End(); }

    bool IsAlive() const { return token->Alive(); }
    const std::shared_ptr<LifeToken>& Token() const { return token; }

protected:
    void MarkDestroyed() { token->End(); }

private:
    friend class World;
    std::shared_ptr<LifeToken> token;
};

} // namespace engine
