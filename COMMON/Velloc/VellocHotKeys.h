#pragma once

#include "COMMON/Velloc/VellocEvents.h"

class cIAItem;
class cIASection;
class cVellocProcessedHotKeys;

/// The named key combinations of a screen, one for each of its "shortcut" items. Names are matched to the letter, and
/// one that no hot key has is ignored.
class cVellocHotKeys
{
public:
    class cHotKey;

    explicit cVellocHotKeys(const cIASection& screenBlock);
    ~cVellocHotKeys();

    /// For EventKeyPressed, EventKeyHeld (which also comes in the first frame) or EventKeyReleased.
    void SetHandler(std::string_view name, std::unique_ptr<cEvent> event);

    void Enable(std::string_view name);
    void Disable(std::string_view name);

    /// Tests each enabled hot key whose combination is not among the processed ones, and adds it to them.
    void Process(cVellocProcessedHotKeys& processed);

private:
    cHotKey* Find(std::string_view name) const;

    std::vector<std::unique_ptr<cHotKey>> m_HotKeys;
};

/// Is active while all of its keys are down, and no other key or mouse button.
class cVellocHotKeys::cHotKey
{
public:
    explicit cHotKey(const cIAItem& item);

    /// Fires the events that are due in this frame.
    void Test();

    bool HasKeysOf(const cHotKey& other) const { return m_Keys == other.m_Keys; }

    CString m_Name;
    bool m_Enabled = true;
    cEventHolder m_Events;

private:
    int RepressesInFrame() const;

    std::vector<uint8_t> m_Keys; ///< Sorted.
    bool m_WasActive = false;
};

/// The hot keys that have been tested in this frame, so that a combination serves only the topmost screen that has it.
class cVellocProcessedHotKeys
{
public:
    bool HasCombinationOf(const cVellocHotKeys::cHotKey& hotKey) const;
    void Add(const cVellocHotKeys::cHotKey& hotKey) { m_HotKeys.push_back(&hotKey); }
    void Clear() { m_HotKeys.clear(); }

private:
    std::vector<const cVellocHotKeys::cHotKey*> m_HotKeys;
};
