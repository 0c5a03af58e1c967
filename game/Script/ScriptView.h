#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

class CScript;
class cScriptHost;
class cScriptNode;

/// The developer's view of the main script over the game screen: its file, variables, timers and nodes, a page at a
/// time. While it waits for called scripts, those are shown instead. The page is the debug switch ScriptDebugIndex.
class cScriptView
{
public:
    /// The printer is to draw in this font and colour, aligned to the left.
    static constexpr std::string_view FONT = "sima";
    static constexpr uint32_t COLOR = 0xFFFFFF00;

    using cLinePrinter = std::function<void(std::string_view text, float x, float y)>;

    /// For every frame. Draws nothing while the view is off or there is no main script.
    static void Draw(cScriptHost& host, const cLinePrinter& printer);

    /// Draws one page, counted from 1, and sets the script's view limit.
    static void DrawScriptView(CScript& script, int page, const cLinePrinter& printer);

    // The hot keys DebugScript, DebugScriptR, DebugScript0 and DebugScriptStep. Leaving the view ends stepping.
    static void NextPage(cScriptHost& host);
    static void PreviousPage(cScriptHost& host);
    static void Close(cScriptHost& host);
    static void Step(cScriptHost& host);

private:
    static constexpr int MARGIN = 1;

    cScriptView(int page, const cLinePrinter& printer) : m_WantedPage(page), m_Printer(printer) {}

    void DrawScript(const CScript& script);
    void DrawNodeLines(const cScriptNode& parent, int x);
    void DrawViewLine(const cScriptNode& node, int x);
    void Print(std::string_view text, int x = MARGIN);
    bool BreakPageIfFull();

    int m_WantedPage;
    const cLinePrinter& m_Printer;
    int m_Page = 1;
    int m_Y = MARGIN;
};
