// The seam of the web page: every operation is handed to the page's JavaScript, except the pause, which
// hands the thread back to the browser until the time is up.
#pragma once

#include "game/seam.h"

Seam& pageSeam();
