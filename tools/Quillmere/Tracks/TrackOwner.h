#pragma once

#include "tools/Quillmere/Xml/XmlElement.h"

/// The stored numbers that the editor's 0 and 1 stand for.
struct cKeyRange
{
    double m_Min = 0;
    double m_Max = 0;

    /// Clamped to 0 to 1. An empty range gives 0.
    double Normalize(double stored) const;
    double ToStored(double normalized) const { return normalized * (m_Max - m_Min) + m_Min; }
};

struct cTrackBounds
{
    cKeyRange m_Time; ///< Shared by all tracks of an owner.
    cKeyRange m_Value;
};

/// A handle to the element whose sections hold key-frame tracks: "Anim" with an item for each key of each parameter,
/// a "Key" for each single key, and the bounds in "KeyMin" and "KeyMax". All names match in any case.
class cTrackOwner
{
public:
    explicit cTrackOwner(cXmlElement element) : m_Element(element) {}

    cXmlElement GetElement() const { return m_Element; }

    /// The last of that name, or an empty handle.
    cXmlElement FindSection(std::string_view name) const;

    /// The keys of a parameter in all anim sections, in the document's order.
    std::vector<cXmlElement> GetAnimItems(std::string_view parameter) const { return GetItems("Anim", parameter); }

    /// The stored bounds, 0 for a missing one, widened until they hold every key. What differs is stored.
    cTrackBounds GetKeyBounds(std::string_view parameter) const;

    /// The section is "KeyMin" or "KeyMax", and the item "Time" or a parameter.
    void WriteKeyBound(std::string_view sectionName, std::string_view itemName, double value) const;

    /// Removes a parameter from the anim and key sections.
    void RemoveParamItems(std::string_view parameter) const;

    /// Removes empty anim sections, and key sections that hold no more than their time.
    void PruneTrackSections() const;

private:
    std::vector<cXmlElement> GetSections(std::string_view name) const;
    std::vector<cXmlElement> GetItems(std::string_view sectionName) const;
    std::vector<cXmlElement> GetItems(std::string_view sectionName, std::string_view itemName) const;
    double WidenBound(bool isUpper, std::string_view itemName, std::span<const double> numbers) const;

    cXmlElement m_Element;
};
