#include "russiantranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

RussianTranslations::RussianTranslations(QCoreApplication &app)
    : m_app(app)
{
    // The program folder's "translations" first (a copied-out installation),
    // then Qt's own folder.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    for (const QString &folder : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (m_qt.load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            m_qtLoaded = m_app.installTranslator(&m_qt);
            break;
        }
    }
    m_app.installTranslator(&m_fileTypes);
    // Installed last, so asked first: these captions are the program's own.
    m_app.installTranslator(&m_buttons);
}

RussianTranslations::~RussianTranslations()
{
    m_app.removeTranslator(&m_buttons);
    m_app.removeTranslator(&m_fileTypes);
    if (m_qtLoaded)
        m_app.removeTranslator(&m_qt);
}
