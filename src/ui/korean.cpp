/*
 * Makes Korean (South Korea) the default locale and loads Qt's own translation catalogues from
 * Qt's translations folder into the application.
 */
#include "ui/korean.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace korean {

bool install(QCoreApplication &app)
{
    const QLocale locale(QLocale::Korean, QLocale::SouthKorea);
    QLocale::setDefault(locale);
    bool loaded = false;
    for (const char *catalog : {"qtbase", "qtmultimedia"}) {
        auto *translator = new QTranslator(&app);
        // Each catalogue is tried alone, and one that fails is deleted, so true means at least one
        // loaded.
        if (translator->load(locale, QString::fromLatin1(catalog), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            app.installTranslator(translator);
            loaded = true;
        } else {
            delete translator;
        }
    }
    return loaded;
}

} // namespace korean
