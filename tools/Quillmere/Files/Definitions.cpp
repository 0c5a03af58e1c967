#include "tools/Quillmere/Files/Definitions.h"

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/InfTokenizer.h"
#include "tools/Quillmere/Files/DocumentFile.h"
#include "tools/Quillmere/Files/FileKind.h"
#include "tools/Quillmere/Files/InfElements.h"

#include <algorithm>
#include <functional>

namespace
{
constexpr const char* DEFINITIONS_FILE = "definitions.xml";

// A few files that include each other many times over must not take the stack, or all memory.
constexpr size_t MAX_INCLUDE_DEPTH = 32;
constexpr int64_t MAX_INCLUDED_BYTES = 16 << 20;

void ImportChildElements(cXmlElement target, cXmlElement source)
{
    for (const cXmlElement child : source.GetChildren())
        ImportChildElements(target.AppendShallowCopy(child), child);
}

std::filesystem::path IdentityOf(const CString& path)
{
    std::error_code ignored;
    return std::filesystem::canonical(Os::ResolvePath(path), ignored);
}

class cIncludeExpander
{
public:
    explicit cIncludeExpander(const CString& definitionsPath)
        : m_BaseDirectory(GetDirectoryOf(definitionsPath)), m_OpenFiles{IdentityOf(definitionsPath)}
    {
    }

    void ExpandIncludes(cXmlElement parent)
    {
        for (const cXmlElement child : parent.GetChildren())
        {
            if (child.GetTag() == "Include")
                Expand(child);
            else
                ExpandIncludes(child);
        }
    }

private:
    void Expand(cXmlElement include)
    {
        const CString name = include.GetElementText();
        const CString path = IsAbsoluteName(name) ? name : m_BaseDirectory + name;
        if (!FileExists(path) || m_OpenFiles.size() > MAX_INCLUDE_DEPTH ||
            std::ranges::count(m_OpenFiles, IdentityOf(path)) > 0)
            return;
        m_BytesLeft -= GetFileSize(path);
        if (m_BytesLeft < 0)
            return;

        m_OpenFiles.push_back(IdentityOf(path));
        try
        {
            Import(include, path);
        }
        catch (const std::exception&)
        {
            // The rest of the palette is of use without this file.
        }
        m_OpenFiles.pop_back();
    }

    void Import(cXmlElement include, const CString& path)
    {
        if (GetFileKind(path) == eFileKind::ParameterFile)
            return SectionToElements(cInfAnalyzer(path, cInfLoadOptions::ForTool()).GetRootSection(), include);
        ImportChildElements(include, cXmlDocument::Parse(AsText(cFile::LoadWhole(path)), path).GetRoot());
        ExpandIncludes(include);
    }

    CString m_BaseDirectory;
    std::vector<std::filesystem::path> m_OpenFiles;
    int64_t m_BytesLeft = MAX_INCLUDED_BYTES;
};

std::optional<std::vector<CString>> GetListedNames(cXmlElement root, std::string_view listTag, std::string_view tag)
{
    const std::vector<cXmlElement> lists = root.FindAll(listTag);
    if (lists.empty())
        return std::nullopt;

    std::vector<CString> names;
    for (const cXmlElement entry : lists.front().FindAll(tag))
        names.push_back(entry.GetElementText());
    std::erase_if(names, std::mem_fn(&CString::IsEmpty));
    return names;
}
} // namespace

CString LocateDefinitions(const CString& startDocument)
{
    const CString besideDocument = GetDirectoryOf(startDocument) + DEFINITIONS_FILE;
    if (!startDocument.IsEmpty() && FileExists(besideDocument))
        return besideDocument;
    return (Os::ExecutableDirectory() / DEFINITIONS_FILE).string();
}

cXmlDocument LoadDefinitions(const CString& path)
{
    cXmlDocument definitions = LoadScriptFile(path);
    cIncludeExpander(path).ExpandIncludes(definitions.GetRoot());
    return definitions;
}

std::vector<CString> GetNewItemNames(cXmlElement definitions)
{
    return GetListedNames(definitions, "NewItems", "Item").value_or(std::vector<CString>());
}

std::optional<std::vector<CString>> GetEntityNames(cXmlElement definitions)
{
    return GetListedNames(definitions, "Entities", "Section");
}
