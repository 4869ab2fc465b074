/*
 * Splits address text into its parts in the constructor, then joins them into the normalised whole
 * that Equals compares. Each cut shortens the remaining text, so the order matters: scheme,
 * fragment, query, authority, and what is left is the path. Malformed text throws before an object
 * exists.
 */
#include "Uri.h"

#include "Exceptions.h"

#include <algorithm>
#include <cctype>

namespace platform::foundation {

namespace {

char Lower(char c)
{
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), Lower);
    return text;
}

bool IsSchemeStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsSchemeChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

} // namespace

Uri::Uri(std::string const& uri)
{
    auto const invalid = [&uri](char const* why) {
        return ArgumentException("Invalid URI '" + uri + "': " + why, "uri");
    };
    if (uri.empty())
        throw invalid("the address is empty");
    for (char const c : uri) {
        // The cast keeps bytes above 0x7F, negative where char is signed, from counting as control
        // characters, so UTF-8 text passes.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            throw invalid("it contains white space or a control character");
    }

    auto const colon = uri.find(':');
    if (colon == std::string::npos || colon == 0 || !IsSchemeStart(uri[0]))
        throw invalid("it has no scheme");
    if (!std::all_of(uri.begin(), uri.begin() + static_cast<std::ptrdiff_t>(colon), IsSchemeChar))
        throw invalid("the scheme has characters that a scheme cannot have");
    _schemeName = Lowered(uri.substr(0, colon));

    std::string rest = uri.substr(colon + 1);
    // The fragment is cut before the query because a '?' after '#' belongs to it: "/a#b?c" has the
    // fragment "#b?c" and no query.
    if (auto const hash = rest.find('#'); hash != std::string::npos) {
        _fragment = rest.substr(hash);
        rest.erase(hash);
    }
    if (auto const question = rest.find('?'); question != std::string::npos) {
        _query = rest.substr(question);
        rest.erase(question);
    }
    std::string authority;
    bool const hasAuthority = rest.starts_with("//");
    if (hasAuthority) {
        auto const slash = rest.find('/', 2);
        authority = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
        // The host is the authority without user information and port; only
        // the host part is lowered, the rest is kept as written.
        auto const at = authority.rfind('@');
        auto const hostStart = at == std::string::npos ? 0 : at + 1;
        auto hostEnd = authority.size();
        // A colon before hostStart belongs to the user information, not to a port. In
        // "me:pw@Host:80" the host starts at 6 and the port colon is at 10, so _host is "host" and
        // the authority becomes "me:pw@host:80".
        if (auto const portColon = authority.rfind(':');
            portColon != std::string::npos && portColon >= hostStart && authority.find(']', hostStart) == std::string::npos)
            hostEnd = portColon;
        _host = Lowered(authority.substr(hostStart, hostEnd - hostStart));
        authority.replace(hostStart, hostEnd - hostStart, _host);
    } else if (rest.empty()) {
        throw invalid("it has nothing after the scheme");
    }
    _path = hasAuthority && rest.empty() ? "/" : rest;
    _absoluteUri = _schemeName + ":" + (hasAuthority ? "//" + authority : std::string()) + _path + _query + _fragment;
}

bool Uri::Equals(Object const& other) const
{
    auto const* uri = dynamic_cast<Uri const*>(&other);
    return uri && uri->_absoluteUri == _absoluteUri;
}

} // namespace platform::foundation
