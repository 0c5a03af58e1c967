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
    if (text.size() > m_Position)
    {
        const size_t room = text.size() + m_Buffer.size() / 2;
        m_Buffer.insert(0, room, ' ');
        m_Position += room;
    }
    m_Position -= text.size();
    text.copy(m_Buffer.data() + m_Position, text.size());
}
