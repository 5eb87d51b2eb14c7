#pragma once
// The article manager: add, edit, rename and delete practice articles.

#include <QWidget>

class zerak;

class w_word : public QWidget {
    Q_OBJECT
public:
    explicit w_word(zerak& app, QWidget* parent = nullptr);

private:
    zerak& app_;
};
