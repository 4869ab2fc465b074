/*
 * Checks that GetLocalized agrees with a default-constructed ResourceLoader for known keys and
 * gives an empty text for an unknown one.
 */
#include <quillora/Helpers/ResourceExtensions.h>

#include <platform/appmodel/ResourceLoader.h>

#include <gtest/gtest.h>

using Quillora::Helpers::ResourceExtensions;

TEST(ResourceExtensionsTests, LooksKeysUpInThePackagesDefaultStrings)
{
    platform::appmodel::ResourceLoader const loader;
    for (char const* key : { "AppDisplayName", "ExceptionEnumToBooleanConverterParameterMustBeAnEnumName",
             "ExceptionEnumToBooleanConverterValueMustBeAnEnum", "ExceptionSettingsStorageExtensionsFileNameIsNullOrEmpty",
             "ExceptionViewLifeTimeControlViewDisposal" }) {
        SCOPED_TRACE(key);
        // Needed beside the comparison below: if both lookups missed the key, two empty texts
        // would compare equal.
        EXPECT_FALSE(ResourceExtensions::GetLocalized(key).empty());
        EXPECT_EQ(ResourceExtensions::GetLocalized(key), loader.GetString(key));
    }
    EXPECT_EQ(ResourceExtensions::GetLocalized("NoSuchKey"), "") << "a key without a text gives the empty text";
}
