#pragma once

#include "tools/Quillmere/Xml/XmlDocument.h"

#include <optional>

// The element definitions: the palette, the names that the insert dialog offers, and the known entities.

/// "definitions.xml" beside the start document if it is there, otherwise beside the program.
CString LocateDefinitions(const CString& startDocument);

/// Reads the file, and throws what that does. Below each "Include" element it puts the content of the XML or parameter
/// file that the element names; one that cannot be read, or that includes itself, adds nothing.
cXmlDocument LoadDefinitions(const CString& path);

/// The texts of the "Item" elements in the first "NewItems".
std::vector<CString> GetNewItemNames(cXmlElement definitions);

/// The texts of the "Section" elements in the first "Entities"; nothing if there is no such element.
std::optional<std::vector<CString>> GetEntityNames(cXmlElement definitions);
