#pragma once

#include "COMMON/Nomfc/CString.h"
#include "tools/Lathewise/Exporter/BoneTable.h"
#include "tools/Lathewise/Exporter/MaterialList.h"
#include "tools/Lathewise/HostApi/HostInterface.h"

/// What the stages of one export share: the switches in the output's name, the lists that grow from mesh to mesh,
/// the log and the progress window.
class cBmodExportState
{
public:
    static constexpr const char* LOG_FILE_NAME = "modelexporter.log";

    cBmodExportState(std::string outputName, cHostInterface& host);
    cBmodExportState(const cBmodExportState&) = delete;
    cBmodExportState& operator=(const cBmodExportState&) = delete;
    ~cBmodExportState();

    const std::string& GetOutputName() const { return m_OutputName; }
    cHostInterface& GetHost() const { return m_Host; }
    cMaterialList& GetMaterials() { return m_Materials; }
    cBoneTable& GetBones() { return m_Bones; }

    /// Set by an output file whose name begins with "#".
    bool SkipsLevelOfDetail() const { return m_SkipLevelOfDetail; }

    /// How a texture is named in the model: without its folders, unless the output's name begins with "$" or "#".
    std::string_view GetStoredTextureName(std::string_view path) const;

    /// Appends a line to the log in the current directory, and marks the export as failed.
    void Log(std::string_view message);
    void LogAboutOutput(std::string_view textAfterName);
    bool HasLoggedError() const { return m_ErrorLogged; }

    void OpenProgressWindow();
    void SetProgress(std::string_view text, int percent);
    void SetProgressPercent(int percent);
    void CloseProgressWindow();

private:
    std::string m_OutputName;
    cHostInterface& m_Host;
    bool m_KeepTexturePaths = false;
    bool m_SkipLevelOfDetail = false;
    bool m_ErrorLogged = false;
    bool m_ProgressWindowOpen = false;
    std::string m_ProgressText;
    cMaterialList m_Materials;
    cBoneTable m_Bones;
};
