/*
 * Presents a type and a factory function as a registry entry, so that code working through
 * IXamlType can create the object. The name and the underlying type are read from the given type,
 * and ActivateInstance runs the factory. The remaining methods give fixed answers, do nothing or,
 * for text, throw.
 */
#pragma once

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/markup/IXamlType.h>

#include <functional>
#include <memory>
#include <string>

namespace testsupport {

// The registry entry of a type that a test application can only make: no
// members, no content property, not from text. Enough for a frame to create
// a page.
class ConstructibleXamlType final : public platform::xaml::markup::IXamlType {
public:
    // The type is kept by reference and must outlive this entry. The factory must not be empty,
    // since calling an empty std::function throws.
    ConstructibleXamlType(platform::foundation::Type const& type, std::function<platform::foundation::IInspectable()> make)
        : _type(type)
        , _make(std::move(make))
    {
    }
    std::shared_ptr<IXamlType> BaseType() override { return nullptr; }
    std::shared_ptr<platform::xaml::markup::IXamlMember> ContentProperty() override { return nullptr; }
    std::string FullName() override { return _type.FullName(); }
    // Passes on the address of the original type, so comparisons by identity still work.
    platform::foundation::TypeName UnderlyingType() override { return { &_type }; }
    bool IsArray() override { return false; }
    bool IsCollection() override { return false; }
    bool IsConstructible() override { return true; }
    bool IsDictionary() override { return false; }
    bool IsMarkupExtension() override { return false; }
    bool IsBindable() override { return false; }
    std::shared_ptr<IXamlType> ItemType() override { return nullptr; }
    std::shared_ptr<IXamlType> KeyType() override { return nullptr; }
    std::shared_ptr<IXamlType> BoxedType() override { return nullptr; }
    // The factory runs on every call, so whether the caller gets a new object is up to the
    // function supplied.
    platform::foundation::IInspectable ActivateInstance() override { return _make(); }
    platform::foundation::IInspectable CreateFromString(std::string const&) override
    {
        throw platform::foundation::ArgumentException("not from text");
    }
    std::shared_ptr<platform::xaml::markup::IXamlMember> GetMember(std::string const&) override { return nullptr; }
    // Does nothing, in keeping with IsCollection and IsDictionary, which tell callers that there
    // is nothing to add to.
    void AddToVector(platform::foundation::IInspectable const&, platform::foundation::IInspectable const&) override { }
    void AddToMap(platform::foundation::IInspectable const&, platform::foundation::IInspectable const&,
        platform::foundation::IInspectable const&) override
    {
    }
    void RunInitializer() override { }

private:
    platform::foundation::Type const& _type;
    std::function<platform::foundation::IInspectable()> _make;
};

} // namespace testsupport
