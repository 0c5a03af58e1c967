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

std::string cOutput::PreparePath(std::string_view name) const
{
    const std::filesystem::path path = std::filesystem::path(m_Directory) / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}
