#include "forms/translate.h"

#include <QCoreApplication>
#include <string>

namespace zarv::forms {

QString tr(const char* text) {
    if (!text)
        return {};
    return QCoreApplication::translate(kTranslationContext, text);
}

QString tr(const std::string& text) {
    return tr(text.c_str());
}

}  // namespace zarv::forms
