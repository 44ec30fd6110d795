#pragma once

#include <QTranslator>

// Gives the standard buttons of every message box and dialog Russian
// captions: "&Yes" -> "&Да", "&No" -> "&Нет", "Cancel" -> "Отмена". Every
// other built-in text keeps its own. Installed before any window exists.
class TranslateButtonCaption final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
