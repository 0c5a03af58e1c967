#include "COMMON/Datatypes/StringTokenizer.h"

cStringTokenizer::cStringTokenizer(CString text, CString delimiters)
    : m_Text(std::move(text)), m_Delimiters(std::move(delimiters))
{
}

bool cStringTokenizer::NextToken(CString& token)
{
    const std::string_view rest = m_Text.View().substr(m_Position);
    const size_t delimiter = rest.find_first_of(m_Delimiters);
    token = rest.substr(0, delimiter);
    m_LastDelimiter = delimiter == rest.npos ? '\0' : rest[delimiter];
    m_Position += delimiter == rest.npos ? rest.size() : delimiter + 1;
    return !token.IsEmpty();
}
