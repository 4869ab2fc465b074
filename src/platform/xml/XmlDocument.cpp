#include "XmlDocument.h"

#include "../foundation/Exceptions.h"

#include <algorithm>
#include <sstream>

namespace platform::xml {

void XmlDocument::LoadXml(std::string const& xml)
{
    // Parsed aside, so malformed text leaves the document as it was.
    pugi::xml_document parsed;
    auto const result = parsed.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw foundation::ArgumentException("The XML is not well formed: " + std::string(result.description())
                + " at offset " + std::to_string(result.offset) + ".",
            "xml");
    // The parser takes a fragment of several elements; a document has one root.
    auto const roots = std::count_if(parsed.begin(), parsed.end(),
        [](pugi::xml_node const& node) { return node.type() == pugi::node_element; });
    if (roots != 1)
        throw foundation::ArgumentException(
            "The XML is not well formed: a document has one root element, not " + std::to_string(roots) + ".", "xml");
    std::lock_guard lock(_mutex);
    _document.reset(parsed);
}

std::string XmlDocument::GetXml() const
{
    std::ostringstream text;
    std::lock_guard lock(_mutex);
    _document.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

} // namespace platform::xml
