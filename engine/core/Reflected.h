#pragma once

namespace engine {

// Declared here so that a class can declare its Describe without the JSON
// library; sources that define Describe include TypeBuilder.h.
template <typename T> class TypeBuilder;

// Names, inside a reflected class, the reflected class it derives from
// (void for none), once:
//   class Mover : public engine::Behaviour {
//   public:
//       using Reflected = engine::ReflectedClass<Mover, engine::Behaviour>;
// Registration reads it, so registering under another base cannot compile,
// and neither can a class that inherits the declaration instead of making its own.
template <typename Self, typename Base = void> struct ReflectedClass {
    using SelfType = Self;
    using BaseType = Base;
};

} // namespace engine
