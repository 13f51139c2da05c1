// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace fomiru {

// The board's label: a QLabel that draws text too large for Qt's glyph
// cache from pictures of it. Qt draws such glyphs as filled outlines, every
// time; a board enlarged to a 4K screen has dozens of labels of the same
// digit in the same face, colour and size, so each of them is drawn once,
// by the very call QLabel makes, into a picture shared through a cache of
// bounded size, and the labels copy it. Smaller text, and whatever QLabel
// does that the pictures do not cover (rich text, selection, a frame, an
// indent, word wrap, mnemonics, a style sheet), is left to QLabel.
class BoardLabel : public QLabel {
    Q_OBJECT
public:
    explicit BoardLabel(QWidget* parent = nullptr);

    // What the pictures may take together: the board at 4K needs about a
    // sixth of it, at a device pixel ratio of 2 about two thirds.
    static constexpr qsizetype kCacheBytes = qsizetype(16) * 1024 * 1024;

    // What the pictures take now, in bytes.
    static qsizetype CachedBytes();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool DrawnAsOutlines(qreal scale) const;
    bool PlainEnough() const;
};

} // namespace fomiru
