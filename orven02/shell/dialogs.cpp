#include "dialogs.h"

// The person card and the protocol editor open here once they are built.

void showPersonCard(QWidget *)
{
}

void showProtocolEditor(QWidget *)
{
}
