// SPDX-License-Identifier: MIT
#pragma once

#include <QCache>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QSize>

#include <cmath>
#include <optional>

namespace fomiru {

// Pictures of what widgets of one kind draw, shared among them: many widgets
// of the board draw the same pixels at one time (the same digit in the same
// face and size, slashes of one length), and a picture drawn once by the
// widget's own painting calls is copied for the others. `Key` holds
// everything that changes a picture's pixels, with == and a qHash; the
// least recently used pictures go once the pictures take more than
// `Key::kCacheBytes` together.
template <typename Key> class PictureCache {
public:
    // The store for this kind of key, emptied with the application while
    // Qt's faces and images in it can still be let go of.
    static PictureCache& Shared()
    {
        static PictureCache shared;
        static bool emptiedAtExit = false;
        if (!emptiedAtExit) {
            emptiedAtExit = true;
            qAddPostRoutine([] {
                shared.Clear();
                emptiedAtExit = false;
            });
        }
        return shared;
    }

    // The device pixels to a logical pixel with which `painter` draws, when
    // a picture of `size` logical pixels copied to the painter's origin
    // gives the pixels of drawing there directly: on a raster device (the
    // picture's is one), scaled alike both ways, with the picture's pixels
    // on whole device pixels. Otherwise nothing.
    static std::optional<qreal> CopyScale(QPainter& painter, const QSize& size)
    {
        const QTransform device = painter.deviceTransform();
        const qreal scale = device.m11();
        const auto whole = [](qreal value) { return std::floor(value) == value; };
        if (painter.paintEngine()->type() != QPaintEngine::Raster || device.type() > QTransform::TxScale ||
            scale <= 0 || device.m22() != scale || !whole(device.dx()) || !whole(device.dy()) ||
            !whole(size.width() * scale) || !whole(size.height() * scale)) {
            return std::nullopt;
        }
        return scale;
    }

    // Whether a picture of `size` logical pixels at `scale` may be kept;
    // one that may not is better drawn directly.
    static bool Fits(const QSize& size, qreal scale) { return Bytes(size, scale) <= Key::kCacheBytes; }

    // The picture for `key`, drawn by `draw` (given a painter on a
    // transparent picture of `size` logical pixels at `scale`, with the
    // screen's dots per inch `dpi`) when it is not kept already; kept if it
    // fits.
    template <typename Draw> QImage Picture(const Key& key, const QSize& size, qreal scale, QPoint dpi, Draw&& draw)
    {
        if (const QImage* kept = pictures_.object(key)) {
            return *kept;
        }
        QImage picture(size * scale, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        // A face is sized for the dots per inch of what it is drawn on.
        picture.setDotsPerMeterX(qRound(dpi.x() / 0.0254));
        picture.setDotsPerMeterY(qRound(dpi.y() / 0.0254));
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            draw(painter);
        }
        if (Fits(size, scale)) {
            // A copy of the picture shares its pixels.
            pictures_.insert(key, new QImage(picture), Bytes(size, scale));
        }
        return picture;
    }

    // What the pictures take now, in bytes.
    qsizetype CachedBytes() const { return pictures_.totalCost(); }

    void Clear() { pictures_.clear(); }

private:
    PictureCache() : pictures_(Key::kCacheBytes) {}

    static qsizetype Bytes(const QSize& size, qreal scale)
    {
        return qsizetype(std::lround(size.width() * scale)) * std::lround(size.height() * scale) * 4;
    }

    QCache<Key, QImage> pictures_;
};

} // namespace fomiru
