#pragma once

#include "tools/Lathewise/HostApi/HostNode.h"

#include <tiny_gltf.h>

/// A node with the name of a glTF node, and with the `wireColor` and `visibility` of its extras.
cHostNode ReadNodeProperties(const tinygltf::Node& node);

/// Null unless the node carries a point light.
std::shared_ptr<const cHostObject> ReadPointLight(const tinygltf::Model& model, const tinygltf::Node& node);

/// A point helper with the `size` of the node's extras. Null unless the node is empty and named as a flare.
std::shared_ptr<const cHostObject> ReadFlare(const tinygltf::Node& node);
