#include "dialogopeners.h"

#include "data/apperror.h"

namespace Orven02 {

namespace DialogOpeners {

namespace {

Opener &personCard()
{
    static Opener opener;
    return opener;
}

Opener &protocolEditor()
{
    static Opener opener;
    return opener;
}

void open(const Opener &opener, QWidget *parent)
{
    if (!opener)
        throw AppError(QStringLiteral("Окно не подключено к программе"));
    opener(parent);
}

} // namespace

void showPersonCard(QWidget *parent)
{
    open(personCard(), parent);
}

void showProtocolEditor(QWidget *parent)
{
    open(protocolEditor(), parent);
}

void setPersonCard(Opener opener)
{
    personCard() = std::move(opener);
}

void setProtocolEditor(Opener opener)
{
    protocolEditor() = std::move(opener);
}

} // namespace DialogOpeners

} // namespace Orven02
