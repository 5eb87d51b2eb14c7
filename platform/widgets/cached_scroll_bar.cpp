/*
 * Paints a scroll bar from a small store of pictures, each found by a key of bytes that describes
 * its look. An idle bar gets its option and key built, then either the matching picture moves to
 * the end of looks_ or a new one is drawn and appended. Both ways leave the wanted picture last,
 * and the last one is painted.
 */
#include "platform/widgets/cached_scroll_bar.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace pf {

namespace {

// The limit holds for each bar, since looks_ is a member.
constexpr std::size_t KeptLooks = 16;

}  // namespace

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void CachedScrollBar::paintEvent(QPaintEvent* event)
{
    if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton) {
        QScrollBar::paintEvent(event);
        return;
    }
    // What QScrollBar::paintEvent draws with no part hovered or pressed.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;

    QByteArray key;
    {
        QDataStream out(&key, QIODevice::WriteOnly);
        // The range and value stay out of the key. Only whether the slider stands at an end and
        // the rectangles of the parts go in, so lists of different length that place the slider
        // alike share a picture.
        out << size() << static_cast<qint32>(option.state) << static_cast<qint32>(option.orientation)
            << (option.minimum == option.maximum) << (option.sliderPosition == option.minimum)
            << (option.sliderPosition == option.maximum) << palette().cacheKey()
            << static_cast<qint32>(option.direction) << option.upsideDown << reinterpret_cast<quintptr>(style())
            << devicePixelRatioF();
        for (QStyle::SubControl part : {QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarGroove,
                                        QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
            out << style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
    }

    auto look = std::find_if(looks_.begin(), looks_.end(), [&key](const Look& l) { return l.key == key; });
    if (look == looks_.end()) {
        const qreal ratio = devicePixelRatioF();
        // The picture is made in device pixels: a bar of 16 by 200 at a ratio of 1.5 gets 24 by
        // 300.
        QImage picture((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        // A new QImage has undefined pixels, which would show through wherever the style paints
        // nothing or blends.
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        }
        // The first entry is the one shown longest ago, because every hit moves to the end.
        if (looks_.size() == KeptLooks)
            looks_.erase(looks_.begin());
        looks_.push_back({key, picture});
    } else {
        // With A, B, C kept, a hit on A leaves B, C, A.
        std::rotate(look, look + 1, looks_.end());
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), looks_.back().picture);
}

}  // namespace pf
