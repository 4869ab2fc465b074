/*
 * Turns markup text into a tree of XamlNode values that no longer depends on pugixml. The whole
 * text is parsed first; then Converter walks the elements recursively, hands the namespace scope
 * and the ignorable namespaces down, and copies what is kept into plain strings. LineIndex reads
 * the same text and turns pugixml's byte offsets into line numbers, for nodes and exceptions
 * alike. Within an element the order matters: declarations, then Ignorable, then name, attributes
 * and children, as the later steps rely on the earlier ones.
 */
#include "XamlNode.h"

#include "XamlParseException.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <sstream>
#include <string_view>

namespace platform::xaml::markup {

namespace {

// Line numbers from byte offsets into the source.
class LineIndex {
public:
    explicit LineIndex(std::string_view text)
        : _text(text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n')
                _lineStarts.push_back(i + 1);
        }
    }

    std::size_t LineAt(std::ptrdiff_t offset) const
    {
        if (offset < 0)
            return 0;
        auto const it = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), static_cast<std::size_t>(offset));
        return static_cast<std::size_t>(it - _lineStarts.begin());
    }

    // pugixml keeps no offsets for attributes: find `name=` after the start
    // of its element's tag instead, which is right for any well-formed tag.
    std::size_t AttributeLine(std::ptrdiff_t elementOffset, std::string_view name) const
    {
        auto const tagEnd = _text.find('>', static_cast<std::size_t>(std::max<std::ptrdiff_t>(elementOffset, 0)));
        auto at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(elementOffset, 0));
        while ((at = _text.find(name, at)) != std::string_view::npos && at < tagEnd) {
            auto const before = at == 0 ? ' ' : _text[at - 1];
            auto after = at + name.size();
            while (after < _text.size() && (_text[after] == ' ' || _text[after] == '\t' || _text[after] == '\r' || _text[after] == '\n'))
                ++after;
            // Only a whole name counts: a search for Name also hits the end of x:Name, but the
            // colon before it rules that match out.
            if ((before == ' ' || before == '\t' || before == '\n' || before == '\r') && after < _text.size() && _text[after] == '=')
                return LineAt(static_cast<std::ptrdiff_t>(at));
            at += name.size();
        }
        // Nothing matched within the tag, so the element's own line is the nearest answer.
        return LineAt(elementOffset);
    }

private:
    // A view, so the text must outlive the index.
    std::string_view _text;
    // Ascending, as the binary search in LineAt needs; the leading 0 makes the first line number
    // 1.
    std::vector<std::size_t> _lineStarts { 0 };
};

// Splits at the first colon: x:Name gives x and Name, Grid.Row gives an empty prefix and the whole
// name.
std::pair<std::string, std::string> SplitQualified(std::string_view name)
{
    auto const colon = name.find(':');
    if (colon == std::string_view::npos)
        return { std::string(), std::string(name) };
    return { std::string(name.substr(0, colon)), std::string(name.substr(colon + 1)) };
}

class Converter {
public:
    Converter(LineIndex const& lines, std::string const& file)
        : _lines(lines)
        , _file(file)
    {
    }

