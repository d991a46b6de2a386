// The program in the user's language: its own translation (translations/zarv_LANG.qm in
// the folder of the files it ships) and Qt's, for the buttons of its standard dialogs.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace zarv {

class Translations {
public:
    Translations() = default;
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Installs the translations for `locale` found in `folder` (and Qt's own, where it
    // has them) into the application; true when the program's own was found. English,
    // or a language without a translation, leaves every text as it is.
    bool load(const QLocale& locale, const QString& folder);

private:
    QTranslator own_;
    QTranslator qt_;
    bool ownInstalled_ = false;
    bool qtInstalled_ = false;
};

}  // namespace zarv
