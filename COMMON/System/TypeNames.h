#pragma once

#include "COMMON/Nomfc/CString.h"

#include <filesystem>
#include <set>

/// The folder of the type definitions, below the program directory: a type's file is its name and ".inf" there.
constexpr const char* TYPE_FOLDER = "game_inf/bases";

/// The TypeName of every type whose file lies in the folder, in lower case, as a script counts groups by it. A file
/// that cannot be read adds nothing.
std::set<CString> ReadTypeNames(const std::filesystem::path& typeFolder);
