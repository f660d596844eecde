#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class Component;
class DataAsset;
class SceneObject;
class TypeInfo;
struct ReadContext;
struct ValueDescriptor;

// A reference slot inside a field value (a Ref<T> somewhere in it). Template
// instantiation visits the slots of a fresh copy and points them at objects
// of the same copy.
class ReferenceSlot {
public:
    virtual ~ReferenceSlot() = default;
    // Points the slot at `object` (or, when `componentType` is given or the
    // slot holds a component type, at that object's matching component).
    // Returns false when the object has no component that fits.
    virtual bool Assign(SceneObject* object, const TypeInfo* componentType) = 0;
};
using ReferenceVisitor = std::function<void(const std::string& slotPath, ReferenceSlot& slot)>;

// An instance of a reflected class, by the base the engine knows it under:
// a component, a data asset, or (for plain structs) its own address. The
// field and method adapters cast it to the registered class.
struct Instance {
    Component* component = nullptr;
    DataAsset* asset = nullptr;
    void* plain = nullptr;
};

// One designer field of a reflected class: its name, the descriptor of its
// type and where it sits in an instance. The assets layer reads and writes it
// as JSON (FieldJson.h); copying and visiting need no format.
class FieldInfo {
public:
    FieldInfo(std::string name, const ValueDescriptor& type) : name(std::move(name)), type(&type) {}
    virtual ~FieldInfo() = default;
    const std::string& Name() const { return name; }
    const ValueDescriptor& Type() const { return *type; }
    // The field's value inside `instance`.
    virtual void* Address(const Instance& instance) const = 0;

    void Copy(const Instance& from, const Instance& to) const;
    void VisitReferences(const Instance& instance, const std::string& slotPath,
                         const ReferenceVisitor& visit) const;
    // Makes the asset references in the field owning (placed copies of templates).
    void HoldAssets(const Instance& instance) const;

    // Numeric fields only: inclusive bounds checked on load, declared in the
    // field's own chain: type.Field("speed", &Mover::speed).Minimum(0).
    FieldInfo& Minimum(double bound) {
        minimum = bound;
        return *this;
    }
    FieldInfo& Maximum(double bound) {
        maximum = bound;
        return *this;
    }
    FieldInfo& Range(double lowest, double highest) { return Minimum(lowest).Maximum(highest); }
    std::optional<double> minimum;
    std::optional<double> maximum;

private:
    std::string name;
    const ValueDescriptor* type;
};

// The value a method called by name receives.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string, std::any>;

enum class ArgumentKind { None, Bool, Int, Float, String, Payload };

// A method that delayed calls and response lists can call by name.
struct MethodInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    // The C++ type of the one argument, if the method takes one.
    std::optional<std::type_index> parameterType;
    std::function<void(const Instance& instance, const MethodArgument& argument)> call;
};

enum class TypeKind { Component, DataAsset, Struct };

// Everything the engine knows of one reflected class: its name, base,
// designer fields, methods callable by name and how to make one.
class TypeInfo {
public:
    std::string name;
    // Its place in the registry (0 up, in registration order), for tables kept by class.
    int id = -1;
    TypeKind kind = TypeKind::Struct;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;
    // Designers' asset menu entry ("TarvelCore/Events/GameEvent") and the
    // default name of a new asset; empty for classes not made from the menu.
    std::string menuEntry;
    std::string defaultAssetName;
    // Makes a default instance; null for abstract classes.
    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::shared_ptr<DataAsset>()> makeDataAsset;
    // Whether a component or data asset is of this class (or derived from it).
    std::function<bool(const void* object)> isInstance;

    // Own fields and methods, without the base's.
    std::vector<std::unique_ptr<FieldInfo>> ownFields;
    std::vector<MethodInfo> ownMethods;

    // Fields of the whole class chain, base first: built once, when the
    // class is registered (its base is registered before it).
    const std::vector<const FieldInfo*>& Fields() const { return fields; }
    // Builds the table of Fields(); registration calls it after Describe.
    void Flatten();
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool IsA(const TypeInfo& other) const;

private:
    std::vector<const FieldInfo*> fields;
};

// All reflected classes, by name, by C++ type and by asset menu entry.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    TypeInfo& Add(std::unique_ptr<TypeInfo> type);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindByMenuEntry(std::string_view entry) const;
    // The registered class of a live component or data asset (its dynamic type).
    const TypeInfo* Of(const Component& component) const;
    const TypeInfo* Of(const DataAsset& asset) const;
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types; }

private:
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

void CopyFields(const TypeInfo& type, const Instance& from, const Instance& to);
void VisitFieldReferences(const TypeInfo& type, const Instance& instance, const std::string& slotPath,
                          const ReferenceVisitor& visit);
// Makes every asset reference in the instance's fields owning (see DataAsset).
void HoldFieldAssets(const TypeInfo& type, const Instance& instance);
// The registered class for a C++ type; fails loudly when it was never registered.
const TypeInfo& RequireType(std::type_index type);

} // namespace engine
