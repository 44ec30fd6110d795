#pragma once

#include <QTranslator>

// The kinds of entries Qt's file dialog lists ("Folder", "Drive"), which
// Qt's Russian catalogue lacks, in Russian. The kinds of files come from the
// system's type names in the default locale.
class FileTypeTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
