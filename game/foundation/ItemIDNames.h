#pragma once
// The names of ItemID values for content are declared with the enumeration itself.
#include "game/match/ItemID.h"
