#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::xaml::markup {

// Markup namespaces the loader gives a meaning to.
namespace xmlns {
inline constexpr char Presentation[] = "http://schemas.microsoft.com/winfx/2006/xaml/presentation";
inline constexpr char Xaml[] = "http://schemas.microsoft.com/winfx/2006/xaml";
inline constexpr char MarkupCompatibility[] = "http://schemas.openxmlformats.org/markup-compatibility/2006";
inline constexpr char UsingPrefix[] = "using:";
} // namespace xmlns

// The prefixes in scope at a node: prefix ("" for the default) to namespace.
using XamlNamespaceScope = std::map<std::string, std::string, std::less<>>;

struct XamlAttribute {
    std::string NamespaceUri; // empty for an unprefixed attribute
    std::string Prefix;
    std::string LocalName; // "Text", "Grid.Row", "Name"
    std::string Value;
    std::size_t Line = 0;

    std::string QualifiedName() const { return Prefix.empty() ? LocalName : Prefix + ":" + LocalName; }
};

// One element or text run of a markup document, with its namespaces resolved
// and markup-compatibility content already dropped, independent of the XML
// parser. Lines are 1-based.
struct XamlNode {
    enum class Kind { Element, Text };

    Kind NodeKind = Kind::Element;
    std::string NamespaceUri;
    std::string Prefix;
    std::string LocalName; // "Grid", or "Grid.RowDefinitions" for a property element
    std::vector<XamlAttribute> Attributes;
    std::vector<XamlNode> Children;
    std::string Text; // for a text node
    std::size_t Line = 0;
    std::shared_ptr<XamlNamespaceScope const> Namespaces;

    bool IsPropertyElement() const { return NodeKind == Kind::Element && LocalName.find('.') != std::string::npos; }
    std::string QualifiedName() const { return Prefix.empty() ? LocalName : Prefix + ":" + LocalName; }
};

// Parses markup text into its root node. Malformed XML, an undeclared prefix
// or a document without an element is a XamlParseException naming `file` and
// the line.
XamlNode ParseXamlNodes(std::string const& text, std::string const& file);

} // namespace platform::xaml::markup
