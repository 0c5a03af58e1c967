#pragma once

#include "tools/Quillmere/Tracks/KeyFrameType.h"

#include <span>

/// One key of a track: a time and the components of a value. The numbers are doubles, so that one which is scaled
/// into the editor's range and back is written with the digits that it had.
class cKeyFrame
{
public:
    static constexpr int MAX_VALUES = 10;

    /// All zero. The count matters only to a type that has none of its own, and is cut to MAX_VALUES.
    explicit cKeyFrame(const cKeyFrameType& type, int valueCount = 1);

    const cKeyFrameType& GetType() const { return *m_pType; }
    int GetValueCount() const { return m_nValueCount; }

    std::span<const double> GetValues() const { return std::span(m_Values).first(m_nValueCount); }
    double GetValue(int index) const { return m_Values.at(index); }
    void SetValue(int index, double value);

    /// The random range that the editor shows beside a component. It is not written to the document.
    double GetInputValue(int index) const { return m_InputValues.at(index); }
    void SetInputValue(int index, double value);

    /// A printf format for a component.
    std::string_view GetValueFormat() const { return m_pType->m_Format; }

    /// An index into the curve graph's palette.
    int GetValueColor(int index) const;
    std::string_view GetValueName(int index) const;

    double m_fTime = 0;

private:
    const cKeyFrameType* m_pType;
    int m_nValueCount;
    std::array<double, MAX_VALUES> m_Values{};
    std::array<double, MAX_VALUES> m_InputValues{};
};
