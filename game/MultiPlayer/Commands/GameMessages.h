#pragma once

class cMessageCatalogue;

/// Makes every game command known to the catalogue, so that the session can read it from the wire.
void RegisterGameMessages(cMessageCatalogue& catalogue);
