#include "tests/Support/Paths.h"

namespace Testing
{
std::filesystem::path SourceDirectory()
{
    return BRELLOMONT_SOURCE_DIR;
}

std::filesystem::path BuildDirectory()
{
    return BRELLOMONT_BUILD_DIR;
}

std::filesystem::path DistDirectory()
{
    return BuildDirectory() / "dist";
}

std::filesystem::path PictureDirectory()
{
    std::filesystem::path directory = BuildDirectory() / "pictures";
    std::filesystem::create_directories(directory);
    return directory;
}
} // namespace Testing
