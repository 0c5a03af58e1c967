#include "COMMON/System/InfAnalyzer/InfText.h"

std::string_view cInfText::TakeThrough(char end)
{
    const std::string_view taken = TakeWhile([end](char byte) { return byte != end; });
    SkipByte();
    return taken;
}

void cInfText::InsertText(std::string_view text)
{
    // What has been read makes room for it. Where that is too little, make plenty.
    const size_t length = text.size() + m_Rest.size();
    if (length > m_Buffer.size())
        m_Buffer = std::string(text.size() + length / 2, ' ').append(m_Rest);

    char* start = m_Buffer.data() + m_Buffer.size() - length;
    text.copy(start, text.size());
    m_Rest = {start, length};
}
