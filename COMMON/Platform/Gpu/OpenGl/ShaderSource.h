#pragma once

#include "COMMON/Platform/Gpu/OpenGl/ProgramKey.h"

#include <string>

/// The GLSL that does what a key describes. Attributes are numbered like eVertexRegister, and the
/// uniforms are those of cUniforms.
std::string VertexShaderSource(const cProgramKey& key);
std::string FragmentShaderSource(const cProgramKey& key);
