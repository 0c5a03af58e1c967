#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/Terminal.h"
#include "tools/Lathewise/GltfHost/ConsoleHost.h"
#include "tools/Lathewise/GltfHost/GltfImport.h"
#include "tools/Lathewise/PluginLibrary.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{
constexpr int EXIT_WRONG_USAGE = 2;

constexpr const char* USAGE = "Usage: Lathewise SCENE.gltf|SCENE.glb OUT.bmod [NODE...]\n";
constexpr const char* HELP = R"(
Exports a glTF 2 scene as a model for Brellomont. With node names, only those nodes are exported.

An output file whose name begins with
  $   keeps the folders in the names of its textures;
  #   keeps them too, and gets no coarser levels of detail.

Problems are printed, and appended to modelexporter.log in the current directory.
Set SOURCE_DATE_EPOCH to get the same bytes from every run.
Exit status: 0 on success, 1 on any failure, 2 on wrong usage.
)";

std::optional<uint32_t> GetFixedTime()
{
    const char* variable = std::getenv("SOURCE_DATE_EPOCH");
    const std::string_view text = variable ? variable : "";
    if (text.empty())
        return std::nullopt;

    uint32_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size())
        throw cException("SOURCE_DATE_EPOCH is not a number of seconds");
    return seconds;
}

cGltfImport ImportScene(const std::filesystem::path& path, std::span<const std::string> selection)
{
    try
    {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            throw cException("the file cannot be opened");
        const std::string contents(std::istreambuf_iterator<char>(file), {});
        return ImportGltf(contents, path.parent_path().string(), selection);
    }
    catch (const std::exception& error)
    {
        throw cException(path.string() + ": " + error.what());
    }
}

bool Export(const std::string& sceneFile, const std::string& modelFile, std::span<const std::string> selection)
{
    cConsoleHost host(std::cerr, Os::IsTerminal(Os::eStandardStream::Error), GetFixedTime());
    const cPluginLibrary plugin((Os::ExecutableDirectory() / "Lathewise.dle").string());
    const cGltfImport import = ImportScene(sceneFile, selection);
    for (const std::string& warning : import.m_Warnings)
        std::cerr << "Lathewise: " << sceneFile << ": warning: " << warning << '\n';

    const uint32_t options = selection.empty() ? 0 : EXPORT_OPTION_SELECTED_ONLY;
    const int result = plugin.CreateExporter()->DoExport(modelFile.c_str(), import.m_Scene, host, false, options);

    // To the exporter an empty scene is worth only a message, but whoever asked for a model did not get one.
    return result != 0 && !host.HasShownMessage();
}
} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::ranges::find(arguments, "--help") != arguments.end())
    {
        std::cout << USAGE << HELP;
        return EXIT_SUCCESS;
    }
    if (arguments.size() < 2 || arguments[0].starts_with('-') || arguments[1].starts_with('-'))
    {
        std::cerr << USAGE;
        return EXIT_WRONG_USAGE;
    }

    try
    {
        return Export(arguments[0], arguments[1], std::span(arguments).subspan(2)) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    catch (const std::exception& error)
    {
        std::cerr << "Lathewise: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
