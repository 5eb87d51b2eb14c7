#include "platform/widgets/spin_control.h"

#include "platform/widgets/edits.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace pf {

namespace {

QToolButton* makeArrow(QWidget* edit, Qt::ArrowType type, const char* name, const QString& accessibleName)
{
    auto* arrow = new QToolButton(edit);
    arrow->setObjectName(QLatin1String(name));
    arrow->setAccessibleName(accessibleName);
    arrow->setArrowType(type);
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setCursor(Qt::ArrowCursor);
    return arrow;
}

}  // namespace

SpinControl::SpinControl(SingleLineEdit* edit, long maximum)
    : QObject(edit), edit_(edit), maximum_(maximum),
      up_(makeArrow(edit, Qt::UpArrow, "spinUp", QStringLiteral("增大"))),
      down_(makeArrow(edit, Qt::DownArrow, "spinDown", QStringLiteral("减小")))
{
    QObject::connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    QObject::connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    edit->installEventFilter(this);
    placeArrows();
}

void SpinControl::placeArrows()
{
    // The arrows share the edit's height inside its frame; the text stops
    // short of them.
    const QRect inside = edit_->rect().adjusted(2, 2, -2, -2);
    const int width = std::max(12, std::min(inside.height(), edit_->fontMetrics().height()));
    const int upper = inside.height() / 2;
    // QRect::right() is the last pixel inside, hence the + 1. The lower arrow takes the odd pixel:
    // a height of 17 splits into 8 and 9.
    up_->setGeometry(inside.right() - width + 1, inside.top(), width, upper);
    down_->setGeometry(inside.right() - width + 1, inside.top() + upper, width, inside.height() - upper);
    edit_->setTextMargins(0, 0, width, 0);
}

bool SpinControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        placeArrows();
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        break;
    }
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->angleDelta().y() != 0) {
            step(wheel->angleDelta().y() > 0 ? 1 : -1);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void SpinControl::step(int by)
{
    // Text that is not a number reads as 0, so a step up gives 1 and a step down stays at 0.
    const long value = std::clamp(edit_->Text().toLong() + by, 0L, maximum_);
    edit_->SetText(QString::number(value));
}

}  // namespace pf
