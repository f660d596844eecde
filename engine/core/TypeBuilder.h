/*
 * Turns a C++ class into a registry entry whose fields and methods can be reached through an
 * erased Instance. RegisterType fills in the identity, base, kind and factory, adds the entry to
 * the global registry, then passes a TypeBuilder to T::Describe, which appends the class's own
 * fields and methods before Flatten runs. At run time those fields and methods get back to the
 * object through SelfOf.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Reflection.h"
#include "engine/core/ValueDescriptor.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// The registered class T behind an erased instance.
template <typename T> T* SelfOf(const Instance& instance) {
    // The pointer is picked at compile time from T's base, and static_cast checks nothing: the
    // caller must pass an instance whose matching pointer really leads to a T.
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(instance.component);
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
        return static_cast<T*>(instance.asset);
    } else {
        return static_cast<T*>(instance.plain);
    }
}

template <typename T, typename Owner, typename Value> class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, Value Owner::*member)
        : FieldInfo(std::move(name), DescriptorOf<Value>()), member(member) {}
    void* Address(const Instance& instance) const override {
        // Goes to T first, since that is what the erased pointer stands for, and then up to Owner,
        // so the address stays right when Owner is not T's first base.
        return &(static_cast<Owner*>(SelfOf<T>(instance))->*member);
    }

private:
    Value Owner::*member;
};

// Declares one reflected class: each class writes
//   static void Describe(engine::TypeBuilder<Class>& type);
// listing its designer fields and methods once; registration calls it.
template <typename T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    // A designer field. `Owner` is T or a base of T that is not reflected itself.
    template <typename Owner, typename Value> FieldInfo& Field(std::string name, Value Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the class or its bases");
        info.ownFields.push_back(std::make_unique<MemberField<T, Owner, Value>>(std::move(name), member));
        // Each field has its own allocation, so the returned reference outlives growth of the list
        // and Describe can go on configuring the field.
        return *info.ownFields.back();
    }

    template <typename Owner> void Method(std::string name, void (Owner::*method)()) {
        Add(std::move(name), ArgumentKind::None,
            [method](const Instance& self, const MethodArgument&) { (SelfOf<T>(self)->*method)(); });
    }
    template <typename Owner, typename Argument>
    void Method(std::string name, void (Owner::*method)(Argument)) {
        using Plain = std::remove_cvref_t<Argument>;
        // References and const are stripped first: a method taking `const std::string&` is stored
        // as String, while one taking a struct becomes a Payload.
        MethodInfo& added =
            Add(std::move(name), KindOf<Plain>(), [method](const Instance& self, const MethodArgument& arg) {
                // The four direct types are read from the argument as themselves; anything else
                // travels in a std::any that must hold exactly Plain, or the any_cast throws.
                if constexpr (IsDirect<Plain>()) {
                    (SelfOf<T>(self)->*method)(std::get<Plain>(arg));
                } else {
                    (SelfOf<T>(self)->*method)(std::any_cast<const Plain&>(std::get<std::any>(arg)));
                }
            });
        // Add leaves the parameter type empty, which is how methods without an argument stay; here
        // it is filled in for the others.
        added.parameterType = std::type_index(typeid(Plain));
    }

    // The designers' asset menu entry and a new asset's default name.
    void Menu(std::string entry, std::string defaultAssetName) {
        info.menuEntry = std::move(entry);
        info.defaultAssetName = std::move(defaultAssetName);
    }

private:
    template <typename A> static constexpr bool IsDirect() {
        return std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
               std::is_same_v<A, std::string>;
    }
    // Must name the same four types as IsDirect: a type listed in only one of them would be
    // announced as one kind and read as another.
    template <typename A> static constexpr ArgumentKind KindOf() {
        if constexpr (std::is_same_v<A, bool>) {
            return ArgumentKind::Bool;
        } else if constexpr (std::is_same_v<A, int>) {
            return ArgumentKind::Int;
        } else if constexpr (std::is_same_v<A, float>) {
            return ArgumentKind::Float;
        } else if constexpr (std::is_same_v<A, std::string>) {
            return ArgumentKind::String;
        } else {
            return ArgumentKind::Payload;
        }
    }
    MethodInfo& Add(std::string name, ArgumentKind kind,
                    std::function<void(const Instance&, const MethodArgument&)> call) {
        // Methods are stored by value, unlike fields, so use the returned reference before adding
        // another.
        info.ownMethods.push_back(MethodInfo{std::move(name), kind, std::nullopt, std::move(call)});
        return info.ownMethods.back();
    }
    TypeInfo& info;
};

template <typename T>
concept DeclaresReflection = requires {
    typename T::Reflected;
};

// The reflected base a class declares (see ReflectedClass); void for plain
// structs that declare none.
template <typename T> struct DeclaredBase { using type = void; };
template <DeclaresReflection T> struct DeclaredBase<T> {
    // If B derives from A and only A declares Reflected, B::Reflected::SelfType is A, and this
    // stops the build instead of registering B under A's base.
    static_assert(std::is_same_v<typename T::Reflected::SelfType, T>,
                  "declare `using Reflected = engine::ReflectedClass<ThisClass, ItsReflectedBase>;` in the "
                  "class: it inherits the declaration of a base");
    using type = typename T::Reflected::BaseType;
};

// Registers T (and calls T::Describe) under `name`, below the reflected base
// it declares. The base must be registered first. Naming the base here as
// well is allowed only when it is the declared one. Returns the registered class.
template <typename T, typename Base = typename DeclaredBase<T>::type>
const TypeInfo& RegisterType(std::string name) {
    static_assert(std::is_same_v<Base, typename DeclaredBase<T>::type>,
                  "the class declares another reflected base (its Reflected declaration)");
    TypeRegistry& registry = TypeRegistry::Global();
    // Registering a class again returns the first entry: the new name is ignored and Describe does
    // not run twice.
    if (const TypeInfo* existing = registry.Find(std::type_index(typeid(T)))) {
        return *existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = typeid(T);
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        info->base = &RequireType(typeid(Base));
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        info->kind = TypeKind::Component;
        // The void pointer must have been made from a Component*, because it is cast back to
        // exactly that; instances of classes derived from T pass as well.
        info->isInstance = [](const void* object) {
            return dynamic_cast<const T*>(static_cast<const Component*>(object)) != nullptr;
        };
        // Abstract classes and those without a default constructor are still registered, but get
        // no factory.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info->makeComponent = [] { return std::make_unique<T>(); };
        }
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
        info->kind = TypeKind::DataAsset;
        info->isInstance = [](const void* object) {
            return dynamic_cast<const T*>(static_cast<const DataAsset*>(object)) != nullptr;
        };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info->makeDataAsset = [] { return std::make_shared<T>(); };
        }
    } else {
        info->kind = TypeKind::Struct;
    }
    TypeInfo& added = registry.Add(std::move(info));
    // A Describe inherited from a reflected base takes that base's TypeBuilder, so it does not
    // match here and the base's fields are not listed again as T's own.
    if constexpr (requires(TypeBuilder<T> & builder) { T::Describe(builder); }) {
        TypeBuilder<T> builder(added);
        T::Describe(builder);
    }
    // Comes after Describe, when the class's own lists are complete.
    added.Flatten();
    return added;
}

} // namespace engine
