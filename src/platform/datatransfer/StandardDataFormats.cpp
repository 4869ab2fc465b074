/*
 * Supplies the id strings under which DataPackage stores its standard kinds of data. Each is a
 * function-local static built on first call, so callers can hold the returned reference instead of
 * copying the string.
 */
#include "StandardDataFormats.h"

namespace platform::datatransfer {

std::string const& StandardDataFormats::Text()
{
    static std::string const id = "Text";
    return id;
}

std::string const& StandardDataFormats::ApplicationLink()
{
    static std::string const id = "ApplicationLink";
    return id;
}

std::string const& StandardDataFormats::Bitmap()
{
    static std::string const id = "Bitmap";
    return id;
}

std::string const& StandardDataFormats::Html()
{
    // Ids are matched exactly, so a caller of SetData must pass this string, not Html, to reach
    // the same entry.
    static std::string const id = "HTML Format";
    return id;
}

std::string const& StandardDataFormats::Rtf()
{
    static std::string const id = "Rich Text Format";
    return id;
}

std::string const& StandardDataFormats::StorageItems()
{
    static std::string const id = "Shell IDList Array";
    return id;
}

std::string const& StandardDataFormats::WebLink()
{
    static std::string const id = "UniformResourceLocatorW";
    return id;
}

} // namespace platform::datatransfer
