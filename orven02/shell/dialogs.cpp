#include "dialogs.h"

#include "structure/mdlperson.h"
#include "ui/dialogrunner.h"

// The protocol editor opens here once it is built.

void showPersonCard(QWidget *parent)
{
    TfrmPerson card(parent);
    DialogRunner::exec(card);
}

void showProtocolEditor(QWidget *)
{
}
