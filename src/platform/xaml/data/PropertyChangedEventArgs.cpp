/*
 * Moves the given name into a const member, so it stays the same for the life of the arguments.
 */
#include "PropertyChangedEventArgs.h"

namespace platform::xaml::data {

PropertyChangedEventArgs::PropertyChangedEventArgs(std::optional<std::string> propertyName)
    : _propertyName(std::move(propertyName))
{
}

} // namespace platform::xaml::data
