/*
 * Makes the root class descriptor; its null base ends IsOrDerivesFrom's walk.
 */
#include "Object.h"

namespace platform::foundation {

Type const& Object::StaticType()
{
    static Type const type("Object", nullptr);
    return type;
}

} // namespace platform::foundation
