/*
 * Keeps one opener per shared dialog; set() replaces an entry and show() calls it.
 */
#include "dialogopeners.h"

#include "data/apperror.h"

#include <map>

namespace Orven02 {

namespace DialogOpeners {

namespace {

Opener &openerOf(SharedDialog dialog)
{
    static std::map<SharedDialog, Opener> openers;
    return openers[dialog];
}

} // namespace

void show(SharedDialog dialog, QWidget *parent)
{
    // Looking up a dialog that was never set inserts an empty opener, which ends in the AppError
    // below.
    const Opener &opener = openerOf(dialog);
    if (!opener)
        throw AppError(QStringLiteral("Окно не подключено к программе"));
    opener(parent);
}

void set(SharedDialog dialog, Opener opener)
{
    openerOf(dialog) = std::move(opener);
}

} // namespace DialogOpeners

} // namespace Orven02
