#include "tools/Lathewise/GltfHost/GltfParser.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "tools/Lathewise/GltfHost/GltfValues.h"
#include "tools/Lathewise/GltfHost/WholeNumbers.h"

#include <algorithm>
#include <filesystem>

namespace
{
constexpr std::string_view BINARY_MAGIC = "glTF";
constexpr size_t BINARY_TEXT_LENGTH_OFFSET = 12;
constexpr size_t BINARY_TEXT_OFFSET = 20;
constexpr size_t CHUNK_HEADER_SIZE = 8;
constexpr size_t LARGEST_FILE = INT32_MAX;
constexpr int DEEPEST_JSON = 64;

/// Either we read them, or all that they change is a look that the game's material files decide anyway.
constexpr std::string_view ACCEPTED_EXTENSION_PREFIXES[] = {"KHR_lights_punctual", "KHR_mesh_quantization",
                                                            "KHR_materials_", "KHR_technique"};

std::string_view GetJsonOfBinary(std::string_view contents)
{
    if (contents.size() < BINARY_TEXT_OFFSET)
        return {};
    cByteReader length(contents.substr(BINARY_TEXT_LENGTH_OFFSET), "glTF header");
    return contents.substr(BINARY_TEXT_OFFSET, length.Read<uint32_t>());
}

/// The parser recurses into nested values and would run out of stack.
void CheckNesting(std::string_view json)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i)
    {
        const char letter = json[i];
        if (letter == '"')
            inString = !inString;
        else if (inString)
            i += letter == '\\';
        else if (letter == ']' || letter == '}')
            --depth;
        else if ((letter == '[' || letter == '{') && ++depth > DEEPEST_JSON)
            Gltf::Refuse("the JSON is nested too deeply");
    }
}

bool SkipImage(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int, void*)
{
    return true;
}

/// Reading a pipe or a device that the scene names might never end.
bool IsRegularFile(const std::string& path, void*)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string ToOneLine(std::string text)
{
    std::ranges::replace(text, '\n', ' ');
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void CheckFeatures(const tinygltf::Model& model)
{
    if (!model.asset.version.starts_with("2."))
        Gltf::Refuse("glTF version " + model.asset.version + " is not supported");
    for (const std::string& extension : model.extensionsRequired)
    {
        if (std::ranges::none_of(ACCEPTED_EXTENSION_PREFIXES,
                                 [&](auto prefix) { return extension.starts_with(prefix); }))
            Gltf::Refuse("the required extension " + extension + " is not supported");
    }
}
} // namespace

tinygltf::Model ParseGltf(std::string_view contents, const std::string& directory, std::vector<std::string>& warnings)
{
    if (contents.size() > LARGEST_FILE)
        Gltf::Refuse("the file is too large");
    const bool isBinary = contents.starts_with(BINARY_MAGIC);
    const std::string_view json = isBinary ? GetJsonOfBinary(contents) : contents;
    CheckNesting(json);
    Gltf::CheckWholeNumbers(json);

    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(SkipImage, nullptr);
    parser.SetFsCallbacks({IsRegularFile, tinygltf::ExpandFilePath, tinygltf::ReadWholeFile, nullptr, nullptr});

    tinygltf::Model model;
    std::string errors;
    std::string missingPictures;
    const auto size = static_cast<unsigned>(contents.size());
    bool parsed = false;
    if (isBinary)
    {
        // The parser forgets the chunk's header when it checks that the binary chunk fits the file.
        std::vector<unsigned char> padded(contents.size() + CHUNK_HEADER_SIZE);
        std::ranges::copy(contents, padded.begin());
        parsed = parser.LoadBinaryFromMemory(&model, &errors, &missingPictures, padded.data(), size, directory);
    }
    else
    {
        parsed = parser.LoadASCIIFromString(&model, &errors, &missingPictures, contents.data(), size, directory);
    }

    if (!parsed)
        Gltf::Refuse(errors.empty() ? "not a glTF file" : ToOneLine(errors));
    if (!errors.empty())
        warnings.push_back(ToOneLine(errors));
    CheckFeatures(model);
    return model;
}
