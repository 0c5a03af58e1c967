#pragma once

#include <string>

namespace Testing
{
/// These run the programs of those names, to make fixtures that we did not write. They throw if that fails.
void RunFfmpeg(const std::string& arguments);
void RunSox(const std::string& arguments);

/// Has ffmpeg write a mono tone of amplitude 0.5, with the given output options, and makes the file's folders.
void EncodeTone(const std::string& file, int hertz, double seconds, const std::string& options = "");
} // namespace Testing
