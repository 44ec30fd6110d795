#include "appsettings.h"

namespace Orven02 {

TAppSetings AppSetings;

} // namespace Orven02
