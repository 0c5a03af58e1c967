#include "content/Generator/Output.h"

#include "COMMON/Datatypes/Exception.h"
#include "content/Generator/Sounds/SoundFiles.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

// Jobs that run side by side may write one file with the same contents, as the interface models of a folder do with
// the pictures that they share; each writes a file of its own beside it and puts it in its place in one step.
void cOutput::Write(std::string_view name, std::span<const std::byte> bytes) const
{
    const std::string path = PreparePath(name);
    const std::string written = path + ".of" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    std::ofstream file(written, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    file.close();
    if (!file)
        throw cException("Cannot write " + path);
    std::filesystem::rename(written, path);
}

void cOutput::Write(std::string_view name, const cCanvas& picture, eDdsPixels pixels) const
{
    Write(name, name.ends_with(".dds") ? MakeDdsFile(picture, pixels) : MakeTgaFile(picture));
}

void cOutput::Write(std::string_view name, const cClip& clip) const
{
    Write(name, name.ends_with(".mp2") ? MakeMpegFile(clip) : MakeWaveFile(clip));
}

void cOutput::Write(std::string_view name, const cSceneBuilder& scene) const
{
    scene.Export(PreparePath(name));
}

void cOutput::WriteInFullDetail(std::string_view name, const cSceneBuilder& scene) const
{
    // The exporter is told so by the first letter of the file's name.
    const std::filesystem::path path = PreparePath(name);
    const std::filesystem::path marked = path.parent_path() / ("#" + path.filename().string());
    scene.Export(marked.string());
    std::filesystem::rename(marked, path);
}

namespace
{
std::set<std::string, std::less<>> ReadList(const std::filesystem::path& file)
{
    std::set<std::string, std::less<>> names;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);)
        if (!line.empty())
            names.insert(line);
    return names;
}
} // namespace

void cOutput::RemoveLeftovers(std::string_view list, std::string_view otherList) const
{
    const std::filesystem::path directory(m_Directory);
    const auto listed = ReadList(directory / list);
    const auto others = ReadList(directory / otherList);
    const std::scoped_lock lock(m_Lock);
    for (const std::string& name : listed)
        // A name of the list is one this program wrote, so it lies inside the directory; a list edited by hand may
        // hold anything, and a name that leaves the directory or goes up from it is passed over.
        if (!m_Written.contains(name) && !others.contains(name) && !name.starts_with('/') &&
            name.find("..") == std::string::npos)
            std::filesystem::remove(directory / name);

    const std::filesystem::path file = directory / list;
    const std::filesystem::path written = file.string() + ".new";
    std::ofstream stream(written);
    for (const std::string& name : m_Written)
        stream << name << '\n';
    stream.close();
    if (!stream)
        throw cException("Cannot write " + file.string());
    std::filesystem::rename(written, file);
}

std::string cOutput::PreparePath(std::string_view name) const
{
    {
        const std::scoped_lock lock(m_Lock);
        m_Written.emplace(name);
    }
    const std::filesystem::path path = std::filesystem::path(m_Directory) / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}
