#pragma once
// The code lookup window: codes by character or code prefix.

#include <QWidget>

class zerak;

class w_seek : public QWidget {
    Q_OBJECT
public:
    explicit w_seek(zerak& app, QWidget* parent = nullptr);

private:
    zerak& app_;
};
