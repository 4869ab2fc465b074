#pragma once

#include <string>
#include <string_view>

namespace platform::foundation {

// A runtime type descriptor. Each descriptor is one object for the life of the
// process, so two descriptors name the same type exactly when they are the same
// object. Descriptors register themselves by full name when they are made.
class Type {
public:
    enum class Kind { Class, Enum, Primitive };

    Type(std::string fullName, Type const* baseType, Kind kind = Kind::Class);
    Type(Type const&) = delete;
    Type& operator=(Type const&) = delete;

    std::string const& FullName() const { return _fullName; }
    // The last part of the full name: "MainPage" for "Quillora.Views.MainPage".
    std::string_view Name() const;
    Type const* BaseType() const { return _baseType; }
    Kind TypeKind() const { return _kind; }
    bool IsEnum() const { return _kind == Kind::Enum; }

    // True when this is `other` or a class derived from it.
    bool IsOrDerivesFrom(Type const& other) const;

    // The descriptor of that full name among those made so far, or null.
    static Type const* FindByFullName(std::string_view fullName);

    bool operator==(Type const& other) const { return this == &other; }

private:
    std::string _fullName;
    Type const* _baseType;
    Kind _kind;
};

} // namespace platform::foundation
