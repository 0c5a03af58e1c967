#pragma once

#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/NamedList.h"

#include <optional>

class cInfAnalyzer;

/// A named block of a parameter file: its items and its child sections, each in file order.
///
/// Names are matched without regard to case. They may repeat: a lookup finds the first, and a walk
/// sees all. A tree belongs to one thread at a time, even for reading.
///
///     m_Speed = section.GetFloat("Speed", 1.0f);
///     section.Read("Crew", m_Crew);
///     for (const cIASection& weapon : section.GetSections())
///         AddWeapon(weapon.RequireItem("Type").GetString());
class cIASection
{
public:
    /// How deep the sections of a file may nest.
    static constexpr int MAX_DEPTH = 1000;

    /// An empty root, named "Root". A guess at the memory that its tree will need lets it take all at once.
    explicit cIASection(cInfAnalyzer* owner = nullptr, size_t expectedBytes = 0);
    ~cIASection();

    cIASection(const cIASection&) = delete;
    cIASection& operator=(const cIASection&) = delete;

    /// As it was written.
    const CString& GetName() const { return m_Name; }

    /// Null for a root.
    const cIASection* GetParent() const { return m_Parent; }
    cIASection* GetParent() { return m_Parent; }

    /// Null for a tree that no analyzer holds.
    const cInfAnalyzer* GetOwner() const { return m_Parent ? m_Parent->GetOwner() : m_Owner; }

    /// The name of the file that the section was written in: an included file's own, not the one that includes it.
    /// For a section made in code, that of the section that holds it; empty for a tree that no file holds.
    CString GetFileName() const;

    /// The line of the section's header in that file; 0 for a section of the binary form or made in code.
    int GetLine() const { return m_Line; }
    void SetPlace(std::shared_ptr<const CString> sourceName, int line);

    /// Null if there is none.
    const cIASection* GetSection(std::string_view name) const;
    cIASection* GetSection(std::string_view name);
    const cIAItem* GetItem(std::string_view name) const;
    cIAItem* GetItem(std::string_view name);

    bool HasSection(std::string_view name) const { return GetSection(name) != nullptr; }
    bool HasItem(std::string_view name) const { return GetItem(name) != nullptr; }

    /// If there is none, these throw a cException that names the file, the section and what it lacks.
    const cIASection& RequireSection(std::string_view name) const;
    const cIAItem& RequireItem(std::string_view name) const;

    /// For a section that may be left out: the getters of an empty one all give their fallbacks.
    const cIASection& GetSectionOrEmpty(std::string_view name) const;

    const tNamedList<cIASection>& GetSections() const { return m_Sections; }
    tNamedList<cIASection>& GetSections() { return m_Sections; }
    const tNamedList<cIAItem>& GetItems() const { return m_Items; }
    tNamedList<cIAItem>& GetItems() { return m_Items; }

    int GetSectionCount() const { return m_Sections.GetCount(); }
    int GetItemCount() const { return m_Items.GetCount(); }
    const cIASection& GetSectionAt(int index) const { return m_Sections[index]; }
    const cIAItem& GetItemAt(int index) const { return m_Items[index]; }

    /// The first value of an item, in any type that cIAValue::As knows; nothing if there is no such value.
    template <typename T> std::optional<T> Find(std::string_view key) const
    {
        const cIAItem* item = GetItem(key);
        return item && item->HasValue(0) ? std::optional<T>(item->template As<T>(0)) : std::nullopt;
    }

    /// Sets `target` to the first value of an item. False, with `target` left alone, if there is none.
    template <typename T> bool Read(std::string_view key, T& target) const
    {
        std::optional<T> value = Find<T>(key);
        if (value)
            target = std::move(*value);
        return value.has_value();
    }

    /// The first value of an item, or the fallback.
    CString GetString(std::string_view key, const CString& fallback = {}) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;

    /// Appends an empty child, whose name is trimmed.
    cIASection& AddSection(const CString& name);

    /// For an editor, which must write a name back as it found it.
    cIASection& AddUntrimmedSection(const CString& name);

    /// Appends an item, with any values given: AddItem("Size", 800, 600).
    template <typename... Values> cIAItem& AddItem(const CString& name, Values&&... values)
    {
        cIAItem& item = m_Items.Emplace(name, &m_Arena);
        (item.AddValue(std::forward<Values>(values)), ...);
        return item;
    }

    /// Destroys every item and child section, so that an editor can write a section's contents afresh. References to
    /// them die; the memory that they took comes back only with the whole tree.
    void RemoveChildren()
    {
        m_Sections.Clear();
        m_Items.Clear();
    }

    /// Names, with their case, values and order count; parent and owner do not.
    bool operator==(const cIASection& other) const;

private:
    friend class cInfAnalyzer;
    friend class tNamedList<cIASection>;

    cIASection(const CString& name, cIASection& parent);

    [[noreturn]] void ThrowMissing(const char* kind, std::string_view name) const;

    // A tree is many small pieces that all go at once, so they come from one arena, which the root owns.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_OwnedArena;
    std::pmr::monotonic_buffer_resource& m_Arena;

    CString m_Name;
    tNamedList<cIASection> m_Sections{m_Arena};
    tNamedList<cIAItem> m_Items{m_Arena};
    cIASection* m_Parent = nullptr;
    cInfAnalyzer* m_Owner = nullptr; ///< Only a root has one.
    std::shared_ptr<const CString> m_SourceName;
    int m_Line = 0;
};
