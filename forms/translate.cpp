#include "forms/translate.h"

#include <QCoreApplication>
#include <QStringList>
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

namespace {

// The parts of `text` at %1..%9 of `pattern`, or false when it does not fit. Each part
// is at least one character; a literal between two parts is found at its first place.
bool fitParts(const std::string& text, const std::string& pattern,
              std::vector<std::string>& parts) {
    std::vector<std::string> literals(1);
    std::vector<int> order;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            order.push_back(pattern[i + 1] - '1');
            literals.emplace_back();
            ++i;
        } else {
            literals.back() += pattern[i];
        }
    }
    if (order.empty())
        return false;
    const std::string& head = literals.front();
    const std::string& tail = literals.back();
    if (text.size() < head.size() + tail.size() + order.size() ||
        text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::size_t end = text.size() - tail.size();
    std::size_t at = head.size();
    parts.assign(order.size(), {});
    for (std::size_t k = 0; k < order.size(); ++k) {
        std::size_t next = end;
        if (k + 1 < order.size()) {
            next = text.find(literals[k + 1], at + 1);
            if (next == std::string::npos || next + literals[k + 1].size() > end)
                return false;
        }
        if (next <= at)
            return false;
        if (static_cast<std::size_t>(order[k]) >= parts.size())
            return false;
        parts[static_cast<std::size_t>(order[k])] = text.substr(at, next - at);
        at = next + (k + 1 < order.size() ? literals[k + 1].size() : 0);
    }
    return true;
}

}  // namespace

QString trComposed(const std::string& text, const std::vector<const char*>& patterns) {
    const QString whole = tr(text);
    if (whole != QString::fromStdString(text) || text.empty())
        return whole;
    std::vector<std::string> parts;
    for (const char* pattern : patterns) {
        if (!fitParts(text, pattern, parts))
            continue;
        QString out = tr(pattern);
        // One pass over the translated pattern, so a part holding "%2" stays as it is.
        QString filled;
        for (int i = 0; i < out.size(); ++i) {
            const QChar c = out.at(i);
            if (c == QLatin1Char('%') && i + 1 < out.size() && out.at(i + 1) >= QLatin1Char('1') &&
                out.at(i + 1) <= QLatin1Char('9') &&
                static_cast<std::size_t>(out.at(i + 1).unicode() - '1') < parts.size()) {
                filled += trComposed(parts[static_cast<std::size_t>(out.at(i + 1).unicode() - '1')],
                                     patterns);
                ++i;
            } else {
                filled += c;
            }
        }
        return filled;
    }
    return whole;
}

QString trParagraphs(const std::string& text, const std::vector<const char*>& patterns) {
    QStringList said;
    std::size_t from = 0;
    for (;;) {
        const std::size_t blank = text.find("\n\n", from);
        said << trComposed(text.substr(from, blank == std::string::npos ? blank : blank - from),
                           patterns);
        if (blank == std::string::npos)
            break;
        from = blank + 2;
    }
    return said.join(QStringLiteral("\n\n"));
}

}  // namespace zarv::forms
