#include "game/Script/ScriptView.h"

#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptTree.h"
#include "game/Settings/DebugSwitches.h"

#include <ranges>

namespace
{
constexpr int LINE_HEIGHT = 16;
constexpr int PAGE_HEIGHT = 37 * LINE_HEIGHT;
constexpr int INDENT = 32;
constexpr int STATUS_Y = 48;
constexpr int BELOW_STATUS_Y = 80;

/// The kinds of node that have a line, labelled with the element's name; the others take no room.
bool HasViewLine(eScriptElement kind)
{
    using enum eScriptElement;
    return kind == Command || kind == Commands || kind == Condition || (kind >= RunScript && kind <= OnKeyPressed) ||
           kind == OnAbortAnim;
}

void TurnTo(cScriptHost& host, int page)
{
    ScriptDebugIndex = page;
    if (page == 0)
        host.StepCounter() = 0;
}
} // namespace

void cScriptView::Draw(cScriptHost& host, const cLinePrinter& printer)
{
    if (CScript* script = host.MainScript(); script && ScriptDebugIndex > 0)
        DrawScriptView(*script, ScriptDebugIndex, printer);
}

void cScriptView::DrawScriptView(CScript& script, int page, const cLinePrinter& printer)
{
    if (!script.IsPaused())
    {
        cScriptView view(page, printer);
        view.DrawScript(script);
        script.m_ViewLimit = view.m_Page;
        return;
    }

    script.m_ViewLimit = 1;
    for (const std::unique_ptr<CScript>& subScript : std::views::reverse(script.GetSubScripts()))
    {
        if (!subScript->DoesCallerWait())
            continue;
        DrawScriptView(*subScript, page, printer);
        script.m_ViewLimit = subScript->m_ViewLimit;
    }
}

void cScriptView::NextPage(cScriptHost& host)
{
    const CScript* script = host.MainScript();
    TurnTo(host, script && ScriptDebugIndex < script->m_ViewLimit ? ScriptDebugIndex + 1 : 0);
}

void cScriptView::PreviousPage(cScriptHost& host)
{
    TurnTo(host, std::max(ScriptDebugIndex - 1, 0));
}

void cScriptView::Close(cScriptHost& host)
{
    TurnTo(host, 0);
}

void cScriptView::Step(cScriptHost& host)
{
    ++host.StepCounter();
}

void cScriptView::DrawScript(const CScript& script)
{
    Print(ShownFileNameOnDisk(script.GetFileName().GetFullPath()));
    if (script.GetHost().StepCounter() != 0)
    {
        m_Printer(script.GetStatusText(), MARGIN, STATUS_Y);
        m_Y = BELOW_STATUS_Y;
    }

    Print("Variables");
    const std::vector<CString> variables = script.GetEvaluator().DumpVariables();
    for (const CString& line : std::views::reverse(variables))
    {
        BreakPageIfFull();
        Print(line);
    }

    Print("Timervariables");
    const std::vector<cScriptTimer>& timers = script.GetRegistry().GetTimers();
    for (const cScriptTimer& timer : std::views::reverse(timers))
    {
        BreakPageIfFull();
        Print(timer.m_Name + " = " + timer.m_Value.GetString());
    }

    m_Y += LINE_HEIGHT;
    if (script.IsRunning())
        DrawNodeLines(script.GetTree().GetRoot(), MARGIN);
}

/// A node that runs past the bottom of a page is drawn again, whole, on the next.
void cScriptView::DrawNodeLines(const cScriptNode& parent, int x)
{
    for (const cScriptNode& node : parent)
    {
        BreakPageIfFull();
        DrawViewLine(node, x);
        if (BreakPageIfFull())
            DrawViewLine(node, x);
        DrawNodeLines(node, x + INDENT);
    }
}

void cScriptView::DrawViewLine(const cScriptNode& node, int x)
{
    // A node whose lifetime has run out has become a stepthru, and has no line either.
    if (!HasViewLine(node.m_Kind))
        return;
    Print(CString(ScriptElementName(node.m_Kind)) + ' ' + node.m_Text, x);
    if (!node.TakesParameters())
        return;
    for (int index = 0; index < node.m_Parameters.GetCount(); index += 2)
        Print(node.m_Parameters[index] + " = " + node.m_Parameters[index + 1], x);
}

void cScriptView::Print(std::string_view text, int x)
{
    if (m_Page == m_WantedPage)
        m_Printer(text, static_cast<float>(x), static_cast<float>(m_Y));
    m_Y += LINE_HEIGHT;
}

bool cScriptView::BreakPageIfFull()
{
    if (m_Y <= PAGE_HEIGHT)
        return false;
    ++m_Page;
    m_Y = MARGIN;
    return true;
}
