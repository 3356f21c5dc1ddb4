#pragma once
// A room type's share in percent; one list of them adds up to 100. Content and snapshots share the one
// record type.
#include "core/data/RoomProbability.h"
