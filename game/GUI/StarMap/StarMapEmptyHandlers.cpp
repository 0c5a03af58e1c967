#include "game/GUI/StarMap/StarMap.h"

// Handlers and refreshes of the star map whose behaviour is not written yet. Each does nothing, so that its key or
// control is bound and harmless; when one is written it moves to the source file of its topic.

void cStarmapScreen::OnEffectEditorKey() {}
