#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The link between the game and the script debugger. The game puts a ScriptDebugBlock into the shared memory and sends
// an eScriptDebugMessage as an Os::cWindowMessage of the kind Command, over the link that Os::WindowLinkName gives for
// the debugger's class and title. The debugger reads the block, and may write its answer there, before it acknowledges.

constexpr std::string_view SCRIPT_DEBUG_MEMORY_NAME = "BrellomontScript";
constexpr std::string_view SCRIPT_DEBUGGER_CLASS = "wxFrameClass";
constexpr std::string_view SCRIPT_DEBUGGER_TITLE = "Northvane Tracewell";

enum eScriptDebugMessage : uint32_t
{
    /// A node of a script that starts. Parents come before their children.
    SCRIPT_DEBUG_ADD_NODE = 107,
    /// A script starts: its root, with the script's path as the text.
    SCRIPT_DEBUG_ADD_SCRIPT = 108,
    /// A node's lifetime has run out, or it is removed with one above it.
    SCRIPT_DEBUG_NODE_ENDED = 109,
    /// The main script has stopped. The block is not filled.
    SCRIPT_DEBUG_ALL_ENDED = 110,
    /// Lines 0 to 2 are a name, its value and its limit. `hasLifeTime` is 1 for a timer and 0 for a variable.
    SCRIPT_DEBUG_VARIABLE = 111,
    /// A running script stops: its root.
    SCRIPT_DEBUG_SCRIPT_STOPPED = 112,
    /// The game waits at this node, and asks again until the answer has `breakpoint` 0.
    SCRIPT_DEBUG_BREAK = 113,
    /// The game asks for an edit, and again until `kind` is SCRIPT_DEBUG_NO_MORE_EDITS. Any `kind` but the two below
    /// hands back a node's record, of which the game takes `breakpoint`.
    SCRIPT_DEBUG_POLL_EDITS = 114
};

constexpr int32_t SCRIPT_DEBUG_NO_MORE_EDITS = 999;
constexpr int32_t SCRIPT_DEBUG_ASSIGNMENT = 888; ///< `data` is an assignment for the game to run.

/// A zero-terminated text in a field of fixed size.
template <size_t Size> struct tDebugText
{
    std::array<char, Size> m_Bytes{};

    /// Cuts what does not fit.
    void Set(std::string_view text)
    {
        m_Bytes.fill(0);
        text.copy(m_Bytes.data(), Size - 1);
    }

    /// Stays inside the field, whatever the other program wrote there.
    std::string_view Get() const { return {m_Bytes.begin(), std::find(m_Bytes.begin(), m_Bytes.end(), '\0')}; }
};

/// The record of one script node, as it lies in the shared memory. Flags are 0 or 1.
struct ScriptDebugBlock
{
    static constexpr size_t MAX_LINES = 50;

    tDebugText<200> elementText;
    tDebugText<255> fileName;
    std::array<tDebugText<200>, MAX_LINES> data; ///< The node's parameters: a name, its value, and so on.
    uint8_t elementState = 0;                    ///< A death handler watches its group.
    uint8_t notDeleted = 0;
    uint8_t hasLifeTime = 0;
    uint8_t breakpoint = 0;
    uint8_t padding = 0;
    uint32_t scriptId = 0; ///< Different for every running script.
    uint32_t nodeId = 0;   ///< With `scriptId`, the game's handle of the node; the debugger returns both unchanged.
    int32_t lineCount = 0; ///< One less than the lines in `data`; 0 for none.
    int32_t elementId = 0; ///< Unique in its script; 0 for the root.
    int32_t kind = 0;      ///< An eScriptElement.
    int32_t lifeTime = 0;
    int32_t parentId = 0; ///< This and the following are an `elementId`, or 0 for none.
    int32_t firstChildId = 0;
    int32_t lastChildId = 0;
    int32_t nextSiblingId = 0;
    int32_t prevSiblingId = 0;
    int32_t reserved = 0;

    /// An assignment is one text that may run through all the lines of `data`.
    using cAssignment = tDebugText<sizeof data>;
    std::string GetAssignment() const { return std::string(std::bit_cast<cAssignment>(data).Get()); }
    void SetAssignment(std::string_view text)
    {
        cAssignment assignment;
        assignment.Set(text);
        data = std::bit_cast<decltype(data)>(assignment);
    }
};

static_assert(sizeof(ScriptDebugBlock) == 10508 && offsetof(ScriptDebugBlock, scriptId) == 10460);
