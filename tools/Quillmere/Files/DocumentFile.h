#pragma once

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Expression/AffordableXml.h"
#include "tools/Quillmere/Xml/XmlDocument.h"

// Whole documents on disk. Paths may use either slash and any case. Every failure is an exception that names the file,
// and leaves what was on the disk as it was.

/// A script text that the game would not read, as too costly (WeighScriptXml): it says where the scan stopped.
class cCostlyScriptError : public cFileException
{
public:
    cCostlyScriptError(const CString& path, const cXmlWeight& weight);

    const cXmlWeight& GetWeight() const { return m_Weight; }

private:
    cXmlWeight m_Weight;
};

/// Reads script text, plain or compressed: a 32-bit length and a zlib stream. A text that the game would refuse as
/// too costly throws cCostlyScriptError.
cXmlDocument LoadScriptFile(const CString& path);

/// Parses a script's XML text as the game would take it, and refuses one that it would refuse as too costly.
cXmlDocument ParseScriptText(std::string_view text, const CString& path);

/// The same for bytes that were read from that path.
cXmlDocument ParseScriptFile(std::string_view bytes, const CString& path);

/// Writes the form that the extension names: a parameter file for .inf, compressed for .scz, and otherwise plain.
/// Refuses .inf for a script, which has no such form.
/// Gives the document read back from what it wrote, for the places of its elements; nothing for a parameter file.
std::optional<cXmlDocument> SaveDocument(cXmlElement root, const CString& path);

/// Writes a parameter file under any name. Refuses to write an empty one.
void ExportInfFile(cXmlElement root, const CString& path);
