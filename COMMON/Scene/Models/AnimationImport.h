#pragma once

class cModel;
class CString;

/// The work of cModel::AddAnimation, once the source is loaded. A source without animations adds nothing.
void ImportAnimation(cModel& target, const cModel& source, const CString& sectionName);
