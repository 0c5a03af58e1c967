#pragma once

/// Makes every kind of sub-effect known by its name. A second call changes nothing.
void RegisterSubEffectKinds();
