#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QList>
#include <QRect>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace korvi::ui::test {

// Every chip in sight in `strip` lies whole in sight: where the chips are more than the
// strip holds, its scroll bar runs beside them, never over them.
inline void expectChipsClearOfTheScrollBar(QAbstractScrollArea *strip)
{
    QScrollBar *bar = strip->horizontalScrollBar();
    const QRect barBox(bar->mapTo(strip, QPoint()), bar->size());
    const QRect shown(strip->viewport()->mapTo(strip, QPoint()), strip->viewport()->size());
    const QList<QAbstractButton *> chips = strip->findChildren<QAbstractButton *>();
    ASSERT_FALSE(chips.isEmpty());
    for (QAbstractButton *chip : chips) {
        const QRect box(chip->mapTo(strip, QPoint()), chip->size());
        const QRect inSight = box & shown;
        if (inSight.isEmpty())
            continue; // scrolled away sideways
        EXPECT_EQ(inSight.height(), box.height()) << chip->text().toStdString();
        EXPECT_FALSE(bar->isVisible() && inSight.intersects(barBox)) << chip->text().toStdString();
    }
}

} // namespace korvi::ui::test
