#include "tools/Lathewise/Exporter/BmodExport.h"

#include "COMMON/Platform/Os/SafeFile.h"
#include "tools/Lathewise/Exporter/BmodExportState.h"
#include "tools/Lathewise/Exporter/ExportList.h"
#include "tools/Lathewise/Exporter/ResourceStrings.h"
#include "tools/Lathewise/Exporter/Writer/ModelWriter.h"

#include <system_error>

namespace
{
struct cExportOptions
{
    bool m_SelectedOnly;
    bool m_PromptsAllowed;
};

/// Returns what to tell the user when the file could not be stored.
std::optional<eResourceString> StoreFile(const std::string& fileName, std::span<const std::byte> bytes)
{
    eResourceString failure = eResourceString::CannotCreateFile;
    try
    {
        Os::cSafeFile file(fileName);
        failure = eResourceString::WriteError;
        file.Write(bytes);
        file.Commit();
        return std::nullopt;
    }
    catch (const std::system_error&)
    {
        return failure;
    }
}

bool WriteBmodFile(cBmodExportState& state, const cHostScene& scene, const cExportOptions& options)
{
    const auto showMessage = [&](eResourceString text) {
        if (options.m_PromptsAllowed)
            state.GetHost().ShowMessage(GetResourceString(eResourceString::MessageCaption), GetResourceString(text));
    };

    cSceneList sceneList(scene, options.m_SelectedOnly);
    if (sceneList.GetEntries().empty())
    {
        showMessage(eResourceString::NoData);
        return true;
    }

    const cExportList exportList(sceneList);
    cChunkWriter out;
    cModelWriter(state, scene, exportList, out).Write();

    if (const auto failure = StoreFile(state.GetOutputName(), out.GetBytes()))
    {
        showMessage(*failure);
        return false;
    }
    return !state.HasLoggedError();
}
} // namespace

const char* cBmodExport::LongDesc() const
{
    return GetResourceString(eResourceString::LongDescription);
}

const char* cBmodExport::ShortDesc() const
{
    return GetResourceString(eResourceString::ShortDescription);
}

const char* cBmodExport::AuthorName() const
{
    return GetResourceString(eResourceString::Author);
}

const char* cBmodExport::CopyrightMessage() const
{
    return GetResourceString(eResourceString::Copyright);
}

int cBmodExport::DoExport(const char* fileName, const cHostScene& scene, cHostInterface& host, bool suppressPrompts,
                          uint32_t options)
{
    cBmodExportState state(fileName, host);
    try
    {
        return WriteBmodFile(state, scene, {(options & EXPORT_OPTION_SELECTED_ONLY) != 0, !suppressPrompts}) ? 1 : 0;
    }
    catch (const std::exception& error)
    {
        state.LogAboutOutput(CStringFormat(": %s", error.what()));
        return 0;
    }
}

bool cBmodExport::SupportsOptions(int, uint32_t options) const
{
    return options == EXPORT_OPTION_SELECTED_ONLY;
}
