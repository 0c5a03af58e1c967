#include "game/GameLogic/Campaign/RecordBytes.h"

namespace CampaignBytes
{
void WriteTexts(cByteWriter& writer, const std::vector<CString>& texts)
{
    writer.Write<uint32_t>(static_cast<uint32_t>(texts.size()));
    for (const CString& text : texts)
        writer.WriteZString(text);
}

std::vector<CString> ReadTexts(cByteReader& reader)
{
    const uint32_t count = reader.ReadCount(1);
    std::vector<CString> texts;
    texts.reserve(count);
    for (uint32_t index = 0; index < count; ++index)
        texts.push_back(reader.ReadZString());
    return texts;
}
} // namespace CampaignBytes
