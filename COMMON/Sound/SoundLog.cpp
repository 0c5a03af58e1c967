#include "COMMON/Sound/SoundLog.h"

namespace
{
constexpr int LONGEST_LINE = 255;
constexpr char RULE[] = "**************************************************";
} // namespace

void cSoundLog::Open()
{
    Close();
    m_File.Open("ludra.log", cFile::WRITE);
    for (const char* line : {RULE, "************* LUDRA LOG SYSTEM START *************", RULE})
        WriteLine(line);
}

void cSoundLog::WriteLine(const CString& text)
{
    if (m_File.IsOpen())
        m_File.WriteText(text.Left(LONGEST_LINE) + "\n");
}
