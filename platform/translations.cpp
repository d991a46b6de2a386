#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace zarv {

Translations::~Translations() {
    if (ownInstalled_)
        QCoreApplication::removeTranslator(&own_);
    if (qtInstalled_)
        QCoreApplication::removeTranslator(&qt_);
}

bool Translations::load(const QLocale& locale, const QString& folder) {
    // "zarv" + "_" + the locale's UI languages in turn (de_DE, de), ".qm".
    if (!ownInstalled_ && own_.load(locale, QStringLiteral("zarv"), QStringLiteral("_"), folder))
        ownInstalled_ = QCoreApplication::installTranslator(&own_);
    if (ownInstalled_ && !qtInstalled_ &&
        qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
    return ownInstalled_;
}

}  // namespace zarv
