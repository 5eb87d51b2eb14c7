#pragma once
// A scroll bar that keeps the pictures of the looks it has taken and shows a
// kept one again instead of having the style draw it anew. The style draws a
// bar with gradients and see-through lines, which the raster engine splits
// among worker threads and waits for; a grid's bar is drawn anew whenever its
// list changes length (the candidate pop-up's at every keystroke), while it
// takes only a few looks. A look is told by everything the drawing depends
// on: size, state, the places of the slider and arrows, palette, style and
// pixel ratio. Under the mouse or while a button is held the bar is drawn as
// usual (hover and pressed parts are not kept).

#include <QImage>
#include <QScrollBar>

#include <vector>

namespace pf {

class CachedScrollBar : public QScrollBar {
public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QByteArray key;
        QImage picture;
    };
    std::vector<Look> looks_;  // the most recently shown last
};

}  // namespace pf
