#include "tools/Quillmere/Files/DocumentFile.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Expression/AffordableXml.h"
#include "COMMON/Expression/ScriptElements.h"
#include "COMMON/System/File.h"
#include "tools/Quillmere/Files/FileKind.h"
#include "tools/Quillmere/Files/InfElements.h"

#include <algorithm>
#include <zlib.h>

namespace
{
constexpr std::string_view PLAIN_START = "<script";

cFileException ZlibError(const CString& path, int result)
{
    return cFileException(path, CStringFormat("ZLib Error: %i", result));
}

/// Returns zlib's result.
int Uncompress(std::string_view bytes, std::string& text)
{
    if (bytes.size() < sizeof(uint32_t))
        return Z_DATA_ERROR;
    uLongf length = cByteReader(bytes, {}).Read<uint32_t>();
    if (length > MAX_SCRIPT_FILE_SIZE)
        return Z_BUF_ERROR;

    const std::string_view stream = bytes.substr(sizeof(uint32_t));
    text.resize(length);
    const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &length,
                                  reinterpret_cast<const Bytef*>(stream.data()), stream.size());
    text.resize(length);
    return result;
}

void SaveCompressed(std::string_view text, const CString& path)
{
    uLongf length = compressBound(text.size());
    std::vector<std::byte> stream(length);
    const int result = compress2(reinterpret_cast<Bytef*>(stream.data()), &length,
                                 reinterpret_cast<const Bytef*>(text.data()), text.size(), Z_BEST_COMPRESSION);
    if (result != Z_OK)
        throw ZlibError(path, result);

    cByteWriter file;
    file.Write(static_cast<uint32_t>(text.size()));
    file.WriteBytes(std::span(stream).first(length));
    cFile::SaveWhole(path, file.GetBytes());
}

bool LooksLikeXml(std::string_view bytes)
{
    constexpr std::string_view BLANKS_AND_BYTE_ORDER_MARK = " \t\r\n\xEF\xBB\xBF";
    const size_t first = bytes.find_first_not_of(BLANKS_AND_BYTE_ORDER_MARK);
    return first != std::string_view::npos && bytes[first] == '<' && bytes.find('\0') == std::string_view::npos;
}

bool HoldsScriptElements(cXmlElement parent)
{
    return std::ranges::any_of(parent.GetChildren(), [](cXmlElement child) {
        return FindScriptElement(child.GetTag()) || HoldsScriptElements(child);
    });
}
} // namespace

cCostlyScriptError::cCostlyScriptError(const CString& path, const cXmlWeight& weight)
    : cFileException(path, CStringFormat("Line %d: %s.", weight.m_Line, weight.m_Cause)), m_Weight(weight)
{
}

// The game refuses a text that is too costly to read, and the editor's reader would take gigabytes for some of them,
// such as a text of megabytes between two line breaks.
cXmlDocument ParseScriptText(std::string_view text, const CString& path)
{
    const cXmlWeight weight = WeighScriptXml(text);
    if (weight.m_Cost != eXmlCost::Affordable)
        throw cCostlyScriptError(path, weight);
    // The editor's reader decodes a text ahead of its lines, and so names a line before a byte that is no UTF-8; the
    // game's names the line that holds it, in these words.
    if (const size_t offset = FindNonUtf8(text.substr(0, text.find('\0'))); offset != std::string_view::npos)
        throw cFileException(path, CStringFormat("Line %d: Not well-formed (invalid token).",
                                                 1 + std::ranges::count(text.substr(0, offset), '\n')));
    return cXmlDocument::Parse(text, path);
}

cXmlDocument LoadScriptFile(const CString& path)
{
    if (GetFileSize(path) > static_cast<int64_t>(MAX_SCRIPT_FILE_SIZE))
        throw cFileException(path, "The file is too large.");
    return ParseScriptFile(AsText(cFile::LoadWhole(path)), path);
}

cXmlDocument ParseScriptFile(std::string_view bytes, const CString& path)
{
    if (StringEqualsNoCase(bytes.substr(0, PLAIN_START.size()), PLAIN_START) || GetFileKind(path) == eFileKind::Xml)
        return ParseScriptText(bytes, path);

    std::string text;
    const int result = Uncompress(bytes, text);
    if (result == Z_OK)
        return ParseScriptText(text, path);
    if (LooksLikeXml(bytes))
        return ParseScriptText(bytes, path);
    throw ZlibError(path, result);
}

std::optional<cXmlDocument> SaveDocument(cXmlElement root, const CString& path)
{
    const eFileKind kind = GetFileKind(path);
    if (kind == eFileKind::ParameterFile)
    {
        if (HoldsScriptElements(root))
            throw cFileException(path, "A parameter file cannot hold script elements. Save as .scp or .scz.");
        ExportInfFile(root, path);
        return std::nullopt;
    }

    const CString text = WriteElementText(root);
    // A control character or too deep a tree would give a file that can never be opened again.
    cXmlDocument written = cXmlDocument::Parse(text, path);
    if (kind == eFileKind::CompressedScript)
        SaveCompressed(text, path);
    else
        cFile::SaveWhole(path, AsBytes(text));
    return written;
}

void ExportInfFile(cXmlElement root, const CString& path)
{
    const CString text = ElementToInfText(root);
    if (text.IsEmpty())
        throw cFileException(path, "The document has no sections or items: the parameter file would be empty.");
    cFile::SaveWhole(path, AsBytes(text));
}
