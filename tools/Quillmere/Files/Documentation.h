#pragma once

#include "tools/Quillmere/Xml/XmlElement.h"

/// A plain-text reference of the "Condition" and then the "Command" elements below the root, each kind from the last to
/// the first, with their attributes and parameters. It is UTF-8, with CR LF.
CString MakeDocumentation(cXmlElement root);
