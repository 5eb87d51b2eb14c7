#pragma once
// The controls that show a picture file: the picture (stretched or at its
// own size, with clicked and doubleclicked) and the flat picture button.
// Picture names use "\x5c" or "/"; a missing or unreadable file shows nothing.

#include "platform/widgets/control_base.h"

#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace pf {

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
