#include "ui/choice_chip.h"

#include "ui/app_text.h"

#include <QPushButton>

namespace korvi::ui {

QPushButton *choiceChip(const QString &text, const QString &objectName)
{
    auto *chip = new QPushButton(text);
    chip->setObjectName(objectName);
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFocusPolicy(Qt::NoFocus);
    chip->setAutoDefault(false);
    chip->setStyleSheet(QStringLiteral("QPushButton { background: #FFFFFF; border: 1px solid #ECE9F2; border-radius: 16px;"
                                       " padding: 6px 14px; color: #211543; font-weight: 600; }"
                                       " QPushButton:hover { background: #F1ECFB; }"
                                       " QPushButton:checked { background: #6D28D9; border-color: #6D28D9; color: #FFFFFF; }"));
    AppText::po(600, 13).applyTo(chip);
    return chip;
}

} // namespace korvi::ui
