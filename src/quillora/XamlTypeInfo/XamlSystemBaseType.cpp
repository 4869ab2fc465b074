/*
 * Stands for a type known only by name and type pointer. The constructor stores those two, which
 * the header's final accessors return, and the remaining methods throw without reading their
 * arguments or changing state. A derived class that can describe its type overrides the methods it
 * has answers for.
 */
#include "XamlSystemBaseType.h"

#include <platform/foundation/Exceptions.h>

namespace Quillora::XamlTypeInfo {

namespace foundation = platform::foundation;
namespace markup = platform::xaml::markup;
using foundation::NotImplementedException;

// The pointer is stored as given and never deleted here, so the type object must outlive this one.
XamlSystemBaseType::XamlSystemBaseType(std::string fullName, foundation::Type const* underlyingType)
    : _fullName(std::move(fullName))
    , _underlyingType(underlyingType)
{
}

std::shared_ptr<markup::IXamlType> XamlSystemBaseType::BaseType() { throw NotImplementedException(); }
std::shared_ptr<markup::IXamlMember> XamlSystemBaseType::ContentProperty() { throw NotImplementedException(); }
std::shared_ptr<markup::IXamlMember> XamlSystemBaseType::GetMember(std::string const&) { throw NotImplementedException(); }
// The yes-or-no questions throw as well: returning false would be a definite answer, and a caller
// could not tell it from "not known".
bool XamlSystemBaseType::IsArray() { throw NotImplementedException(); }
bool XamlSystemBaseType::IsCollection() { throw NotImplementedException(); }
bool XamlSystemBaseType::IsConstructible() { throw NotImplementedException(); }
bool XamlSystemBaseType::IsDictionary() { throw NotImplementedException(); }
bool XamlSystemBaseType::IsMarkupExtension() { throw NotImplementedException(); }
bool XamlSystemBaseType::IsBindable() { throw NotImplementedException(); }
// This method and IsLocalType are introduced by this class and do not override the interface, so a
// caller holding only an IXamlType cannot reach them.
bool XamlSystemBaseType::IsReturnTypeStub() { throw NotImplementedException(); }
bool XamlSystemBaseType::IsLocalType() { throw NotImplementedException(); }
std::shared_ptr<markup::IXamlType> XamlSystemBaseType::ItemType() { throw NotImplementedException(); }
std::shared_ptr<markup::IXamlType> XamlSystemBaseType::KeyType() { throw NotImplementedException(); }
std::shared_ptr<markup::IXamlType> XamlSystemBaseType::BoxedType() { throw NotImplementedException(); }
foundation::IInspectable XamlSystemBaseType::ActivateInstance() { throw NotImplementedException(); }

void XamlSystemBaseType::AddToMap(foundation::IInspectable const&, foundation::IInspectable const&,
    foundation::IInspectable const&)
{
    throw NotImplementedException();
}

void XamlSystemBaseType::AddToVector(foundation::IInspectable const&, foundation::IInspectable const&)
{
    throw NotImplementedException();
}

void XamlSystemBaseType::RunInitializer() { throw NotImplementedException(); }
// The text is not looked at, so an empty string throws just as any other does.
foundation::IInspectable XamlSystemBaseType::CreateFromString(std::string const&) { throw NotImplementedException(); }

} // namespace Quillora::XamlTypeInfo
