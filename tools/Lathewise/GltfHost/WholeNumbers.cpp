#include "tools/Lathewise/GltfHost/WholeNumbers.h"

#include "tools/Lathewise/GltfHost/GltfValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace
{
/// Members that the parser reads as numbers of any size, each value of an array of them too: a camera's far plane
/// of 10000000000 is a sound one.
constexpr std::string_view NUMBER_MEMBERS[] = {
    // Of nodes, meshes and accessors.
    "matrix", "rotation", "scale", "translation", "weights", "min", "max",
    // Of materials.
    "alphaCutoff", "baseColorFactor", "emissiveFactor", "metallicFactor", "roughnessFactor", "strength",
    // Of cameras and lights.
    "aspectRatio", "xmag", "ymag", "yfov", "zfar", "znear", "color", "intensity", "range", "innerConeAngle",
    "outerConeAngle"};

/// Members that the parser reads in full, into a size or a number; every other whole number it reads into an int.
bool IsReadInFull(std::string_view member, std::string_view path)
{
    return member == "byteLength" || member == "byteOffset" || member == "byteStride" || member == "componentType" ||
           (member == "count" && path.starts_with("accessors[") && path.find('.') == path.rfind('.')) ||
           std::ranges::find(NUMBER_MEMBERS, member) != std::end(NUMBER_MEMBERS);
}

/// A walk of the JSON text that keeps the path to each value. What extras hold is the author's own, and read only where
/// we look for it, so it is passed over.
class cWholeNumberCheck
{
public:
    explicit cWholeNumberCheck(std::string_view json) : m_Json(json) {}

    void Run()
    {
        try
        {
            Value("", "");
        }
        catch (const cNotJson&)
        {
        }
    }

private:
    struct cNotJson
    {
    };

    void Value(const std::string& path, std::string_view member)
    {
        SkipBlanks();
        const char first = Peek();
        if (first == '{')
            return Object(path);
        if (first == '[')
            return Array(path, member);
        if (first == '"')
            return static_cast<void>(String());
        if (first == '-' || (first >= '0' && first <= '9'))
            return Number(path, member);
        while (m_At < m_Json.size() && std::isalpha(static_cast<unsigned char>(m_Json[m_At])))
            ++m_At;
    }

    void Object(const std::string& path)
    {
        ++m_At;
        for (SkipBlanks(); Peek() != '}'; SkipBlanks())
        {
            const std::string name(String());
            SkipBlanks();
            Expect(':');
            if (name == "extras")
                Skip();
            else
                Value(path.empty() ? name : path + "." + name, name);
            SkipBlanks();
            if (Peek() == ',')
                ++m_At;
        }
        ++m_At;
    }

    void Array(const std::string& path, std::string_view member)
    {
        ++m_At;
        for (size_t index = 0; SkipBlanks(), Peek() != ']'; ++index)
        {
            Value(path + "[" + std::to_string(index) + "]", member);
            SkipBlanks();
            if (Peek() == ',')
                ++m_At;
        }
        ++m_At;
    }

    /// Past a value, without looking into it.
    void Skip()
    {
        SkipBlanks();
        for (int depth = 0;;)
        {
            const char letter = Peek();
            if (letter == '"')
            {
                String();
                continue;
            }
            if ((letter == ',' || letter == '}' || letter == ']') && depth == 0)
                return;
            depth += letter == '{' || letter == '[';
            depth -= letter == '}' || letter == ']';
            ++m_At;
            if (depth == 0 && (letter == '}' || letter == ']'))
                return;
        }
    }

    std::string_view String()
    {
        Expect('"');
        const size_t begin = m_At;
        while (Peek() != '"')
            m_At += Peek() == '\\' ? 2 : 1;
        return m_Json.substr(begin, m_At++ - begin);
    }

    void Number(const std::string& path, std::string_view member)
    {
        const size_t begin = m_At;
        bool isWhole = true;
        for (; m_At < m_Json.size() && std::string_view("+-.0123456789eE").find(m_Json[m_At]) != std::string_view::npos;
             ++m_At)
            isWhole &= std::isdigit(static_cast<unsigned char>(m_Json[m_At])) || m_Json[m_At] == '-';
        const std::string_view written = m_Json.substr(begin, m_At - begin);
        int value = 0;
        const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
        if (isWhole && error == std::errc::result_out_of_range && !IsReadInFull(member, path))
            Gltf::Refuse(path + ": the number " + std::string(written) + " is out of range");
    }

    void SkipBlanks()
    {
        while (m_At < m_Json.size() && std::string_view(" \t\r\n").find(m_Json[m_At]) != std::string_view::npos)
            ++m_At;
    }

    char Peek() const
    {
        if (m_At >= m_Json.size())
            throw cNotJson();
        return m_Json[m_At];
    }

    void Expect(char letter)
    {
        if (Peek() != letter)
            throw cNotJson();
        ++m_At;
    }

    std::string_view m_Json;
    size_t m_At = 0;
};

} // namespace

void Gltf::CheckWholeNumbers(std::string_view json)
{
    cWholeNumberCheck(json).Run();
}
