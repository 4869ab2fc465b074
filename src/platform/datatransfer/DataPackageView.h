#pragma once

// DataPackageView lives with DataPackage, its only maker.
#include "DataPackage.h"
