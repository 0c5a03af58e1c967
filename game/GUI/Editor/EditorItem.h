#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"

#include <memory>
#include <optional>
#include <vector>

class cIAItem;
class cIASection;

/// A key of an entity's editable description: a name and its values, all as texts.
class cEditorItem : public cRoot
{
    DECLARE_KIND(cEditorItem, cRoot);

public:
    explicit cEditorItem(const CString& name) : m_Name(name) {}
    /// Strings keep their text, numbers become "%.2f"; each number is kept as read too.
    explicit cEditorItem(const cIAItem& item);

    /// Replaces the name and the values with those of the parsed item.
    void Assign(const cIAItem& item);
    std::unique_ptr<cEditorItem> Clone() const { return std::make_unique<cEditorItem>(*this); }

    /// Appends the item; a value made of digits, '.', '-' and '+' alone goes in as a number, read as atof reads it. A
    /// value that reads as the number read at its place, in the format in which the editor shows that place, goes in
    /// as that number, so that what the editor did not change is written as it was read.
    void AddToSection(cIASection& section) const;

    /// "Name: value, value", as the property list shows it.
    CString GetRowText() const;
    /// The values joined by ", ".
    CString GetJoinedValues() const;

    CString m_Name;
    std::vector<CString> m_Values;
    /// The numbers of the parsed item, by place; none where it held a string.
    std::vector<std::optional<float>> m_ReadNumbers;
    /// The format in which the editor writes the value at each place from a live entity; "%.2f" where none is given.
    std::vector<const char*> m_Formats;

private:
    std::optional<CString> ReadNumberAs(size_t place) const;
};
