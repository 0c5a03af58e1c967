#include "tools/Paramscope/Compilation.h"

#include "COMMON/Datatypes/Exception.h"
#include "tools/Paramscope/ParamFile.h"
#include "tools/Paramscope/ParamParser.h"
#include "tools/Paramscope/Texts.h"

#include <algorithm>
#include <utility>

cCompilation::cCompilation(CString text, std::filesystem::path file, cCompileListener& listener)
    : m_Text(std::move(text)), m_File(std::move(file)), m_Listener(listener), m_Thread([this] { CompileThread(); })
{
}

cCompilation::~cCompilation()
{
    m_Running = false;
    m_Thread.join();
}

void cCompilation::CompileThread()
{
    auto root = std::make_unique<cIASection>();
    const bool parsed = Parse(*root);
    if (!m_Running)
        return;
    const bool saved = parsed && Write(*root);

    m_Listener.OnCompileLine(Texts::FREEING);
    root.reset();
    m_Text = {};
    m_Listener.OnCompileLine(Texts::READY);
    m_Listener.OnCompileFinished(saved);
}

bool cCompilation::Parse(cIASection& root)
{
    m_Listener.OnCompileLine(Texts::PARSING);
    cParamParser parser(m_Text);
    try
    {
        while (m_Running && parser.ParseStatement(root))
            ReportProgress(parser.GetPosition(), m_Text.GetLength());
        return true;
    }
    catch (const cSyntaxError& error)
    {
        m_Listener.OnCompileLine(error.GetText());
        m_Listener.OnCompileError(parser.GetLine());
        return false;
    }
}

bool cCompilation::Write(const cIASection& root)
try
{
    m_Listener.OnCompileLine(Texts::WRITING);
    SaveBinFile(m_File, root, [this](size_t done, size_t total) { ReportProgress(done, total); });
    return true;
}
catch (const std::exception& error)
{
    m_Listener.OnCompileLine(Texts::CANNOT_SAVE);
    m_Listener.OnCompileLine(error.what());
    return false;
}

void cCompilation::ReportProgress(size_t done, size_t total)
{
    constexpr size_t FULL = 100;
    const int percent = static_cast<int>(total < FULL ? FULL : std::min(done / (total / FULL), FULL));
    // Only a change is passed on, so that a long text cannot flood the window.
    if (std::exchange(m_Percent, percent) != percent)
        m_Listener.OnCompileProgress(percent);
}
