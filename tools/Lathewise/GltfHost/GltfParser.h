#pragma once

#include <tiny_gltf.h>

#include <string_view>

/// Parses a .gltf or .glb file, with the buffers that it names in `directory`. Pictures are not decoded.
/// Throws when it is no glTF 2, or needs an extension without which it would come out wrong.
tinygltf::Model ParseGltf(std::string_view contents, const std::string& directory, std::vector<std::string>& warnings);
