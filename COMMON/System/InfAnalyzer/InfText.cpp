#include "COMMON/System/InfAnalyzer/InfText.h"

#include <algorithm>

std::string_view cInfText::TakeThrough(char end)
{
    const std::string_view taken = TakeWhile([end](char byte) { return byte != end; });
    SkipByte();
    return taken;
}

void cInfText::Consume(size_t length)
{
    std::string_view taken = m_Rest.substr(0, length);
    m_Rest.remove_prefix(taken.size());
    while (!taken.empty())
    {
        cPiece& piece = m_Pieces.back();
        const size_t inPiece = std::min(taken.size(), piece.m_Left);
        if (piece.m_CountsLines)
            piece.m_Place.m_Line += static_cast<int>(std::ranges::count(taken.substr(0, inPiece), '\n'));
        piece.m_Left -= inPiece;
        taken.remove_prefix(inPiece);
        if (piece.m_Left == 0)
            m_Pieces.pop_back();
    }
}

void cInfText::InsertText(std::string_view text, cInfPlace place, bool countsLines)
{
    if (text.empty())
        return;
    m_Pieces.push_back({place, text.size(), countsLines});

    // What has been read makes room for it. Where that is too little, make plenty.
    const size_t length = text.size() + m_Rest.size();
    if (length > m_Buffer.size())
        m_Buffer = std::string(text.size() + length / 2, ' ').append(m_Rest);

    char* start = m_Buffer.data() + m_Buffer.size() - length;
    text.copy(start, text.size());
    m_Rest = {start, length};
}
