/*
 * Catches AppError ahead of std::exception, so its own text is shown rather than what() decoded
 * from the local 8-bit encoding.
 */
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
        Messages::error(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace Handlers
