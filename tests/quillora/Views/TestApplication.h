#pragma once

// An application for the page tests: a small type registry that knows the
// editor page and the converters, so the markup loader and the frame find
// the program's types through the application as they will with the real
// registry.

#include <quillora/Helpers/BoolToTextWrappingConverter.h>
#include <quillora/Helpers/EnumToBooleanConverter.h>
#include <quillora/Views/MainPage.h>

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/markup/IXamlMember.h>
#include <platform/xaml/markup/IXamlMetadataProvider.h>
#include <platform/xaml/markup/IXamlType.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pagetests {

using platform::foundation::IInspectable;
using platform::foundation::NotImplementedException;
using platform::foundation::TypeName;

// A member the registry reads and writes through two functions.
class TestXamlMember final : public platform::xaml::markup::IXamlMember {
public:
    using Getter = std::function<IInspectable(IInspectable const&)>;
    using Setter = std::function<void(IInspectable const&, IInspectable const&)>;

    TestXamlMember(std::string name, Getter getter, Setter setter = {})
        : _name(std::move(name))
        , _getter(std::move(getter))
        , _setter(std::move(setter))
    {
    }

    std::string Name() override { return _name; }
    std::shared_ptr<platform::xaml::markup::IXamlType> Type() override { throw NotImplementedException(); }
    std::shared_ptr<platform::xaml::markup::IXamlType> TargetType() override { throw NotImplementedException(); }
    bool IsAttachable() override { return false; }
    bool IsDependencyProperty() override { return false; }
    bool IsReadOnly() override { return !_setter; }
    IInspectable GetValue(IInspectable const& instance) override { return _getter(instance); }
    void SetValue(IInspectable const& instance, IInspectable const& value) override
    {
        if (!_setter)
            throw platform::foundation::InvalidOperationException("The member '" + _name + "' is read-only.");
        _setter(instance, value);
    }

private:
    std::string const _name;
    Getter const _getter;
    Setter const _setter;
};

// A program type: how to make it and its members; every other question is
// answered as "nothing to say".
class TestXamlType final : public platform::xaml::markup::IXamlType {
public:
    TestXamlType(platform::foundation::Type const& type, std::function<IInspectable()> activator)
        : _type(type)
        , _activator(std::move(activator))
    {
    }

    TestXamlType& Add(std::shared_ptr<TestXamlMember> member)
    {
        _members[member->Name()] = std::move(member);
        return *this;
    }

    std::shared_ptr<IXamlType> BaseType() override { throw NotImplementedException(); }
    std::shared_ptr<platform::xaml::markup::IXamlMember> ContentProperty() override { return nullptr; }
    std::string FullName() override { return _type.FullName(); }
    TypeName UnderlyingType() override { return { &_type }; }
    bool IsArray() override { return false; }
    bool IsCollection() override { return false; }
    bool IsConstructible() override { return static_cast<bool>(_activator); }
    bool IsDictionary() override { return false; }
    bool IsMarkupExtension() override { return false; }
    bool IsBindable() override { return false; }
    std::shared_ptr<IXamlType> ItemType() override { return nullptr; }
    std::shared_ptr<IXamlType> KeyType() override { return nullptr; }
    std::shared_ptr<IXamlType> BoxedType() override { return nullptr; }
    IInspectable ActivateInstance() override { return _activator(); }
    IInspectable CreateFromString(std::string const&) override { throw NotImplementedException(); }
    std::shared_ptr<platform::xaml::markup::IXamlMember> GetMember(std::string const& name) override
    {
        auto const it = _members.find(name);
        return it == _members.end() ? nullptr : it->second;
    }
    void AddToVector(IInspectable const&, IInspectable const&) override { throw NotImplementedException(); }
    void AddToMap(IInspectable const&, IInspectable const&, IInspectable const&) override
    {
        throw NotImplementedException();
    }
    void RunInitializer() override { }

private:
    platform::foundation::Type const& _type;
    std::function<IInspectable()> const _activator;
    std::map<std::string, std::shared_ptr<TestXamlMember>> _members;
};

class TestApplication final : public platform::xaml::Application, public platform::xaml::markup::IXamlMetadataProvider {
public:
    PLATFORM_OBJECT_TYPE("QuilloraTests.TestApplication", platform::xaml::Application)

    TestApplication()
    {
        using Quillora::Views::MainPage;
        auto page = std::make_shared<TestXamlType>(MainPage::StaticType(), [] { return MainPage::Create(); });
        page->Add(std::make_shared<TestXamlMember>("ViewModel", [](IInspectable const& page) -> IInspectable {
            return std::dynamic_pointer_cast<MainPage>(page)->ViewModel();
        }));
        page->Add(std::make_shared<TestXamlMember>("SettingViewModel", [](IInspectable const& page) -> IInspectable {
            return std::dynamic_pointer_cast<MainPage>(page)->SettingViewModel();
        }));
        page->Add(std::make_shared<TestXamlMember>("FindCommand", [](IInspectable const& page) -> IInspectable {
            return std::dynamic_pointer_cast<MainPage>(page)->FindCommand();
        }));
        page->Add(std::make_shared<TestXamlMember>("FindBarCloseCommand", [](IInspectable const& page) -> IInspectable {
            return std::dynamic_pointer_cast<MainPage>(page)->FindBarCloseCommand();
        }));
        Register(std::move(page));

        using Quillora::Helpers::EnumToBooleanConverter;
        auto enumConverter = std::make_shared<TestXamlType>(
            EnumToBooleanConverter::StaticType(), [] { return std::make_shared<EnumToBooleanConverter>(); });
        enumConverter->Add(std::make_shared<TestXamlMember>(
            "EnumType",
            [](IInspectable const& converter) -> IInspectable {
                return platform::foundation::Box(
                    std::dynamic_pointer_cast<EnumToBooleanConverter>(converter)->EnumType());
            },
            [](IInspectable const& converter, IInspectable const& value) {
                std::dynamic_pointer_cast<EnumToBooleanConverter>(converter)->EnumType(
                    platform::foundation::Unbox<TypeName>(value));
            }));
        Register(std::move(enumConverter));

        using Quillora::Helpers::BoolToTextWrappingConverter;
        Register(std::make_shared<TestXamlType>(
            BoolToTextWrappingConverter::StaticType(), [] { return std::make_shared<BoolToTextWrappingConverter>(); }));
    }

    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(platform::foundation::Type const& type) override
    {
        return GetXamlType(type.FullName());
    }
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(std::string fullName) override
    {
        auto const it = _types.find(fullName);
        return it == _types.end() ? nullptr : it->second;
    }
    std::vector<platform::xaml::markup::XmlnsDefinition> GetXmlnsDefinitions() override
    {
        return { { "using:Quillora.Views", "Quillora.Views" }, { "using:Quillora.Helpers", "Quillora.Helpers" } };
    }

private:
    void Register(std::shared_ptr<TestXamlType> type) { _types[type->FullName()] = std::move(type); }

    std::map<std::string, std::shared_ptr<TestXamlType>> _types;
};

} // namespace pagetests
