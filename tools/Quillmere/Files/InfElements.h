#pragma once

#include "tools/Quillmere/Xml/XmlDocument.h"

class cIASection;

// A parameter file as elements: a "Section" for each section and an "Item" for each item, whose texts are their names.
// An item has the attributes "Value", "ValueCount" and "Type". Where a string is one of several values, "ValueLayout"
// tells the values apart, for as long as "Value" is not edited.

/// A document "InfoFile", whose text is the path, around the section "Root". Throws what the reader does.
cXmlDocument ReadInfFile(const CString& path);

/// Appends the section, with all that it holds, to the parent.
void SectionToElements(const cIASection& section, cXmlElement parent);

/// The parameter-file text of an element and all below it, in 8-bit characters. Elements of other kinds give only the
/// sections and items that they hold.
CString ElementToInfText(cXmlElement element);
