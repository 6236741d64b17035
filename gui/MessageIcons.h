#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <array>

namespace kiv {

// The application's style with the message boxes' four icons drawn here and their buttons
// without icons, as every other button of the program: the style's own would be looked up in
// the desktop's icon theme, which makes the first message box of a run keep the user waiting
// twice as long as any later one.
class MessageIcons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    mutable std::array<QIcon, 4> drawn_;  // information, warning, critical, question
};

}  // namespace kiv
