/*
 * Tests the trimmed text; for a blank field it warns first and sets the focus once warning()
 * returns.
 */
#include "requiredfield.h"

#include "messages.h"

#include <QLineEdit>

namespace RequiredField {

bool filled(QLineEdit *field, const QString &warning)
{
    if (!field->text().trimmed().isEmpty())
        return true;
    Messages::warning(warning);
    field->setFocus();
    return false;
}

} // namespace RequiredField
