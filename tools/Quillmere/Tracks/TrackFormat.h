#pragma once

#include "tools/Quillmere/Tracks/KeyFrameType.h"
#include "tools/Quillmere/Xml/XmlElement.h"

#include <span>

/// How the keys of one type stand in a document, and how many components they have.
struct cTrackFormat
{
    std::string_view m_TypeWord; ///< As it is written into "Type".
    uint32_t m_nTag = KEY_TAG_FLOAT;
    int m_nValueCount = 1;

    /// The format of an anim item. An unknown "Type" is a number. An item whose "ValueCount" does not fit its type is
    /// an array: the import of a parameter file counts the time as a component when it chooses the type.
    static cTrackFormat Of(cXmlElement item);

    /// Bytes are edited as they are stored. All other components are scaled to lie from 0 to 1.
    bool HoldsBytes() const { return m_nTag == KEY_TAG_RGB; }
    bool IsArray() const { return m_nTag == KEY_TAG_ARRAY; }

    /// Separated by commas.
    CString PrintComponents(std::span<const double> values) const;

    bool operator==(const cTrackFormat&) const = default;
};

/// A time, a bound or a component, with four decimals.
CString PrintKeyNumber(double number);

/// The time of an anim item.
double ReadKeyTime(cXmlElement item);

/// All numbers after the time, or the time again if it stands alone. One that cannot be read is 0.
std::vector<double> ReadKeyComponents(cXmlElement item);
