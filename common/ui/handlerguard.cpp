#include "handlerguard.h"

#include "data/apperror.h"
#include "messages.h"

namespace Handlers {

bool run(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const AppError &error) {
        Messages::error(error.text());
    } catch (const std::exception &error) {
        // Our own texts reach what() through toStdString(), in UTF-8.
        Messages::error(QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace Handlers
