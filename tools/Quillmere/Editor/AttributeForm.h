#pragma once

#include "tools/Quillmere/Editor/CommandGroup.h"
#include "tools/Quillmere/Editor/ListRows.h"

/// The fields and commands of the parameter dialog, which edits the text and attributes of the inspected element.
class cAttributeForm : public cCommandGroup
{
public:
    static constexpr int NO_ROW = -1;

    using cCommandGroup::cCommandGroup;

    /// Takes the fields and rows from the inspected element.
    void Fill();

    void OnNew();
    void OnSelectRow(int row);

    /// Stores the attribute fields in their row, or in a new one, and writes all rows and the text to the element.
    void OnSave();

    /// Asks, and removes the attribute that the name field names.
    void OnDeleteRow();

    CString m_ElementName;
    CString m_ElementText;
    CString m_AttributeName;
    CString m_AttributeValue;
    std::vector<cListRow> m_Rows;
    int m_Selected = NO_ROW;

private:
    std::optional<CString> FindFault() const;
    void StoreRow();
};