    // The outer scope must not be null, as prefixes are looked up through it. The ignorable set is
    // taken by value, so what this element adds reaches its descendants but not its siblings.
    XamlNode Element(pugi::xml_node const& element, std::shared_ptr<XamlNamespaceScope const> outer,
        std::set<std::string> ignorable)
    {
        auto const offset = element.offset_debug();
        auto const line = _lines.LineAt(offset);

        // Declarations first: they apply to the element's own name and attributes.
        std::shared_ptr<XamlNamespaceScope const> scope = outer;
        for (auto const& attribute : element.attributes()) {
            std::string_view const name = attribute.name();
            if (name == "xmlns" || name.starts_with("xmlns:")) {
                // Copied before the change, because the parent's node shares the outer map. An
                // element without declarations goes on sharing it.
                auto next = std::make_shared<XamlNamespaceScope>(*scope);
                (*next)[name == "xmlns" ? std::string() : std::string(name.substr(6))] = attribute.value();
                scope = std::move(next);
            }
        }
        // Needs its own pass, since Ignorable may stand before the xmlns attributes that declare
        // its prefixes. Namespaces are stored rather than prefixes, so a second prefix for the
        // same namespace is dropped too.
        for (auto const& attribute : element.attributes()) {
            auto const [prefix, local] = SplitQualified(attribute.name());
            if (!prefix.empty() && local == "Ignorable" && Resolve(*scope, prefix, line) == xmlns::MarkupCompatibility) {
                std::istringstream prefixes(attribute.value());
                for (std::string ignored; prefixes >> ignored;)
                    ignorable.insert(Resolve(*scope, ignored, _lines.AttributeLine(offset, attribute.name())));
            }
        }

        XamlNode node;
        node.Line = line;
        node.Namespaces = scope;
        std::tie(node.Prefix, node.LocalName) = SplitQualified(element.name());
        node.NamespaceUri = Resolve(*scope, node.Prefix, line);

        for (auto const& attribute : element.attributes()) {
            std::string_view const name = attribute.name();
            if (name == "xmlns" || name.starts_with("xmlns:"))
                continue;
            XamlAttribute converted;
            std::tie(converted.Prefix, converted.LocalName) = SplitQualified(name);
            converted.Line = _lines.AttributeLine(offset, name);
            // Without a prefix the namespace stays empty: unlike elements, attributes do not take
            // the default namespace.
            if (!converted.Prefix.empty())
                converted.NamespaceUri = Resolve(*scope, converted.Prefix, converted.Line);
            if (converted.NamespaceUri == xmlns::MarkupCompatibility || ignorable.contains(converted.NamespaceUri))
                continue;
            converted.Value = attribute.value();
            node.Attributes.push_back(std::move(converted));
        }

        for (auto const& child : element.children()) {
            switch (child.type()) {
            case pugi::node_element: {
                // Resolved against the child's own declarations as well.
                auto converted = Element(child, scope, ignorable);
                // Tested after the conversion, as the child itself may declare its prefix. An
                // undeclared prefix inside a child about to be dropped therefore still throws.
                if (ignorable.contains(converted.NamespaceUri) || converted.NamespaceUri == xmlns::MarkupCompatibility)
                    continue;
                node.Children.push_back(std::move(converted));
                break;
            }
            // Blank-only runs of plain text, such as indentation, do not arrive here: pugixml's
            // default flags discard them.
            case pugi::node_pcdata:
            case pugi::node_cdata: {
                XamlNode text;
                text.NodeKind = XamlNode::Kind::Text;
                text.Text = child.value();
                text.Line = _lines.LineAt(child.offset_debug());
                text.Namespaces = scope;
                node.Children.push_back(std::move(text));
                break;
            }
            default:
                break; // comments, processing instructions
            }
        }
        return node;
    }

private:
    std::string Resolve(XamlNamespaceScope const& scope, std::string const& prefix, std::size_t line) const
    {
        if (prefix == "xml")
            return "http://www.w3.org/XML/1998/namespace";
        auto const it = scope.find(prefix);
        if (it == scope.end()) {
            // An undeclared default namespace is legal XML and means no namespace; an undeclared
            // named prefix is an error.
            if (prefix.empty())
                return {};
            throw XamlParseException("The prefix '" + prefix + "' is not declared", _file, line);
        }
        return it->second;
    }

    LineIndex const& _lines;
    std::string const& _file;
};

} // namespace

XamlNode ParseXamlNodes(std::string const& text, std::string const& file)
{
    pugi::xml_document document;
    // Naming UTF-8 keeps pugixml from guessing and converting the encoding, so its offsets fit the
    // original bytes. load_buffer parses a copy, which leaves the text intact for LineIndex.
    auto const parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_cdata,
        pugi::encoding_utf8);
    LineIndex const lines(text);
    if (!parsed)
        throw XamlParseException(std::string("The markup is not well-formed XML: ") + parsed.description(), file,
            lines.LineAt(parsed.offset));
    auto const root = document.document_element();
    if (!root)
        throw XamlParseException("The markup has no root element", file, 0);
    Converter converter(lines, file);
    return converter.Element(root, std::make_shared<XamlNamespaceScope const>(), {});
}

} // namespace platform::xaml::markup
