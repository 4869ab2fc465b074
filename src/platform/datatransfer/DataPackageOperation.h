/*
 * Defines a bit set of transfer operations, with operators that combine and mask the values while
 * keeping the enum type.
 */
#pragma once

#include "../foundation/PropertyValue.h"

#include <cstdint>

namespace platform::datatransfer {

// What a drop or paste may do with the data; a set of flags.
enum class DataPackageOperation : std::uint32_t { None = 0, Copy = 1, Move = 2, Link = 4 };
PLATFORM_ENUM_TYPE(DataPackageOperation, "Windows.ApplicationModel.DataTransfer.DataPackageOperation")

constexpr DataPackageOperation operator|(DataPackageOperation a, DataPackageOperation b)
{
    // Copy | Link is 1 | 4 = 5, a value with no enumerator of its own.
    return static_cast<DataPackageOperation>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr DataPackageOperation operator&(DataPackageOperation a, DataPackageOperation b)
{
    // Masking tests a flag: (Copy | Link) & Move is 5 & 2 = 0, which equals None. A scoped enum
    // does not convert to bool implicitly, so compare the result with None.
    return static_cast<DataPackageOperation>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

constexpr DataPackageOperation& operator|=(DataPackageOperation& a, DataPackageOperation b) { return a = a | b; }
constexpr DataPackageOperation& operator&=(DataPackageOperation& a, DataPackageOperation b) { return a = a & b; }

} // namespace platform::datatransfer
