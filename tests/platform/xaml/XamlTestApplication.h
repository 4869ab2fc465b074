/*
 * Gives hosted tests a small XAML metadata registry and an application that answers type lookups
 * from it. A test builds a TestXamlType, fills its Members with TestXamlMember objects whose reads
 * and writes go through callbacks, and hands it to XamlTestApplication::Add; GetXamlType then
 * finds it by full name or by the address of its type descriptor, logging the request first.
 * XamlTest binds this to a fixture: its members hold the application, make it current and point an
 * environment variable at the data folder. Those members depend on each other, so their
 * declaration order matters.
 */
#pragma once

#include "../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/markup/IXamlMember.h>
#include <platform/xaml/markup/IXamlMetadataProvider.h>
#include <platform/xaml/markup/IXamlType.h>
#include <platform/xaml/markup/PlatformTypes.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platformtests {

// A program-side type as a tiny registry would describe it.
class TestXamlMember final : public platform::xaml::markup::IXamlMember {
public:
    using Getter = std::function<platform::foundation::IInspectable(platform::foundation::IInspectable const&)>;
    using Setter = std::function<void(platform::foundation::IInspectable const&, platform::foundation::IInspectable const&)>;

    TestXamlMember(std::string name, std::shared_ptr<platform::xaml::markup::IXamlType> type, Getter getter, Setter setter)
        : _name(std::move(name))
        , _type(std::move(type))
        , _getter(std::move(getter))
        , _setter(std::move(setter))
    {
    }

    std::string Name() override { return _name; }
    std::shared_ptr<platform::xaml::markup::IXamlType> Type() override { return _type; }
    std::shared_ptr<platform::xaml::markup::IXamlType> TargetType() override { return nullptr; }
    bool IsAttachable() override { return false; }
    bool IsDependencyProperty() override { return false; }
    // An empty setter is what makes a member read-only. SetValue tests the same field and throws
    // InvalidOperationException, so the flag and the behaviour cannot disagree.
    bool IsReadOnly() override { return !_setter; }
    // The getter is called without a check, so it must not be empty; an empty std::function throws
    // std::bad_function_call.
    platform::foundation::IInspectable GetValue(platform::foundation::IInspectable const& instance) override
    {
        return _getter(instance);
    }
    void SetValue(platform::foundation::IInspectable const& instance, platform::foundation::IInspectable const& value) override
    {
        if (!_setter)
            throw platform::foundation::InvalidOperationException("SetValue");
        _setter(instance, value);
    }

private:
    std::string _name;
    std::shared_ptr<platform::xaml::markup::IXamlType> _type;
    Getter _getter;
    Setter _setter;
};

// Everything but the name, type, factory and members answers as the
// program's registry does for a type it only names: not implemented.
class TestXamlType final : public platform::xaml::markup::IXamlType {
public:
    using Activator = std::function<platform::foundation::IInspectable()>;

    // The descriptor is kept as a plain pointer and is not owned, so it must outlive this object.
    // Leaving out the activator makes the type non-constructible.
    TestXamlType(std::string fullName, platform::foundation::Type const* type, Activator activator = {})
        : _fullName(std::move(fullName))
        , _type(type)
        , _activator(std::move(activator))
    {
    }

    // Public so that a test can add members after construction. GetMember searches by the map key,
    // which is not compared with the member's own Name().
    std::map<std::string, std::shared_ptr<platform::xaml::markup::IXamlMember>> Members;

