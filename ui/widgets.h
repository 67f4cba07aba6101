#pragma once
// Small helpers for setting up widgets: texts from the core and the window's own, colours of one
// widget.

#include <QPalette>
#include <QString>
#include <QWidget>
#include <string_view>

#include "core/message.h"

namespace pelko {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A status of the window's own, in the player's language already.
inline Message WindowMessage(const QString& text) {
    return {kValueAlone, {Verbatim(text.toStdString())}};
}

inline void SetColours(QWidget& widget, QPalette::ColorRole background,
                       const QColor& backgroundColour, QPalette::ColorRole foreground,
                       const QColor& foregroundColour) {
    QPalette palette = widget.palette();
    palette.setColor(background, backgroundColour);
    palette.setColor(foreground, foregroundColour);
    widget.setPalette(palette);
}

inline void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

}  // namespace pelko
