#pragma once
// A skill a character knows, at a level from 1. Templates and snapshots share the one record type.
#include "core/data/LearnedSkill.h"
