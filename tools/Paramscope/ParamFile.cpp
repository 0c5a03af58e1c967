#include "tools/Paramscope/ParamFile.h"

#include "COMMON/Platform/Os/SafeFile.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/InfBinaryReader.h"
#include "COMMON/System/InfAnalyzer/InfBinaryWriter.h"
#include "tools/Paramscope/Texts.h"

#include <array>
#include <fstream>

namespace
{
size_t CountItems(const cIASection& section)
{
    size_t count = section.GetItemCount();
    for (const cIASection& child : section.GetSections())
        count += CountItems(child);
    return count;
}
} // namespace

bool IsBinaryParamFile(const std::filesystem::path& path)
{
    // Opening a pipe would wait for its writer.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        return false;

    std::array<char, sizeof(InfBinary::MAGIC)> mark = {};
    std::ifstream(path, std::ios::binary).read(mark.data(), mark.size());
    return cInfAnalyzer::IsBinaryFile(std::as_bytes(std::span(mark)));
}

std::vector<CString> LoadBinFile(const std::filesystem::path& path, cIASection& root)
{
    cFile file(path.string(), cFile::READ);
    std::vector<std::byte> bytes(file.GetLength());
    bytes.resize(file.Read(bytes.data(), bytes.size()));

    std::vector<CString> warnings;
    for (const auto& unknown : cInfBinaryReader(bytes, path.string()).ReadAsStored(root))
        warnings.push_back(CStringFormat(Texts::UNKNOWN_FIELD_TYPE, unknown.m_Position, int{unknown.m_Kind}));
    return warnings;
}

void SaveBinFile(const std::filesystem::path& path, const cIASection& root,
                 const std::function<void(size_t done, size_t total)>& onProgress)
{
    const size_t total = CountItems(root);
    size_t done = 0;
    Os::ReplaceFile(path, cInfBinaryWriter(path.string(), [&] { onProgress(++done, total); }).Write(root));
}
