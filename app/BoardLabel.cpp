// SPDX-License-Identifier: MIT
#include "BoardLabel.h"

#include "PictureCache.h"

#include <QEvent>
#include <QFontInfo>
#include <QHashFunctions>
#include <QStyle>
#include <QStyleOption>

namespace fomiru {

namespace {

// Everything that changes a label's picture.
struct LabelPicture {
    static constexpr qsizetype kCacheBytes = BoardLabel::kCacheBytes;

    QString text;
    QFont font;
    int dpi = 0;        // the face's pixel size follows the screen's dots per inch
    quint64 colour = 0; // QRgba64, as the two below
    // What a style may draw disabled text with besides its colour (etched
    // in the light colour, dithered with the background); none when enabled.
    quint64 light = 0;
    quint64 background = 0;
    QSize size;
    QRect textRect;
    int flags = 0;
    qreal scale = 1; // device pixels to a logical pixel
    bool enabled = true;
    const QStyle* style = nullptr;

    bool operator==(const LabelPicture&) const = default;
};

size_t qHash(const LabelPicture& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpi, key.colour, key.light, key.background, key.size.width(),
                      key.size.height(), key.textRect.x(), key.textRect.y(), key.textRect.width(),
                      key.textRect.height(), key.flags, key.scale, key.enabled, key.style);
}

using LabelPictures = PictureCache<LabelPicture>;

// The glyph size in device pixels from which Qt's raster engine draws
// glyphs as outlines instead of from its glyph cache, found as Qt finds it.
int CachedGlyphLimit()
{
    static const int limit = [] {
        const int asked = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return asked > 0 ? asked : 64;
    }();
    return limit;
}

} // namespace

BoardLabel::BoardLabel(QWidget* parent) : QLabel(parent) {}

qsizetype BoardLabel::CachedBytes() { return LabelPictures::Shared().CachedBytes(); }

bool BoardLabel::DrawnAsOutlines(qreal scale) const
{
    // Strictly above: at the limit itself Qt draws outlines too, but the
    // board's digits at its design size are just there, and QLabel keeps
    // drawing the window of that size exactly as it always has.
    return QFontInfo(font()).pixelSize() * scale > CachedGlyphLimit();
}

bool BoardLabel::PlainEnough() const
{
    // QLabel's plain text with nothing around it: its text rectangle is the
    // contents rectangle less the margin, its flags the alignment, the
    // direction and the tabs expanded.
    return textFormat() == Qt::PlainText && !text().isEmpty() && frameWidth() == 0 && indent() <= 0 && !wordWrap() &&
           buddy() == nullptr &&
           (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) == 0 &&
           !testAttribute(Qt::WA_StyleSheet);
}

void BoardLabel::paintEvent(QPaintEvent* event)
{
    if (!PlainEnough()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const std::optional<qreal> scale = LabelPictures::CopyScale(painter, size());
    QStyleOption option;
    option.initFrom(this);
    const QPalette::ColorRole role = foregroundRole();
    if (!scale || !DrawnAsOutlines(*scale) || !LabelPictures::Fits(size(), *scale) ||
        option.palette.brush(role).style() != Qt::SolidPattern) {
        painter.end();
        QLabel::paintEvent(event);
        return;
    }

    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = int(QStyle::visualAlignment(direction, alignment())) | Qt::TextExpandTabs |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    const QRect textRect = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const bool enabled = isEnabled();
    const QBrush background = palette().brush(backgroundRole());
    const LabelPicture key{text(),
                           font(),
                           logicalDpiY(),
                           quint64(option.palette.color(role).rgba64()),
                           enabled ? 0 : quint64(option.palette.color(QPalette::Light).rgba64()),
                           enabled ? 0 : quint64(background.color().rgba64()),
                           size(),
                           textRect,
                           flags,
                           *scale,
                           enabled,
                           style()};
    const QImage picture =
        LabelPictures::Shared().Picture(key, size(), *scale, {logicalDpiX(), logicalDpiY()}, [&](QPainter& draw) {
            draw.setFont(font());
            draw.setBackground(background);
            style()->drawItemText(&draw, textRect, flags, option.palette, enabled, text(), role);
        });
    painter.drawImage(QPointF(0, 0), picture);
}

void BoardLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A style is known by its address, which a new one may take over.
    if (event->type() == QEvent::StyleChange) {
        LabelPictures::Shared().Clear();
    }
}

} // namespace fomiru
