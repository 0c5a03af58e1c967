#include "COMMON/Graphics/Fonts/FontDescription.h"

#include "COMMON/Graphics/Shared/GraphicsLanguage.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

namespace
{
CString FindFontDirectory(const CString& fileName)
{
    const CString localized = cGraphicsLanguage::Get().GetDirectory() + '/';
    return cDirFinder::Get().Resolve(localized + fileName) ? localized
                                                           : CString(cGraphicsLanguage::COMMON_DIRECTORY) + '/';
}
} // namespace

std::optional<cFontDescription> cFontDescription::Load(std::string_view name, int backBufferWidth)
{
    const CString fileName = MakePathKey(name);
    const CString directory = FindFontDirectory(fileName);
    const cInfAnalyzer file(directory + fileName);
    const cIASection& root = file.GetRootSection();

    cFontDescription description;
    CString glyphFile;
    int chosenWidth = 0;
    for (int position = 0; position < root.GetSectionCount(); ++position)
    {
        const cIASection& section = root.GetSectionAt(position);
        if (section.GetName() != "Resolution")
            continue;

        const int width = section.RequireItem("Xres").GetInt();
        if (position == 0 || (width <= backBufferWidth && width > chosenWidth))
        {
            chosenWidth = width;
            glyphFile = section.RequireItem("File").GetString();
        }
        section.Read("Material", description.m_Material);
        section.Read("Sourcedir", description.m_PageDirectory);
    }
    if (chosenWidth == 0)
        return std::nullopt;

    if (!description.m_PageDirectory.IsEmpty())
        description.m_PageDirectory += '/';
    description.m_GlyphFile = directory + description.m_PageDirectory + glyphFile;
    return description;
}
