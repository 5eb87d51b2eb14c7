#include "tools/w_word.h"

#include "app/zerak.h"

w_word::w_word(zerak& app, QWidget* parent) : QWidget(parent), app_(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("文章管理"));
    resize(640, 480);
}
