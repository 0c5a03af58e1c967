#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Platform/Gpu/PixelFormat.h"

#include <span>
#include <vector>

/// The pixels of a picture in a compressed format, given its PictureSize bytes.
std::vector<argb> DecodeBlocks(ePixelFormat format, uint32_t width, uint32_t height, std::span<const std::byte> blocks);
