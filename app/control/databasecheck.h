// Minimal stand-in until the full implementation lands
// The library database check at start-up.
#pragma once

// 2 when the database object is open, else 0 (1, an upgrade, does not occur yet).
int checkCollectionDatabase();
