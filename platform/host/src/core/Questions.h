// Questions to a person and their recorded answers; the types are public (tests read them), so
// they live with the test interface.
#pragma once

#include "khost/Questions.h"
