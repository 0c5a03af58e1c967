#pragma once

#include "COMMON/System/CountedRoot.h"

/// The counted root of materials and shared definitions. The count starts at 0, and the object goes with its last tRef.
template <std::same_as<cRoot> Root> using tCloneableClass = cCountedRoot;
