#pragma once

#include "../../foundation/Object.h"
#include "../../foundation/PropertyValue.h"

#include <memory>
#include <string>

namespace platform::xaml::markup {

class IXamlMember;

// What the markup loader asks of a type named in markup: how to make it, how
// to make it from attribute text, its members and, for collections and
// dictionaries, how items are added. The platform describes its own types
// (PlatformTypes.h); the program describes its own through its metadata
// provider. A plain interface, so an object class can implement it next to
// its Object base. Implementations may be asked from several threads.
class IXamlType {
public:
    virtual ~IXamlType() = default;

    virtual std::shared_ptr<IXamlType> BaseType() = 0;
    // The member that element content goes to, or null.
    virtual std::shared_ptr<IXamlMember> ContentProperty() = 0;
    virtual std::string FullName() = 0;
    virtual foundation::TypeName UnderlyingType() = 0;
    virtual bool IsArray() = 0;
    virtual bool IsCollection() = 0;
    virtual bool IsConstructible() = 0;
    virtual bool IsDictionary() = 0;
    virtual bool IsMarkupExtension() = 0;
    virtual bool IsBindable() = 0;
    virtual std::shared_ptr<IXamlType> ItemType() = 0;
    virtual std::shared_ptr<IXamlType> KeyType() = 0;
    // For a value type held in a box: the type of the box's value; else null.
    virtual std::shared_ptr<IXamlType> BoxedType() = 0;

    // A new instance.
    virtual foundation::IInspectable ActivateInstance() = 0;
    // The value that attribute text stands for (an enumeration name, a number,
    // a colour...). Text this type cannot read is an ArgumentException.
    virtual foundation::IInspectable CreateFromString(std::string const& value) = 0;
    // The member of that short name, or null.
    virtual std::shared_ptr<IXamlMember> GetMember(std::string const& name) = 0;
    // Adds an item to an instance of a collection type.
    virtual void AddToVector(foundation::IInspectable const& instance, foundation::IInspectable const& value) = 0;
    // Adds a keyed item to an instance of a dictionary type.
    virtual void AddToMap(foundation::IInspectable const& instance, foundation::IInspectable const& key,
        foundation::IInspectable const& value)
        = 0;
    // Runs the type's one-time initialisation (its property registrations).
    virtual void RunInitializer() = 0;
};

} // namespace platform::xaml::markup
