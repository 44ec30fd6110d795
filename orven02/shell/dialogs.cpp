/*
 * Runs each dialog from the stack, so it is destroyed on return.
 */
#include "dialogs.h"

#include "banner.h"
#include "protocols/mdlprotocol.h"
#include "structure/mdlperson.h"
#include "ui/dialogrunner.h"

void showPersonCard(QWidget *parent)
{
    TfrmPerson card(parent);
    DialogRunner::exec(card);
}

void showProtocolEditor(QWidget *parent)
{
    // Declared first, so it outlives the editor.
    const BannerPause bannerStill;
    TfrmProtocol editor(parent);
    DialogRunner::exec(editor);
}
