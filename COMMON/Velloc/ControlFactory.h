#pragma once

#include <memory>

class cIASection;
class cVellocControl;
class cVellocScreen;

/// A control of the class that the block's "type" item names, to the letter. Null without the item or such a class.
std::unique_ptr<cVellocControl> CreateControl(const cIASection& block, cVellocScreen& screen, int index);
