#pragma once

#include <QString>
#include <string>

namespace kiv {

// The core speaks UTF-8 std::string; the windows speak QString. These are the only crossings.
inline QString ToQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace kiv
