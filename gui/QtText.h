#pragma once

#include <QString>
#include <string>

namespace kiv {

// The core speaks UTF-8 std::string; the windows speak QString. These are the only crossings.
inline QString ToQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

// The text in one letter case, for sorting with letter case aside. Names and descriptions are
// nearly always plain ASCII, which is folded here without the Unicode tables.
inline QString Folded(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= 0x80) return text.toCaseFolded();
        if (u >= 'A' && u <= 'Z') c = QChar(char16_t(u + ('a' - 'A')));
    }
    return folded;
}

}  // namespace kiv
