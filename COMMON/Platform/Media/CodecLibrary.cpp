#include "COMMON/Platform/Media/CodecLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

namespace
{

cCodecUnavailable Unavailable(const std::string& why)
{
    return cCodecUnavailable("Sound and video cannot be decoded: " + why);
}

struct cLibraryCloser
{
    void operator()(void* library) const { dlclose(library); }
};

using tLibraries = std::vector<std::unique_ptr<void, cLibraryCloser>>;

struct cLibraryName
{
    const char* m_Name;
    int m_MajorVersion;
};

constexpr cLibraryName LIBRARIES[] = {
    {"avutil", LIBAVUTIL_VERSION_MAJOR},     {"swresample", LIBSWRESAMPLE_VERSION_MAJOR},
    {"swscale", LIBSWSCALE_VERSION_MAJOR},   {"avcodec", LIBAVCODEC_VERSION_MAJOR},
    {"avformat", LIBAVFORMAT_VERSION_MAJOR},
};

tLibraries OpenAll(std::span<const std::string> fileNames)
{
    tLibraries libraries;
    for (const std::string& fileName : fileNames)
    {
        libraries.emplace_back(dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL));
        if (!libraries.back())
            throw Unavailable(dlerror());
    }
    return libraries;
}

template <class Function> void Find(const tLibraries& libraries, const char* name, Function& function)
{
    for (const auto& library : libraries)
    {
        if (void* found = dlsym(library.get(), name))
        {
            function = reinterpret_cast<Function>(found);
            return;
        }
    }
    throw Unavailable("the decoding libraries lack " + std::string(name));
}

void FindAll(const tLibraries& libraries, cCodecLibrary& codec)
{
#define BRELLOMONT_FIND(function) Find(libraries, #function, codec.function);
    BRELLOMONT_CODEC_FUNCTIONS(BRELLOMONT_FIND)
#undef BRELLOMONT_FIND
}

std::variant<cCodecLibrary, std::string> TryOpen()
{
    try
    {
        return cCodecLibrary::Open(cCodecLibrary::GetFileNames());
    }
    catch (const cCodecUnavailable& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return error.what();
    }
}

} // namespace

std::vector<std::string> cCodecLibrary::GetFileNames()
{
    std::vector<std::string> fileNames;
    for (const auto& [name, majorVersion] : LIBRARIES)
        fileNames.push_back("lib" + std::string(name) + ".so." + std::to_string(majorVersion));
    return fileNames;
}

const cCodecLibrary& cCodecLibrary::Get()
{
    // The first caller opens them while any others wait; a failure is kept too, so that it is not
    // tried again for every sound. Never destroyed: objects that exit handlers free still need it.
    static const auto& opened = *new std::variant<cCodecLibrary, std::string>(TryOpen());
    if (const auto* error = std::get_if<std::string>(&opened))
        throw cCodecUnavailable(*error);
    return std::get<cCodecLibrary>(opened);
}

cCodecLibrary cCodecLibrary::Open(std::span<const std::string> fileNames)
{
    tLibraries libraries = OpenAll(fileNames);
    cCodecLibrary codec;
    FindAll(libraries, codec);
    // What has been looked up in them must stay valid for as long as the program runs.
    for (auto& library : libraries)
        static_cast<void>(library.release());
    return codec;
}

void OpenCodecsInBackground()
{
    static std::once_flag started;
    std::call_once(started, [] {
        const auto open = [] {
            try
            {
                cCodecLibrary::Get();
            }
            catch (const cCodecUnavailable&)
            {
                // The first to decode is told.
            }
        };
        try
        {
            std::thread(open).detach();
        }
        catch (const std::system_error&)
        {
            // Then the first to decode opens them.
        }
    });
}
