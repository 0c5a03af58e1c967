#pragma once

#include "COMMON/Datatypes/StringHelper.h"

/// A table that a spreadsheet program exported as tab-separated text; docs/formats/game-tables.md describes it.
/// Rows and columns count from 0. A cell that is not there reads as empty, 0 or false.
class cExcelExportReader
{
public:
    static constexpr int TITLE_LINES = 2;

    /// An empty table.
    cExcelExportReader() = default;

    /// Throws cFileException if the file cannot be read.
    explicit cExcelExportReader(const CString& fileName) { Load(fileName); }

    /// These replace the table. Its header follows the skipped lines.
    void Load(const CString& fileName, int linesToSkip = TITLE_LINES);
    void Parse(std::string_view text, int linesToSkip = TITLE_LINES);

    const CString& GetFileName() const { return m_FileName; }
    int GetNumberOfRows() const { return m_Rows.GetCount(); }
    int GetNumberOfColumns() const { return m_Columns.GetCount(); }

    /// The first column of that name, in any case, or -1.
    int FindColumn(CString name) const { return m_Columns.Find(name.MakeLower()); }

    CString GetString(int row, int column) const;
    int GetInt(int row, int column) const { return StringToInt(GetString(row, column)); }
    float GetFloat(int row, int column) const { return StringToFloat(GetString(row, column)); }

    /// Only an empty cell and "no", in any case, are false: "0" is true.
    bool GetBool(int row, int column) const;

    CString GetString(int row, const CString& column) const { return GetString(row, FindColumn(column)); }
    int GetInt(int row, const CString& column) const { return GetInt(row, FindColumn(column)); }
    float GetFloat(int row, const CString& column) const { return GetFloat(row, FindColumn(column)); }
    bool GetBool(int row, const CString& column) const { return GetBool(row, FindColumn(column)); }

private:
    CString m_FileName;
    tArray<CString> m_Columns;           ///< The headings, in lower case.
    tArray<std::vector<CString>> m_Rows; ///< A row holds only the cells that its line has.
};
