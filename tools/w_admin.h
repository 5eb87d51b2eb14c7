#pragma once
// The code-table administration window.

#include <QWidget>

class zerak;

class w_admin : public QWidget {
    Q_OBJECT
public:
    explicit w_admin(zerak& app, QWidget* parent = nullptr);

private:
    zerak& app_;
};
