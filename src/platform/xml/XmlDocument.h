#pragma once

#include "../foundation/Object.h"

#include <pugixml.hpp>

#include <mutex>
#include <string>

namespace platform::xml {

// An XML document (the payload of a toast, for one).
class XmlDocument final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Data.Xml.Dom.XmlDocument", foundation::Object)

    // Replaces the document with the parsed text. Malformed text is an
    // ArgumentException for "xml" with the parser's message and offset; the
    // document is then left as it was.
    void LoadXml(std::string const& xml);
    // The document as text, without an XML declaration and without added
    // indentation.
    std::string GetXml() const;

    // The parsed tree, for readers inside the platform. Not to be changed
    // while another thread loads the document.
    pugi::xml_document const& Document() const { return _document; }

private:
    mutable std::mutex _mutex;
    pugi::xml_document _document;
};

} // namespace platform::xml