    std::shared_ptr<IXamlType> BaseType() override { throw platform::foundation::NotImplementedException(); }
    std::shared_ptr<platform::xaml::markup::IXamlMember> ContentProperty() override { return nullptr; }
    std::string FullName() override { return _fullName; }
    platform::foundation::TypeName UnderlyingType() override { return { _type }; }
    bool IsArray() override { return false; }
    bool IsCollection() override { throw platform::foundation::NotImplementedException(); }
    bool IsConstructible() override { return static_cast<bool>(_activator); }
    bool IsDictionary() override { throw platform::foundation::NotImplementedException(); }
    bool IsMarkupExtension() override { return false; }
    bool IsBindable() override { return false; }
    std::shared_ptr<IXamlType> ItemType() override { return nullptr; }
    std::shared_ptr<IXamlType> KeyType() override { return nullptr; }
    std::shared_ptr<IXamlType> BoxedType() override { return nullptr; }
    // Valid when IsConstructible() is true; with no activator the call throws
    // std::bad_function_call.
    platform::foundation::IInspectable ActivateInstance() override { return _activator(); }
    // No text converts to a test type: each call throws, naming the value and the type.
    platform::foundation::IInspectable CreateFromString(std::string const& value) override
    {
        throw platform::foundation::ArgumentException(value, _fullName);
    }
    // An unknown name gives null, not an exception, so a caller can tell a missing member from a
    // failing lookup.
    std::shared_ptr<platform::xaml::markup::IXamlMember> GetMember(std::string const& name) override
    {
        auto const it = Members.find(name);
        return it == Members.end() ? nullptr : it->second;
    }
    void AddToVector(platform::foundation::IInspectable const&, platform::foundation::IInspectable const&) override
    {
        throw platform::foundation::NotImplementedException();
    }
    void AddToMap(platform::foundation::IInspectable const&, platform::foundation::IInspectable const&,
        platform::foundation::IInspectable const&) override
    {
        throw platform::foundation::NotImplementedException();
    }
    void RunInitializer() override { }

private:
    std::string _fullName;
    platform::foundation::Type const* _type;
    Activator _activator;
};

// The test's application: it is its own metadata provider, as the program's
// application is, and knows only the types a test adds. Records every lookup.
class XamlTestApplication final : public platform::xaml::Application, public platform::xaml::markup::IXamlMetadataProvider {
public:
    // Stores the type under its full name, replacing an earlier one of that name. The same pointer
    // comes back, so members a test adds afterwards are seen by later lookups too.
    std::shared_ptr<TestXamlType> Add(std::shared_ptr<TestXamlType> type)
    {
        _types[type->FullName()] = type;
        return type;
    }

    // The map is keyed by name, so this overload scans it and compares descriptor addresses. Two
    // descriptors with equal names but different addresses do not match.
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(platform::foundation::Type const& type) override
    {
        Lookups.push_back(type.FullName());
        for (auto const& [name, xamlType] : _types) {
            if (xamlType->UnderlyingType().Value == &type)
                return xamlType;
        }
        return nullptr;
    }
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(std::string fullName) override
    {
        Lookups.push_back(fullName);
        auto const it = _types.find(fullName);
        return it == _types.end() ? nullptr : it->second;
    }
    std::vector<platform::xaml::markup::XmlnsDefinition> GetXmlnsDefinitions() override { return {}; }

    // Full names in call order from both GetXamlType overloads. The entry is written before the
    // search, so misses and repeated requests appear as well.
    std::vector<std::string> Lookups;

private:
    std::map<std::string, std::shared_ptr<TestXamlType>> _types;
};

// Sets an environment variable for the scope, then puts back what was there.
class ScopedEnvironment {
public:
    // The name pointer is kept for the destructor, so it must stay valid for the whole scope; a
    // string literal does. The old value is copied because setenv may invalidate what getenv
    // returned.
    ScopedEnvironment(char const* name, std::string const& value)
        : _name(name)
    {
        if (auto const* old = std::getenv(name))
            _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A copy would restore the variable a second time, at the end of its own lifetime.
    ScopedEnvironment(ScopedEnvironment const&) = delete;
    ScopedEnvironment& operator=(ScopedEnvironment const&) = delete;
    ~ScopedEnvironment()
    {
        // Set-but-empty and unset are different states: the first is put back as an empty string,
        // the second is removed again.
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    char const* _name;
    std::optional<std::string> _old;
};

// A hosted test with the platform's types registered and a test application
// current, whose package folder is the markup test data.
class XamlTest : public HostedTest {
protected:
    // The member initializers below run before this body, so the application is already current
    // when the platform types are registered.
    XamlTest() { platform::xaml::markup::RegisterPlatformTypes(); }

    // Derived from this header's own path, so the source tree must be present when the tests run:
    // tests/platform/xaml/XamlTestApplication.h gives tests/platform/xaml/markup/data.
    static std::filesystem::path DataFolder()
    {
        return std::filesystem::path(__FILE__).parent_path() / "markup" / "data";
    }

    // Must stay declared before _applicationScope, which is initialized from it. Destruction runs
    // in reverse, so the scope ends while the application still exists.
    std::shared_ptr<XamlTestApplication> application = std::make_shared<XamlTestApplication>();

private:
    platform::xaml::Application::CurrentScope _applicationScope { application };
    ScopedEnvironment _package { "QUILLORA_PACKAGE_DIR", DataFolder().string() };
};

} // namespace platformtests
