// Stand-in until ApplicationData is implemented; remove with that change.
#include "ApplicationData.h"
namespace platform::storage {
void ApplicationData::SetRootForTesting(std::string) { }
}
