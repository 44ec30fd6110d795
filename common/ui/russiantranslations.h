#pragma once

// Russian for every built-in text of a program: Qt's own catalogue for the
// standard dialogs (open, save, colour) and the edit boxes' context menus,
// the file dialog's texts the catalogue lacks, and over it the program's
// captions of the message boxes' buttons. Russian is also the default
// locale, whatever the system's: month names and dates in the calendars and
// dialogs. Lives as long as the application, from before its first window.

#include "buttoncaptions.h"
#include "filetypetexts.h"

#include <QTranslator>

class QCoreApplication;

class RussianTranslations {
public:
    explicit RussianTranslations(QCoreApplication &app);
    ~RussianTranslations();
    RussianTranslations(const RussianTranslations &) = delete;
    RussianTranslations &operator=(const RussianTranslations &) = delete;

    // Whether Qt's catalogue was found (the program runs in English
    // otherwise, with the Russian button captions).
    bool hasQtCatalogue() const { return m_qtLoaded; }

private:
    QCoreApplication &m_app;
    QTranslator m_qt;
    FileTypeTexts m_fileTypes;
    TranslateButtonCaption m_buttons;
    bool m_qtLoaded = false;
};
