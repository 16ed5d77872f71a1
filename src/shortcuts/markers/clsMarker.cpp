#include "clsMarker.h"
