/*
 * Builds a toast's XML by appending to one string: GetContent writes the outer elements, each
 * child adds its own through AppendXml, and AdaptiveText passes its text through EscapeXml.
 */
#include "ToastContent.h"

namespace platform::toolkit {

void AdaptiveText::AppendXml(std::string& xml) const
{
    xml += "<text>";
    if (_text)
        xml += ToastContent::EscapeXml(*_text);
    xml += "</text>";
}

std::string ToastContent::GetContent() const
{
    std::string xml = R"(<?xml version="1.0" encoding="utf-8"?><toast>)";
    if (_visual) {
        xml += "<visual>";
        if (auto const binding = _visual->BindingGeneric()) {
            xml += R"(<binding template="ToastGeneric">)";
            for (auto const& child : binding->Children()) {
                if (child)
                    child->AppendXml(xml);
            }
            xml += "</binding>";
        }
        xml += "</visual>";
    }
    xml += "</toast>";
    return xml;
}

std::string ToastContent::EscapeXml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the input keeps the ampersand of a written entity from being escaped again: "A
    // & B" becomes "A &amp; B". Going byte by byte suits UTF-8, since the bytes of a multi-byte
    // character never equal these ASCII characters.
    for (char const c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace platform::toolkit
