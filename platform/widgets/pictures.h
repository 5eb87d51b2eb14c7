#pragma once
// The controls that show a picture file: the picture (stretched or at its
// own size, with clicked and doubleclicked) and the flat picture button.
// Picture names use "\x5c" or "/"; a missing or unreadable file shows nothing.

#include "platform/widgets/control_base.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace pf {

// The picture in a file, read through the one open routine of the program's
// reads (only a regular file, a link followed; see files.h), so that a FIFO
// in its place cannot hold the window. A null picture when the file is
// missing or unreadable.
QPixmap pictureFromFile(const QString& path);
// Every image of an icon file (a picture file of one image included), read
// the same way; an empty icon when there is none.
QIcon iconFromFile(const QString& path);

// A picture, stretched to the control's size unless the design asks for its
// own size. A missing file shows nothing.
class Picture : public Control<QWidget> {
public:
    explicit Picture(const ControlDesign& spec, QWidget* parent = nullptr);
    QString PictureName() const { return path_; }
    // Relative names ("\x5c" or "/" separated) are taken from the current folder.
    void SetPictureName(const QString& path);
    bool HasPicture() const { return !pixmap_.isNull(); }

    std::function<void()> clicked;
    std::function<void()> doubleclicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void applyEnabled() override;
    void applyColours() override { update(); }

private:
    QString path_;
    QPixmap pixmap_;
    bool afterDoubleClick_ = false;
};

// A flat button showing a picture (and its text, if any).
class PictureButton : public Control<QPushButton> {
public:
    explicit PictureButton(const ControlDesign& spec, QWidget* parent = nullptr);
    QString Text() const { return QPushButton::text(); }
    void SetText(const QString& text) { setText(text); }
    QString PictureName() const { return path_; }
    void SetPictureName(const QString& path);

    std::function<void()> clicked;

protected:
    void place() override;

private:
    QString path_;
    QPixmap pixmap_;
};

}  // namespace pf
