#pragma once

#include <string_view>

namespace Gltf
{
/// Refuses a whole number of the JSON text that the parser would wrap round to fit an int, so that 4294967296 picked
/// the first mesh: as it is written, with where it stands. Text that is no JSON is left to the parser to tell.
void CheckWholeNumbers(std::string_view json);
} // namespace Gltf
