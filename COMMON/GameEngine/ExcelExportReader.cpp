#include "COMMON/GameEngine/ExcelExportReader.h"

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/System/File.h"

namespace
{
struct cLine
{
    std::vector<std::string_view> m_Cells;
    bool m_IsComplete = false; ///< It has a line end.
};

/// The length of the quoted run that a cell begins with; 0 if there is none, or it is not closed within the cell.
size_t QuotedLength(std::string_view text)
{
    size_t length = 0;
    while (text.substr(length).starts_with('"'))
    {
        const size_t end = text.find_first_of("\"\t\r", length + 1);
        if (end == text.npos || text[end] != '"')
            break;
        length = end + 1;
    }
    return length;
}

/// A line ends at a CR and the byte after it, or at a lone LF. An LF between quotes is a break within the cell.
cLine TakeLine(std::string_view& text)
{
    cLine line;
    while (!line.m_IsComplete)
    {
        const size_t end = text.find_first_of("\t\r\n", QuotedLength(text));
        line.m_Cells.push_back(text.substr(0, end));
        if (end == text.npos)
        {
            text = {};
            break;
        }
        line.m_IsComplete = text[end] != '\t';
        text.remove_prefix(std::min(end + (text[end] == '\r' ? 2 : 1), text.size()));
    }
    return line;
}

std::string_view Unquote(std::string_view cell)
{
    if (!cell.starts_with('"') || !cell.ends_with('"'))
        return cell;
    return cell.substr(1, std::max<size_t>(cell.size(), 2) - 2);
}
} // namespace

void cExcelExportReader::Load(const CString& fileName, int linesToSkip)
{
    Parse(AsText(cFile::LoadWhole(fileName)), linesToSkip);
    m_FileName = fileName;
}

void cExcelExportReader::Parse(std::string_view text, int linesToSkip)
{
    m_Columns.RemoveAll();
    m_Rows.RemoveAll();
    for (int i = 0; i < linesToSkip; ++i)
        TakeLine(text);

    for (const std::string_view heading : TakeLine(text).m_Cells)
        m_Columns.Add(CString(heading).MakeLower().TrimRight());

    for (cLine line; (line = TakeLine(text)).m_IsComplete;)
    {
        std::vector<CString>& row = m_Rows.Add({});
        for (size_t i = 0; i < std::min<size_t>(line.m_Cells.size(), GetNumberOfColumns()); ++i)
            row.push_back(Unquote(line.m_Cells[i]));
    }
}

CString cExcelExportReader::GetString(int row, int column) const
{
    const bool exists = m_Rows.IsValidIndex(row) && column >= 0 && column < std::ssize(m_Rows[row]);
    return exists ? m_Rows[row][column] : CString();
}

bool cExcelExportReader::GetBool(int row, int column) const
{
    const CString cell = GetString(row, column);
    return !cell.IsEmpty() && !StringEqualsNoCase(cell, "NO");
}
