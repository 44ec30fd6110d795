#include "appsettings.h"

TAppSetings AppSetings;
