#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"

#include <memory>
#include <vector>

class cIAItem;
class cIASection;

/// A key of an entity's editable description: a name and its values, all as texts.
class cEditorItem : public cRoot
{
    DECLARE_KIND(cEditorItem, cRoot);

public:
    explicit cEditorItem(const CString& name) : m_Name(name) {}
    /// Strings keep their text, numbers become "%.2f".
    explicit cEditorItem(const cIAItem& item);

    /// Replaces the name and the values with those of the parsed item.
    void Assign(const cIAItem& item);
    std::unique_ptr<cEditorItem> Clone() const { return std::make_unique<cEditorItem>(*this); }

    /// Appends the item; a value made of digits, '.', '-' and '+' alone goes in as a number, read as atof reads it.
    void AddToSection(cIASection& section) const;

    /// "Name: value, value", as the property list shows it.
    CString GetRowText() const;
    /// The values joined by ", ".
    CString GetJoinedValues() const;

    CString m_Name;
    std::vector<CString> m_Values;
};
