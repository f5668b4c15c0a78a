#pragma once

#include <QPushButton>
#include <functional>

namespace korvi::stock {

// The outlined "Par caractéristique" button with its sliders icon, on both stock
// screens: a press runs the callback (they push the stock by attribute).
class StockAttributeButton : public QPushButton
{
    Q_OBJECT

public:
    explicit StockAttributeButton(std::function<void()> onPressed, QWidget *parent = nullptr);
};

} // namespace korvi::stock
